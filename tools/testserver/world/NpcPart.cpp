/*
 * Fills the village world: the NPC templates go into the map data set, one delayed batch after the
 * entry brings the countdown, the event and two dressed players, and client requests are then
 * answered one by one. The part keeps no state, so each answer is built from the request and the
 * header's constants alone. Named images are drawn on demand at the session's zoom and sent as
 * PNG. A request that belongs to this part is claimed even when its body is too short to answer.
 */
#include "testserver/world/NpcPart.h"

#include <ctime>

#include <cmath>

#include "host/Codec.h"
#include "host/Types.h"
#include "testserver/world/PlayersPart.h"

namespace testserver {
namespace {

constexpr int kMagicTree = -34, kNpcCountdown = 70, kNpcEvent = 71, kCharOverlay = 31, kCharInfo = 30, kImageByName = 66,
              kClanIconCmd = -62, kOpenNpc = 33, kNpcTalk = 61, kPanel = -48, kSeedTimer = 11;
constexpr int kAura = 2, kSetEffect = 1, kMount = 30005, kDecoration = 3;

// The invented names of the NPC templates; the rest are "Người Làng" and a number.
std::string templateName(int id) {
    switch (id) {
        case 0: return "Ông Gió";
        case 1: return "Bà Mây";
        case 3: return "Bảng Tin";
        case 4: return "Cây Đậu";
        case 51: return "Tượng Sao";
        default: return "Người Làng " + std::to_string(id);
    }
}

// A template's id is its position in the table, so the loop must write every id from 0 without
// gaps. Even ids get one set of head, body and leg and odd ids the other. Each template has one
// menu row of two texts.
ByteVec templates() {
    Body b;
    b.i8(NpcPart::kTemplates);
    for (int t = 0; t < NpcPart::kTemplates; ++t) {
        // The generated character set's parts: heads 64, 30, 9; bodies 1, 12; legs 2, 13.
        const bool second = t % 2 == 1;
        b.utf(templateName(t)).i16(second ? 30 : 64).i16(second ? 12 : 1).i16(second ? 13 : 2);
        b.i8(1).i8(2).utf("Nói chuyện").utf("Đóng");
    }
    return b.bytes;
}

// A named image of frames w x h stacked top to bottom, drawn at the zoom: rings for auras, a cloud
// for the mount, sparks for the set effect, a hat for the decoration.
ByteVec namedImage(const std::string& name, int zoom, int* frames) {
    // A zoom outside 1 to 4 is drawn as 2, which keeps the picture size bounded. A hat at zoom 3
    // becomes 60 x 84 pixels: 20 * 3 wide, and 14 * 3 high for each of two frames.
    const int z = zoom < 1 || zoom > 4 ? 2 : zoom;
    int w = 40, h = 24;
    uint32_t colour = 0xFFD040;
    // The prefixes are tested first, so the "_1" ending changes the colour only of names without
    // one of them. The length test there must precede the compare, because size() - 2 would wrap
    // around for a shorter name.
    if (name.rfind("mount_", 0) == 0) w = 50, h = 30, colour = 0xE8F0FF;
    else if (name.rfind("set_eff_", 0) == 0) w = 30, h = 30, colour = 0x60F0A0;
    else if (name.rfind("hat_", 0) == 0) w = 20, h = 14, colour = 0xD04040;
    else if (name.size() > 2 && name.compare(name.size() - 2, 2, "_1") == 0) colour = 0xFF8040;
    *frames = 2;
    host::PixelBuffer pic(w * z, h * z * 2);
    for (int f = 0; f < 2; ++f) {
        const float cx = float(w * z) / 2.f, cy = float(h * z) * (float(f) + 0.5f);
        // The second frame is narrower by one zoom step on each side, which makes the ring pulse:
        // at width 40 and zoom 2, rx is 40 and then 38. The pixel taken off ry keeps the two
        // frames from touching.
        const float rx = float(w * z) / 2.f - float(f * z), ry = float(h * z) / 2.f - 1.f;
        for (int y = f * h * z; y < (f + 1) * h * z; ++y)
            for (int x = 0; x < w * z; ++x) {
                // The pixel centre is scaled so that the ellipse's edge lies at d = 1. Keeping
                // 0.45 to 1 leaves a ring whose hole reaches about two thirds of the radius, since
                // d is a squared distance.
                const float u = (float(x) + 0.5f - cx) / rx, v = (float(y) + 0.5f - cy) / ry;
                const float d = u * u + v * v;
                if (d > 1.f || d < 0.45f) continue;
                pic.at(x, y) = host::Rgba8{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 200};
            }
    }
    // If encoding fails, the caller gets empty bytes while *frames is already 2.
    return host::encodePng(pic).value_or(ByteVec{});
}

// The look fields come last, after the common player record, and -1 is passed for a part of the
// look that the player does not wear.
Body dressedPlayer(int32_t id, const char* name, int x, int y, int level, int mount, int aura, int setEffect,
                   int clanIcon, int decoration, int race, int head, int body, int leg) {
    Body b;
    b.i32(id).i32(0).i8(level).flag(false).i8(0).i8(0).i8(race).i16(head).utf(name);
    b.i64(4000).i64(5000).i16(body).i16(leg).i16(clanIcon).i16(x).i16(y).flag(false).i8(0);
    b.i16(mount).i16(aura).i8(setEffect).i16(decoration);
    return b;
}

}  // namespace

Body NpcPart::treeInfo() {
    Body b;
    b.i8(0).i16(kTreeImage).utf("Cây Đậu Thần").i16(1).i16(1).i8(0).i16(kTreePeas).i16(kTreeMaxPeas);
    b.utf("").i32(kTreeSeconds).i8(kTreeMaxPeas);
    // Bean places over the crown of the 60 x 80 picture.
    const int px[] = {14, 26, 38, 20, 32}, py[] = {14, 8, 14, 26, 26};
    // The length byte written before is kTreeMaxPeas too, so both place arrays need at least that
    // many entries. All five places are sent although only four beans are ripe.
    for (int i = 0; i < kTreeMaxPeas; ++i) b.i8(px[i]).i8(py[i]);
    b.flag(false);
    return b;
}

void NpcPart::dataSetEntries(int set, std::vector<DataSetEntry>& out) const {
    // There is no session here to ask for the world, so the templates are added to data set 1 for
    // every world.
    if (set == 1) out.push_back({"AMnpcTemplates", templates()});
}

void NpcPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    s.after(300, [&s] {
        Body b;
        b.i16(51).i8(2).i16(kPictures[0]).i16(kPictures[1]).i8(0).i32(kCountdownSeconds);
        if (s.send(kNpcCountdown, b)) s.log("> NPC_COUNTDOWN 51");
        if (s.send(kNpcEvent, Body().i16(51))) s.log("> NPC_EVENT 51");
        // A rider facing left with an image mount, the level aura and a clan icon; a "$" player with
        // an aura, a set effect, a decoration and a companion overlay.
        s.send(kCharInfo, dressedPlayer(kRiderId, "Phi Vân", 370, kGroundY, 22, kMount, -1, -1, NpcPart::kClanIcon, -1, 0, 64,
                                        1, 2));
        s.send(kCharInfo, dressedPlayer(kAuraId, "$Kim Sa", 285, kGroundY, 16, -1, kAura, kSetEffect, -1, kDecoration,
                                        1, 9, 12, 13));
        Body overlay;
        overlay.i32(kAuraId).i8(1).i16(kOverlayImage).i8(3).i8(4).i8(0).i8(1).i8(2).i8(1).i16(32).i16(32);
        if (s.send(kCharOverlay, overlay)) s.log("> CHAR_OVERLAY " + std::to_string(kAuraId));
        // The rider faces left: a step to its left.
        Body move;
        // The step goes from x 370 to 360 at the same height, so it has to follow the record that
        // placed the rider.
        move.i32(kRiderId).i16(360).i16(kGroundY).i8(0);
        s.send(15, move);
    });
}

