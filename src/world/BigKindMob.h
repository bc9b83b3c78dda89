#pragma once
// What the big monster kinds share: the attack the server orders (the characters it hits, their
// damage, its kind), a walk that ends standing without the plain monsters' pause, and being out
// of play until they stand.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/Mob.h"

class BigKindMob : public Mob {
public:
    // Weak: a character that focuses the monster it is targeted by would otherwise keep both alive.
    std::vector<std::weak_ptr<Char>> targets;
    std::vector<int32_t> damages;
    int8_t attackKind = 0;

    void stopMoving() override { standFromWalk(); }
    bool isOutOfPlay() const override { return status < MOB_STAND; }

protected:
    // The targets still in the world, null where one has gone (so they line up with damages).
    std::vector<std::shared_ptr<Char>> lockedTargets() const {
        std::vector<std::shared_ptr<Char>> live;
        live.reserve(targets.size());
        for (const auto& t : targets) live.push_back(t.lock());
        return live;
    }
    // The server's attack, played from its first frame.
    void takeAttack(std::vector<std::shared_ptr<Char>> t, std::vector<int32_t> d, int8_t kind) {
        targets.assign(t.begin(), t.end());
        damages = std::move(d);
        attackKind = kind;
        frameIndex = 0;
    }
};
