// The chat popup: its width rules, paged speech with the soft key's delay and a queued speech, the
// server popup and its close, the line markup (colours, alignment, separators, countdowns) and the
// upgrade stars of a description box.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "host/testing/ManualClock.h"
#include "host/testing/RecordingSurface.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "media/TextTable.h"
#include "panel/TabPanel.h"
#include "start/ServerSelectScr.h"
#include "world/Npc.h"

using host::testing::DrawCall;
using widgettest::WidgetTest;

namespace {

class ChatPopupTest : public WidgetTest {
protected:
    // Sends the key that stands for the popup's soft key. A caller still has to tick afterwards,
    // because the popup reacts in its update and not on the press itself.
    void fire() { key(host::Key::Return); }
    std::shared_ptr<Npc> npc(int32_t charId = 7) {
        auto n = std::make_shared<Npc>(1, 0, 100, 100, 3, 12);
        n->charId = charId;
        return n;
    }
    // The labels the popup paints, in order.
    std::vector<DrawCall> labelsOf(ChatPopup& p) {
        // The recording scope has to exist before paint runs. Reading back only the DrawLabel
        // calls keeps fills and textures from shifting the indexes the tests use.
        mediatest::RecordingScope rec;
        DrawContext g;
        p.paint(g);
        return rec.rec().callsOf(DrawCall::Op::DrawLabel);
    }
};

// Gives each caller an image with its own texture, so that draw calls can be told apart by texture
// id even when size and colour are the same.
ImagePtr solid(int w, int h) {
    ImagePtr img = Image::createImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img->texture->setPixel(x, y, {255, 255, 0, 255});
    img->texture->commit();
    return img;
}

}  // namespace

TEST_F(ChatPopupTest, ShortTextsGetANarrowBoxAndLongOnesTheWideOne) {
    // The wide box of 320 is only expected on a canvas of at least 350 units, so a smaller harness
    // size stops the test here instead of failing on the widths.
    ASSERT_GE(GameCanvas::width, 350);
    auto shortOne = ChatPopup::create("Chào bạn", 50, nullptr);
    EXPECT_EQ(shortOne->w, 64);
    auto longOne = ChatPopup::create("Hôm nay trời đẹp, hãy ra ngoài săn quái nào", 50, nullptr);
    EXPECT_EQ(longOne->w, 320);
    // Each wrapped line takes 12 units on top of a fixed 25, so two lines would give 12 * 2 + 25 =
    // 49.
    EXPECT_EQ(longOne->height, 12 * int32_t(longOne->lines.size()) + 25);
    // Both popups register themselves on creation, while Char::npcChatPopup follows the one
    // created last.
    EXPECT_EQ(PopupBase::worldPopups.size(), 2);
    EXPECT_EQ(Char::npcChatPopup, longOne);
    // Creating a popup arms the delay that the paging test below has to wait out before its key
    // presses count.
    EXPECT_EQ(ChatPopup::inputDelay, 10);
    // A popup without lifetime takes itself out of the lists on its next update.
    shortOne->lifetime = 1;
    shortOne->update();
    EXPECT_EQ(PopupBase::worldPopups.indexOf(shortOne), -1);
}

