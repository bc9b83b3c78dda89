#pragma once
// The classic panel's end-to-end steps on the desktop against the test server's panel world, as a
// player: taps in logical points turned into device pixels, keys, the main panel by its soft key,
// tabs, rows picked by the arrow keys and fire, a row menu's command, "Có", the shopkeeper's talk
// menu and the trader's command list.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "game/GameEndToEnd.h"
#include "media/DrawContext.h"
#include "panel/TabPanel.h"
#include "testserver/world/PanelPart.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"

namespace paneltest {

class PanelActionsRoad : public gametest::GameEndToEnd {
protected:
    using PanelPart = testserver::PanelPart;
    static TabPanel& panel() { return *GameCanvas::panel; }
    static void tap(starttest::ClientRun& run, int32_t x, int32_t y) { tapPoint(run, x, y); }
    static void key(starttest::ClientRun& run, host::Key k) {
        run.h.key(k, true);
        run.h.frame(20);
        run.h.key(k, false);
        run.h.frame(20);
    }
    static bool standing(const TabPanel& p) { return p.isShown && p.slideOffset == p.slideTarget && p.openingTicks == 0; }
    // The left soft key opens the main panel (once the talk menu is gone: it takes the key).
    static ::testing::AssertionResult openMain(starttest::ClientRun& run) {
        if (!run.runUntil([] { return GameScr::getInstance().cmdLeft == GameScr::getInstance().cmdMenu; }))
            return ::testing::AssertionFailure() << "the menu is not the left soft key";
        if (!run.runUntil([] { return !GameCanvas::menu->showing; })) return ::testing::AssertionFailure() << "a menu stays";
        key(run, host::Key::F1);
        if (!run.runUntil([] { return panel().panelType == TabPanel::MAIN && standing(panel()); }))
            return ::testing::AssertionFailure() << "no main panel";
        return ::testing::AssertionSuccess();
    }
    static void tapTab(starttest::ClientRun& run, int tab) {
        const auto& p = panel();
        tap(run, p.tabStripX + tab * p.tabWidth + p.tabWidth / 2, 64);
        run.runUntil([&p, tab] { return p.currentTab == tab; });
    }
    // The row picked with the arrow keys from where the selection stands, then fire.
    static ::testing::AssertionResult pickRow(starttest::ClientRun& run, TabPanel& p, int row) {
        for (int i = 0; i < 200 && p.selectedRow != row; ++i) key(run, p.selectedRow < row ? host::Key::Down : host::Key::Up);
        if (p.selectedRow != row) return ::testing::AssertionFailure() << "selected row " << p.selectedRow << ", not " << row;
        key(run, host::Key::Return);
        return ::testing::AssertionSuccess();
    }
    // "Có" of the open dialog.
    static ::testing::AssertionResult answerYes(starttest::ClientRun& run) {
        if (!run.runUntil([] { return dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get()) != nullptr; }))
            return ::testing::AssertionFailure() << "no dialog";
        const auto yes = dynamic_cast<MessageDialog*>(GameCanvas::currentDialog.get())->cmdLeft;
        if (!yes) return ::testing::AssertionFailure() << "no \"Có\"";
        run.tap(*yes);
        return ::testing::AssertionSuccess();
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
            return ::testing::AssertionFailure() << "no talk menu: " << menu.showing << " " << menu.commands.size()
                                                 << " entries, focus " << (Char::me()->focusNpc == npc) << ", own x "
                                                 << Char::me()->x << ", popup " << (ChatPopup::current != nullptr)
                                                 << ", notice " << NoticeBox::showing << ", dialog "
                                                 << (GameCanvas::currentDialog != nullptr) << ", panel "
                                                 << panel().isShown;
        run.runUntil([&menu] { return !menu.isSliding(); });
        tap(run, menu.leftX + entry * Menu::kSlot + Menu::kSlot / 2 - Menu::scroll, menu.topY + Menu::kSlot / 2);
        return ::testing::AssertionSuccess();
    }
    // The trader's command list: a tap focuses it; the "Menu" button over it opens the list.
    static ::testing::AssertionResult traderCommands(starttest::ClientRun& run) {
        const auto trader = GameScr::findPlayer(PanelPart::kTraderId);
        if (!trader) return ::testing::AssertionFailure() << "no trader";
        const auto me = Char::me();
        if (!run.runUntil([] { return !GameCanvas::menu->showing; })) return ::testing::AssertionFailure() << "a menu stays";
        for (int i = 0; i < 3 && me->focusChar != trader; ++i)
            tap(run, trader->x - GameScr::cameraX, trader->y - 10 - GameScr::cameraY);
        if (!run.runUntil([&me] { return bool(me->quickMenuCommand); }, 5000))
            return ::testing::AssertionFailure() << "no menu button over the trader; focused " << (me->focusChar == trader);
        tap(run, me->quickMenuCommand->x, me->quickMenuCommand->y);
        if (!run.runUntil([] { return panel().panelType == TabPanel::CHAR_ACTIONS && standing(panel()); }, 5000))
            return ::testing::AssertionFailure() << "no command list";
        return ::testing::AssertionSuccess();
    }
    static int bagRowOf(int bagIndex) { return 1 + int(Char::me()->worn.size()) + bagIndex; }
    // The first bag slot whose kind passes.
    template <class Pass>
    static int bagIndexWhere(Pass&& pass) {
        const auto& bag = Char::me()->bag;
        for (size_t i = 0; i < bag.size(); ++i)
            if (bag[i] && bag[i]->template_ && pass(*bag[i])) return int(i);
        return -1;
    }
    static std::string hex(std::initializer_list<int> bytes) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string s;
        for (int b : bytes) {
            s += kDigits[(b >> 4) & 0xF];
            s += kDigits[b & 0xF];
        }
        return s;
    }
};

}  // namespace paneltest