bool NpcPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    BodyReader r(f.body);
    if (f.cmd == kMagicTree) {
        const auto action = r.sized(1, true);
        if (!action) return true;
        s.log("< MAGIC_TREE " + std::to_string(*action));
        if (*action == 2) {
            if (s.send(kMagicTree, treeInfo())) s.log("> MAGIC_TREE information");
            // The new interface's bean timer comes with it: when the tree was planted and ripens.
            const int64_t now = int64_t(std::time(nullptr)) * 1000;
            Body timer;
            timer.i8(kSeedTimer).i8(0).i64(now).i64(now + int64_t(kTreeSeconds) * 1000);
            if (s.send(kPanel, timer)) s.log("> PANEL seed timer");
        } else if (*action == 1) {
            // The count after the pick is a constant. It is not stored, so a later information
            // request reports four beans again.
            Body pick;
            pick.i8(2).i16(kPeasAfterPick).i32(kTreeSeconds);
            if (s.send(kMagicTree, pick)) s.log("> MAGIC_TREE picking");
        }
        return true;
    }
    if (f.cmd == kImageByName) {
        const auto name = r.shifted();
        if (!name) return true;
        int frames = 1;
        // This must run before the body is built, because it sets the frame count that is written
        // ahead of the image bytes.
        const ByteVec png = namedImage(*name, s.zoom, &frames);
        Body b;
        b.utf(*name).i8(frames).bytes32(png);
        if (s.send(kImageByName, b)) s.log("> IMAGE_BY_NAME " + *name);
        return true;
    }
    if (f.cmd == kClanIconCmd) {
        const auto id = r.sized(1, true);
        if (!id) return true;
        Body b;
        b.i8(int(*id)).i8(2).i16(kClanImages[0]).i16(kClanImages[1]);
        if (s.send(kClanIconCmd, b)) s.log("> CLAN_ICON " + std::to_string(*id));
        return true;
    }
    if (f.cmd == kOpenNpc) {
        const auto templateId = r.sized(2, true);
        if (!templateId) return true;
        Body b;
        b.i16(int(*templateId)).utf(kTalk);
        // Only the menu template gets entries. Any other id still needs the zero count, since the
        // entry count is part of the message in both cases.
        if (*templateId == kMenuTemplate) {
            b.i8(int(std::size(kTalkEntries)));
            for (const char* e : kTalkEntries) b.utf(e);
        } else {
            b.i8(0);
        }
        if (s.send(kNpcTalk, b)) s.log("> NPC_TALK " + std::to_string(*templateId));
        return true;
    }
    return false;
}

}  // namespace testserver