TEST_F(ChatPopupTest, ATwoPageSpeechPagesOnTheSoftKeyAfterItsDelayAndThenOpensTheQueuedOne) {
    auto speaker = npc();
    // The newline separates pages: the first part opens as page 0 and the second waits for the
    // soft key.
    ChatPopup::showPaged("Xin chào người chơi mới\nHãy đi gặp trưởng làng", 100000, speaker);
    auto first = ChatPopup::current;
    ASSERT_TRUE(first);
    EXPECT_TRUE(Char::inConversation);
    EXPECT_EQ(GameSettings::getInstance().lastCue, 13);
    EXPECT_EQ(first->nextCommand->caption, "Tiếp tục");
    // The popup owns the input: the soft key is dead for its first updates.
    h.tick(5);
    // Only five updates have passed and the press is handled in the sixth, still within the delay
    // of 10, so it must be ignored.
    fire();
    h.tick();
    EXPECT_EQ(ChatPopup::current, first);
    // Six updates are behind us; five more make eleven, so the next press falls after the delay.
    h.tick(5);
    fire();
    h.tick();
    auto second = ChatPopup::current;
    ASSERT_TRUE(second);
    // Paging opens a new popup instead of changing the old one, so a pointer kept to the first
    // page goes stale and that page must leave worldPopups.
    ASSERT_NE(second, first);
    EXPECT_EQ(second->page, 1);
    EXPECT_EQ(second->lines, (std::vector<std::string>{"Hãy đi gặp trưởng làng"}));
    // The last page keeps the continue caption even though nothing is queued yet, unlike the
    // queued speech below, which reads close.
    EXPECT_EQ(second->nextCommand->caption, "Tiếp tục");
    EXPECT_EQ(PopupBase::worldPopups.indexOf(first), -1);

    // With a speech open, queue only stores the text; the next press on the last page takes it
    // from there.
    ChatPopup::queue("Nhớ mang theo đậu thần", speaker);
    EXPECT_EQ(ChatPopup::current, second) << "a speech waits for the open one";
    // The second page started its own delay, so ten updates have to pass again before the press.
    h.tick(10);
    fire();
    h.tick();
    ASSERT_TRUE(ChatPopup::current);
    EXPECT_EQ(ChatPopup::current->lines, (std::vector<std::string>{"Nhớ mang theo đậu thần"}));
    EXPECT_EQ(ChatPopup::current->nextCommand->caption, TextTable::close());
    // The stored text is cleared once it opens; if it stayed, the next press would open the same
    // speech again.
    EXPECT_FALSE(ChatPopup::queuedText);
    EXPECT_EQ(PopupBase::worldPopups.indexOf(second), -1);

    h.tick(10);
    fire();
    h.tick();
    // With no page left and nothing queued, the press ends the conversation: both popup pointers,
    // the flag and the list entry go together.
    EXPECT_FALSE(ChatPopup::current);
    EXPECT_FALSE(Char::npcChatPopup);
    EXPECT_FALSE(Char::inConversation);
    EXPECT_EQ(PopupBase::worldPopups.size(), 0) << "a closed speech is not painted again";
}

TEST_F(ChatPopupTest, TheServerPopupScrollsAndItsCloseCommandEndsIt) {
    std::string text;
    // Forty lines are more than the popup shows at once. A shorter text would leave maxY at 0 and
    // the held key nothing to scroll.
    for (int i = 0; i < 40; ++i) text += "Dòng số " + std::to_string(i) + "\n";
    // The bubble is put up first, so that its hiding and its return after the close can both be
    // seen.
    GameScr::infoBox->addInfo("Thông báo", 0);
    ChatPopup::showServer(text, 100000, nullptr);
    auto popup = ChatPopup::serverPopup;
    ASSERT_TRUE(popup);
    EXPECT_FALSE(GameScr::infoBox->shown) << "the notice bubble steps aside";
    ASSERT_TRUE(ChatPopup::serverScroll);
    EXPECT_GT(ChatPopup::serverScroll->maxY, 0);
    popup->closeCommand = std::make_shared<Command>(TextTable::close(), popup.get(), 1001, std::any{},
                                                    GameCanvas::width / 2 - 35, GameCanvas::height - 35);
    h.key(host::Key::Down);
    h.frame(0);
    // The offset trails the target by one update. The targets are 12, 24 and 36; the offset stays
    // 0, then moves (12 - 0) / 4 = 3, then (24 - 3) / 4 = 5 with a quarter carried, which makes 8.
    h.tick(3);
    EXPECT_EQ(ChatPopup::serverScroll->targetY, 36) << "the held key scrolls 12 per update";
    // 0 -> 3 -> 8: a quarter of the way to the target of the update before, sixteenths carried.
    EXPECT_EQ(ChatPopup::serverScroll->offsetY, 8) << "the rows ease toward the target";
    h.key(host::Key::Down, false);
    h.frame(0);
    h.tick();
    key(host::Key::F1);  // the left soft key
    h.tick();
    EXPECT_FALSE(ChatPopup::serverPopup);
    EXPECT_FALSE(ChatPopup::serverScroll);
    EXPECT_FALSE(Char::inConversation);
    EXPECT_TRUE(GameScr::infoBox->shown);
    EXPECT_EQ(PopupBase::worldPopups.indexOf(popup), -1);
}

