#pragma once
// The map of the world: the map data set's entries (the names of the maps and the tile-type table
// of every tile set the generated maps use) and, after the character selection, the map change of
// the generated meadow map "res/mymap/5" with its exit.
#include "testserver/World.h"

namespace testserver {

class MapPart final : public WorldPart {
public:
    const char* name() const override { return "map"; }
    void dataSetEntries(int set, std::vector<DataSetEntry>& out) const override;
    void enter(WorldSession& s) override;

    // The meadow map and where the character stands on it (on the grass of row 10).
    static constexpr int kMapId = 5;
    static constexpr int kTileSet = 1;
    static constexpr int kBackground = 0;
    static constexpr int kStartX = 22 * 24, kStartY = 10 * 24;
    // Where the own character arrives back from the next map: on the grass left of the exit.
    static constexpr int kBackX = 60 * 24;
    // The body of the map change message for the world, in that zone, the own character at x.
    static Body mapChange(const std::string& world = "", int zone = 0, int x = kStartX);

    // ---- the next map: the exit requests (-23 and -33) are answered with the map change of the
    // generated movement test map "res/mymap/8" (tile set 3; its exit at the left wall leads
    // back), then the own reset point (16: i16 x, i16 y) at the arrival; on the next map they are
    // answered with the meadow, the own character at kBackX ----
    bool onFrame(WorldSession& s, const ClientFrame& f) override;
    static constexpr int kNextMapId = 8;
    static constexpr int kNextTileSet = 3;
    static constexpr int kNextStartX = 3 * 24 + 12, kNextStartY = 12 * 24;
    // The way back: the cell beside the left wall face, from row 9 to the ground of row 12.
    static constexpr int kBackExitMinX = 2 * 24, kBackExitMaxX = 3 * 24 - 1, kBackExitMinY = 9 * 24;
    static constexpr int kChangeMap = -23, kLeaveHome = -33, kOwnResetPoint = 16;
    static Body nextMapChange();
    // ---- the game screen's answers to a map ----
    // Sends a map change and awaits the client's ready request (-39 with the proof byte).
    static bool sendMap(WorldSession& s, const Body& map);
    // The skill bars: the server keeps no layout (-113 44 and 45 without bytes) and names no
    // current skill (-113 46 without bytes); the client must send back the default layout of
    // both bars (-113 44, the own skills' template ids 0, 1, 2 and seven 255) and choose its first
    // skill (34, template 0).
    static bool checkSkillBars(WorldSession& s);

private:
    bool onNextMap_ = false;
};

// The sections of the map change that other areas of the world fill, each in its own file
// (MapMonsters.cpp, MapNpcs.cpp, MapGroundItems.cpp, MapScenery.cpp, MapEffects.cpp): each writes
// its count and its records for the map, in the message's order.
namespace mapsections {
void monsters(Body& b, int mapId, const std::string& world);     // i8 count, records
void npcs(Body& b, int mapId, const std::string& world);         // i8 count, records
void groundItems(Body& b, int mapId, const std::string& world);  // i8 count, records
void scenery(Body& b, int mapId, const std::string& world);      // i16 count, records
void effects(Body& b, int mapId, const std::string& world);      // i16 count, "eff"/"beff" entries
}  // namespace mapsections

}  // namespace testserver
