// The clan icon picker: its layout by screen height, the price of a row, the first template chosen
// at once, the list moved by keys with wrapping, the clan request of a choice (create or change)
// sent once at the start of the slide-out, and a headless frame of the open popup for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/UiPainter.h"
#include "game/GameFixture.h"
#include "host/Scenes.h"
#include "media/ClanIconTemplate.h"
#include "media/ClanRecord.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "net/Cmd.h"
#include "support/Harness.h"
#include "ui2/ClanIconPicker.h"
#include "ui2/ScrollState.h"
#include "world/Char.h"
#include "world/WorldPopup.h"

namespace {

// The price goes in value1 (gold) and value2 (gems), the two fields priceText reads. The image id
// is the template id modulo 60, so 130 gives 10, which stays below the 64 small images the frame
// test announces.
std::shared_ptr<ClanIconTemplate> icon(int32_t id, const std::string& name, int32_t gold, int32_t gems) {
    auto t = std::make_shared<ClanIconTemplate>();
    t->id = id;
    t->name = name;
    t->value1 = gold;
    t->value2 = gems;
    t->imageIds = std::vector<int32_t>{int32_t(id % 60)};
    return t;
}

// Three templates, put straight into the list (adding them would ask the server for images).
void threeIcons() {
    // Clearing first makes the rows the same on each call: row 0 is id 7, row 1 id 9, row 2 id
    // 130. Tests below rely on this order when they check the icon id in a request.
    ClanIconTemplate::templates.clear();
    ClanIconTemplate::templates.add(icon(7, "Lá Phong", 5000, 0));
    ClanIconTemplate::templates.add(icon(9, "Sao Băng", 0, 30));
    ClanIconTemplate::templates.add(icon(130, "Vầng Trăng", 0, 0));
}

class ClanIconPickerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The list scroll is static, so a picker left by an earlier test could otherwise pass its
        // selected row on to this one.
        ClanIconPicker::resetState();
        threeIcons();
    }
    void TearDown() override {
        // The key flags are global too; one that a picker did not consume would act in the next
        // test.
        GameCanvas::clearKeysPressed();
        ClanIconTemplate::resetState();
        ClanIconPicker::resetState();
        GameTest::TearDown();
    }
    // One key step with the flag already set. The flag is not cleared here, because consuming it
    // is the picker's job.
    static void press(size_t key, ClanIconPicker& p) {
        GameCanvas::keysPressed[key] = true;
        p.updateKeys();
    }
    // The key index depends on the platform flag, so tests ask for it here instead of writing a
    // number.
    static size_t upKey() { return Main::isPC ? 21 : 2; }
    static size_t downKey() { return Main::isPC ? 22 : 8; }
    // The -46 requests sent: action, then icon id and the shifted name for create and change.
    std::vector<test::Sent> clanRequests() const { return sentOf(Cmd::CLAN_INFO); }
};

// The expected y centres the box: 240/2 - 170/2 = 35, and 320/2 - 85 = 75. Below a height of 240
// the full form sits 10 higher, 119 - 85 - 10 = 24, while the compact form, 118 high, stays
// centred: 119 - 59 = 60.
TEST_F(ClanIconPickerTest, TheLayoutFollowsTheScreenHeight) {
    struct Case {
        int32_t height;
        bool compact;
        int32_t y, h;
    };
    for (const Case c : {Case{240, false, 35, 170}, Case{239, false, 24, 170}, Case{320, false, 75, 170},
                         Case{239, true, 60, 118}, Case{320, true, 101, 118}}) {
        gametest::setCanvas(480, c.height);
        ClanIconPicker p;
        p.open(c.compact);
        SCOPED_TRACE("H " + std::to_string(c.height) + (c.compact ? " compact" : ""));
        EXPECT_EQ(p.x, 240 - 85);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.h, c.h);
        EXPECT_EQ(p.slideOffset, p.x) << "it starts shifted left by x";
        EXPECT_EQ(p.chooseCommand->x, p.x);
        EXPECT_EQ(p.chooseCommand->y, p.y + p.h + 5);
        EXPECT_EQ(p.closeCommand->x, p.x + p.w - 68);
        ASSERT_TRUE(ClanIconPicker::listScroll);
        // The list starts 50 below the top of the box and takes the rest of its height: 120 in the
        // full form, 68 in the compact one.
        EXPECT_EQ(ClanIconPicker::listScroll->viewY, p.y + 50);
        EXPECT_EQ(ClanIconPicker::listScroll->viewHeight, p.h - 50);
        EXPECT_EQ(p.rowCount, 3);
    }
}