TEST_F(ChatPopupTest, TheServersLinkGivesTheServerPopupItsRightSoftKeyWhichOpensTheAddress) {
    const std::string address = "https://tin.ambrel.invalid/su-kien";
    // Without a server popup only the login screen's link text takes it.
    dispatch(-18, testserver::Body().utf("Xem ngay").utf(address).bytes);
    EXPECT_EQ(ServerSelectScr::linkText, address);
    EXPECT_FALSE(ChatPopup::serverPopup);

    ChatPopup::showServer("Sự kiện mới đã mở", 100000, nullptr);
    auto popup = ChatPopup::serverPopup;
    ASSERT_TRUE(popup);
    // A close command has to be in place before the link arrives, because the message also moves
    // it, from width / 2 - 35 to width / 2 + 11.
    popup->closeCommand = std::make_shared<Command>(TextTable::close(), popup.get(), 1001, std::any{},
                                                    GameCanvas::width / 2 - 35, GameCanvas::height - 35);
    dispatch(-18, testserver::Body().utf("Xem ngay").utf(address).bytes);
    auto link = popup->linkCommand;
    ASSERT_TRUE(link);
    EXPECT_EQ(link->caption, "Xem ngay");
    EXPECT_EQ(link->actionId, 1000);
    // The pointer form of any_cast returns null for another type, so a wrong argument type fails
    // here instead of throwing on the next line.
    ASSERT_TRUE(std::any_cast<std::string>(&link->argument));
    EXPECT_EQ(std::any_cast<std::string>(link->argument), address);
    EXPECT_EQ(link->x, GameCanvas::width / 2 - 75);
    EXPECT_EQ(link->y, GameCanvas::height - 35);
    EXPECT_EQ(popup->closeCommand->x, GameCanvas::width / 2 + 11) << "the close key makes room";

    // The right soft key opens the address and, on desktop, closes the popup.
    key(host::Key::F2);
    h.tick();
    ASSERT_EQ(h.device().openedUrls().size(), 1u);
    EXPECT_EQ(h.device().openedUrls()[0], address);
    EXPECT_FALSE(ChatPopup::serverPopup);
}

TEST_F(ChatPopupTest, MarkupPicksColourAndAlignmentAndColoursCarryToTheNextLine) {
    // The first number picks the colour and the second the alignment. Six lines give only four
    // labels, since the one with alignment 0 and the separator paint no text.
    auto p = ChatPopup::create("|7|1|Đỏ bên phải\nvẫn đỏ\n|2|0|ẩn đi\n--\n|5|xanh nhỏ\n|lạ|vẫn xanh", 100000, nullptr);
    p->update();
    const auto labels = labelsOf(*p);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].text, "Đỏ bên phải");
    // The markup number is not the table index: 7 gives table colour 1, and 5 further down gives
    // 16.
    EXPECT_EQ(labels[0].style.colour, FontStyle::tableColour(1));
    EXPECT_EQ(labels[0].style.align, host::Align::UpperRight);
    EXPECT_EQ(labels[1].text, "vẫn đỏ");
    EXPECT_EQ(labels[1].style.colour, FontStyle::tableColour(1));
    // Only the colour carries over; the alignment falls back to centred on a line that names none.
    EXPECT_EQ(labels[1].style.align, host::Align::UpperCenter);
    // Alignment 0 draws nothing; the separator is a fill; a number that is none keeps the style.
    EXPECT_EQ(labels[2].text, "xanh nhỏ");
    EXPECT_EQ(labels[2].style.colour, FontStyle::tableColour(16));
    EXPECT_EQ(labels[3].text, "vẫn xanh");
    EXPECT_EQ(labels[3].style.colour, FontStyle::tableColour(16));
}

