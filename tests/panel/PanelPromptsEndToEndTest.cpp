// End to end against the test server's panel world, as a player on the desktop: a stack of the own
// consignments put on sale in two prompts of the panel's text line, the quantity and then, ten
// ticks later, the gold price; a zero quantity is refused and the line stays for a correction. The
// request's bytes are read back from the server's "< CONSIGN hex" line.
#include <gtest/gtest.h>

#include <string>

#include "core/ChatTextField.h"
#include "core/Command.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "game/GameEndToEnd.h"
#include "media/DrawContext.h"
#include "panel/TabPanel.h"
#include "support/WorldRoad.h"
#include "testserver/world/PanelPart.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Npc.h"

using testserver::PanelPart;
using testsupport::TestServerProcess;

namespace {

class PanelPromptsEndToEnd : public gametest::GameEndToEnd {
protected:
    static float dev(int32_t v) { return float(v * DrawContext::zoom); }
    static void tap(starttest::ClientRun& run, int32_t x, int32_t y) {
        run.h.press(dev(x), dev(y));
        run.h.frame(20);
        run.h.release(dev(x), dev(y));
        run.h.frame(20);
        run.h.frame(20);
    }
    static void key(starttest::ClientRun& run, host::Key k) {
        run.h.key(k, true);
        run.h.frame(20);
        run.h.key(k, false);
        run.h.frame(20);
    }
    // Digits typed on the keyboard, then Enter.
    static void typeAndSend(starttest::ClientRun& run, const std::string& digits) {
        for (const char d : digits) key(run, host::Key(int(host::Key::Num0) + (d - '0')));
        key(run, host::Key::Return);
    }
    static bool standing(const TabPanel& p) { return p.isShown && p.slideOffset == p.slideTarget && p.openingTicks == 0; }
    static bool prompting(const TabPanel& p, const std::string& title) {
        return p.inputField && p.inputField->showing && p.inputField->title == title;
    }
    // Talks to the shopkeeper and taps the entry of its talk menu.
    static ::testing::AssertionResult talkMenu(starttest::ClientRun& run, int entry) {
        std::shared_ptr<Npc> npc;
        for (const auto& n : GameScr::npcs)
            if (n && n->templateId == PanelPart::kNpcTemplate) npc = n;
        if (!npc) return ::testing::AssertionFailure() << "no shopkeeper";
        for (int i = 0; i < 3 && !GameCanvas::menu->showing; ++i) {
            tap(run, npc->x - GameScr::cameraX, npc->y - 10 - GameScr::cameraY);
            tap(run, npc->x - GameScr::cameraX, npc->y - 10 - GameScr::cameraY);
            run.runUntil([] { return bool(GameCanvas::menu->showing); }, 10000);
        }
        auto& menu = *GameCanvas::menu;
        if (!menu.showing || menu.commands.size() != int32_t(std::size(PanelPart::kEntries)))
            return ::testing::AssertionFailure() << "no talk menu";
        run.runUntil([&menu] { return !menu.isSliding(); });
        tap(run, menu.leftX + entry * Menu::kSlot + Menu::kSlot / 2 - Menu::scroll, menu.topY + Menu::kSlot / 2);
        return ::testing::AssertionSuccess();
    }
    // The command of the row's menu with that action: its slot tapped once the strip stands.
    static ::testing::AssertionResult pickCommand(starttest::ClientRun& run, int32_t actionId) {
        auto& menu = *GameCanvas::menu;
        if (!run.runUntil([&menu] { return menu.showing && !menu.isSliding(); }, 10000))
            return ::testing::AssertionFailure() << "no menu";
        for (int i = 0; i < menu.commands.size(); ++i)
            if (menu.commands.get(i)->actionId == actionId) {
                tap(run, menu.leftX + i * Menu::kSlot + Menu::kSlot / 2 - Menu::scroll, menu.topY + Menu::kSlot / 2);
                return ::testing::AssertionSuccess();
            }
        return ::testing::AssertionFailure() << "no command " << actionId << " in the menu";
    }
};

TEST_F(PanelPromptsEndToEnd, AStackIsConsignedInTwoPromptsTheQuantityThenThePrice) {
    TestServerProcess server({"--world", PanelPart::kWorld});
    ASSERT_TRUE(server.started()) << server.error();
    starttest::ClientRun run({.width = 1024, .height = 600});
    worldroad::WorldRoad road(server);
    ASSERT_TRUE(road.enterWorld(run, "thuongnhan50", "matkhau45"));
    ASSERT_TRUE(run.runUntil([] { return !NoticeBox::showing && GameScr::npcs.size() > 0; }));
    const auto me = Char::me();

    // The consignment shop with the own consignments beside it.
    ASSERT_TRUE(talkMenu(run, 7));
    ASSERT_TRUE(run.runUntil([] {
        const auto& side = GameCanvas::panel2;
        return standing(*GameCanvas::panel) && GameCanvas::panel->shopKind == 2 && side &&
               side->panelType == TabPanel::SIDE_SHOP && standing(*side);
    }));
    auto& side = *GameCanvas::panel2;
    ASSERT_EQ(me->shopTabs.size(), 5u);
    ASSERT_EQ(me->shopTabs[4].size(), 2u);
    const auto stack = me->shopTabs[4][0];
    ASSERT_EQ(stack->quantity, PanelPart::kOwnStackQuantity);
    // The shop message carries no sale state of a listing: the world's own ones are not on sale.
    for (const auto& listing : me->shopTabs[4]) listing->tradeMode = 0;

    // The stack's row tapped: its menu offers the sale for gold, which asks for the quantity.
    tap(run, side.listX + 60, side.listY + side.rowHeight / 2);
    ASSERT_TRUE(pickCommand(run, 10012));
    ASSERT_TRUE(run.runUntil([&side] { return prompting(side, "Nhập số lượng "); }));
    EXPECT_EQ(side.inputField->field.placeholder, "Nhập số lượng");

    // Zero is refused and the line stays; three are taken.
    typeAndSend(run, "0");
    ASSERT_TRUE(run.runUntil([] {
        auto* d = dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get());
        return d && !d->lines.empty() && d->lines[0].find("Nhập sai số lượng") != std::string::npos;
    }));
    EXPECT_TRUE(prompting(side, "Nhập số lượng "));
    const auto ok = dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get())->cmdCenter;
    ASSERT_TRUE(ok);
    run.tap(*ok);
    ASSERT_TRUE(run.runUntil([] { return !GameCanvas::currentDialog; }));
    // The line sends at most once a second.
    run.h.frames(60, 20);
    typeAndSend(run, "3");
    ASSERT_TRUE(run.runUntil([&side] { return !side.inputField->showing; })) << "the quantity taken";
    EXPECT_EQ(stack->requestedQuantity, 3);

    // Ten ticks later the gold price; the sale goes with the quantity chosen.
    ASSERT_TRUE(run.runUntil([&side] { return prompting(side, "Bán bằng vàng "); }));
    EXPECT_EQ(side.inputField->field.placeholder, "Nhập số tiền");
    run.h.frames(60, 20);
    run.h.savePng("panel-price-prompt");
    typeAndSend(run, "2500");
    EXPECT_TRUE(server.waitForLog("< CONSIGN 0026ad00000009c400000003"));
    EXPECT_TRUE(server.waitForLog("> SERVER_ALERT Đã kí gửi 3 vật phẩm, giá 2500 vàng"));
    ASSERT_TRUE(run.runUntil([&side] { return !side.inputField->showing; }));
    for (const auto& line : server.logLines())
        EXPECT_EQ(line.find("< CONSIGN 0026ad0000000000"), std::string::npos) << "nothing at price 0: " << line;
}

}  // namespace
