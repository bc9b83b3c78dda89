// The new interface's launcher on recorded calls and the canvas's pointer state: the places of the
// top buttons and the grid on a table of screen widths, what each cell opens, the zone and menu
// buttons, taps beside the grid, the chat button's place (the stick, the banner) and its tap and
// drag, and the maps and interface on which it is hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auto/ModSettings.h"
#include "core/ChatTextField.h"
#include "game/GameFixture.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "game/PointerInput.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "start/RadarScreen.h"
#include "ui2/AuctionPanel.h"
#include "ui2/ChatPanel.h"
#include "ui2/ClanPanel.h"
#include "ui2/IvraHud.h"
#include "ui2/IvraImages.h"
#include "ui2/LuckyWheelPanel.h"
#include "ui2/PhucLoiPanel.h"
#include "ui2/RankBoard.h"
#include "ui2/SettingsPanel.h"
#include "ui2/MailPanel.h"
#include "world/MapFixture.h"
#include "world/RadarCard.h"

using gametest::GameTest;
using gametest::dragTo;
using gametest::press;
using gametest::release;

namespace {

class IvraHudTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DrawContext::zoom = 1;
        IvraImages::resetState();
        IvraHud::resetState();
        ModSettings::resetState();
        RadarScreen::resetState();
        GameCanvas::isNewInterface = true;
        GameCanvas::isTouch = true;
        GameCanvas::isWidthAtLeast240 = true;
        GameCanvas::clearPointer();
        savedPanel = GameCanvas::panel;
        GameCanvas::panel = std::make_shared<TabPanel>();
        InfoMessageBox::getInstance().init();
        GameScr::getInstance().show();
        TileMap::mapId = 5;
        TileMap::mapName = "Đồng cỏ";
        recorder.sent.clear();
    }
    void TearDown() override {
        IvraHud::resetState();
        RadarScreen::resetState();
        GameScr::bannerQueue.clear();
        GameCanvas::panel = savedPanel;
        GameTest::TearDown();
    }
    static bool tap(int32_t x, int32_t y) {
        press(x, y);
        IvraHud::updatePointer();
        release(x, y);
        return IvraHud::updatePointer();
    }
    static void openMenu() {
        tap(IvraHud::topButtonX(2) + 10, 10);
        ASSERT_TRUE(IvraHud::menuOpen);
    }
    // The notice shown last over the own character, "" for none.
    static std::string notice() {
        const auto& list = GameScr::infoBox->list;
        if (list->messages.size() > 0 && list->messages.last()) return list->messages.last()->text;
        return list->current ? list->current->text : "";
    }

    std::shared_ptr<TabPanel> savedPanel;
};

TEST_F(IvraHudTest, TheTopButtonsAndTheGridStandAtTheRightEdge) {
    struct Case {
        int32_t width, map, zone, menu;
    };
    for (const Case c : {Case{480, 347, 421, 459}, Case{320, 187, 261, 299}, Case{1024, 891, 965, 1003}}) {
        gametest::setCanvas(c.width, 320);
        EXPECT_EQ(IvraHud::topButtonX(0), c.map) << c.width;
        EXPECT_EQ(IvraHud::topButtonX(1), c.zone) << c.width;
        EXPECT_EQ(IvraHud::topButtonX(2), c.menu) << c.width;
        EXPECT_EQ(IvraHud::menuOrigin().x, c.menu - 105) << c.width;
        EXPECT_EQ(IvraHud::menuOrigin().y, 22);
    }

    // Painted where they are hit: the caps of the two text buttons, the menu button, then the
    // icons centred in their cells.
    gametest::setCanvas(480, 320);
    mediatest::RecordingScope rec;
    IvraHud::menuOpen = true;
    DrawContext g;
    IvraHud::paint(g);
    const auto all = maptest::blits(rec.rec());
    const auto of = [&](const std::shared_ptr<Image>& img) { return maptest::blitsOf(all, maptest::textureOf(img)); };
    const auto lefts = of(IvraHud::buttonLeft);
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_EQ(lefts[0].x, 347);
    EXPECT_EQ(lefts[1].x, 421);
    EXPECT_EQ(lefts[0].y, 2);
    ASSERT_EQ(of(IvraHud::menuImage).size(), 1u);
    EXPECT_EQ(of(IvraHud::menuImage)[0].x, 459);
    size_t icons = 0;
    for (int32_t i = 0; i < 12; ++i) {
        const auto& icon = IvraHud::icons[size_t(i)];
        if (!icon) {
            EXPECT_EQ(i, 8) << "only the cell of row 2, column 0 has none";
            continue;
        }
        const auto drawn = of(icon);
        ASSERT_EQ(drawn.size(), 1u) << i;
        EXPECT_EQ(drawn[0].x + drawn[0].w / 2, IvraHud::cellRect(i / 4, i % 4).x + 15) << i;
        EXPECT_EQ(drawn[0].y + drawn[0].h / 2, IvraHud::cellRect(i / 4, i % 4).y + 15) << i;
        ++icons;
    }
    EXPECT_EQ(icons, 11u);
    std::vector<std::string> texts;
    for (const auto& l : rec.rec().callsOf(host::testing::DrawCall::Op::DrawLabel)) texts.push_back(l.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Đồng cỏ"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Khu 0"), texts.end());
}

