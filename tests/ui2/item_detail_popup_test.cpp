// The item detail popup: its description lines and colours, the title and stars, where it opens,
// what showing and closing clear, and its own drag and wheel scrolling.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "SampleItems.h"
#include "core/Command.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "core/UiPainter.h"
#include "ui2/IvraItemGrid.h"
#include "ui2/ItemDetailPopup.h"

namespace {

using host::testing::DrawCall;
using kittest::sampleItem;
using kittest::sampleKind;

// These tests drive one popup through show, showItemOrText and showTagged, then read the fields
// those calls leave behind, or the draws that paint records. The popup reads the character, the
// item kinds and the screen and pointer values from static state, so the fixture sets that state
// up before each test and clears it afterwards. Pointer tests set GameCanvas fields by hand and
// call handlePointer, whose result tells the owner whether the popup used the input.
class ItemDetailPopupTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        TextTable::setLanguage(0);
        // Characters and item kinds live in static tables that outlast a test. Clearing them first
        // keeps the race, power and kinds below independent of the test that ran before.
        Char::resetState();
        ItemTemplateTable::resetState();
        kittest::sampleOptionKinds();
        auto me = Char::me();
        me->race = 0;
        me->power = 5000;
        // The two kinds sit on either side of the character's power of 5000: the coat asks for
        // 20000, so its requirement is not met, while the ring asks for 2000. The coat is also for
        // another race, and the ring for all of them.
        coat = sampleKind(10, "Áo Vảy Bạc", 3, 0, 1, 20000, "Một chiếc áo nhẹ như gió.");
        ring = sampleKind(11, "Nhẫn Sương Mai", 5, 4, 3, 2000, "Lạnh như sương sớm.");
    }
    void TearDown() override {
        Char::resetState();
        ItemTemplateTable::resetState();
        GameScr::resetRecordTables();
        KitTest::TearDown();
    }
    std::shared_ptr<ItemTemplate> coat, ring;
    ItemDetailPopup popup;
};

TEST_F(ItemDetailPopupTest, TheDescriptionListsRaceOptionsPowerDescriptionAndNoteInTheirColours) {
    // Seven options give only four lines. 72 goes into the title as [+5], 107 sets the star count
    // and 102 the graded stars. The other four keep the order in which the item lists them, so 0,
    // 30, 31 and 6 become the attack, trade, glow and HP lines.
    auto item = sampleItem(coat, 1, {{72, 5}, {0, 120}, {107, 7}, {102, 3}, {30, 1}, {31, 0}, {6, 900}});
    item->note = "Quà của làng Gió";
    popup.show(item, 100, 100, 34, 34);
    const std::vector<std::pair<std::string, int32_t>> want = {
        {"Dành cho Veltar", IvraItemGrid::RED},
        {"", IvraItemGrid::RED},
        {"Tấn công +120", IvraItemGrid::GREEN},
        {"Không thể giao dịch", IvraItemGrid::GREEN},
        {"Phát sáng khi đêm xuống", IvraItemGrid::BROWN},
        {"HP +900", IvraItemGrid::GREEN},
        {"Sức mạnh yêu cầu: 20000", IvraItemGrid::RED},
        {"Sức mạnh của bạn: 5000", IvraItemGrid::RED},
        {"Một chiếc áo nhẹ như gió.", IvraItemGrid::BROWN},
        {"Quà của làng Gió", IvraItemGrid::BLUE},
    };
    // The sizes must match before the loop, because it indexes lines and lineColours by the length
    // of want.
    ASSERT_EQ(popup.lines.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(popup.lines[i], want[i].first) << i;
        EXPECT_EQ(popup.lineColours[i], want[i].second) << i;
    }
    EXPECT_EQ(popup.starCount, 7);
    EXPECT_EQ(popup.gradeStars, 3);
    EXPECT_EQ(popup.title, "Áo Vảy Bạc [+5]");

    // For every race, with the power met: no race line, the requirement in brown.
    popup.show(sampleItem(ring, 1), 100, 100, 34, 34);
    EXPECT_EQ(popup.lines, (std::vector<std::string>{"Sức mạnh yêu cầu: 2000", "Lạnh như sương sớm."}));
    EXPECT_EQ(popup.lineColours.front(), IvraItemGrid::BROWN);
    EXPECT_EQ(popup.title, "Nhẫn Sương Mai");
    // Without a kind: the title "Vật phẩm" and only the options.
    popup.show(sampleItem(nullptr, 1, {{0, 3}}), 100, 100, 34, 34);
    EXPECT_EQ(popup.title, "Vật phẩm");
    EXPECT_EQ(popup.lines, (std::vector<std::string>{"Tấn công +3"}));
    // A plain text, wrapped to the popup's width less 24 (4 pixels a character).
    popup.showItemOrText(nullptr, 100, 100, 34, 34, std::string(60, 'a'));
    // The text width is 194 - 24 = 170 pixels, which holds 42 whole characters of 4 pixels. The 60
    // characters therefore split into 42 and 18, and each line has its own colour entry.
    EXPECT_EQ(popup.lines, (std::vector<std::string>{std::string(42, 'a'), std::string(18, 'a')}));
    EXPECT_EQ(popup.lineColours, (std::vector<int32_t>{IvraItemGrid::BROWN, IvraItemGrid::BROWN}));
}

