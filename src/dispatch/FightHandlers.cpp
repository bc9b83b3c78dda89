/*
 * Applies attack, skill-end, special-skill and skill-state messages to the characters on the map.
 * The handlers read ids from the message, resolve them through GameScr or MobHandlers, and then
 * call the character's own methods or set its fields. Target ids that resolve to nothing are
 * dropped while their bytes are still consumed, so the later fields stay aligned. install
 * registers three handlers; characterSkillEffect is not registered here and takes a reader already
 * past the skill id and target kind.
 */
#include "dispatch/FightHandlers.h"

#include <memory>
#include <vector>

#include "base/DataReader.h"
#include "dispatch/Bounded.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/MobHandlers.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/Char.h"
#include "world/FlyingProjectile.h"
#include "world/Mob.h"
#include "world/SkillAnimation.h"

namespace {

// Null for a negative number or one past the end; charAttack passes that null on to useSkill.
std::shared_ptr<SkillAnimation> animationAt(int32_t n) {
    const auto& t = GameScr::skillAnimations;
    return n >= 0 && size_t(n) < t.size() ? t[size_t(n)] : nullptr;
}

void charAttack(Message& m) {
    DataReader& r = m.reader();
    const int32_t charId = r.readInt();
    const int16_t animation = r.readShort();
    const bool inAir = r.readBool();
    // The last argument is the fewest bytes one entry takes: 1 for a monster id here, 4 for a
    // character id below.
    const int32_t nMobs = bounded::count(r, r.readByte(), 1);
    std::vector<std::shared_ptr<Mob>> mobs;
    for (int32_t i = 0; i < nMobs; ++i)
        if (auto mob = GameScr::findMob(r.readUnsignedByte())) mobs.push_back(std::move(mob));
    const int32_t nChars = bounded::count(r, r.readByte(), 4);
    // Weak references, so the target list does not keep a character alive.
    std::vector<std::weak_ptr<Char>> chars;
    std::shared_ptr<Char> firstChar;
    for (int32_t i = 0; i < nChars; ++i) {
        if (auto c = MobHandlers::characterById(r.readInt())) {
            if (!firstChar) firstChar = c;
            chars.push_back(c);
        }
    }
    const auto attacker = GameScr::findPlayer(charId);
    if (!attacker || attacker->isMe) return;
    // Monsters win the focus: with one monster and two characters found, focusChar becomes null.
    // Both focus lines must run before mobs is moved from below.
    attacker->focusMob = mobs.empty() ? nullptr : mobs.front();
    attacker->focusChar = mobs.empty() ? firstChar : nullptr;
    attacker->attackMobs = std::move(mobs);
    attacker->attackChars = std::move(chars);
    attacker->pendingSkillAnim = animation;
    attacker->useSkill(animationAt(animation), inAir);
}

void charSkillEnd(Message& m) {
    DataReader& r = m.reader();
    const auto c = MobHandlers::characterById(r.readInt());
    const int8_t which = r.readByte();
    if (!c) return;
    if (which == 0) c->endSkillUse();
    else if (which == 1) c->onAttackDone();
    else if (which == 2) c->releaseLink();
}

void specialSkill(Message& m) {
    DataReader& r = m.reader();
    const auto c = MobHandlers::characterById(r.readInt());
    const int8_t action = r.readByte();
    if (action == FightHandlers::SPECIAL_START) {
        const int16_t skillId = r.readShort();
        const bool alt = r.readBool();
        const int8_t kind = r.readByte();
        const int8_t level = r.readByte();
        // Any negative byte gives -1; zero and positive bytes give 1.
        const int8_t facing = r.readByte() < 0 ? -1 : 1;
        const int32_t effectParam = r.readInt();
        const int32_t extra = r.readInt();
        if (c) c->startSpecialSkill(skillId, alt, kind, level, facing, effectParam, {}, extra);
        return;
    }
    if (action != FightHandlers::SPECIAL_RELEASE) return;
    const int16_t skillId = r.readShort();
    auto point = std::make_shared<FlyingProjectile>();
    point->x = r.readShort();
    point->y = r.readShort();
    const int32_t delayMs = r.readInt();
    const int16_t range = r.readShort();
    const int8_t level = r.readByte();
    // An entry takes at least 2 bytes, the kind and a monster id; a character entry takes 5.
    const int32_t n = bounded::count(r, r.readByte(), 2);
    std::vector<std::shared_ptr<FlyingProjectile>> targets;
    targets.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) {
        auto t = std::make_shared<FlyingProjectile>();
        t->isChar = r.readByte();
        t->targetId = t->isChar != 0 ? r.readInt() : r.readUnsignedByte();
        targets.push_back(std::move(t));
    }
    const int32_t extra = r.readInt();
    // Every entry read was pushed, so n equals the size of the moved list.
    if (c) c->releaseSpecialSkill(1, skillId, std::move(point), delayMs, range, level, std::move(targets), n, extra);
}

}  // namespace

void FightHandlers::characterSkillEffect(int8_t skill, DataReader& r) {
    const auto c = MobHandlers::characterById(r.readInt());
    const bool on = r.readBool();
    if (!c) return;
    // The same message sets or clears a state through on; other skill numbers change nothing.
    if (skill == EFFECT_STUN) c->isStunned = on;
    else if (skill == EFFECT_HYPNOSIS) c->isHypnotized = on;
    else if (skill == EFFECT_LOCK) c->effectLock = on;
}

void FightHandlers::install(DispatchTable& stage1, DispatchTable& /*stage2*/) {
    stage1.add(Cmd::CHAR_ATTACK, "CHAR_ATTACK", charAttack);
    stage1.add(Cmd::CHAR_SKILL_END, "CHAR_SKILL_END", charSkillEnd);
    stage1.add(Cmd::SPECIAL_SKILL, "SPECIAL_SKILL", specialSkill);
}
