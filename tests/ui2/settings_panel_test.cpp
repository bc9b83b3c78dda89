// The settings panel: each of its seven rows flips its setting and stores it from a tap anywhere
// in its cell, "Giao diện Ivra" returns to the classic interface, taps that choose nothing, drags,
// the ways it closes, the logout question with both answers, its layout on recorded calls and on
// a screen that changes size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Rms.h"
#include "core/Command.h"
#include "core/MessageDialog.h"
#include "IvraPanelTest.h"
#include "game/PointerInput.h"
#include "media/MediaTestUtil.h"
#include "start/LoginScr.h"
#include "ui2/IvraMode.h"
#include "ui2/SettingsPanel.h"
#include "world/MapFixture.h"

using ivratest::IvraPanelTest;

namespace {

class SettingsPanelTest : public IvraPanelTest {
protected:
    void SetUp() override {
        IvraPanelTest::SetUp();
        GameCanvas::messageDialog = std::make_shared<MessageDialog>();
        GameScr::getInstance().show();
        panel().show();
    }
    static SettingsPanel& panel() { return SettingsPanel::getInstance(); }
    static void tap(int32_t x, int32_t y) {
        gametest::press(x, y);
        panel().updateKey();
        gametest::release(x, y);
        panel().updateKey();
    }
    static bool panelShown() { return GameCanvas::currentScreen == SettingsPanel::instance; }
};

TEST_F(SettingsPanelTest, EachRowFlipsItsSettingAndStoresIt) {
    struct Case {
        int32_t row;
        const char* key;
        std::function<bool()> state;
    };
    const Case cases[] = {
        {0, "isPaintAura", [] { return Char::showAuras; }},
        {1, "isPaintAura2", [] { return Char::showAuras2; }},
        {2, "isPlaySound", [] { return GameCanvas::isPlaySound; }},
        {3, "analog", [] { return GameScr::joystickOn; }},
        {5, "isShowRewardEffect", [] { return GameCanvas::showRewardEffect; }},
        {6, "IvraQuickItems", [] { return IvraMode::quickItems; }},
    };
    for (const Case& c : cases) {
        const bool before = c.state();
        // The far corner of the cell, nowhere near the box.
        tap(panel().cellX(c.row) + SettingsPanel::kCellWidth - 1, panel().cellY(c.row) + SettingsPanel::kCellHeight - 1);
        EXPECT_EQ(c.state(), !before) << c.key;
        EXPECT_EQ(Rms::loadInt(c.key), before ? 0 : 1) << c.key;
        EXPECT_TRUE(panelShown()) << c.key;
        tap(panel().cellX(c.row) + 3, panel().cellY(c.row) + 3);
        EXPECT_EQ(c.state(), before) << c.key;
        EXPECT_EQ(Rms::loadInt(c.key), before ? 1 : 0) << c.key;
    }

    // "Giao diện Ivra" goes back to the classic interface; the panel is gone by the next update.
    tap(panel().cellX(4) + 20, panel().cellY(4) + 10);
    EXPECT_FALSE(GameCanvas::isNewInterface);
    EXPECT_EQ(Rms::loadInt("NewInterface"), 0);
    panel().update();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    panel().show();
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance) << "never shown in the classic interface";
}

TEST_F(SettingsPanelTest, TapsThatChooseNothingDragsAndTheWaysOut) {
    const bool aura = Char::showAuras;
    // Inside the panel, outside every cell and button: nothing.
    tap(panel().panelX + 8, panel().panelY + panel().panelH - 8);
    EXPECT_TRUE(panelShown());
    // A drag of more than 9 pixels ending in a cell does not toggle it.
    const int32_t x = panel().cellX(0) + 30, y = panel().cellY(0) + 10;
    gametest::press(x - 20, y);
    panel().updateKey();
    gametest::dragTo(x, y);
    panel().updateKey();
    gametest::release(x, y);
    panel().updateKey();
    EXPECT_EQ(Char::showAuras, aura);
    EXPECT_TRUE(panelShown());

    struct Way {
        const char* what;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"a tap outside", [] { tap(2, 2); }},
        {"the close button", [] { tap(panel().closeX + 4, panel().closeY + 4); }},
        {"the down key", [] {
             GameCanvas::keysPressed[8] = true;
             panel().updateKey();
         }},
    };
    for (const Way& w : ways) {
        panel().show();
        ASSERT_TRUE(panelShown()) << w.what;
        w.act();
        EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance) << w.what;
    }
}

