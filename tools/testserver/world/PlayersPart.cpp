/*
 * Shows the client a second player by queueing timed messages: the character arrives, moves, is
 * hurt, dies, comes back and vanishes, with one hit on the own character in between. enter()
 * queues the whole script through the session's timer and returns; each callback later builds and
 * sends its own message. The steps share no state, so their order rests on the rising delays
 * alone.
 */
#include "testserver/world/PlayersPart.h"

#include <string>

namespace testserver {
namespace {

constexpr int kCharMove = 15, kCharDie = 20, kCharHit = 23, kCharInfo = 30, kCharRemove = 35, kCharEvent = 46;
constexpr int kEventTeleport = 0, kEventRevive = 1;

Body hit(int32_t id, int64_t loss) {
    Body b;
    b.i32(id).i64(loss).i32(0).flag(false).flag(false);
    return b;
}

}  // namespace

Body PlayersPart::enterMessage() {
    Body b;
    b.i32(kPlayerId).i32(0).i8(4).flag(false).i8(0).i8(0).i8(1).i16(30).utf(kPlayerName);
    b.i64(kHpFull).i64(kHpFull).i16(-1).i16(-1).i16(-1).i16(kEnterX).i16(kGroundY).flag(false);
    b.i8(0);
    return b;
}

void PlayersPart::enter(WorldSession& s) {
    const int32_t own = s.charId;
    // Each queued step adds kStepMs to the delay: entry at 400 ms, the route at 850, 1300 and
    // 1750, the jump at 2200. The pause added after the death at 3550 puts the revival at 4900
    // instead of 4000.
    int at = 400;
    const auto step = [&](std::function<void()> fn) {
        s.after(at, std::move(fn));
        at += kStepMs;
    };
    // The callbacks hold the session by reference, so it has to outlive the last queued step.
    step([&s] {
        if (s.send(kCharInfo, enterMessage())) s.log("> CHAR_INFO player " + std::to_string(kPlayerId));
    });
    for (const int x : kRoute) {
        step([&s, x] {
            Body b;
            b.i32(kPlayerId).i16(x).i16(kGroundY).i8(0);
            s.send(kCharMove, b);
        });
    }
    step([&s] {
        Body b;
        b.i32(kPlayerId).i16(kJumpX).i16(kGroundY).i8(0);
        s.send(kCharMove, b);
    });
    step([&s] { s.send(kCharHit, hit(kPlayerId, kHitLoss)); });
    step([&s, own] { s.send(kCharHit, hit(own, kOwnHitLoss)); });
    step([&s] {
        Body b;
        b.i32(kPlayerId).i16(kJumpX).i16(kGroundY).i8(0);
        s.send(kCharDie, b);
    });
    // Time to fall and lie dead before the revival.
    at += 2 * kStepMs;
    step([&s] {
        Body b;
        b.i32(kPlayerId).i8(kEventRevive);
        s.send(kCharEvent, b);
    });
    step([&s] {
        Body b;
        b.i32(kPlayerId).i8(kEventTeleport).i16(kTeleportX).i16(kGroundY).i8(0);
        s.send(kCharEvent, b);
    });
    step([&s] {
        Body b;
        b.i32(kPlayerId);
        if (s.send(kCharRemove, b)) s.log("> CHAR_REMOVE player " + std::to_string(kPlayerId));
    });
}

}  // namespace testserver
