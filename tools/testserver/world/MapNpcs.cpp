// The map change's npcs section.
#include "testserver/world/MapPart.h"

namespace testserver::mapsections {

void npcs(Body& b, int /*mapId*/, const std::string& /*world*/) {
    // No NPCs yet.
    b.i8(0);
}

}  // namespace testserver::mapsections
