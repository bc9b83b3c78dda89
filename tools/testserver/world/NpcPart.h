#pragma once
// The NPCs, the magic tree and the dressed players of the meadow map in the world "village"
// (--world village; the default world's meadow stays without them): the NPC template table of the
// map data set (1), the map's NPCs (written by MapNpcs.cpp), and after the character selection the
// picture countdown of the template-51 NPC and its event, two players with mounts, auras, a set
// effect, a clan icon, a "$" name and a companion overlay. It answers the tree's requests (-34: action 2 with the
// tree's information and the new interface's bean timer, action 1, a tap on its popup, with a
// picking), the named images the players wear (66), the clan icon's images (-62) and a talk to an
// NPC (33) with its speech (61), with a menu for one template.
//
// Field orders (the client reads them in the same order):
// "AMnpcTemplates": u8 n; per template (id = position) utf name, i16 head, i16 body, i16 leg,
//   i8 rows, per row i8 n and n utf texts.
// -34: i8 0, i16 imageId, utf name, i16, i16, i8, i16 peas, i16 maxPeas, utf, i32 seconds, i8 n,
//   n x (i8 x, i8 y), bool upgrading; i8 2, i16 peasAfterPick, i32 seconds.
// 70: i16 templateId, i8 n, n x i16 picture ids, i8 index, i32 seconds. 71: i16 templateId.
// -48: u8 11 (the bean timer), u8 0, i64 planted and i64 ripe (ms since 1970).
// 31: i32 charId, i8 1, i16 imageId, i8 frameCount, i8 n, n x i8 sequence, i16 w, i16 h.
// 30: the players' record (PlayersPart.h) followed by the look: i16 mount number, i16 auraId,
//   i8 setEffectId, i16 decorationId.
// 66: utf name, i8 frames, bytes32 PNG. -62: u8 id, u8 n, n x i16 image ids.
// 61: i16 templateId, utf text, i8 n, n x utf.
#include <cstdint>
#include <string>
#include <vector>

#include "testserver/World.h"

namespace testserver {

class NpcPart final : public WorldPart {
public:
    const char* name() const override { return "npcs"; }
    void dataSetEntries(int set, std::vector<DataSetEntry>& out) const override;
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;

    static constexpr const char* kWorld = "village";
    static constexpr int kTemplates = 52;
    // The map's NPCs: template, x, state. They stand on the grass (y 240) left of the pillar, which
    // the own character (starting at x 528) jumps over; the tree is in view from the start.
    struct Placed {
        int templateId, x, state;
    };
    static constexpr Placed kNpcs[] = {{0, 170, 0}, {1, 400, 0}, {3, 230, 0}, {4, 330, 0}, {51, 100, 0}};
    static constexpr int kGroundY = 240;
    // The tree: picture, beans and their places, and the count after a pick.
    static constexpr int kTreeImage = 3400, kTreePeas = 4, kTreeMaxPeas = 5, kPeasAfterPick = 1;
    static constexpr int kTreeSeconds = 600;
    // The countdown pictures of template 51.
    static constexpr int kPictures[] = {3401, 3402};
    static constexpr int kCountdownSeconds = 90;
    // The two dressed players.
    static constexpr int32_t kRiderId = 7201, kAuraId = 7202;
    static constexpr int kOverlayImage = 3403, kClanIcon = 7;
    static constexpr int kClanImages[] = {3404, 3405};
    static constexpr const char* kTalk = "Chào cháu, cây đậu của ông sắp ra quả rồi đấy.";
    // The speech of this template comes with a menu; its answer (22) is the actions part's.
    static constexpr int kMenuTemplate = 1;
    static constexpr const char* kTalkEntries[] = {"Hỏi đường", "Đóng"};

    static Body treeInfo();
};

}  // namespace testserver
