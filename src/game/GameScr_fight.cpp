// The game screen's side of the fighting: who may be attacked, and the paint of the skill
// frames, shots and hit marks.
#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Mob.h"

namespace {

void paintFrameOf(DrawContext& g, Char& c) {
    // The same test the character's paint makes before leaving its body to the frame.
    if (!c.skillFramePending()) return;
    c.paintSkillFrame(g);
    c.paintMountFront(g);
}

}  // namespace

bool GameScr::canAttackMob(const std::shared_ptr<Mob>& mob) {
    if (!mob) return false;
    const auto me = Char::me();
    if (me->pkMode == 5) return true;
    if (!mob->isCompanion && (me->pkMode == 3 || me->pkMode == 4)) return false;
    if (mob == me->ownMob || (mob->isCompanion && mob->ownerId == me->charId)) return false;
    if (mob->isCompanion) {
        if (const auto owner = findPlayer(mob->ownerId); owner && owner->pkMode != 5) return me->canAttackChar(owner);
    }
    return true;
}

void GameScr::paintSkillFrames(DrawContext& g) {
    const auto me = Char::me();
    guard::run("Char paintSkillFrame", [&] { paintFrameOf(g, *me); });
    if (!shopHidesPlayers())
        for (int32_t i = 0; i < players.size(); ++i)
            if (const auto c = players.get(i)) guard::run("Char paintSkillFrame", [&] { paintFrameOf(g, *c); });
    guard::run("Char paintShots", [&] { me->paintShots(g); });
    for (int32_t i = 0; i < players.size(); ++i)
        if (const auto c = players.get(i)) guard::run("Char paintShots", [&] { c->paintShots(g); });
}