TEST_F(SettingsPanelTest, TheLogoutAsksFirstAndItsAnswers) {
    tap(panel().logoutX + panel().logoutW / 2, panel().logoutY + 12);
    ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::messageDialog);
    const auto& dialog = *GameCanvas::messageDialog;
    ASSERT_FALSE(dialog.lines.empty());
    EXPECT_EQ(dialog.lines[0], SettingsPanel::kLogoutQuestion);
    ASSERT_TRUE(dialog.cmdLeft && dialog.cmdRight);
    EXPECT_EQ(dialog.cmdLeft->caption, "Có");
    EXPECT_EQ(dialog.cmdRight->caption, "Không");
    // While the question is open the panel takes no tap.
    tap(panel().cellX(0) + 3, panel().cellY(0) + 3);
    EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::messageDialog);

    dialog.cmdRight->perform();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_TRUE(panelShown()) << "\"Không\" keeps the panel";

    tap(panel().logoutX + 4, panel().logoutY + 4);
    ASSERT_TRUE(GameCanvas::currentDialog);
    GameCanvas::loginScr = std::make_shared<LoginScr>();
    GameCanvas::loginScr->guestMode = true;
    GameCanvas::loginScr->registerMode = true;
    GameCanvas::messageDialog->cmdLeft->perform();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScr);
    EXPECT_FALSE(GameCanvas::loginScr->guestMode);
    EXPECT_FALSE(GameCanvas::loginScr->registerMode) << "the form is back at the account";
}

TEST_F(SettingsPanelTest, ItIsDrawnFromItsImagesAndMovesWithTheScreen) {
    Char::showAuras = true;
    Char::showAuras2 = false;
    mediatest::RecordingScope rec;
    DrawContext g;
    panel().paint(g);
    const auto all = maptest::blits(rec.rec());
    ASSERT_TRUE(panel().imgBox && panel().imgMark);
    const auto boxes = maptest::blitsOf(all, maptest::textureOf(panel().imgBox));
    ASSERT_EQ(boxes.size(), 7u);
    for (int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(boxes[size_t(i)].x, panel().cellX(i)) << i;
        EXPECT_EQ(boxes[size_t(i)].y, panel().cellY(i)) << i;
    }
    // Two columns 110 apart, rows 25 apart, from 70 and 40 inside the panel.
    EXPECT_EQ(panel().cellX(1) - panel().cellX(0), 110);
    EXPECT_EQ(panel().cellY(2) - panel().cellY(0), 25);
    EXPECT_EQ(panel().cellX(0), panel().panelX + 70);
    const size_t on = size_t(Char::showAuras) + Char::showAuras2 + GameCanvas::isPlaySound + GameScr::joystickOn +
                      GameCanvas::isNewInterface + GameCanvas::showRewardEffect + IvraMode::quickItems;
    EXPECT_EQ(maptest::blitsOf(all, maptest::textureOf(panel().imgMark)).size(), on);
    std::vector<std::string> texts;
    for (const auto& l : rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel)) texts.push_back(l.text);
    for (const char* t : {"Cài đặt", "Hào quang đặc biệt", "Giao diện Ivra", "Capsule / bông tai", "Đăng xuất"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // The logout button pressed while the pointer is down on it.
    ASSERT_TRUE(panel().imgButtonPressed[1]);
    rec.rec().clear();
    gametest::press(panel().logoutX + 10, panel().logoutY + 10);
    panel().paint(g);
    EXPECT_FALSE(maptest::blitsOf(maptest::blits(rec.rec()), maptest::textureOf(panel().imgButtonPressed[1])).empty());
    GameCanvas::clearPointer();

    // A new screen size moves it to the new centre on the next update.
    const int32_t x = panel().panelX;
    gametest::setCanvas(640, 360);
    panel().update();
    EXPECT_EQ(panel().panelX, x + 80);
    EXPECT_EQ(panel().panelY, 180 - panel().panelH / 2);
}

}  // namespace
