// The map change's npcs section: none, but the village's NPCs, the notices world's NPC the first
// task's guide hand points at, the actions world's NPC on the meadow (ActionsPart.h), the panel
// world's shopkeeper (PanelPart.h) and the chest world's keeper (ChestPart.h).
#include "testserver/world/ActionsPart.h"
#include "testserver/world/AutoPart.h"
#include "testserver/world/ChestPart.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/NpcPart.h"
#include "testserver/world/NoticesPart.h"
#include "testserver/world/PanelPart.h"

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
    if (mapId == MapPart::kMapId && world == ActionsPart::kWorld) {
        // State, position (the client stands it 3 pixels lower), template, avatar.
        b.i8(1);
        b.i8(0).i16(ActionsPart::kNpcX).i16(ActionsPart::kNpcY - 3).i8(ActionsPart::kNpcTemplate).i16(ActionsPart::kNpcAvatar);
        return;
    }
    if (mapId == MapPart::kMapId && world == PanelPart::kWorld) {
        b.i8(1).i8(0).i16(PanelPart::kNpcX).i16(PanelPart::kNpcY - 3).i8(PanelPart::kNpcTemplate).i16(-1);
        return;
    }
    if (mapId == MapPart::kMapId && world == ChestPart::kWorld) {
        b.i8(1).i8(0).i16(ChestPart::kNpcX).i16(ChestPart::kNpcY - 3).i8(ChestPart::kNpcTemplate).i16(-1);
        return;
    }
    if (mapId == MapPart::kMapId && world == AutoPart::kWorld) {
        b.i8(1).i8(0).i16(AutoPart::kCrystalNpcX).i16(MapPart::kStartY - 3).i8(AutoPart::kCrystalNpc).i16(-1);
        return;
    }
    b.i8(0);
}

}  // namespace testserver::mapsections
