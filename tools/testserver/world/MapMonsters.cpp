// The map change's monsters section.
#include "testserver/world/MapPart.h"

namespace testserver::mapsections {

void monsters(Body& b, int /*mapId*/, const std::string& /*world*/) {
    // No monsters yet.
    b.i8(0);
}

}  // namespace testserver::mapsections