TEST_F(ChatPopupTest, ACountdownLineCountsDownOnceASecondAndStartsAgain) {
    auto p = ChatPopup::create("<30>giây nữa mở cửa", 100000, nullptr);
    p->update();
    std::vector<std::string> shown;
    for (int s = 0; s <= 30; ++s) {
        // No update runs in this loop, so painting alone moves the count. Each pass paints and
        // then adds a second, which makes shown[s] equal to 30 - s.
        shown.push_back(labelsOf(*p).at(0).text);
        h.clock().advanceMs(1000);
    }
    ASSERT_EQ(shown.front(), "30 giây nữa mở cửa");
    EXPECT_EQ(shown[1], "29 giây nữa mở cửa");
    EXPECT_EQ(shown[29], "1 giây nữa mở cửa");
    // The step past 1 shows 0 for one paint; the next paint starts again.
    EXPECT_EQ(shown[30], "0 giây nữa mở cửa");
    EXPECT_EQ(labelsOf(*p).at(0).text, "30 giây nữa mở cửa");
}

TEST_F(ChatPopupTest, TenStarSlotsWithNineFilledShowFiveAboveAndFourBelowTheLastTwoInTheSecondImage) {
    TabPanel::imgStarEmpty = solid(7, 7);
    TabPanel::imgStar = solid(7, 7);
    TabPanel::imgStar8 = solid(7, 7);
    auto p = ChatPopup::create("Áo giáp thần", 100000, nullptr);
    p->starSlots = 10;
    p->starsFilled = 9;
    p->update();
    mediatest::RecordingScope rec;
    DrawContext g;
    p->paint(g);
    int empty = 0, filled = 0, second = 0;
    for (const auto& c : rec.rec().calls()) {
        // A star may be drawn as a whole texture or as a region, so both kinds of call are
        // counted.
        if (c.op != DrawCall::Op::DrawTextureRegion && c.op != DrawCall::Op::DrawTexture) continue;
        if (c.textureId == TabPanel::imgStarEmpty->texture->id()) ++empty;
        if (c.textureId == TabPanel::imgStar->texture->id()) ++filled;
        if (c.textureId == TabPanel::imgStar8->texture->id()) ++second;
    }
    // The empty picture is drawn for each of the ten slots, filled or not; the filled stars come
    // in addition to it.
    EXPECT_EQ(empty, 10);
    // Of nine filled stars five go in the upper row and four in the lower. The last two use the
    // second image, which leaves 5 + 2 for the first.
    EXPECT_EQ(filled, 5 + 2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(p->upperStars, 5);
    EXPECT_EQ(p->lowerStars, 5);
    // The row counts above are slots, but this one is filled stars: 9 - 5 = 4.
    EXPECT_EQ(p->filledLower, 4);
    // These images are static and would otherwise stay set for the tests that run later in the
    // same process.
    TabPanel::imgStarEmpty = TabPanel::imgStar = TabPanel::imgStar8 = nullptr;
}

// On a canvas 128 units wide every box is 128 wide.
class NarrowChatPopupTest : public WidgetTest {
protected:
    NarrowChatPopupTest() : WidgetTest(coretest::fixedText(128, 160)) {}
};

TEST_F(NarrowChatPopupTest, EveryBoxIs128Wide) {
    ASSERT_EQ(GameCanvas::width, 128);
    EXPECT_EQ(ChatPopup::create("Chào", 50, nullptr)->w, 128);
    EXPECT_EQ(ChatPopup::create("Một câu nói khá dài của trưởng làng", 50, nullptr)->w, 128);
}