TEST_F(ClanIconPickerTest, APriceIsGoldElseGemsElseNothing) {
    struct Case {
        int32_t gold, gems;
        const char* text;
    };
    // Gold wins when both prices are set, so 5000 and 30 give only the gold. A negative amount
    // counts as no price: -5 gold falls through to the 12 gems, or to an empty text.
    for (const Case c : {Case{0, 30, "30 ngọc"}, Case{5000, 30, "5000 vàng"}, Case{0, 0, ""}, Case{-5, 0, ""},
                         Case{-5, 12, "12 ngọc"}})
        EXPECT_EQ(ClanIconPicker::priceText(*icon(1, "x", c.gold, c.gems)), c.text) << c.gold << " / " << c.gems;
}

TEST_F(ClanIconPickerTest, ChoosingAtOnceCreatesTheClanWithTheFirstIconAndTheTypedName) {
    ClanIconPicker p;
    p.clanName = "Rồng Xanh";
    p.open(false);
    // A key step with nothing pressed is enough to select a row, so the choice below needs no
    // arrow key first.
    p.updateKeys();
    EXPECT_EQ(p.selectedRow, 0) << "a new list scroll selects the first row";
    // Key 12 chooses the selected row; key 13, used further down, closes.
    press(12, p);
    const auto sent = clanRequests();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_GE(sent[0].bytes.size(), 2u);
    EXPECT_EQ(sent[0].bytes[0], Cmd::ClanInfo::CREATE);
    EXPECT_EQ(sent[0].bytes[1], 7);
    ASSERT_GE(sent[0].bytes.size(), 6u);
    // Bytes 4 and 5 hold the length, high byte first. The bytes are signed, so without the cast a
    // low byte of 128 or more would sign-extend and overwrite the high part.
    const size_t nameLength = size_t((sent[0].bytes[4] << 8) | uint8_t(sent[0].bytes[5]));
    EXPECT_GT(nameLength, 0u) << "the typed name follows its shift";
    // Six bytes come before the name and nothing follows it.
    EXPECT_EQ(sent[0].bytes.size(), 6 + nameLength);
    EXPECT_EQ(p.slideTarget, p.x + p.w) << "the slide-out starts";

    // It slides out and ends nearly off the left edge, without a second request.
    for (int i = 0; i < 60 && p.isOpen; ++i) p.update();
    EXPECT_FALSE(p.isOpen);
    // The popup may close up to 10 short of its target, so the exact end position is not required.
    EXPECT_GE(p.slideOffset, p.x + p.w - 10);
    EXPECT_EQ(clanRequests().size(), 1u);
}

TEST_F(ClanIconPickerTest, InAClanTheChoiceChangesTheIconWithAnEmptyText) {
    // Having a clan is what turns the same choice from CREATE into CHANGE.
    Char::me()->clan = std::make_shared<ClanRecord>();
    ClanIconPicker p;
    // A name is set on purpose, to show that it stays out of a change request.
    p.clanName = "Không gửi";
    p.open(false);
    // The first key step both selects row 0 and moves down from it, which leaves row 1, id 9.
    press(downKey(), p);
    press(12, p);
    const auto sent = clanRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The second template; then the text's shift and a length of 0 in place of the name.
    ASSERT_EQ(sent[0].bytes.size(), 6u);
    EXPECT_EQ(sent[0].bytes[0], Cmd::ClanInfo::CHANGE);
    EXPECT_EQ(sent[0].bytes[1], 9);
    EXPECT_EQ(sent[0].bytes[4], 0);
    EXPECT_EQ(sent[0].bytes[5], 0);
}

TEST_F(ClanIconPickerTest, TheUpAndDownKeysWrapRoundTheList) {
    ClanIconPicker p;
    p.open(false);
    press(upKey(), p);
    EXPECT_EQ(p.selectedRow, 2) << "up on the first row selects the last";
    // The picker must consume the key, or the next key step would move the selection again.
    EXPECT_FALSE(GameCanvas::keysPressed[upKey()]);
    press(downKey(), p);
    EXPECT_EQ(p.selectedRow, 0) << "down on the last row selects the first";
    press(downKey(), p);
    EXPECT_EQ(p.selectedRow, 1);
    // A key after a pause still starts from the row the keys left.
    p.updateKeys();
    EXPECT_EQ(p.selectedRow, 1);
}

