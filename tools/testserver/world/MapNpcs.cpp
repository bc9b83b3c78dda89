// The map change's npcs section: none, but in the notices world the village NPC the first task's
// guide hand points at.
#include "testserver/world/MapPart.h"
#include "testserver/world/NpcPart.h"
#include "testserver/world/NoticesPart.h"

namespace testserver::mapsections {

void npcs(Body& b, int mapId, const std::string& world) {
    if (mapId == MapPart::kMapId && world == NpcPart::kWorld) {
        b.i8(int(std::size(NpcPart::kNpcs)));
        for (const auto& n : NpcPart::kNpcs) b.i8(n.state).i16(n.x).i16(NpcPart::kGroundY - 3).i8(n.templateId).i16(-1);
        return;
    }
    if (mapId == MapPart::kMapId && world == NoticesPart::kWorld) {
        // i8 state, i16 x, i16 y, i8 template, i16 avatar.
        b.i8(1).i8(0).i16(NoticesPart::kNpcX).i16(NoticesPart::kNpcY - 3).i8(NoticesPart::kNpcTemplate).i16(-1);
        return;
    }
    b.i8(0);
}

}  // namespace testserver::mapsections