TEST_F(IvraHudTest, EveryCellClosesTheMenuAndTheCellsWithoutAnEntryShowTheNotice) {
    struct Case {
        int32_t row, column;
        bool notice;
        bool mail = false;
    };
    const Case cases[] = {{0, 0, false}, {0, 1, false}, {0, 2, false}, {0, 3, false},       {1, 0, true}, {1, 1, false},
                          {1, 2, false}, {1, 3, false, true}, {2, 0, true},  {2, 1, false}, {2, 3, false}};
    for (const Case& c : cases) {
        GameScr::infoBox->clear();
        openMenu();
        const IntRect r = IvraHud::cellRect(c.row, c.column);
        EXPECT_TRUE(tap(r.x + 15, r.y + 15)) << c.row << "," << c.column;
        EXPECT_FALSE(IvraHud::menuOpen) << c.row << "," << c.column;
        EXPECT_EQ(notice(), c.notice ? IvraHud::kNotReady : "") << c.row << "," << c.column;
        if (c.mail) {
            ASSERT_EQ(GameCanvas::currentScreen, MailPanel::instance) << "the mailbox opens";
            MailPanel::getInstance().close();
        }
        // The lucky wheel, the chat entry, the welfare panel, the auction, the clan panel, the rank
        // board and the settings panel open; the other entries open nothing yet.
        std::shared_ptr<ScreenBase> opened = GameScr::instance;
        if (c.row == 0 && c.column == 0) opened = LuckyWheelPanel::instance;
        if (c.row == 0 && c.column == 1) opened = ChatPanel::instance;
        if (c.row == 0 && c.column == 2) opened = PhucLoiPanel::instance;
        if (c.row == 0 && c.column == 3) opened = AuctionPanel::instance;
        if (c.row == 1 && c.column == 1) opened = ClanPanel::instance;
        if (c.row == 1 && c.column == 2) opened = RankBoard::instance;
        if (c.row == 2 && c.column == 3) opened = SettingsPanel::instance;
        EXPECT_TRUE(opened && GameCanvas::currentScreen == opened) << c.row << "," << c.column;
        if (c.row == 0 && c.column == 1) ChatPanel::getInstance().close();
        else if (c.row == 0 && c.column == 3) AuctionPanel::getInstance().closePanel();
        else GameScr::getInstance().show();
    }
    ChatPanel::resetState();
    // The far right and bottom edges of the hit area are no cell.
    const IntRect right = IvraHud::cellRect(0, 3), bottom = IvraHud::cellRect(2, 1);
    for (const auto& [x, y] : {std::pair{right.x + 30, right.y + 5}, {bottom.x + 5, bottom.y + 30}}) {
        GameScr::infoBox->clear();
        openMenu();
        EXPECT_TRUE(tap(x, y));
        EXPECT_EQ(notice(), IvraHud::kNotReady);
    }
    // The classic panel on its main page, and from the map's name on its map page.
    openMenu();
    tap(IvraHud::cellRect(2, 1).x + 15, IvraHud::cellRect(2, 1).y + 15);
    EXPECT_TRUE(GameCanvas::panel->isShown);
    EXPECT_EQ(GameCanvas::panel->panelType, TabPanel::MAIN);
    GameCanvas::panel = std::make_shared<TabPanel>();
    EXPECT_TRUE(tap(IvraHud::topButtonX(0) + 20, 10));
    EXPECT_TRUE(GameCanvas::panel->isShown);
    EXPECT_EQ(GameCanvas::panel->panelType, TabPanel::MAP);
}

TEST_F(IvraHudTest, TheRadarAsksForTheCardsOnlyWhileItKnowsNone) {
    for (const bool known : {false, true}) {
        recorder.sent.clear();
        if (known) RadarScreen::allCards.add(std::make_shared<RadarCard>());
        openMenu();
        tap(IvraHud::cellRect(2, 2).x + 15, IvraHud::cellRect(2, 2).y + 15);
        const auto sent = sentOf(Cmd::RADAR);
        ASSERT_EQ(sent.size(), known ? 0u : 1u) << known;
        if (!known) EXPECT_EQ(sent[0].bytes, (std::vector<int8_t>{0})) << "ask the cards, no card id";
    }
}