TEST_F(ItemDetailPopupTest, ItOpensBesideTheSlotAndNeverLeavesTheScreen) {
    struct Case {
        int32_t ax, ay, x, y;
    };
    // The popup is 194 x 145 and the slot 34 x 34. For the fourth case y would be 580 + 34 = 614,
    // so it becomes 600 - 145 = 455. For the last, -50 + 34 = -16 is raised to 0 on both axes.
    const Case cases[] = {
        {100, 100, 134, 134},                 // to the right, below
        {1024 - 34, 100, 1024 - 34 - 194, 134},  // at the right edge: to the left
        {900, 100, 900 - 194, 134},           // 900 + 34 + 194 passes 1024
        {10, 580, 44, 600 - 145},             // at the bottom: lifted onto the screen
        {-50, -50, 0, 0},
    };
    for (const Case& c : cases) {
        popup.show(sampleItem(ring, 1), c.ax, c.ay, 34, 34);
        EXPECT_EQ(popup.x, c.x) << c.ax;
        EXPECT_EQ(popup.y, c.y) << c.ay;
        EXPECT_EQ(popup.textX, popup.x + 12);
        EXPECT_EQ(popup.textTop, popup.y + 43);
    }
    // On this width the right side does not fit, and the left side gives 20 - 194 = -174, so the
    // clamp to 0 has to come after the choice of side.
    GameCanvas::width = 150;
    popup.show(sampleItem(ring, 1), 20, 20, 34, 34);
    EXPECT_EQ(popup.x, 0) << "a screen narrower than the popup";
}

