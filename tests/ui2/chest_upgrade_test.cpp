// The new interface's chest and item upgrade panels, fed by the dispatcher with the test server's own
// messages and driven by taps: the chest's tabs, grid, popup, moves and sorting; the upgrade's
// selection rules, its combine request, the results and the animation's token and deadline on the
// injected clock; both panels' drawing as recorded draw calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "core/Command.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "game/PointerInput.h"
#include "host/testing/ManualClock.h"
#include "media/OsselUi.h"
#include "net/Cmd.h"
#include "panel/PanelFixture.h"
#include "support/DrawRecording.h"
#include "start/StartFixture.h"
#include "testserver/world/ChestPart.h"
#include "ui2/IvraChest.h"
#include "ui2/IvraUpgrade.h"
#include "world/ItemTemplateTable.h"

using gametest::dispatch;
using testserver::Body;
using testserver::ChestPart;

namespace {

class ServicePanels : public paneltest::PanelModel {
protected:
    void SetUp() override {
        PanelModel::SetUp();
        ItemTemplateTable::clear();
        for (int id = 0; id < 500; ++id)
            ItemTemplateTable::addTemplate(
                std::make_shared<ItemTemplate>(int16_t(id), 0, 3, "Vật phẩm " + std::to_string(id), "", 1, 0, id % 64, -1, false));
        IvraChest::resetState();
        IvraUpgrade::resetState();
        GameCanvas::isNewInterface = true;
        if (!GameCanvas::messageDialog) GameCanvas::messageDialog = std::make_shared<MessageDialog>();
        GameScr::getInstance();
    }
    void TearDown() override {
        if (OsselUi::instance) OsselUi::instance->release();
        OsselUi::instance.reset();
        IvraChest::resetState();
        IvraUpgrade::resetState();
        GameCanvas::currentDialog.reset();
        NoticeBox::close();
        ItemTemplateTable::clear();
        PanelModel::TearDown();
    }
    // A completed tap at (x, y): pressed in one frame, released in the next, each served by the
    // screen's input step.
    static void tap(ScreenBase& s, int32_t x, int32_t y) {
        gametest::press(x, y);
        s.updateKey();
        gametest::release(x, y);
        s.updateKey();
        GameCanvas::clearPointer();
    }
    static void tap(ScreenBase& s, const host::IntRect& r) { tap(s, r.x + r.w / 2, r.y + r.h / 2); }
    // The centre of a grid cell of that many columns.
    static void tapCell(IvraItemPanel& p, int32_t slot, int32_t columns) {
        const int32_t left = IvraItemGrid::gridLeft(p.scroll.viewX, p.scroll.viewWidth, columns);
        tap(p, left + (slot % columns) * IvraItemGrid::CELL + 17,
            p.scroll.viewY + IvraItemGrid::TOP + (slot / columns) * IvraItemGrid::CELL + 17);
    }
    // The bag and chest as the world starts them, the bag cut to that many places.
    static void storeContainers(int bagPlaces = ChestPart::kBagSlots) {
        ChestPart::Slots bag = ChestPart::startBag();
        bag.resize(size_t(bagPlaces));
        dispatch(Cmd::BAG, ChestPart::contents(bag));
        dispatch(Cmd::CHEST, ChestPart::contents(ChestPart::startChest()));
    }
    static IvraChest& openChest() {
        storeContainers();
        dispatch(Cmd::CHEST, Body().i8(1).flag(false));
        return IvraChest::getInstance();
    }
    static IvraUpgrade& openUpgrade() {
        dispatch(Cmd::COMBINE, Body().i8(0).utf(ChestPart::kInfo).utf(ChestPart::kTip));
        return IvraUpgrade::getInstance();
    }
    std::vector<std::vector<int8_t>> bodiesOf(int8_t cmd) const {
        std::vector<std::vector<int8_t>> out;
        for (const auto& s : sentOf(cmd)) out.push_back(s.bytes);
        return out;
    }
    // The template ids of the selection, in its order.
    static std::vector<int> chosenKinds() {
        std::vector<int> out;
        for (const auto& item : panel_().combineItems) out.push_back(item->template_->templateId);
        return out;
    }
    static TabPanel& panel_() { return *GameCanvas::panel; }
};

TEST_F(ServicePanels, TheChestOpensInTheNewInterfaceUnlessTheOpenMessageEndsWithTheByteOne) {
    const struct {
        Body open;
        bool newPanel;
    } cases[] = {
        {Body().i8(1), false},  // the sub-command is the last byte
        {Body().i8(1).flag(false), true},
        {Body().i8(1).flag(true), false},
        {Body().i8(1).i8(0).i8(1), false},
    };
    for (const auto& c : cases) {
        IvraChest::resetState();
        GameScr::getInstance().show();
        panel_().hide();
        storeContainers();
        dispatch(Cmd::CHEST, c.open);
        const bool current = IvraChest::hasInstance() && GameCanvas::currentScreen == IvraChest::instance;
        EXPECT_EQ(current, c.newPanel) << c.open.bytes.size();
        EXPECT_EQ(panel_().isShown && panel_().panelType == TabPanel::CHEST, !c.newPanel) << c.open.bytes.size();
        if (current) {
            EXPECT_TRUE(IvraChest::getInstance().open);
            EXPECT_EQ(IvraChest::selectedTab, 0);
        }
    }
}

TEST_F(ServicePanels, TheChestGridSelectsMovesAndDropsItsPopupWhenTheContentsChange) {
    IvraChest& c = openChest();
    c.update();
    // The bag of 20 on tab 1: 30 cells; a cell past its end does nothing.
    dispatch(Cmd::BAG, ChestPart::contents([] {
        auto bag = ChestPart::startBag();
        bag.resize(20);
        return bag;
    }()));
    tap(c, c.tabRect(1));
    ASSERT_EQ(IvraChest::selectedTab, 1);
    EXPECT_EQ(c.cellCount(), 30);
    EXPECT_EQ(c.usedCount(), 12);
    tapCell(c, 25, IvraChest::COLUMNS);
    EXPECT_FALSE(c.detailPopup.isOpen());
    EXPECT_EQ(GameCanvas::currentScreen, IvraChest::instance) << "a tap inside the panel keeps it";

    // An item's cell opens its popup with "Cất vào"; the button moves it into the chest.
    tapCell(c, 3, IvraChest::COLUMNS);
    ASSERT_TRUE(c.detailPopup.isOpen());
    EXPECT_EQ(c.selectedSlot, 3);
    ASSERT_TRUE(c.detailPopup.firstCommand);
    EXPECT_EQ(c.detailPopup.firstCommand->caption, "Cất vào");
    tap(c, c.moveButtonRect());
    EXPECT_EQ(bodiesOf(Cmd::MOVE_ITEM), (std::vector<std::vector<int8_t>>{{1, 3}}));

    // The tab already selected keeps the popup; an empty place below the end drops it.
    tap(c, c.tabRect(1));
    EXPECT_TRUE(c.detailPopup.isOpen());
    tapCell(c, 5, IvraChest::COLUMNS);
    tapCell(c, 11, IvraChest::COLUMNS);
    EXPECT_FALSE(c.detailPopup.isOpen()) << "the first tap outside the popup closes it";
    tapCell(c, 5, IvraChest::COLUMNS);
    ASSERT_TRUE(c.detailPopup.isOpen());
    tapCell(c, 11, IvraChest::COLUMNS);
    tapCell(c, 11, IvraChest::COLUMNS);
    EXPECT_EQ(c.selectedSlot, -1);

    // A change of the popup's own bag place closes it; another place's does not.
    tapCell(c, 5, IvraChest::COLUMNS);
    ASSERT_TRUE(c.detailPopup.isOpen());
    dispatch(Cmd::BAG, Body().i8(2).i8(6).i32(1));
    EXPECT_TRUE(c.detailPopup.isOpen());
    dispatch(Cmd::BAG, Body().i8(2).i8(5).i32(0));
    EXPECT_FALSE(c.detailPopup.isOpen());
    EXPECT_EQ(c.selectedSlot, -1);

    // On the chest tab the popup says "Lấy ra"; new chest contents close it.
    tap(c, c.tabRect(0));
    ASSERT_EQ(IvraChest::selectedTab, 0);
    tapCell(c, 1, IvraChest::COLUMNS);
    ASSERT_TRUE(c.detailPopup.isOpen());
    EXPECT_EQ(c.detailPopup.firstCommand->caption, TextTable::text(316));
    dispatch(Cmd::CHEST, ChestPart::contents(ChestPart::startChest()));
    EXPECT_FALSE(c.detailPopup.isOpen());
    EXPECT_EQ(c.selectedSlot, -1);
    EXPECT_EQ(GameCanvas::currentScreen, IvraChest::instance);
}

TEST_F(ServicePanels, AMoveIsSentOnlyForTheItemStillInItsPlaceBelow255) {
    IvraChest& c = openChest();
    auto& bag = Char::me()->bag;
    bag = paneltest::items(300);
    const auto item = [&](int slot) { return bag[size_t(slot)]; };
    const struct {
        int tab, slot;
        std::shared_ptr<Item> held;
        bool sent;
    } cases[] = {
        {1, 254, item(254), true},
        {1, 255, item(255), false},
        {1, 299, item(299), false},
        {1, 4, item(5), false},     // another item stands in that place now
        {1, 4, item(4), true},
        {0, 0, Char::me()->box[0], true},
        {0, 4, nullptr, false},     // an empty chest place
        {0, 99, nullptr, false},    // past the chest's end
        {2, 0, item(0), false},
    };
    for (const auto& k : cases) {
        recorder.sent.clear();
        c.onAction(IvraChest::ACTION_MOVE, IvraChest::MoveArgs{k.tab, k.slot, k.held});
        const auto sent = bodiesOf(Cmd::MOVE_ITEM);
        EXPECT_EQ(sent.size(), k.sent ? 1u : 0u) << k.tab << "/" << k.slot;
        if (k.sent && !sent.empty()) EXPECT_EQ(sent[0], (std::vector<int8_t>{int8_t(k.tab == 1), int8_t(k.slot)}));
    }
}

TEST_F(ServicePanels, SortAsksForTheOpenTabsContainerAndTheCloseButtonLeaves) {
    IvraChest& c = openChest();
    c.update();
    tap(c, c.sortButtonRect());
    tap(c, c.tabRect(1));
    tap(c, c.sortButtonRect());
    EXPECT_EQ(bodiesOf(Cmd::SUB_COMMAND), (std::vector<std::vector<int8_t>>{{19, 0}, {19, 1}}));
    tap(c, c.closeButtonRect());
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_FALSE(c.open);
    // The tab is kept while closed, and the reset goes back to the chest.
    EXPECT_EQ(IvraChest::selectedTab, 1);
    c.resetChestPanel();
    EXPECT_EQ(IvraChest::selectedTab, 0);
}

TEST_F(ServicePanels, TheSelectionHoldsOneItemOfEachKindInTheOrderChosen) {
    storeContainers();
    IvraUpgrade& u = openUpgrade();
    auto& bag = Char::me()->bag;
    // A second item of the kind in place 0, in the empty place 11.
    auto twin = std::make_shared<Item>(*bag[0]);
    twin->inventoryIndex = 11;
    bag[11] = twin;
    const struct {
        int place;
        std::vector<int> chosen;
        const char* dialog;
    } steps[] = {
        {0, {0}, ""},
        {1, {0, 7}, ""},
        {11, {0, 7}, IvraUpgrade::kAlreadyChosen},
        {2, {0, 7, 2}, ""},
        {0, {7, 2}, ""},  // the main item taken out: the first material is the main item
        {11, {7, 2, 0}, ""},
        {2, {7, 0}, ""},
    };
    for (const auto& s : steps) {
        GameCanvas::currentDialog.reset();
        u.onAction(IvraUpgrade::ACTION_TOGGLE, bag[size_t(s.place)]);
        EXPECT_EQ(chosenKinds(), s.chosen) << s.place;
        EXPECT_EQ(starttest::dialogText(), s.dialog) << s.place;
    }
    for (size_t i = 0; i < bag.size(); ++i)
        if (bag[i]) EXPECT_EQ(bag[i]->panelMark, i == 1 || i == 11) << i;
}

TEST_F(ServicePanels, TheServerOpensFillsAndReopensTheUpgradeAndTheBagKeepsItTrue) {
    storeContainers();
    IvraUpgrade& u = openUpgrade();
    EXPECT_TRUE(IvraUpgrade::isUpgradePanelShown());
    EXPECT_EQ(u.infoText, ChestPart::kInfo);
    EXPECT_FALSE(u.infoLines.empty());
    dispatch(Cmd::COMBINE, Body().i8(1).i8(3).i8(0).i8(1).i8(90));
    EXPECT_EQ(chosenKinds(), (std::vector<int>{0, 7})) << "a place past the bag is skipped";
    EXPECT_TRUE(Char::me()->bag[1]->panelMark);

    // A place that empties leaves the selection; a second open replaces the texts and empties it.
    dispatch(Cmd::BAG, Body().i8(2).i8(1).i32(0));
    EXPECT_EQ(chosenKinds(), (std::vector<int>{0}));
    dispatch(Cmd::COMBINE, Body().i8(1).i8(2).i8(0).i8(2));
    dispatch(Cmd::COMBINE, Body().i8(0).utf("").utf("Chỉ một dòng"));
    EXPECT_TRUE(chosenKinds().empty());
    EXPECT_EQ(u.infoLines, (std::vector<std::string>{"Chỉ một dòng"}));
    EXPECT_EQ(GameCanvas::currentScreen, IvraUpgrade::instance);

    // A full bag reload empties the selection.
    dispatch(Cmd::COMBINE, Body().i8(1).i8(1).i8(3));
    ASSERT_EQ(chosenKinds().size(), 1u);
    storeContainers();
    EXPECT_TRUE(chosenKinds().empty());
    EXPECT_FALSE(Char::me()->bag[3]->panelMark);
}

TEST_F(ServicePanels, NangCapSendsTheSelectionOnlyWhileEachItemIsStillInItsPlace) {
    storeContainers();
    IvraUpgrade& u = openUpgrade();
    u.update();
    tap(u, u.upgradeButtonRect());
    EXPECT_EQ(starttest::dialogText(), IvraUpgrade::kNothingChosen);
    EXPECT_TRUE(sentOf(Cmd::COMBINE).empty());
    GameCanvas::currentDialog.reset();

    // Chosen through the grid's popups: place 5 first, then place 0.
    for (int place : {5, 0}) {
        tapCell(u, place, IvraUpgrade::COLUMNS);
        ASSERT_TRUE(u.detailPopup.isOpen()) << place;
        EXPECT_EQ(u.detailPopup.firstCommand->caption, "Chọn");
        tap(u, u.toggleButtonRect());
        EXPECT_FALSE(u.detailPopup.isOpen());
    }
    ASSERT_EQ(chosenKinds(), (std::vector<int>{5, 0}));
    // The main slot's popup takes it out again.
    tap(u, u.mainSlotRect());
    ASSERT_TRUE(u.detailPopup.isOpen());
    EXPECT_EQ(u.detailPopup.firstCommand->caption, TextTable::text(317));
    tap(u, 0, 0);
    EXPECT_FALSE(u.detailPopup.isOpen());

    tap(u, u.upgradeButtonRect());
    EXPECT_EQ(bodiesOf(Cmd::COMBINE), (std::vector<std::vector<int8_t>>{{1, 2, 5, 0}}));
    EXPECT_TRUE(NoticeBox::showing) << "Xin chờ";
    NoticeBox::close();

    // Another item now stands in place 5: the stale one leaves and nothing is sent.
    recorder.sent.clear();
    auto& bag = Char::me()->bag;
    bag[5] = std::make_shared<Item>(*bag[5]);
    tap(u, u.upgradeButtonRect());
    EXPECT_TRUE(sentOf(Cmd::COMBINE).empty());
    EXPECT_EQ(chosenKinds(), (std::vector<int>{0}));
    tap(u, u.sortButtonRect());
    EXPECT_EQ(bodiesOf(Cmd::SUB_COMMAND), (std::vector<std::vector<int8_t>>{{19, 1}}));
}

// The skeletal display runs in the frame loop of a launched scene.
class UpgradeAnimation : public ServicePanels {
protected:
    void SetUp() override {
        ServicePanels::SetUp();
        harness.launch(std::make_shared<host::SceneObject>());
        storeContainers();
        openUpgrade();
        dispatch(Cmd::COMBINE, Body().i8(1).i8(1).i8(0));
    }
};

TEST_F(UpgradeAnimation, AResultPlaysUntilItsOwnCompletionOrSixSecondsAndAStaleOneIsIgnored) {
    IvraUpgrade& u = IvraUpgrade::getInstance();
    NoticeBox::showWait();
    dispatch(Cmd::COMBINE, Body().i8(4).i16(33));
    EXPECT_FALSE(NoticeBox::showing);
    ASSERT_TRUE(u.animating);
    EXPECT_EQ(u.resultIconId, 33);
    ASSERT_TRUE(OsselUi::getInstance().isShow);
    const int32_t first = u.animationToken;

    // A new result restarts it; the first animation's completion does not end the new one.
    dispatch(Cmd::COMBINE, Body().i8(3));
    EXPECT_NE(u.animationToken, first);
    EXPECT_EQ(u.resultIconId, -1);
    IvraUpgrade::AnimationEnd{IvraUpgrade::instance, first}();
    EXPECT_TRUE(u.animating);
    // Its own completion, from the display's frames.
    ASSERT_TRUE(harness.frames(1));
    for (int i = 0; i < 300 && u.animating; ++i) harness.frame();
    EXPECT_FALSE(u.animating);
    EXPECT_FALSE(OsselUi::getInstance().isShow);

    // Without a completion (no frames run) the deadline ends it: not at 5999 ms, at 6000.
    dispatch(Cmd::COMBINE, Body().i8(2));
    ASSERT_TRUE(u.animating);
    harness.clock().advanceMs(5999);
    u.update();
    EXPECT_TRUE(u.animating);
    harness.clock().advanceMs(1);
    u.update();
    EXPECT_FALSE(u.animating);
    EXPECT_EQ(u.resultIconId, -1);
}

TEST_F(UpgradeAnimation, TheResultsIconAndWhatTapsDoMeanwhile) {
    IvraUpgrade& u = IvraUpgrade::getInstance();
    const struct {
        Body body;
        int16_t icon;
    } results[] = {
        {Body().i8(6).i16(40).i16(-1), 40}, {Body().i8(6).i16(40).i16(41), 41}, {Body().i8(5).i16(7), 7},
        {Body().i8(7).i16(8), 8},           {Body().i8(8), -1},
    };
    for (const auto& r : results) {
        dispatch(Cmd::COMBINE, r.body);
        EXPECT_TRUE(u.animating) << int(r.body.bytes[0]);
        EXPECT_EQ(u.resultIconId, r.icon) << int(r.body.bytes[0]);
    }
    // Meanwhile "Nâng Cấp" and the slots do nothing; the close button closes.
    u.update();
    tap(u, u.upgradeButtonRect());
    tap(u, u.mainSlotRect());
    EXPECT_TRUE(sentOf(Cmd::COMBINE).empty());
    EXPECT_FALSE(u.detailPopup.isOpen());
    tap(u, u.closeButtonRect());
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_FALSE(u.animating);
    EXPECT_TRUE(chosenKinds().empty()) << "hiding empties the selection";
    // A result while the panel is not shown only closes the wait notice.
    NoticeBox::showWait();
    EXPECT_FALSE(u.showResult(4, 3));
    EXPECT_FALSE(NoticeBox::showing);
    EXPECT_FALSE(u.animating);
}

TEST_F(ServicePanels, TheChestAndTheUpgradeDrawTheirCountsSlotsAndTextsInsideThemselves) {
    // The texts drawn by one paint, in logical pixels; a text is inside a box when one of its
    // drawings is.
    const auto paintTexts = [](ScreenBase& s) {
        test::DrawRecording rec;
        DrawContext g;
        s.paint(g);
        std::vector<test::DrawnText> out = rec.texts();
        const float z = float(DrawContext::zoom);
        for (auto& t : out) t.box = {t.box.x / z, t.box.y / z, t.box.w / z, t.box.h / z};
        return out;
    };
    const auto inside = [](const std::vector<test::DrawnText>& texts, const std::string& text, const host::IntRect& r) {
        for (const auto& t : texts)
            if (t.text == text && t.box.x >= float(r.x) - 1 && t.box.x + t.box.w <= float(r.x + r.w) + 1 && t.box.y >= float(r.y) - 1 &&
                       t.box.y + t.box.h <= float(r.y + r.h) + 1)
                return true;
        return false;
    };
    // The chest's bag tab of 20 places, 12 used, with the popup open.
    IvraChest& c = openChest();
    dispatch(Cmd::BAG, ChestPart::contents([] {
        auto bag = ChestPart::startBag();
        bag.resize(20);
        return bag;
    }()));
    c.update();
    tap(c, c.tabRect(1));
    tapCell(c, 0, IvraChest::COLUMNS);
    const auto chest = paintTexts(c);
    EXPECT_TRUE(inside(chest, "Số lượng 12/20", {c.gridX, c.gridY + c.gridH, c.gridW / 2, 20}));
    EXPECT_TRUE(inside(chest, "Sắp xếp", c.sortButtonRect()));
    EXPECT_TRUE(inside(chest, "Hành trang", c.tabRect(1)));
    EXPECT_TRUE(inside(chest, "Cất vào", c.moveButtonRect()));
    EXPECT_TRUE(inside(chest, "Hành trang", {c.titleX, c.titleY, c.panelW, 40})) << "the title";

    // The upgrade with seven chosen: five shown and "+2 vật phẩm" under the materials.
    IvraUpgrade& u = openUpgrade();
    dispatch(Cmd::COMBINE, Body().i8(1).i8(7).i8(0).i8(1).i8(2).i8(3).i8(4).i8(5).i8(6));
    ASSERT_EQ(chosenKinds().size(), 7u);
    u.update();
    const auto upgrade = paintTexts(u);
    const host::IntRect stage{u.stageX, u.stageY, u.stageW, u.stageH};
    EXPECT_TRUE(inside(upgrade, "+2 vật phẩm", {u.materialX, u.materialY + 20, 146, 16}));
    EXPECT_TRUE(inside(upgrade, "NGUYÊN LIỆU", stage));
    EXPECT_TRUE(inside(upgrade, "Nâng Cấp", u.upgradeButtonRect()));
    EXPECT_TRUE(inside(upgrade, "Nâng cấp", u.titleTabRect()));
    ASSERT_FALSE(u.infoLines.empty());
    for (const auto& line : u.infoLines)
        EXPECT_TRUE(inside(upgrade, line, {u.infoX, u.infoY, u.gridX - u.infoX, u.buttonY - u.infoY})) << line;
    EXPECT_EQ(u.materialSlotRect(3).x + IvraItemGrid::SLOT, u.materialX + 145) << "the line ends under the last slot";
}

}  // namespace
