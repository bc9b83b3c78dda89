#include "testserver/world/MapPart.h"

#include "testserver/world/TravelPart.h"

namespace testserver {
namespace {

constexpr int kMapChange = -24;

// Type bits of the cells.
constexpr int kGround = 2, kWallLeft = 4, kWallRight = 8, kParallax = 16, kWaterfall = 32, kWater = 64;
constexpr int kWaterfallTop = 128, kSinking = 1024, kCeiling = 8192;

struct TypeEntry {
    int bits;
    std::vector<int> tiles;
};

// Tile set 1 (the meadow): 1 grass, 3 and 4 grass edges (4, the pool's bank, is a wall face
// too), 5 and 6 wall faces, 7 stone top, 9 water surface, 11 waterfall, 12 waterfall top,
// 13 flowers, 14 plank, 15 ceiling stone (a standable top too, so it is listed twice), 17 the
// pool's bed. Tile set 2 (the cave): 1 floor, 4 and 5 wall faces,
// 6 stalactites.
const std::vector<std::vector<TypeEntry>> kTileTypes = {
    {{kGround, {1, 3, 4, 7, 15, 17}},
     {kWallLeft, {5}},
     {kWallRight, {6, 4}},
     {kWater, {9}},
     {kWaterfall, {11}},
     {kWaterfallTop, {12}},
     {kParallax, {13}},
     {kGround | kSinking, {14}},
     {kCeiling, {15}}},
    {{kGround, {1}}, {kWallLeft, {4}}, {kWallRight, {5}}, {kCeiling, {6}}},
    // ---- tile set 3, the movement test map: 1 ground, 3 and 4 wall faces, 6 stone top, 7 ceiling
    // stone, 8 water, 9 pool bed, 10 sinking plank, 11 ledge (2 and 5 are dirt and stone) ----
    {{kGround, {1, 6, 9, 11}},
     {kWallLeft, {3}},
     {kWallRight, {4}},
     {kCeiling, {7}},
     {kWater, {8}},
     {kGround | kSinking, {10}}},
};

// The names of maps 0 to 10 (the generated map files are 5, 6, 9 and 10).
const std::vector<const char*> kMapNames = {
    "Làng Cỏ Mây",  "Bờ Suối Bạc", "Đồi Gió Nam", "Rừng Tre Xanh", "Thung Lũng Đá", "Đồng Cỏ Sương",
    "Hang Pha Lê",  "Bến Đò Cũ",   "Đèo Mây Tím", "Bãi Thử Nhỏ",   "Bãi Thử Hụt",
};

ByteVec mapNames() {
    Body b;
    b.i8(int(kMapNames.size()));
    for (const char* n : kMapNames) b.utf(n);
    return b.bytes;
}

ByteVec tileTypes() {
    Body b;
    b.i8(int(kTileTypes.size()));
    for (const auto& set : kTileTypes) {
        b.i8(int(set.size()));
        for (const auto& e : set) {
            b.i32(e.bits).i8(int(e.tiles.size()));
            for (int t : e.tiles) b.i8(t);
        }
    }
    return b.bytes;
}

}  // namespace

void MapPart::dataSetEntries(int set, std::vector<DataSetEntry>& out) const {
    if (set != 1) return;
    out.push_back({"AMmapNames", mapNames()});
    out.push_back({"AMtileTypes", tileTypes()});
}

Body MapPart::mapChange(const std::string& world, int zone, int x) {
    Body b;
    b.i8(kMapId).i8(0).i8(kTileSet).i8(kBackground).i8(0).utf(kMapNames[kMapId]).i8(zone);
    // The own position, then one exit: the right edge of the map leads on. Its area starts at row 6,
    // so that its label (24 pixels above the area) stands inside the map.
    b.i16(x).i16(kStartY);
    if (world == TravelPart::kWorld) TravelPart::writeExits(b, kMapId);
    else b.i8(1).i16(62 * 24).i16(6 * 24).i16(64 * 24 - 1).i16(10 * 24).flag(false).flag(false).utf("Đèo Mây Tím");
    mapsections::monsters(b, kMapId, world);
    mapsections::npcs(b, kMapId, world);
    mapsections::groundItems(b, kMapId, world);
    mapsections::scenery(b, kMapId, world);
    mapsections::effects(b, kMapId, world);
    // Background variant, arrival kind, black backdrop.
    b.i8(0).i8(0).i8(0);
    return b;
}

void MapPart::enter(WorldSession& s) {
    if (!sendMap(s, mapChange(s.world()))) return;
    checkSkillBars(s);
}

// ---- the game screen's answers to a map ----

bool MapPart::sendMap(WorldSession& s, const Body& map) {
    if (!s.send(kMapChange, map)) return false;
    s.log("> MAP_INFO map " + std::to_string(int(map.bytes.empty() ? 0 : map.bytes[0])));
    const bool ready = s.play("await -39 ub:" + std::to_string(s.proofByte()));
    s.log(ready ? "< MAP_READY with the proof byte" : "no MAP_READY with the proof byte after the map");
    return ready;
}

bool MapPart::checkSkillBars(WorldSession& s) {
    // The own skills of the records part (1, 11 and 23) are of templates 0, 1 and 2.
    const std::string layout = "ub:0 ub:1 ub:2 ub:255 ub:255 ub:255 ub:255 ub:255 ub:255 ub:255";
    const bool ok = s.play("send -113 b:44\n"
                           "send -113 b:45\n"
                           "send -113 b:46\n"
                           "await -113 b:44 " + layout + "\n"
                           "await -113 b:44 " + layout + "\n"
                           "await 34 s:0\n");
    s.log(ok ? "< default skill layouts and the skill choice as expected"
             : "the default skill layouts or the skill choice did not come");
    return ok;
}

// ---- the next map: the exit of the meadow leads to the movement test map ----

Body MapPart::nextMapChange() {
    Body b;
    b.i8(kNextMapId).i8(0).i8(kNextTileSet).i8(kBackground).i8(0).utf(kMapNames[kNextMapId]).i8(0);
    // The own position, and the exit back to the meadow.
    b.i16(kNextStartX).i16(kNextStartY);
    b.i8(1).i16(kBackExitMinX).i16(kBackExitMinY).i16(kBackExitMaxX).i16(kNextStartY).flag(false).flag(false);
    b.utf(kMapNames[kMapId]);
    mapsections::monsters(b, kNextMapId, "");
    mapsections::npcs(b, kNextMapId, "");
    mapsections::groundItems(b, kNextMapId, "");
    mapsections::scenery(b, kNextMapId, "");
    mapsections::effects(b, kNextMapId, "");
    b.i8(0).i8(0).i8(0);
    return b;
}

bool MapPart::onFrame(WorldSession& s, const ClientFrame& f) {
    // The exit requests: the map change (-23, byte 122) and, on the home cliff maps, -33.
    if (f.cmd != kChangeMap && f.cmd != kLeaveHome) return false;
    if (onNextMap_) {
        onNextMap_ = false;
        if (sendMap(s, mapChange(s.world(), 0, kBackX))) s.log("> back on the meadow");
        return true;
    }
    onNextMap_ = true;
    if (!sendMap(s, nextMapChange())) return true;
    // The reset point at the arrival: the client takes its input and reports back.
    Body point;
    point.i16(kNextStartX).i16(kNextStartY);
    s.send(kOwnResetPoint, point);
    return true;
}

}  // namespace testserver
