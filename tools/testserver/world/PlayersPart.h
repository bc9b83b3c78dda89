#pragma once
// Another player on the meadow map, scripted in time after the character selection: it enters
// (30), walks a route of near positions and makes one far jump (15), is hit (23), dies where it
// stands (20), is revived and teleported (46), and leaves (35); the own character is hit once too.
//
// Field orders (the client reads them in the same order):
// 30: i32 charId, i32 clanId, i8 level, bool invisible, i8 pkMode, i8 class index, i8 race, i16 head,
//     utf name, i64 hp, i64 hpFull, i16 body, i16 leg, i16 clanIcon, i16 x, i16 y, bool regenerating,
//     i8 n timed effects (i8 template index, i32 start, i32 duration ms, i16 param)
// 15: i32 charId, i16 x, i16 y, i8 mode
// 20: i32 charId, i16 x, i16 y, i8 when (0 at once)
// 23: i32 charId, i64 hpLoss, i32 mpLoss, bool critical, bool forceShow
// 35: i32 charId
// 46: i32 charId, i8 event (0 teleport: i16 x, i16 y, i8 kind; 1 revive; ...)
#include <cstdint>

#include "testserver/World.h"

namespace testserver {

class PlayersPart final : public WorldPart {
public:
    const char* name() const override { return "players"; }
    void enter(WorldSession& s) override;

    // The scripted player and where it goes (the meadow's grass is at y 240).
    static constexpr int32_t kPlayerId = 7101;
    static constexpr const char* kPlayerName = "Lạc Vân";
    static constexpr int kGroundY = 240;
    static constexpr int kEnterX = 1000;
    static constexpr int kRoute[3] = {1020, 1040, 1060};
    static constexpr int kJumpX = 1200;
    static constexpr int kTeleportX = 1100;
    static constexpr int64_t kHpFull = 5000, kHitLoss = 1200, kOwnHitLoss = 35;
    // The gap between two steps of the script.
    static constexpr int kStepMs = 450;

    static Body enterMessage();
};

}  // namespace testserver