TEST_F(ItemDetailPopupTest, ShowingAnotherItemClearsTheCommandsAndEveryShowTheTagAndOwnerFlag) {
    const auto a = sampleItem(ring, 1), b = sampleItem(coat, 1);
    popup.show(a, 10, 10, 34, 34);
    popup.firstCommand = std::make_shared<Command>("Dùng", 1);
    popup.ownerFlag = true;
    popup.tag = std::string("bag 3");
    // Showing the same item again must not drop commands the owner has already attached, but the
    // tag and owner flag describe a single showing and go each time.
    popup.show(a, 10, 10, 34, 34);
    EXPECT_TRUE(popup.firstCommand) << "the same item keeps its commands";
    EXPECT_FALSE(popup.ownerFlag);
    EXPECT_FALSE(popup.tag.has_value());
    popup.show(b, 10, 10, 34, 34);
    EXPECT_FALSE(popup.firstCommand);
    // With the last argument true the tag passed in is replaced by "Preview". With false, as in
    // the next call, the caller's value is stored with its own type, so any_cast has to name that
    // type.
    popup.showTagged(a, 10, 10, 34, 34, std::string("ignored"), true);
    EXPECT_EQ(std::any_cast<std::string>(popup.tag), "Preview");
    popup.showTagged(a, 10, 10, 34, 34, 7, false);
    EXPECT_EQ(std::any_cast<int>(popup.tag), 7);
    EXPECT_TRUE(popup.isOpen());
    popup.secondCommand = std::make_shared<Command>("Bỏ", 2);
    popup.showItemOrText(nullptr, 10, 10, 34, 34, std::string());
    EXPECT_FALSE(popup.isOpen()) << "nothing to show closes it";
    EXPECT_FALSE(popup.secondCommand);
    EXPECT_TRUE(popup.lines.empty());
}

TEST_F(ItemDetailPopupTest, ADragOfTwoPixelsIsLeftToTheOwnerAndOfThreeIsTaken) {
    auto item = sampleItem(ring, 1);
    // The 400 characters make nine full lines and one of 22. Without a maxScroll above 0 the popup
    // would refuse the press and no drag could be tested.
    item->note = std::string(400, 'x');  // ten lines of 42: the text scrolls
    popup.show(item, 100, 100, 34, 34);
    ASSERT_GT(popup.maxScroll, 0);
    const host::IntRect area = popup.textArea();
    // One whole drag: press, move by d, hold still, release. pressY is set with pointerY so that
    // the distance is measured from this press, and the result is that of the release alone.
    const auto dragBy = [&](int32_t d) {
        GameCanvas::pointerDown = true;
        GameCanvas::pointerX = area.x + 20;
        GameCanvas::pointerY = GameCanvas::pressY = area.y + 20;
        EXPECT_TRUE(popup.handlePointer()) << "a press inside the text starts a drag";
        GameCanvas::pointerY += d;
        EXPECT_TRUE(popup.handlePointer());
        EXPECT_TRUE(popup.handlePointer()) << "an unchanged pointer still uses the input";
        GameCanvas::pointerDown = false;
        GameCanvas::releasePending = true;
        return popup.handlePointer();
    };
    // A release after two pixels returns false, so the owner may still treat it as a tap, although
    // the text has already moved. Scroll runs against the finger: -2 gives 2, and -3 more gives 5.
    EXPECT_FALSE(dragBy(-2));
    EXPECT_EQ(popup.scroll, 2);
    EXPECT_TRUE(dragBy(-3));
    EXPECT_EQ(popup.scroll, 5);
    EXPECT_FALSE(popup.dragging);
    // Pulled past the top it returns to 0 on the release.
    EXPECT_TRUE(dragBy(15));
    EXPECT_EQ(popup.scroll, 0);
    // The wheel over the text: 20 pixels a step, within the limits.
    Main::isPC = true;
    // The last drag left its release pending, so it is cleared to let the wheel be tested alone.
    GameCanvas::releasePending = false;
    GameCanvas::mouseX = area.x + 5;
    GameCanvas::mouseY = area.y + 5;
    GameCanvas::scrollDelta = -1;
    EXPECT_TRUE(popup.handlePointer());
    EXPECT_EQ(popup.scroll, 20);
    EXPECT_EQ(GameCanvas::scrollDelta, 0);
    // A hundred steps would be 2000 pixels, far past the end, so the scroll must stop at
    // maxScroll.
    GameCanvas::scrollDelta = -100;
    popup.handlePointer();
    EXPECT_EQ(popup.scroll, popup.maxScroll);
    // A press outside the text, or a popup whose text fits, leaves the input alone.
    GameCanvas::pointerDown = true;
    GameCanvas::pointerX = popup.x - 5;
    EXPECT_FALSE(popup.handlePointer());
    GameCanvas::pointerDown = false;
    // Without a note the ring has just two lines, which fit. The press at the same place is then
    // refused.
    popup.show(sampleItem(ring, 1), 100, 100, 34, 34);
    GameCanvas::pointerDown = true;
    GameCanvas::pointerX = area.x + 20;
    EXPECT_FALSE(popup.handlePointer());
    popup.close();
    EXPECT_FALSE(popup.handlePointer());
}

