// The map change's groundItems section: the items lying on the meadow map (FightPart.h), and in
// the travel world an item of another player first (TravelPart.h).
#include "testserver/world/FightPart.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/TravelPart.h"

namespace testserver::mapsections {

void groundItems(Body& b, int mapId, const std::string& world) {
    if (mapId != MapPart::kMapId) {
        b.i8(0);
        return;
    }
    const auto& items = FightPart::groundItems();
    const bool foreign = world == TravelPart::kWorld;
    b.i8(int(items.size()) + (foreign ? 1 : 0));
    if (foreign)
        b.i16(TravelPart::kForeignItem).i16(TravelPart::kForeignItemTemplate).i16(TravelPart::kForeignItemX)
            .i16(TravelPart::kGroundY).i32(TravelPart::kForeignOwner);
    for (const auto& i : items) {
        // Map id, kind, position, owner, and the radius of an item of owner -2.
        b.i16(i.itemMapId).i16(i.templateId).i16(i.x).i16(i.y).i32(i.ownerId);
        if (i.ownerId == -2) b.i16(i.radius);
    }
}

}  // namespace testserver::mapsections
