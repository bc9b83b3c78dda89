#pragma once
// The boss map (--world boss): on the meadow map the monsters are a big boss (70, form 1), a
// rushing beast (71), a leaping beast (72) and a big monster (kind 80) whose data and frame table
// only the server has; a Gorun (a character with the clan id -100) stands among them. After the
// character selection the bosses play their orders on the own character: the big boss leaves and
// lands, the beasts rush and throw, the big monster walks to an anchor and attacks with its frame
// table, the Gorun waves, grabs the own character and lets it go; later the big boss glides to a
// new home and slams. The image-by-name requests (66) are answered for the "Skills_24_" images
// only, so the other skill effects draw their fallback images.
//
// Field orders (the client reads them in the same order; targets: i8 n, n x (i32 charId, i32 damage)):
// 101: i8 action, then 0 1 2 4: targets; 3 and 8: i16 x, i16 y.
// 14: i8 sub, u8 monster index, then 1 3: targets; 10: i16 x, i16 y; 11 to 20: targets, i8 facing.
// 51: i32 boss charId, i8 action, i16 x, i16 y, targets. 52: i8 sub, i32 boss charId, [sub 2: i32 charId].
// 11 (kind 80): i8 kind, bytes32 data (format 2), i8 2, bytes32 image, i8 17 rows, per row i8 n, n x i8.
// 66: utf name, i8 frames, bytes32 PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "testserver/World.h"

namespace testserver {

class BossPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "boss";
    const char* name() const override { return "boss"; }
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static constexpr int kBossIndex = 0, kRusherIndex = 1, kLeaperIndex = 2, kBigIndex = 3;
    static constexpr int kBigKind = 80;
    static constexpr int32_t kGorunId = 7301;
    static constexpr int kGorunX = 900, kGroundY = 240;
    // Where the big boss lands after leaving, and its later home.
    static constexpr int kLandX = 380, kHomeX = 440;
    // The anchor the big monster walks to.
    static constexpr int kBigAnchorX = 640;
    static constexpr int kGrabMs = 2600, kReleaseMs = 5000;

    struct Monster {
        int templateId, attribute, x, y;
        int64_t hp;
        bool isBig;
    };
    static const std::vector<Monster>& monsters();
    // The map change's monsters section of the boss map.
    static void writeMonsters(Body& b);
    // The big monster's frame rows: stand, walk, three unused, attacks 1 to 10 (13 is dying, 15
    // the hit frames), the map effects of the hits.
    static const std::vector<std::vector<int>>& bigFrameTable();
    static Body enterGorun();
};

}  // namespace testserver