TEST_F(ItemDetailPopupTest, ItPaintsItsBoxSlotTitleStarsAndOnlyTheLinesInItsTextArea) {
    auto item = sampleItem(coat, 1, {{41, 3}, {102, 3}, {107, 7}, {72, 2}});
    item->note = std::string(600, 'x');
    popup.show(item, 100, 100, 34, 34);
    kittest::RecordingScope scope;
    DrawContext g;
    popup.paint(g);
    std::vector<DrawCall> texts = scope.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "Áo Vảy Bạc [+2]");
    EXPECT_FLOAT_EQ(texts[0].style.colour.r, float(0xD5) / 256.f) << "option 41 = 3: orange";
    // The area holds (145 - 66 - 4) / 10 lines, and one above it may show in part.
    const size_t shownLines = texts.size() - 1;
    EXPECT_LT(shownLines, popup.lines.size());
    EXPECT_LE(shownLines, 9u);
    // Seven stars: three coloured (effect 134 for a count of 7) and four plain (effect 12).
    const auto coloured = ItemDetailPopup::starImage(7);
    ASSERT_TRUE(coloured);
    ASSERT_TRUE(IvraItemGrid::plainStar);
    int colouredDrawn = 0, plainDrawn = 0;
    for (const DrawCall& c : scope.rec().calls()) {
        // Textures are made on first draw: count the draws only.
        if (c.op == DrawCall::Op::CreateTexture) continue;
        // Stars are told apart by texture id, as the recorded calls do not name their image. Each
        // comparison adds 0 or 1.
        colouredDrawn += c.textureId == coloured->texture->id();
        plainDrawn += c.textureId == IvraItemGrid::plainStar->texture->id();
    }
    EXPECT_EQ(colouredDrawn, 3);
    EXPECT_EQ(plainDrawn, 4);
    // The coloured image depends on the star count: 7 and 8 share one, while 2 and 3 lie on
    // different sides of a change.
    EXPECT_EQ(ItemDetailPopup::starImage(7), ItemDetailPopup::starImage(8));
    EXPECT_NE(ItemDetailPopup::starImage(2), ItemDetailPopup::starImage(3));
}

TEST_F(ItemDetailPopupTest, WithoutItsBackgroundImageItFallsBackToTheClassicBox) {
    // This resource set holds nothing but a placeholder, so the background image cannot load and
    // paint has to take its other branch.
    kittest::TestResources none(kittest::TestResources::Files{{"placeholder.txt", {1}}}, "nobox");
    GameCanvas::uiPainter = std::make_shared<UiPainter>();
    popup.showItemOrText(nullptr, 100, 100, 34, 34, std::string("Chưa có gì"));
    kittest::RecordingScope scope;
    DrawContext g;
    popup.paint(g);
    EXPECT_FALSE(IvraItemGrid::popupImage);
    bool boxFill = false;
    // The box lies where the popup opened, at 100 + 34 = 134 on both axes, with the full 194 x 145
    // size.
    for (const DrawCall& c : scope.rec().calls()) boxFill = boxFill || c.dst == host::RectF{134, 134, 194, 145};
    EXPECT_TRUE(boxFill) << "the classic box over the popup";
    const auto texts = scope.rec().callsOf(DrawCall::Op::DrawLabel);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Chưa có gì");
    // The painter is a static pointer, so it is released here and does not reach later tests.
    GameCanvas::uiPainter.reset();
}

}  // namespace
