// The map change's effects section.
#include "testserver/world/MapPart.h"

namespace testserver::mapsections {

void effects(Body& b, int /*mapId*/, const std::string& /*world*/) {
    // No effect entries yet.
    b.i16(0);
}

}  // namespace testserver::mapsections