TEST_F(IvraHudTest, TheZoneButtonAsksForTheListAndTheMenuButtonToggles) {
    EXPECT_TRUE(tap(IvraHud::topButtonX(1) + 5, 10));
    EXPECT_TRUE(ModSettings::getInstance().zoneListRequested);
    EXPECT_EQ(sentOf(Cmd::ZONE_LIST).size(), 1u);
    EXPECT_FALSE(GameCanvas::releasePending) << "used up";

    openMenu();
    EXPECT_TRUE(tap(IvraHud::topButtonX(2) + 10, 10));
    EXPECT_FALSE(IvraHud::menuOpen);
    // With the menu closed a tap at the grid's place is the game's.
    const IntRect r = IvraHud::cellRect(1, 1);
    EXPECT_FALSE(tap(r.x + 15, r.y + 15));
    EXPECT_TRUE(GameCanvas::releasePending);
    // With it open a tap beside the grid closes it and is used up.
    openMenu();
    EXPECT_TRUE(tap(100, 200));
    EXPECT_FALSE(IvraHud::menuOpen);
    EXPECT_EQ(notice(), "");
    // A press alone, or a drag, on a button does nothing.
    press(IvraHud::topButtonX(1) + 5, 10);
    EXPECT_FALSE(IvraHud::updatePointer());
}

TEST_F(IvraHudTest, TheChatButtonKeepsClearOfTheStickAndTheChatBox) {
    struct Case {
        int32_t w, h;
        bool stick, banner;
        int32_t x, y, size;
    };
    const Case cases[] = {
        {480, 320, false, false, 114, 278, 34},
        {480, 320, true, true, 114, 263, 34},
        {320, 240, true, false, 38, 202, 30},
        {320, 240, false, true, 38, 187, 30},
        // The stick's zone would cover it: above the chat box.
        {320, 240, true, true, 135, 129, 30},
    };
    for (const Case& c : cases) {
        gametest::setCanvas(c.w, c.h);
        GameScr::joystickOn = c.stick;
        GameScr::serverNoticesOn = c.banner;
        GameScr::bannerQueue.clear();
        if (c.banner) GameScr::bannerQueue.add("Sự kiện");
        const IntRect r = IvraHud::chatButtonRect();
        EXPECT_EQ((std::vector<int32_t>{r.x, r.y, r.w, r.h}), (std::vector<int32_t>{c.x, c.y, c.size, c.size}))
            << c.w << " stick " << c.stick << " banner " << c.banner;
    }
    GameScr::joystickOn = false;
    GameScr::serverNoticesOn = false;
}

TEST_F(IvraHudTest, ATapOnTheChatButtonOpensTheChatLineAndADragAwayOpensNothing) {
    const IntRect r = IvraHud::chatButtonRect();
    auto& line = ChatTextField::getInstance();
    // Pressed at its edge (within the slack) and dragged away: used up, nothing opens.
    press(r.x - 3, r.y + 5);
    EXPECT_TRUE(IvraHud::updatePointer());
    EXPECT_FALSE(GameCanvas::pressPending);
    dragTo(r.x + 60, r.y - 60);
    EXPECT_TRUE(IvraHud::updatePointer());
    release(r.x + 60, r.y - 60);
    EXPECT_TRUE(IvraHud::updatePointer());
    EXPECT_FALSE(line.showing);
    EXPECT_FALSE(GameCanvas::releasePending);

    IvraHud::menuOpen = true;
    Char::me()->moveTarget = IntRect(50, 50);
    EXPECT_TRUE(tap(r.x + r.w / 2, r.y + r.h / 2));
    EXPECT_TRUE(line.showing);
    EXPECT_EQ(line.title, "Chat ");
    EXPECT_EQ(line.field.maxLength, 80);
    EXPECT_EQ(line.field.inputMode, TextInput::INPUT_TEXT);
    EXPECT_EQ(line.handler, static_cast<ChatInputHandler*>(&GameScr::getInstance()));
    EXPECT_FALSE(IvraHud::menuOpen);
    EXPECT_FALSE(Char::me()->moveTarget) << "the tap target is dropped";
    // A press elsewhere is not the chat button's.
    line.close();
    press(r.x - 20, r.y + 5);
    EXPECT_FALSE(IvraHud::updatePointer());
}

TEST_F(IvraHudTest, OnHomeMapsAndInTheClassicInterfaceNothingShowsOrAnswers) {
    struct Case {
        const char* what;
        bool newInterface;
        int32_t map;
    };
    for (const Case c : {Case{"classic", false, 5}, Case{"home map", true, 21}, Case{"home cliff", true, 40}}) {
        GameCanvas::isNewInterface = c.newInterface;
        TileMap::mapId = c.map;
        IvraHud::menuOpen = true;
        mediatest::RecordingScope rec;
        DrawContext g;
        IvraHud::paint(g);
        EXPECT_TRUE(rec.rec().calls().empty()) << c.what;
        EXPECT_FALSE(IvraHud::menuOpen) << c.what;
        EXPECT_FALSE(tap(IvraHud::topButtonX(2) + 10, 10)) << c.what;
        EXPECT_FALSE(IvraHud::menuOpen) << c.what;
        const IntRect r = IvraHud::chatButtonRect();
        EXPECT_FALSE(tap(r.x + 5, r.y + 5)) << c.what;
        EXPECT_FALSE(ChatTextField::getInstance().showing) << c.what;
    }
}

}  // namespace
