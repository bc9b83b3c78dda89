// End to end against the test server process in its "info" world, in the new interface: the
// player taps the avatar box, wears an item of the bag and takes it off again, drops another,
// raises HP by its step through the question, raises a skill level through its menu and switches
// the disciple's mode; every answer of the server shows in the panel. Headless screenshots of the
// four tabs with a detail popup open, on desktop and in phone mode.
#include <gtest/gtest.h>

#include <string>

#include "dispatch/SkillClass.h"
#include "game/GameEndToEnd.h"
#include "host/Input.h"
#include "media/DrawContext.h"
#include "support/WorldRoad.h"
#include "testserver/world/InfoPart.h"
#include "ui2/InfoBodyPanel.h"
#include "ui2/IvraMode.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

using testserver::InfoPart;
using testsupport::TestServerProcess;

namespace {

class InfoBodyEndToEnd : public gametest::GameEndToEnd {
protected:
    // A pixel of the sky before the panel opens.
    host::Rgba8 sky{};
    void TearDown() override {
        InfoBodyPanel::resetState();
        gametest::GameEndToEnd::TearDown();
    }
    // A tap at a logical point: pressed for a frame, then released.
    static void tapAt(starttest::ClientRun& run, int32_t x, int32_t y) {
        const float z = float(DrawContext::zoom);
        run.h.press(float(x) * z + z / 2, float(y) * z + z / 2);
        run.frames(1);
        run.h.release(float(x) * z + z / 2, float(y) * z + z / 2);
        run.frames(2);
    }
    static InfoBodyPanel& panel() { return InfoBodyPanel::getInstance(); }
    // Frames run until the server has logged the line: the client sends between frames.
    static bool served(starttest::ClientRun& run, const TestServerProcess& server, const std::string& line) {
        return run.runUntil([&] { return !server.logLine(line).empty(); });
    }
    static void tapTab(starttest::ClientRun& run, int32_t tab) {
        const auto r = panel().tabRect(tab);
        tapAt(run, r[0] + 6, r[1] + r[3] / 2);
    }
    static void tapBagSlot(starttest::ClientRun& run, int32_t i) {
        const auto& l = panel().layout;
        tapAt(run, l.RightX + 5 + i % 5 * 36 + 17, l.RightY + 5 + i / 5 * 36 + 17);
    }
    static void tapWornSlot(starttest::ClientRun& run, int32_t i) {
        const auto [x, y, w, h] = panel().leftArea();
        const bool own = panel().currentTab != 3;
        const auto at = InfoBodyPanel::slotPosition(
            InfoBodyPanel::bodyGridLayout(own ? Char::me()->worn : Char::pet()->worn, x, y, w, h, own), i);
        tapAt(run, at.x + 17, at.y + 17);
    }
    static void tapButton(starttest::ClientRun& run, const std::shared_ptr<Command>& b) {
        ASSERT_TRUE(b);
        tapAt(run, b->x + b->w / 2, b->y + b->h / 2);
    }
    static int32_t kindAt(const std::vector<std::shared_ptr<Item>>& slots, int32_t i) {
        return i < int32_t(slots.size()) && slots[size_t(i)] && slots[size_t(i)]->template_
                   ? slots[size_t(i)]->template_->templateId
                   : -1;
    }
    // Enters the info world and opens the panel by the avatar box in the new interface.
    ::testing::AssertionResult openPanel(starttest::ClientRun& run, worldroad::WorldRoad& road,
                                         const std::string& account) {
        if (auto in = road.enterWorld(run, account, "matkhau43"); !in) return in;
        if (!run.runUntil([] { return Char::me()->hasPet && kindAt(Char::me()->bag, InfoPart::kCloakSlot) != -1; }))
            return ::testing::AssertionFailure() << "the info world's character did not arrive";
        // The settings' interface switch (its panel is another area's).
        IvraMode::setNewInterface(true);
        run.frames(5);
        sky = run.h.pixel(1270, 60);
        tapAt(run, 40, 30);
        if (!run.runUntil([] { return InfoBodyPanel::hasInstance() && panel().visible; }))
            return ::testing::AssertionFailure() << "the avatar box opened no panel";
        run.frames(3);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(InfoBodyEndToEnd, ThePlayerWearsDropsRaisesAndLearnsThroughThePanel) {
    TestServerProcess server({"--world", InfoPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1280, .height = 720});
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(openPanel(run, road, "thongtin01"));
    auto& me = *Char::me();
    EXPECT_EQ(panel().currentTab, 0);
    EXPECT_EQ(GameCanvas::currentScreen.get(), &panel());
    // The world beneath goes on, dimmed by 45 % black.
    const auto dimmed = run.h.pixel(1270, 60);
    EXPECT_NEAR(dimmed.b, sky.b * 0.55, 4);
    EXPECT_NEAR(dimmed.g, sky.g * 0.55, 4);

    // Tab 0 with the detail of the worn coat.
    tapWornSlot(run, 0);
    ASSERT_TRUE(panel().detailPopup.isOpen());
    tapAt(run, 2, GameCanvas::height - 2);
    EXPECT_FALSE(panel().detailPopup.isOpen());

    // The bag: wear the cloak; the server's record puts it on the back slot.
    tapTab(run, 1);
    ASSERT_EQ(panel().currentTab, 1);
    run.frames(2);
    tapBagSlot(run, InfoPart::kCloakSlot);
    ASSERT_TRUE(panel().useButton);
    EXPECT_EQ(panel().useButton->caption, "Sử dụng");
    tapButton(run, panel().useButton);
    EXPECT_TRUE(served(run, server, "< MOVE_ITEM 04 00"));
    const int32_t back = InfoPart::slotOfType(11);
    ASSERT_TRUE(run.runUntil([&] { return kindAt(me.worn, back) == InfoPart::kCloakKind; }));
    EXPECT_EQ(kindAt(me.bag, InfoPart::kCloakSlot), -1);
    EXPECT_FALSE(panel().detailPopup.isOpen());

    // Take it off again: it goes back to the first free place of the bag.
    tapWornSlot(run, back);
    tapButton(run, panel().takeOutButton);
    EXPECT_TRUE(served(run, server, "< MOVE_ITEM 05 08"));
    ASSERT_TRUE(run.runUntil([&] { return kindAt(me.bag, InfoPart::kCloakSlot) == InfoPart::kCloakKind; }));
    EXPECT_EQ(kindAt(me.worn, back), -1);

    // Drop the old letter.
    tapBagSlot(run, InfoPart::kLetterSlot);
    tapButton(run, panel().dropButton);
    EXPECT_TRUE(served(run, server, "< USE_ITEM 01 01 03"));
    ASSERT_TRUE(run.runUntil([&] { return kindAt(me.bag, InfoPart::kLetterSlot) == -1; }));

    // The disciple puts the gloves on: the server's disciple record shows them on tab 3.
    tapBagSlot(run, InfoPart::kGlovesSlot);
    tapButton(run, panel().discipleUseButton);
    EXPECT_TRUE(served(run, server, "< MOVE_ITEM 06 01"));
    ASSERT_TRUE(run.runUntil([&] { return kindAt(Char::pet()->worn, 2) == InfoPart::kGlovesKind; }));
    EXPECT_EQ(kindAt(me.bag, InfoPart::kGlovesSlot), -1);

    // The skills tab: HP, "Nâng cấp", the question; its "Tăng" raises HP by the step.
    tapTab(run, 2);
    ASSERT_EQ(panel().currentTab, 2);
    run.frames(2);
    const int32_t a = panel().layout.RightX - 75, top = panel().layout.RightY + 20;
    tapAt(run, a + 14, top + 14);
    ASSERT_EQ(panel().selectedEntry, 0);
    run.frames(1);
    tapButton(run, panel().upgradeButton);
    ASSERT_TRUE(GameCanvas::currentDialog);
    EXPECT_FALSE(run.h.savePng("info-tab2-question-desktop").empty());
    run.h.key(host::Key::F1, true);
    run.frames(1);
    run.h.key(host::Key::F1, false);
    EXPECT_TRUE(served(run, server, "< SUB_COMMAND 10 00 00 01"));
    ASSERT_TRUE(run.runUntil([&] { return me.baseHp == InfoPart::kBaseHp + InfoPart::kHpStep; }));
    EXPECT_EQ(me.potential, InfoPart::kPotential - (InfoPart::kBaseHp + 1000));
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_TRUE(panel().visible);

    // A skill: the second class skill (learned at level 1), "Nâng cấp", the menu's "Nâng cấp".
    tapAt(run, a + 36 + 14, top + 82 + 14);
    ASSERT_EQ(panel().selectedEntry, 7);
    run.frames(1);
    tapButton(run, panel().upgradeButton);
    ASSERT_TRUE(run.runUntil([] { return bool(GameCanvas::menu->showing) && !GameCanvas::menu->isSliding(); }));
    EXPECT_EQ(GameCanvas::menu->commands.get(0)->caption, "Nâng cấp");
    tapAt(run, GameCanvas::menu->leftX + 30 - Menu::scroll, GameCanvas::menu->topY + 30);
    EXPECT_TRUE(served(run, server, "< SUB_COMMAND 11 00 01 02"));
    const auto t = me.charClass->templates[1];
    ASSERT_TRUE(run.runUntil([&] {
        const auto s = me.findSkill(t);
        return s && s->level == 2;
    }));

    // The disciple tab asks for the disciple; "Trạng thái", then "Tấn công".
    tapTab(run, 3);
    ASSERT_EQ(panel().currentTab, 3);
    EXPECT_TRUE(served(run, server, "< PET_INFO"));
    ASSERT_TRUE(run.runUntil([] { return Char::pet()->name == InfoPart::kDiscipleName; }));
    const auto& l = panel().layout;
    tapAt(run, l.RightX + 2 * (l.RightW / 3) + 10, l.RightY + 10);
    ASSERT_EQ(panel().discipleTab, 2);
    tapAt(run, l.RightX + l.RightW / 2, l.RightY + 27 + 28 * 2 + 12);
    EXPECT_EQ(Char::pet()->petMode, 2) << "at once";
    EXPECT_TRUE(served(run, server, "< PET_ORDER 02"));
    run.frames(5);
    EXPECT_EQ(Char::pet()->petMode, 2) << "the server's record";
    EXPECT_FALSE(run.h.savePng("info-tab3-modes-desktop").empty());
}

// Each form in a client run of its own, from a fresh process state.
class InfoBodyScreenshots : public InfoBodyEndToEnd, public ::testing::WithParamInterface<host::Platform> {};

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, InfoBodyScreenshots,
                         ::testing::Values(host::Platform::Desktop, host::Platform::Phone),
                         [](const auto& info) { return info.param == host::Platform::Desktop ? "Desktop" : "Phone"; });

TEST_P(InfoBodyScreenshots, TheFourTabsWithADetailOpen) {
    const bool phone = GetParam() == host::Platform::Phone;
    const std::string form = phone ? "phone" : "desktop";
    TestServerProcess server({"--world", InfoPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    // A phone of today (2340 x 1080 at zoom 4, 585 x 270): 1280 x 720 on a phone (426 x 240) is
    // narrower than the panel with its tabs.
    starttest::ClientRun run({.width = phone ? 2340 : 1280, .height = phone ? 1080 : 720, .platform = GetParam()});
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(openPanel(run, road, phone ? "thongtin03" : "thongtin02"));
    EXPECT_EQ(DrawContext::zoom, phone ? 4 : 2);
    // Tab 0 with the worn coat, tab 1 with the dew drops of the bag.
    tapWornSlot(run, 0);
    EXPECT_TRUE(panel().detailPopup.isOpen());
    EXPECT_FALSE(run.h.savePng("info-tab0-" + form).empty());
    tapAt(run, 2, GameCanvas::height - 2);
    tapTab(run, 1);
    run.frames(2);
    tapBagSlot(run, InfoPart::kDewSlot);
    EXPECT_TRUE(panel().detailPopup.isOpen());
    EXPECT_FALSE(run.h.savePng("info-tab1-" + form).empty());
    tapAt(run, 2, GameCanvas::height - 2);
    // Tab 2 with the detail of the first class skill.
    tapTab(run, 2);
    run.frames(2);
    tapAt(run, panel().layout.RightX - 75 + 14, panel().layout.RightY + 102 + 14);
    EXPECT_EQ(panel().selectedEntry, 6);
    run.frames(2);
    EXPECT_FALSE(run.h.savePng("info-tab2-" + form).empty());
    // Tab 3 with the disciple's worn item.
    tapTab(run, 3);
    ASSERT_EQ(panel().currentTab, 3);
    run.frames(3);
    tapWornSlot(run, 0);
    EXPECT_TRUE(panel().detailPopup.isOpen());
    EXPECT_FALSE(run.h.savePng("info-tab3-" + form).empty());
    // The left soft key closes the panel with the popup open.
    run.h.key(host::Key::F1, true);
    run.frames(1);
    run.h.key(host::Key::F1, false);
    run.frames(1);
    EXPECT_FALSE(panel().visible);
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
}

}  // namespace
