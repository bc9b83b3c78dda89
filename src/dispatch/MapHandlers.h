#pragma once
// The map's messages: the map change and map information (-24) with its after-load step, the
// server's map template (-9), the background reset (-6), and the readers of the map data set (map
// names, the tile-type table). Every count is bounded before it sizes anything; texts that are
// shown are normalised to NFC.
//
// The map information is read section by section, in message order, one function per section;
// a section whose objects are built elsewhere reads its records whole and hands them to their
// owners, so each owner completes its own section.
#include <cstdint>
#include <vector>

class DispatchTable;
class Message;

class MapHandlers {
public:
    static void install(DispatchTable& stage1, DispatchTable& stage2);
    // The map data set's readers, registered by name (again at every start).
    static void installSetReaders();
    // The entries of the map data set: "AMmapNames" (u8 n, n x utf) and "AMtileTypes" (i8 tile
    // sets; per set i8 entries; per entry i32 type bits, i8 n, n x u8 tile indices).
    static constexpr const char* kMapNamesKey = "AMmapNames";
    static constexpr const char* kTileTypesKey = "AMtileTypes";
    // "AMsceneryTemplates": i16 n; per template i16 image id, i8 layer, i16 dx, i16 dy, i8 k and
    // k byte pairs (not used); templates numbered from 0.
    static constexpr const char* kSceneryTemplatesKey = "AMsceneryTemplates";
    static void readSceneryTemplates(const std::vector<int8_t>& bytes);
    static void readMapNames(const std::vector<int8_t>& bytes);
    static void readTileTypes(const std::vector<int8_t>& bytes);

    // -24: u8 map id, i8 planet, i8 tile set, i8 background type, i8 map kind (unused), utf name,
    // i8 zone; the grid of the map file; the map information; the after-load step; i8 black
    // backdrop.
    static void readMapChange(Message& m);

    // ---- the sections of the map information, in message order ----
    // i16 x, i16 y of the own character.
    static void readOwnPosition(Message& m);
    // i8 n exits (four i16, two bools, utf caption each), in place of the previous map's.
    static void readExits(Message& m);
    // u8 n monsters: five bools, i8 template, i8 attribute, amount hp, i8 level, amount max hp,
    // i16 x, i16 y, i8 status, i8 elite level, bool big.
    static void readMonsters(Message& m);
    // u8 n NPCs: i8 state, i16 x, i16 y, i8 template, i16 avatar.
    static void readNpcs(Message& m);
    // u8 n items: i16 map id, i16 template, i16 x, i16 y, i32 owner, and i16 radius for owner -2.
    static void readGroundItems(Message& m);
    // i16 n scenery records: i16 template, i16 column, i16 row.
    static void readSceneryItems(Message& m);
    // i16 n (utf key, utf value) entries: "eff" point effects and "beff" background effects.
    static void readEffectEntries(Message& m);

    // After the information: tile images, tile types, the game screen's set-up, the background,
    // the arrival ship and the map notice.
    static void afterMapLoad(int8_t arrivalKind);
    // The game screen's part of a map entry: its water images; the automation's delay, the message
    // boxes and the hold countdown reset; the body parts and images read again (unless the map is
    // entered again from the world map); the camera at the own character; the own focus, walk
    // target and pointer dropped; the head-up display set up; the screen shown (which sends the
    // ready request).
    static void setUpGameScreen();

    // -9: u8 width, u8 height, width x height unsigned tile indices.
    static void readMapTemplate(Message& m);
};
