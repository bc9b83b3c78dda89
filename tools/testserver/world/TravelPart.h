#pragma once
// The world "travel" (--world travel): maps linked as the client's travel graph links them, each
// exit captioned with the client's name of the map behind it. The meadow (5) is the start; its
// left exit leads on through 4, 3 and 2; 2 leads to the space station 24, whose NPC (10) takes the
// character to the second station 25 and back (11); 21 is the home, 0 and 1 lie between it and 2.
// The own bag holds both capsules (193 and 194, slots 10 and 11); using one (-43) is answered by
// the capsule list (-91: "Về nhà", "Trạm tàu vũ trụ", "Về chỗ cũ: <map>"), and a choice of it (-91)
// by the map change; every arrival ends with the own reset point (16). The first arrival on 4 kills the own character (20); the go-home request
// (-15) is answered by the home map and a revive (46). The meadow also has an item of another
// player, whose pick-up (-20) is refused.
//
// Field orders (the client reads them in the same order):
// -24: as the map part's, with these maps' exits and NPCs (i8 state, i16 x, i16 y, i8 template,
//   i16 avatar). 61: i16 template, utf speech, i8 n, n utf entries. -91: i8 n, n x (utf caption,
//   utf description). 16: i16 x, i16 y. 20: i32 charId, i16 x, i16 y, i8 0. 46: i32 charId, i8 1.
// Client frames read: -7 (i8 flying, i16 x, i16 y), -23 and -33 (the exit the last position lies
// in), 33 (i16 template), 32 (i16 template, i8 entry), -43 (i8 kind, i8 place, i8 index [, i16]),
// -91 (i8 entry), -15, -20 (i16 item map id).
#include <cstdint>
#include <string>
#include <vector>

#include "testserver/World.h"

namespace testserver {

class TravelPart final : public WorldPart {
public:
    static constexpr const char* kWorld = "travel";
    const char* name() const override { return "travel"; }
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    struct Exit {
        int minX, maxX;
        int to;
    };
    struct Hub {
        int npcTemplate, x;
        int to;  // the map of its menu's first entry
    };
    struct TravelMap {
        int id;
        std::vector<Exit> exits;
        std::vector<Hub> hubs;
    };
    static const std::vector<TravelMap>& maps();
    static const TravelMap* find(int mapId);
    // The client's names of the maps (the exits' captions).
    static std::string nameOf(int mapId);

    // Where the character arrives on every map: the meadow's grass, away from the exits.
    static constexpr int kArriveX = 22 * 24, kGroundY = 10 * 24;
    static constexpr int kHome = 21, kDeathMap = 4;
    static constexpr int kNormalCapsuleSlot = 10, kSpecialCapsuleSlot = 11;
    static constexpr int kNormalCapsule = 193, kSpecialCapsule = 194;
    // The item of another player on the meadow.
    static constexpr int kForeignItem = 90, kForeignItemTemplate = 12, kForeignOwner = 9999;
    static constexpr int kForeignItemX = 600;
    static constexpr const char* kNpcSpeech = "Ta đưa cháu đi nhé?";

    // The exits section of a travel map (i8 n, per exit four i16, two bools, utf caption).
    static void writeExits(Body& b, int mapId);
    static Body mapChange(int mapId);

private:
    int mapId_ = 5;
    int lastX_ = kArriveX;
    int capsuleOrigin_ = -1;
    bool died_ = false;
    bool arrive(WorldSession& s, int mapId);
};

}  // namespace testserver
