/*
 * Decodes the server's boss orders and passes them to the matching monster or Gorun on the map.
 * The handlers take an order's fields off the reader before they change a boss, so a message cut
 * short throws while the boss is still as it was. The boss is found by a lookup and a
 * dynamic_cast; a missing one or one of another class gives null, and the order is then read but
 * dropped. Attack orders with targets share readTargets, which turns ids into characters with
 * their damages.
 */
#include "dispatch/BossHandlers.h"

#include <string>

#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "dispatch/Bounded.h"
#include "dispatch/Controller.h"
#include "dispatch/DispatchTable.h"
#include "dispatch/MobHandlers.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/BigBoss.h"
#include "world/BigMob.h"
#include "world/Char.h"
#include "world/EffectMob.h"
#include "world/Gorun.h"
#include "world/LeapMob.h"
#include "world/Mob.h"

namespace {

constexpr int32_t kTargetBytes = 8;

void bigBoss(Message& m) {
    DataReader& r = m.reader();
    GameUtil::debugLog("big boss --------------------------------------------------");
    const int8_t action = r.readByte();
    auto* boss = dynamic_cast<BigBoss*>(Mob::findBigBoss().get());
    switch (action) {
        case 0:
        case 1:
        case 2:
        case 4: {
            auto t = BossHandlers::readTargets(r);
            if (boss) boss->setAttack(std::move(t.chars), std::move(t.damages), action);
            break;
        }
        case 3:
        case 8: {
            const int16_t x = r.readShort(), y = r.readShort();
            if (!boss) break;
            boss->setHome(x, y);
            // Both actions set the home first; 3 then starts the leaving, while 8 puts the boss
            // back to standing.
            if (action == 3) boss->startLeave();
            else boss->status = Mob::MOB_STAND;
            break;
        }
        case 5:
            if (boss) {
                boss->status = Mob::MOB_STAND;
                boss->isSecondForm = true;
            }
            break;
        case 6: {
            const int16_t x = r.readShort(), y = r.readShort();
            if (!boss) break;
            boss->loadData(100);
            // The position is written after loadData, so the message's coordinates are the ones
            // that stay.
            boss->x = x;
            boss->y = y;
            break;
        }
        case 7:
            if (boss) boss->setAttack({}, {}, BigBoss::ATTACK_VOLLEY);
            break;
        case 9:
            if (boss) boss->x = boss->y = boss->homeX = boss->homeY = boss->landX = boss->landY = -1000;
            break;
        default: break;
    }
}

void mobSub(Message& m) {
    DataReader& r = m.reader();
    const int8_t sub = r.readByte();
    const int32_t index = r.readUnsignedByte();
    // An index the map's list does not hold names no monster.
    const bool known = index < GameScr::mobs.size();
    // For subs 0 to 7 the index only decides whether the order counts; the monster comes from
    // findLeapMob or findEffectMob, which take no index. The default branch looks its monster up
    // by the index itself.
    switch (sub) {
        case 0:
        case 1:
        case 2: {
            auto t = BossHandlers::readTargets(r);
            if (auto* leap = known ? dynamic_cast<LeapMob*>(Mob::findLeapMob().get()) : nullptr)
                leap->setAttack(std::move(t.chars), std::move(t.damages), sub);
            break;
        }
        case 3:
        case 4: {
            auto t = BossHandlers::readTargets(r);
            if (auto* em = known ? dynamic_cast<EffectMob*>(Mob::findEffectMob().get()) : nullptr)
                em->setAttack(std::move(t.chars), std::move(t.damages), sub);
            break;
        }
        case 5: {
            const int16_t x = r.readShort();
            if (auto* em = known ? dynamic_cast<EffectMob*>(Mob::findEffectMob().get()) : nullptr) em->moveTo(x);
            break;
        }
        case 6:
            if (auto* leap = known ? dynamic_cast<LeapMob*>(Mob::findLeapMob().get()) : nullptr) leap->hideAway();
            break;
        case 7:
            if (auto* em = known ? dynamic_cast<EffectMob*>(Mob::findEffectMob().get()) : nullptr) em->hideAway();
            break;
        default: {
            auto* big = dynamic_cast<BigMob*>(Mob::bigMobAt(index).get());
            if (sub == 10) {
                const int16_t x = r.readShort(), y = r.readShort();
                if (big) big->moveTo(x, y);
            } else if (sub >= 11 && sub <= 20) {
                auto t = BossHandlers::readTargets(r);
                const int8_t facing = r.readByte();
                // Subs 11 to 20 become attack numbers 1 to 10: sub 14 gives 14 - 10 = 4.
                if (big) big->setAttack(std::move(t.chars), std::move(t.damages), int8_t(sub - 10), facing);
            } else if (sub == 21) {
                const int16_t x = r.readShort(), y = r.readShort();
                if (big) {
                    big->anchorX = x;
                    big->anchorY = y;
                    big->setWaiting();
                }
            } else if (sub == 23) {
                if (big) big->hide();
            }
            break;
        }
    }
}

// Null when no player has the id or when that player is not a Gorun; CHAR_INFO decides the class
// when it creates the character.
Gorun* gorunOf(int32_t charId) { return dynamic_cast<Gorun*>(GameScr::findPlayer(charId).get()); }

void gorunAction(Message& m) {
    DataReader& r = m.reader();
    const int32_t bossId = r.readInt();
    const int8_t action = r.readByte();
    const int16_t x = r.readShort(), y = r.readShort();
    auto t = BossHandlers::readTargets(r);
    if (auto* boss = gorunOf(bossId)) boss->setAction(action, x, y, std::move(t.chars), std::move(t.damages));
}

void gorunGrab(Message& m) {
    DataReader& r = m.reader();
    const int8_t sub = r.readByte();
    const int32_t bossId = r.readInt();
    // The victim's id is in the message only for sub 2; reading it for sub 0 would run past the
    // fields sent.
    if (sub == 2) {
        const int32_t victimId = r.readInt();
        if (auto* boss = gorunOf(bossId)) boss->grab(victimId);
    } else if (sub == 0) {
        if (auto* boss = gorunOf(bossId)) boss->release();
    }
}

}  // namespace

BossHandlers::TargetList BossHandlers::readTargets(DataReader& r) {
    // A negative count, or one the rest of the message cannot hold, throws here: n = 5 needs 5 * 8
    // = 40 bytes.
    const int32_t n = bounded::count(r, r.readByte(), kTargetBytes);
    TargetList out;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t charId = r.readInt();
        const int32_t damage = r.readInt();
        // Both numbers are already read, so a dropped target keeps the reader in step for fields
        // that follow, such as the facing. Character and damage are kept or dropped together: ids
        // 7, 99, 12 with damages 50, 60, 70 and no 99 on the map give {7, 12} and {50, 70}.
        if (auto c = MobHandlers::characterById(charId)) {
            out.chars.push_back(std::move(c));
            out.damages.push_back(damage);
        }
    }
    return out;
}

void BossHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage1.add(Cmd::MOB_SUB, "MOB_SUB", mobSub);
    stage2.add(Cmd::BIG_BOSS, "BIG_BOSS", bigBoss);
    stage2.add(Cmd::GORUN_ACTION, "GORUN_ACTION", gorunAction);
    stage2.add(Cmd::GORUN_GRAB, "GORUN_GRAB", gorunGrab);
}
