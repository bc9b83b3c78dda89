#pragma once
// The answers to the game screen's actions on the map, in every world; the "actions" world adds an
// NPC to the meadow map. Every request is logged with its body in hex ("< NAME hex"), so that a test
// checks it byte for byte.
// - 33 openNpc (i16 template): NPC_TALK 61 (i16 template, utf speech, i8 n, n x utf entries).
// - 32 npcMenuChoice (i16 template, i8 index): logged; entry 0 answers with a server alert (-21).
// - -20 pickUpItem (i16 item map id): ITEM_PICK 58 (i16 item map id, i32 the own id) for an item
//   of the map or the hare's drop, once; another id is refused (logged).
// - 21 requestChangeZone (i8 zone): the same map in that zone, and the ready request awaited.
// - -16 requestReviveWithGem (no fields): CHAR_EVENT 46 (i32 the own id, i8 1 revive).
// - -15 requestReturnHome, -59 requestPlayerCommand, -80, -86, -57, -79, -30: logged only.
// On entering the actions world the server allows the automatic fight (-116: i8 1) and a player
// who is not on the map invites the own character (118: i32 charId, i8 kind 3, utf text), which
// the client shows no one.
#include <cstdint>
#include <string>

#include "testserver/World.h"

namespace testserver {

class ActionsPart final : public WorldPart {
public:
    const char* name() const override { return "actions"; }
    // The actions world announces the small images up to the markers' (the map effects 134 to 136
    // number their frame images 6596 to 6623).
    void enter(WorldSession& s) override;
    bool onFrame(WorldSession& s, const ClientFrame& f) override;
    static constexpr int kSmallImages = 6700;

    static constexpr const char* kWorld = "actions";
    // The NPC stands on the meadow's grass, left of the start point.
    static constexpr int kNpcTemplate = 7, kNpcAvatar = 560, kNpcX = 420, kNpcY = 240;
    static constexpr const char* kSpeech = "Chào lữ khách, ta có thể giúp gì?";
    static constexpr const char* kEntries[] = {"Nhận nhiệm vụ", "Cửa hàng", "Đóng"};
    static constexpr const char* kChoiceAlert = "Nhiệm vụ mới đã được giao";
    static constexpr int32_t kAwayPlayerId = 7999;
    static constexpr const char* kInviteText = "Lãng Du mời bạn vào nhóm";

private:
    bool picked_[64] = {};
};

}  // namespace testserver
