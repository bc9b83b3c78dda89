// What the game screen's actions use of the character: the attack focus tests, the focus of the
// nearest ground item and the least forms of the skill starters, completed later with the
// characters' focus and skills.
#include <cstdlib>

#include "game/GameScr.h"
#include "world/Char.h"
#include "world/GroundItem.h"

bool Char::canAttackChar(const std::shared_ptr<Char>& /*other*/) const { return false; }

bool Char::hasAttackFocus() const { return focusMob != nullptr || (focusChar && canAttackChar(focusChar)); }

void Char::nextFocus() {}

void Char::focusNearItem() {
    if (focusItem) return;
    std::shared_ptr<GroundItem> best;
    int32_t bestDistance = 0;
    for (const auto& item : GameScr::groundItems) {
        if (!item) continue;
        const int32_t dx = std::abs(item->x - x), dy = std::abs(item->y - y);
        if (dx >= 49 || dy >= 49) continue;
        if (!best || dx + dy < bestDistance) {
            best = item;
            bestDistance = dx + dy;
        }
    }
    if (best) setFocus(best);
}

void Char::castAtFocus(int32_t /*templateId*/) {}
void Char::startKind3Skill() {}
void Char::startCharge(bool /*chargeA*/) {}
void Char::cancelCharge() {}
void Char::clearChannel() {}
bool Char::canFly() const { return false; }
bool Char::isLocked() const { return inputLocked || isStunned || isHeld; }
