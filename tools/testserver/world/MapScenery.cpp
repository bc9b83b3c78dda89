// The map change's scenery section.
#include "testserver/world/MapPart.h"

namespace testserver::mapsections {

void scenery(Body& b, int /*mapId*/, const std::string& /*world*/) {
    // No scenery records yet.
    b.i16(0);
}

}  // namespace testserver::mapsections
