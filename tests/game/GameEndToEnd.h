#pragma once
// The game screen's end-to-end fixture: the world road's, with the game screen's state reset
// around each test, the client's log kept for counting what it sent, and the talk menu of an NPC
// answered with taps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameFixture.h"
#include "base/LogCapture.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "media/DrawContext.h"
#include "support/WorldRoad.h"
#include "world/Npc.h"

namespace gametest {

class GameEndToEnd : public worldroad::WorldEndToEnd {
protected:
    void SetUp() override {
        WorldEndToEnd::SetUp();
        resetGame();
    }
    void TearDown() override {
        WorldEndToEnd::TearDown();
        resetGame();
    }
    // How many requests with that command the client has sent.
    size_t sends(int8_t cmd) const {
        size_t n = 0;
        for (const auto& l : log.lines()) n += l.text == "SEND MSG: " + std::to_string(cmd);
        return n;
    }
    // A tap at a logical point: pressed, released on the next frame; the frame after serves it.
    static void tapPoint(starttest::ClientRun& run, int32_t x, int32_t y) {
        const float z = float(DrawContext::zoom);
        run.h.press(float(x) * z, float(y) * z);
        run.h.frame(20);
        run.h.release(float(x) * z, float(y) * z);
        run.h.frame(20);
        run.h.frame(20);
    }
    // Talks to the NPC of that template (a tap focuses it, a second one at once acts) and taps
    // the entry of its talk menu of entryCount entries.
    static ::testing::AssertionResult pickFromTalkMenu(starttest::ClientRun& run, int templateId, int entryCount,
                                                       int entry) {
        std::shared_ptr<Npc> npc;
        for (const auto& n : GameScr::npcs)
            if (n && n->templateId == templateId) npc = n;
        if (!npc) return ::testing::AssertionFailure() << "no NPC " << templateId << " on the map";
        for (int i = 0; i < 3 && !GameCanvas::menu->showing; ++i) {
            tapPoint(run, npc->x - GameScr::cameraX, npc->y - 10 - GameScr::cameraY);
            tapPoint(run, npc->x - GameScr::cameraX, npc->y - 10 - GameScr::cameraY);
            run.runUntil([] { return bool(GameCanvas::menu->showing); }, 10000);
        }
        if (!GameCanvas::menu->showing)
            return ::testing::AssertionFailure() << "no talk menu; focus " << (Char::me()->focusNpc == npc) << " own x "
                                                 << Char::me()->x << " npc x " << npc->x << " popup "
                                                 << (ChatPopup::current != nullptr) << " notice " << NoticeBox::showing
                                                 << " cooldown " << GameScr::getInstance().npcTalkCooldown << " dialog "
                                                 << (GameCanvas::currentDialog != nullptr) << " server "
                                                 << (ChatPopup::serverPopup != nullptr);
        auto& menu = *GameCanvas::menu;
        if (menu.commands.size() != entryCount)
            return ::testing::AssertionFailure() << "the menu has " << menu.commands.size() << " entries";
        // Wait for the strip to stand, then tap the entry's slot.
        run.runUntil([&menu] { return !menu.isSliding(); });
        tapMenuEntry(run, entry);
        return ::testing::AssertionSuccess();
    }
    // A tap on the slot of the shown menu's entry.
    static void tapMenuEntry(starttest::ClientRun& run, int32_t entry) {
        const Menu& menu = *GameCanvas::menu;
        tapPoint(run, menu.leftX + entry * Menu::kSlot + Menu::kSlot / 2 - Menu::scroll, menu.topY + Menu::kSlot / 2);
    }
    // The command of the shown menu with that action: its slot tapped once the strip stands.
    static ::testing::AssertionResult pickCommand(starttest::ClientRun& run, int32_t actionId) {
        auto& menu = *GameCanvas::menu;
        if (!run.runUntil([&menu] { return menu.showing && !menu.isSliding(); }, 10000))
            return ::testing::AssertionFailure() << "no menu";
        for (int i = 0; i < menu.commands.size(); ++i)
            if (menu.commands.get(i)->actionId == actionId) {
                tapMenuEntry(run, i);
                return ::testing::AssertionSuccess();
            }
        std::string ids;
        for (const auto& c : menu.commands) ids += " " + std::to_string(c->actionId);
        return ::testing::AssertionFailure() << "no command " << actionId << " in the menu:" << ids;
    }
    LogCapture log;
};

}  // namespace gametest
