#include "world/ScriptedChar.h"

#include "base/GameUtil.h"
#include "world/Char.h"

void ScriptedChar::makeChar() {
    innerChar = std::make_shared<Char>();
    innerChar->charId = GameUtil::randomBetween(-999, -800);
    innerChar->headId = innerChar->bodyId = innerChar->legId = innerChar->clanIconId = -1;
    innerChar->name.clear();
    innerChar->hp = innerChar->hpFull = 20;
}

void ScriptedChar::syncChar() {
    if (!innerChar) return;
    innerChar->x = posX;
    innerChar->y = posY;
}
