// The map change's npcs section: the actions world's NPC on the meadow map (ActionsPart.h).
#include "testserver/world/ActionsPart.h"
#include "testserver/world/MapPart.h"

namespace testserver::mapsections {

void npcs(Body& b, int mapId, const std::string& world) {
    if (world != ActionsPart::kWorld || mapId != MapPart::kMapId) {
        b.i8(0);
        return;
    }
    // State, position (the client stands it 3 pixels lower), template, avatar.
    b.i8(1);
    b.i8(0).i16(ActionsPart::kNpcX).i16(ActionsPart::kNpcY - 3).i8(ActionsPart::kNpcTemplate).i16(ActionsPart::kNpcAvatar);
}

}  // namespace testserver::mapsections
