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
#include "PanelActionsRoad.h"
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

class PanelPromptsEndToEnd : public paneltest::PanelActionsRoad {
protected:
    // Digits typed on the keyboard, then Enter.
    static void typeAndSend(starttest::ClientRun& run, const std::string& digits) {
        for (const char d : digits) key(run, host::Key(int(host::Key::Num0) + (d - '0')));
        key(run, host::Key::Return);
    }
    static bool prompting(const TabPanel& p, const std::string& title) {
        return p.inputField && p.inputField->showing && p.inputField->title == title;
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
