#pragma once
// The characters' fight messages. Every count is bounded before it sizes anything; a message
// naming a character or monster that is not on the map changes nothing.
//
// Layouts:
// - CHAR_ATTACK 26: i32 charId (another character), i16 skill animation number, bool inAir,
//   i8 n, n x u8 monster id, i8 m, m x i32 character id. The named targets that are on the map
//   become the attacker's targets (the first of them its focus), then it uses the animation.
// - CHAR_SKILL_END 28: i32 charId, i8 which: 0 the skill use ends (endSkillUse), 1 the attack step
//   is done (onAttackDone), 2 the binding the character holds ends (releaseLink).
// - SPECIAL_SKILL 36: i32 charId, i8 action.
//   0 start: i16 skillId, bool alt, i8 kind, i8 level, i8 facing, i32 effectParam, i32 extra.
//   1 release: i16 skillId, i16 target x, i16 target y, i32 delayMs, i16 range, i8 level, i8 n,
//   n x (i8 isChar, then i32 charId when isChar is not 0, else u8 monster id), i32 extra.
// - SKILL_EFFECT 43 for a character (target kind 0): i8 skillId, i8 0, i32 charId, bool on;
//   skill 40 stuns, 41 hypnotizes, 42 locks the character's skill use (effectLock).
#include <cstdint>

class DataReader;
class DispatchTable;

class FightHandlers {
public:
    static constexpr int8_t EFFECT_STUN = 40, EFFECT_HYPNOSIS = 41, EFFECT_LOCK = 42;
    static constexpr int8_t SPECIAL_START = 0, SPECIAL_RELEASE = 1;

    static void install(DispatchTable& stage1, DispatchTable& stage2);
    // The character part of SKILL_EFFECT, after its skill id and target kind.
    static void characterSkillEffect(int8_t skill, DataReader& r);
};
