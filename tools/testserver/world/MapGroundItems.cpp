// The map change's groundItems section.
#include "testserver/world/MapPart.h"

namespace testserver::mapsections {

void groundItems(Body& b, int /*mapId*/, const std::string& /*world*/) {
    // No items on the ground yet.
    b.i8(0);
}

}  // namespace testserver::mapsections
