// What the game screen's actions use of the character: the least forms of the skill starters,
// completed later with the characters' skills, and the locked states.
#include "world/Char.h"

void Char::castAtFocus(int32_t /*templateId*/) {}
void Char::startKind3Skill() {}
void Char::cancelCharge() {}
void Char::clearChannel() {}
bool Char::isLocked() const { return inputLocked || isStunned || isHeld; }
