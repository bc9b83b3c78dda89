// The automation's menus and chat commands against the test server's world "auto", on the
// harness's clock: the player opens the menu tree with "x", taps its entries (the boss notices
// switched on and stored, the bean threshold typed on the chat line, refused at 101 and taken at
// 100), closes a menu without an automation notice, types the chat command "k 3" and lands in zone
// 3; meanwhile the server's six boss announcements leave the five newest, the boss of the map
// among the characters. Headless screenshots of the menu tree.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "auto/AutoFixture.h"
#include "auto/AutomationEndToEnd.h"
#include "auto/BossNotice.h"
#include "base/Rms.h"
#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "game/GameEndToEnd.h"
#include "host/Input.h"
#include "media/DrawContext.h"
#include "testserver/world/AutoMenusPart.h"

namespace {

using testserver::AutoMenusPart;

class AutoMenusEndToEnd : public autotest::AutomationEndToEnd {
protected:
    static bool enter(starttest::ClientRun& run, worldroad::WorldRoad& road) {
        if (!road.enterWorld(run, "lukhach55", "matkhau55")) return false;
        return run.runUntil([] { return !NoticeBox::showing && ModSettings::getInstance().modsReady; });
    }
    static void key(starttest::ClientRun& run, host::Key k) {
        run.h.key(k, true);
        run.frames(1);
        run.h.key(k, false);
        run.frames(1);
    }
    // Typed on the desktop keyboard (lower-case letters, digits and spaces), then Enter.
    static void typeAndEnter(starttest::ClientRun& run, const std::string& text) {
        for (const char c : text) {
            if (c == ' ') key(run, host::Key::Space);
            else if (c >= '0' && c <= '9') key(run, host::Key(int(host::Key::Num0) + (c - '0')));
            else key(run, host::Key(int(host::Key::A) + (c - 'a')));
        }
        key(run, host::Key::Return);
        run.frames(2);
    }
    static std::string caption(int32_t entry) {
        const auto c = GameCanvas::menu->commands.get(entry);
        return c ? c->caption : std::string("(none)");
    }
    // Waits for the menu with that entry to stand, then taps the entry's slot.
    static ::testing::AssertionResult tapEntry(starttest::ClientRun& run, int32_t entry, const std::string& expected) {
        // The menu before it may still be closing: wait for the one that holds the entry.
        const auto standing = [&] {
            return GameCanvas::menu->showing && !GameCanvas::menu->isSliding() && caption(entry) == expected;
        };
        if (!run.runUntil(standing, 5000))
            return ::testing::AssertionFailure() << "entry " << entry << " is \"" << caption(entry) << "\", menu shown "
                                                 << GameCanvas::menu->showing;
        tapMenuEntry(run, entry);
        run.frames(3);
        return ::testing::AssertionSuccess();
    }
    static bool menuGone(starttest::ClientRun& run) {
        return run.runUntil([] { return !GameCanvas::menu->showing; }, 5000);
    }
    // The notices queued in the notice box, the one shown first.
    static std::vector<std::string> notices() {
        std::vector<std::string> out;
        const auto& box = GameScr::infoBox;
        if (!box || !box->list) return out;
        if (box->list->current) out.push_back(box->list->current->text);
        for (const auto& m : box->list->messages) out.push_back(m->text);
        return out;
    }
    static bool shows(const std::string& text) {
        for (const auto& n : notices())
            if (n == text) return true;
        return false;
    }
    static std::string lastNotice() {
        const auto all = notices();
        return all.empty() ? std::string() : all.back();
    }
    // The notice box holds that text, frames running meanwhile.
    static bool noticed(starttest::ClientRun& run, const std::string& text) {
        return run.runUntil([&] { return shows(text); }, 5000);
    }
    static std::string storedSettings() { return Rms::loadText("ModSettings").value_or(""); }
};

TEST_F(AutoMenusEndToEnd, ThePlayerDrivesTheAutomationFromItsMenusAndChatCommands) {
    testsupport::TestServerProcess server({"--world", AutoMenusPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run;
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(enter(run, road));
    ASSERT_TRUE(Main::isPC);
    AutoPlay::autoPickup = false;

    // The boss of the map and the announcements: the sixth pushes the first out.
    ASSERT_TRUE(run.runUntil([] { return GameScr::findPlayer(AutoMenusPart::kBossId) != nullptr; }));
    ASSERT_TRUE(run.runUntil([&] { return !server.logLine(std::string("> BANNER ") + AutoMenusPart::kBossTexts[5]).empty(); }));
    ASSERT_TRUE(run.runUntil([] { return ModSettings::bossNoticeList.size() == 5 && ModSettings::bossNoticeList.get(4)->bossName == "Thiết Ưng"; }));
    EXPECT_EQ(ModSettings::bossNoticeList.get(0)->bossName, "Lôi Điểu");
    EXPECT_EQ(ModSettings::bossNoticeList.get(3)->styleNow(), 15) << "the boss of the meadow stands there";
    EXPECT_EQ(ModSettings::bossNoticeList.get(4)->styleNow(), 13) << "the meadow's other boss is not there";
    EXPECT_EQ(ModSettings::bossNoticeList.get(0)->styleNow(), 11);

    // "x" opens the tree; "BOSS", then its first row switches the boss notices on, stored.
    ASSERT_FALSE(ModSettings::bossNotices);
    key(run, host::Key::X);
    ASSERT_TRUE(run.runUntil([] { return GameCanvas::menu->showing && !GameCanvas::menu->isSliding(); }, 5000));
    EXPECT_FALSE(run.h.savePng("auto-menu-main").empty());
    ASSERT_TRUE(tapEntry(run, 4, "BOSS"));
    ASSERT_TRUE(tapEntry(run, 0, "Thông báo BOSS [Tắt]"));
    ASSERT_TRUE(menuGone(run));
    EXPECT_TRUE(ModSettings::bossNotices);
    EXPECT_TRUE(noticed(run, "Thông báo BOSS [Bật]"));
    EXPECT_EQ(storedSettings(), "1;1;1;1;20;20;1;0;0;0");

    // The training menu, shown and dismissed with a tap beside it: no automation notice comes of it.
    key(run, host::Key::X);
    ASSERT_TRUE(tapEntry(run, 1, "Luyện tập"));
    ASSERT_TRUE(run.runUntil(
        [] {
            const Menu& m = *GameCanvas::menu;
            return m.showing && !m.isSliding() && caption(m.commands.size() - 1) == "Xoá danh sách tàn sát";
        },
        5000));
    EXPECT_FALSE(run.h.savePng("auto-menu-training").empty());
    const std::string before = lastNotice();
    GameScr::infoBox->clear();
    tapPoint(run, GameCanvas::width / 2, 40);
    ASSERT_TRUE(menuGone(run));
    run.frames(5);
    EXPECT_FALSE(shows("Đã huỷ di chuyển đến Boss"));
    EXPECT_TRUE(notices().empty()) << "after " << before;

    // "Đậu thần", its HP row: the prompt on the chat line refuses 101 and takes 100.
    const std::vector<std::pair<std::string, std::string>> answers = {{"101", "Chỉ nhập số từ 1 đến 100"},
                                                                      {"100", "Ăn đậu khi HP dưới 100%"}};
    for (const auto& [answer, said] : answers) {
        key(run, host::Key::X);
        ASSERT_TRUE(tapEntry(run, 3, "Đậu thần"));
        ASSERT_TRUE(tapEntry(run, 1, "Ăn đậu dưới " + std::to_string(ModSettings::beanHpPercent) + "% HP"));
        ASSERT_TRUE(run.runUntil([] { return ChatTextField::getInstance().showing; }, 5000));
        EXPECT_EQ(ChatTextField::getInstance().title, "% HP");
        typeAndEnter(run, answer);
        EXPECT_TRUE(noticed(run, said)) << answer << "; last: " << lastNotice();
    }
    EXPECT_EQ(ModSettings::beanHpPercent, 100);
    EXPECT_EQ(storedSettings(), "1;1;1;1;100;20;1;0;0;0");
    EXPECT_EQ(sends(44), 0u) << "no answer went out as chat";

    // A moment later (the chat line sends at most once a second) the chat command "k 3": the
    // zone change goes out and the meadow comes back in zone 3.
    run.frames(60);
    key(run, host::Key::R);
    ASSERT_TRUE(run.runUntil([] { return ChatTextField::getInstance().showing; }, 5000));
    typeAndEnter(run, "k 3");
    ASSERT_TRUE(run.runUntil([&] { return !server.logLine("< CHANGE_ZONE 03").empty(); }))
        << "sent 21: " << sends(21) << ", line: \"" << ChatTextField::getInstance().field.text << "\"";
    ASSERT_TRUE(run.runUntil([] { return TileMap::zoneId == 3 && !Char::mapLoading; }));
    EXPECT_EQ(sends(44), 0u) << "the command did not go out as chat";
    run.frames(10);
    EXPECT_FALSE(run.h.savePng("auto-zone-3").empty());
}

}  // namespace
