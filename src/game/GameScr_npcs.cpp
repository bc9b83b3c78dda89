/*
 * Updates and paints the NPCs one by one, each call inside its own guard, and draws the
 * characters' shadows. Two queries stand beside these passes: the NPC id for the current task
 * step, and whether an open shop panel hides the other players, which the shadow pass asks first.
 */
#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"

int32_t GameScr::taskNpcId() {
    const auto& task = Char::me()->task;
    if (!task) return -1;
    const int32_t step = task->stepIndex;
    // A step outside the table gives 0, while a missing task gives -1, so a caller can tell the
    // two apart.
    return step >= 0 && size_t(step) < taskStepNpcIds.size() ? taskStepNpcIds[size_t(step)] : 0;
}

void GameScr::updateNpcs() {
    // By index: an NPC's failure must not stop the others.
    for (int32_t i = 0; i < npcs.size(); ++i)
        if (const auto npc = npcs.get(i)) guard::run("Npc update", [&] { npc->update(); });
}

void GameScr::paintNpcs(DrawContext& g) {
    for (int32_t i = 0; i < npcs.size(); ++i)
        if (const auto npc = npcs.get(i)) guard::run("Npc paint", [&] { npc->paint(g); });
}

void GameScr::paintNpcNames(DrawContext& g) {
    for (int32_t i = 0; i < npcs.size(); ++i)
        if (const auto npc = npcs.get(i)) guard::run("Npc paint name", [&] { npc->paintName(g); });
}

bool GameScr::shopHidesPlayers() {
    const auto& panel = GameCanvas::panel;
    return panel && panel->isShown && panel->isShopOpen();
}

void GameScr::paintCharShadows(DrawContext& g) {
    if (!shopHidesPlayers())
        for (int32_t i = 0; i < players.size(); ++i)
        if (const auto c = players.get(i)) guard::run("Char paint shadow", [&] { c->paintShadow(g); });
    // The own shadow stands outside the shop test, so it is drawn even while the other players'
    // shadows are left out.
    guard::run("Char paint shadow", [&] { Char::me()->paintShadow(g); });
}
