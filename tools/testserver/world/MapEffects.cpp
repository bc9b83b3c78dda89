// The map change's effects section: a permanent point effect in each world layer, one bound to a
// background layer, one looping between two sequence positions and one whose data only the server
// has.
#include <string>

#include "testserver/world/EffectsPart.h"
#include "testserver/world/MapPart.h"

namespace testserver::mapsections {

namespace {

std::string entry(const EffectsPart::PointEffect& e) {
    return std::to_string(e.id) + "." + std::to_string(e.layer) + "." + std::to_string(e.x) + "." + std::to_string(e.y);
}

}  // namespace

void effects(Body& b, int /*mapId*/, const std::string& /*world*/) {
    const EffectsPart::PointEffect permanent[] = {EffectsPart::kLayer1, EffectsPart::kLayer2, EffectsPart::kLayer3,
                                                  EffectsPart::kBackground, EffectsPart::kServerOnly};
    b.i16(int(std::size(permanent)) + 1);
    for (const auto& e : permanent) b.utf("eff").utf(entry(e));
    // Endless loops, one pass each, kind 0 between the two positions.
    b.utf("eff").utf(entry(EffectsPart::kLooping) + ".-1.1.0." + std::to_string(EffectsPart::kLoopFrom) + "." +
                     std::to_string(EffectsPart::kLoopTo));
}

}  // namespace testserver::mapsections
