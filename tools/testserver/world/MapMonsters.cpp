// The map change's monsters section: the fight's monsters on the meadow map (FightPart.h).
#include "testserver/world/BossPart.h"
#include "testserver/world/FightPart.h"
#include "testserver/world/MapPart.h"

namespace testserver::mapsections {

void monsters(Body& b, int mapId, const std::string& world) {
    if (mapId != MapPart::kMapId) {
        b.i8(0);
        return;
    }
    if (world == BossPart::kWorld) {
        BossPart::writeMonsters(b);
        return;
    }
    const auto& all = FightPart::monsters();
    b.i8(int(all.size()));
    for (const auto& m : all) {
        // Five flags, kind, attribute, hp, level, max hp, position, status, elite level, big.
        b.flag(false).flag(false).flag(false).flag(false).flag(false);
        b.i8(m.templateId).i8(0).i64(m.hp).i8(5).i64(m.maxHp).i16(m.x).i16(m.y).i8(m.status).i8(m.elite).flag(false);
    }
}

}  // namespace testserver::mapsections
