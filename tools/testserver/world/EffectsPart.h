#pragma once
// The effects of the world: the map's "eff" entries (MapEffects.cpp), the answer to the client's
// effect-data request for the one effect whose data only the server has, and, after the map, an
// effect on the own character.
//
// Field orders (the client reads them in the same order):
// -66 (request): i16 data id.
// -66 (reply):   i16 data id, bytes32 effect data, i8 format, bytes32 PNG image.
// 45:            i32 character id, i8 action 0, i16 effect id, i8 layer, i8 loops, i16 passes per loop,
//                i8 paint in any state, i8 offset x, i8 offset y.
#include <cstdint>

#include "testserver/World.h"

namespace testserver {

class EffectsPart final : public WorldPart {
public:
    // The map's permanent point effects (map pixels; the background one is relative to its layer).
    struct PointEffect {
        int id, layer, x, y;
    };
    static constexpr PointEffect kLayer1{7, 1, 1100, 150};
    static constexpr PointEffect kLayer2{120, 2, 1180, 240};
    static constexpr PointEffect kLayer3{150, 3, 1250, 215};
    static constexpr PointEffect kBackground{8, -1, 215, -60};
    // Loops between sequence positions 2 and 5 until the own character comes near.
    static constexpr PointEffect kLooping{9, 2, 1330, 238};
    static constexpr int kLoopFrom = 2, kLoopTo = 5;
    // Its data exists only here (the sized layout with 16-bit piece positions).
    static constexpr PointEffect kServerOnly{60, 2, 1400, 236};
    static constexpr int kServerFormat = 2;
    // Put on the own character after the map.
    static constexpr int kOwnEffect = 21;
    // The reply to the effect-data request waits this long, so the client runs frames meanwhile.
    static constexpr int kReplyDelayMs = 400;

    // The data of kServerOnly in the sized layout, and its sprite sheet as PNG at that zoom.
    static ByteVec serverOnlyData();
    static ByteVec serverOnlyImage(int zoom);

    const char* name() const override { return "effects"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;
};

}  // namespace testserver
