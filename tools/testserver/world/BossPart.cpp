/*
 * Stages a boss fight as a timed script started at entry, and answers two requests: named skill
 * images and the data of the big monster kind. The script addresses monsters by their index in the
 * monster list and the Gorun by its character id, so list order, index constants and script belong
 * together. All delays count from entry, not from the previous step. The big kind's data is built
 * from the jelly data of FightPart with another frame table.
 */
#include "testserver/world/BossPart.h"

#include "host/Codec.h"
#include "host/Types.h"
#include "testserver/world/FightPart.h"

namespace testserver {
namespace {

constexpr int kMonsterData = 11, kMobSub = 14, kCharInfo = 30, kGorunAction = 51, kGorunGrab = 52;
constexpr int kImageByName = 66, kBigBoss = 101;

// Writes a target list with exactly one entry, appended raw to the orders that hit.
Body targets(int32_t charId, int damage) {
    Body b;
    b.i8(1).i32(charId).i32(damage);
    return b;
}

// A small strip of frames in one hue, for the named skill images the server has.
ByteVec namedImage(int zoom) {
    // The zoom is held between 1 and 4. At zoom 2 a frame is 80 by 60 pixels and the image 80 by
    // 120, since two frames are stacked; the reply's frame count of 2 must agree with this.
    const int z = zoom < 1 ? 1 : zoom > 4 ? 4 : zoom;
    const int w = 40 * z, fh = 30 * z;
    host::PixelBuffer px(w, fh * 2);
    for (int y = 0; y < fh * 2; ++y)
        for (int x = 0; x < w; ++x)
            if ((x / (4 * z) + y / (4 * z)) % 2 == 0) px.at(x, y) = host::Rgba8{250, 200, 60, 230};
    const auto png = host::encodePng(px);
    // A failed encoding gives an empty image, which is still sent with its length.
    return png ? ByteVec(png->begin(), png->end()) : ByteVec{};
}

}  // namespace

// The position in this list is the monster index used by the orders, so it must match kBossIndex,
// kRusherIndex, kLeaperIndex and kBigIndex. A new monster belongs at the end.
const std::vector<BossPart::Monster>& BossPart::monsters() {
    static const std::vector<Monster> m = {
        {70, 1, 280, kGroundY, 90000, false},
        {71, 0, 660, kGroundY, 20000, false},
        {72, 0, 760, kGroundY, 20000, false},
        {kBigKind, 0, 420, kGroundY, 40000, true},
    };
    return m;
}

void BossPart::writeMonsters(Body& b) {
    b.i8(int(monsters().size()));
    for (const auto& m : monsters()) {
        b.flag(false).flag(false).flag(false).flag(false).flag(false);
        b.i8(m.templateId).i8(m.attribute).i64(m.hp).i8(30).i64(m.hp).i16(m.x).i16(m.y).i8(2).i8(0).flag(m.isBig);
    }
}

const std::vector<std::vector<int>>& BossPart::bigFrameTable() {
    static const std::vector<std::vector<int>> rows = [] {
        std::vector<std::vector<int>> r(17);
        r[0] = {0, 0, 1, 1};
        r[1] = {2, 2, 3, 3};
        r[2] = r[3] = r[4] = {0};
        // The loop also fills row 13, which the next line replaces, so that line has to come after
        // it. Row 5 is not set and goes out with a count of 0.
        for (int k = 6; k <= 14; ++k) r[size_t(k)] = {4, 4, 5, 5, 6, 6, 7, 7};
        r[13] = {7, 7, 6, 6, 7};
        // Parentheses give size and value: ten entries of 4, not the two entries 10 and 4.
        r[15] = std::vector<int>(10, 4);
        r[16] = std::vector<int>(10, 60);
        return r;
    }();
    return rows;
}

Body BossPart::enterGorun() {
    Body b;
    b.i32(kGorunId).i32(-100).i8(60).flag(false).i8(0).i8(0).i8(0).i16(30).utf("Gô Run Đá");
    b.i64(80000).i64(80000).i16(-1).i16(-1).i16(-1).i16(kGorunX).i16(kGroundY).flag(false);
    b.i8(0);
    return b;
}

void BossPart::enter(WorldSession& s) {
    if (s.world() != kWorld) return;
    const int32_t me = s.charId;
    // The Gorun must exist on the client before the later orders name its id, the first of them at
    // 1600 ms.
    s.after(300, [&s] {
        if (s.send(kCharInfo, enterGorun())) s.log("> CHAR_INFO gorun " + std::to_string(kGorunId));
    });
    s.after(600, [&s] {
        s.send(kBigBoss, Body().i8(3).i16(kLandX).i16(kGroundY));
        s.log("> the big boss leaves");
    });
    // The five hits of the script carry damages 11 to 15 in order of time, so a number seen on the
    // client points to one order.
    s.after(800, [&s, me] { s.send(kMobSub, Body().i8(3).i8(kRusherIndex).raw(targets(me, 11).bytes)); });
    s.after(1000, [&s, me] { s.send(kMobSub, Body().i8(1).i8(kLeaperIndex).raw(targets(me, 12).bytes)); });
    s.after(1200, [&s] { s.send(kMobSub, Body().i8(10).i8(kBigIndex).i16(kBigAnchorX).i16(-1)); });
    s.after(1600, [&s, me] {
        s.send(kGorunAction, Body().i32(kGorunId).i8(0).i16(700).i16(kGroundY).raw(targets(me, 13).bytes));
    });
    s.after(2200, [&s, me] { s.send(kMobSub, Body().i8(13).i8(kBigIndex).raw(targets(me, 14).bytes).i8(-1)); });
    // The grab names both the Gorun and the character; the release, 2.4 s later, names only the
    // Gorun.
    s.after(kGrabMs, [&s, me] {
        s.send(kGorunGrab, Body().i8(2).i32(kGorunId).i32(me));
        s.log("> the gorun grabs " + std::to_string(me));
    });
    s.after(kReleaseMs, [&s] {
        s.send(kGorunGrab, Body().i8(0).i32(kGorunId));
        s.log("> the gorun lets go");
    });
    s.after(6000, [&s] {
        s.send(kBigBoss, Body().i8(8).i16(kHomeX).i16(kGroundY));
        s.log("> the big boss glides home");
    });
    s.after(6400, [&s, me] { s.send(kBigBoss, Body().i8(2).raw(targets(me, 15).bytes)); });
}

bool BossPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (s.world() != kWorld) return false;
    if (f.cmd == kImageByName) {
        BodyReader r(f.body);
        const auto name = r.shifted();
        // A starts-with test. Names that are missing or lack the prefix are claimed without an
        // answer, so no image arrives for them.
        if (!name || name->rfind("Skills_24_", 0) != 0) return true;
        s.send(kImageByName, Body().utf(*name).i8(2).bytes32(namedImage(s.zoom)));
        s.log("> named image " + *name);
        return true;
    }
    if (f.cmd != kMonsterData) return false;
    BodyReader r(f.body);
    const auto kind = r.sized(1, true);
    // Only the big kind is answered here; requests for other kinds are reported as unhandled.
    if (!kind || *kind != kBigKind) return false;
    // The jelly's sheet and pieces, under the big kind, with a frame table of 17 rows.
    Body jelly = FightPart::jellyData(s.zoom);
    // The size of the jelly's own table at the end of its data: one byte for the row count, then
    // per row one count byte and one byte per entry. Rows of 4 and 2 entries would make 1 + 5 + 3
    // = 9 bytes.
    size_t tableBytes = 1;
    for (const auto& row : FightPart::jellyFrameTable()) tableBytes += 1 + row.size();
    ByteVec bytes = jelly.bytes;
    // Cuts that table off so the big kind's rows can follow. This holds only while the table is
    // the last section and jellyFrameTable matches what jellyData wrote.
    bytes.resize(bytes.size() - tableBytes);
    // The first byte is the kind; without the change the client would file the data under the
    // jelly.
    bytes[0] = uint8_t(kBigKind);
    Body b;
    b.raw(bytes).i8(int(bigFrameTable().size()));
    for (const auto& row : bigFrameTable()) {
        b.i8(int(row.size()));
        for (int v : row) b.i8(v);
    }
    s.send(kMonsterData, b);
    s.log("> monster data of the big kind " + std::to_string(kBigKind));
    return true;
}

}  // namespace testserver