TEST_F(ClanIconPickerTest, CloseSlidesOutWithoutARequestAndTheCompactFormChoosesNothing) {
    ClanIconPicker p;
    p.open(false);
    press(13, p);
    EXPECT_EQ(p.slideTarget, p.x + p.w);
    ClanIconPicker compact;
    compact.open(true);
    // The action is called directly, with no key involved. The target staying at 0, the slid-in
    // position, shows that the popup does not begin to leave.
    compact.onAction(ClanIconPicker::kChoose, {});
    EXPECT_TRUE(clanRequests().empty());
    EXPECT_EQ(compact.slideTarget, 0);
}

// With no rows, wrapping has no last row to go to and choosing has no template to read; both keys
// must pass without a request.
TEST_F(ClanIconPickerTest, AnEmptyTemplateListChoosesNothing) {
    ClanIconTemplate::templates.clear();
    ClanIconPicker p;
    p.open(false);
    EXPECT_EQ(p.rowCount, 0);
    press(upKey(), p);
    press(12, p);
    EXPECT_TRUE(clanRequests().empty());
}

// ---------------------------------------------------------------- the frame

struct ScenePainter : host::SceneObject {
    std::function<void()> paint;
    // Painting is limited to repaint events, and the check for an empty function matters because
    // calling an empty std::function throws.
    void onGuiEvent(host::GuiEvent& e) override {
        if (e.type == host::GuiEvent::Type::Repaint && paint) paint();
    }
};

// This test has no fixture, so it sets up the global painter, button images and icons itself and
// has to undo them at the end.
TEST(ClanIconPickerFrame, TheOpenPopupWithItsListAndPrices) {
    test::Harness h{{.width = 960, .height = 640}};
    // At zoom 2 the 960 by 640 window matches the logical canvas of 480 by 320 set next.
    DrawContext::zoom = 2;
    gametest::setCanvas(480, 320);
    FontStyle::loadStyles();
    WorldPopup::loadImages();
    GameCanvas::uiPainter = std::make_shared<UiPainter>();
    Command::frameLeft = GameCanvas::loadImageX4("/mainImage/btn0left.png");
    Command::frameMiddle = GameCanvas::loadImageX4("/mainImage/btn0mid.png");
    Command::frameRight = GameCanvas::loadImageX4("/mainImage/btn0right.png");
    ImageLoader::announceSmallImages(std::vector<int8_t>(64, 0));
    threeIcons();
    ClanIconTemplate::templates.add(icon(21, "Núi Tuyết", 12000, 0));
    ClanIconPicker p;
    p.clanName = "Rồng Xanh";
    p.open(false);
    GameCanvas::keysPressed[Main::isPC ? 22 : 8] = true;
    p.updateKeys();
    // The slide must be over before drawing, since the pixel check below uses the box's resting
    // position.
    for (int i = 0; i < 40; ++i) p.update();
    ASSERT_EQ(p.slideOffset, 0) << "slid in";
    auto scene = std::make_shared<ScenePainter>();
    // The picker is captured by reference, so frames may run only while it is alive.
    scene->paint = [&p] {
        DrawContext g;
        g.setColor(0x3A6B8C);
        g.fillRect(0, 0, GameCanvas::width, GameCanvas::height);
        p.paint(g);
        g.reset();
    };
    h.launch(scene);
    // The icons load over the first frames.
    for (int i = 0; i < 40; ++i) h.frame();
    const auto path = h.savePng("clan-icon-picker");
    EXPECT_TRUE(std::filesystem::exists(path));
    const auto px = h.readScreen();
    // The list box is drawn over the backdrop.
    EXPECT_NE(px.at((p.x + 20) * 2, (p.y + 20) * 2), px.at(4, 4));
    GameCanvas::uiPainter.reset();
    Command::frameLeft = Command::frameMiddle = Command::frameRight = nullptr;
    ClanIconTemplate::resetState();
    ClanIconPicker::resetState();
    ImageLoader::smallImages.clear();
    // Zoom is global; left at 2 it would scale the drawing of tests that run later.
    DrawContext::zoom = 1;
}

}  // namespace
