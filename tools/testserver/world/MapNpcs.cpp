// The map change's npcs section.
#include "testserver/world/MapPart.h"
#include "testserver/world/NpcPart.h"

namespace testserver::mapsections {

void npcs(Body& b, int mapId, const std::string& world) {
    if (mapId != MapPart::kMapId || world != NpcPart::kWorld) {
        b.i8(0);
        return;
    }
    b.i8(int(std::size(NpcPart::kNpcs)));
    for (const auto& n : NpcPart::kNpcs) b.i8(n.state).i16(n.x).i16(NpcPart::kGroundY - 3).i8(n.templateId).i16(-1);
}

}  // namespace testserver::mapsections
