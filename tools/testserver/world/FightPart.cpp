#include "testserver/world/FightPart.h"

#include <algorithm>
#include <cmath>

#include "host/Codec.h"
#include "host/Types.h"

namespace testserver {
namespace {

constexpr int kMonsterData = 11, kMobHp = 1, kMobAttackChar = 4, kMobDie = 8, kMobRespawn = 9;
constexpr int kItemDrop = 57, kItemPick = 58, kSmallImageCount = -10;
constexpr int kWalk = 5, kStand = 2;

struct KindRow {
    int id, type;
    const char* name;
    int hp, range, speed, dart;
};
constexpr KindRow kNamed[] = {
    {FightPart::kHare, 1, "Thỏ Lau Xanh", 800, 12, 1, 0},
    {FightPart::kBat, 4, "Dơi Mây Tím", 900, 20, 1, 0},
    {FightPart::kThrower, 0, "Nấm Gai Đỏ", 1000, 0, 0, FightPart::kThornDart},
    {FightPart::kGuard, 0, "Lính Đá Canh", 3000, 0, 0, 0},
    {FightPart::kJelly, 0, "Sứa Đêm", 1200, 0, 0, 0},
};

struct DartKind {
    int id, trailLength, speed, sparkChance, firstImage;
};
// Images from firstImage: 4 trail dots, 2 back dots, 4 sparks (even, odd, even, odd), 2 x 3 heads
// and 2 x 3 glows (the asset generator draws them).
constexpr DartKind kDarts[] = {
    {FightPart::kThornDart, 2, 1, 25, 4600},
    {FightPart::kChargeDart, 2, 2, 40, 4630},
    {FightPart::kVisualDart, 3, 2, 20, 4630},
};

void shorts(Body& b, std::initializer_list<int> values) {
    b.i16(int(values.size()));
    for (int v : values) b.i16(v);
}

// The jelly sheet: eight cells of 28 x 30 logical pixels, four to a row.
constexpr int kCellW = 28, kCellH = 30, kJellyFrames = 8;

host::PixelBuffer jellySheet(int zoom) {
    const int z = std::clamp(zoom, 1, 4);
    host::PixelBuffer px(4 * kCellW * z, 2 * kCellH * z);
    for (int k = 0; k < kJellyFrames; ++k) {
        const float ox = float(k % 4 * kCellW), oy = float(k / 4 * kCellH);
        const bool hurt = k == 7;
        const float bob = float(k % 2), reach = k >= 4 ? 4.f : 0.f;
        const host::Rgba8 bell = hurt ? host::Rgba8{200, 110, 150, 255} : host::Rgba8{90, 184, 240, 255};
        for (int py = 0; py < kCellH * z; ++py)
            for (int pxl = 0; pxl < kCellW * z; ++pxl) {
                const float x = float(pxl) / float(z), y = float(py) / float(z);
                const float dx = (x - 14.f) / 11.f, dy = (y - (16.f - bob)) / 10.f;
                bool in = y <= 18.f - bob && dx * dx + dy * dy <= 1.f;
                for (int t = 0; t < 4 && !in; ++t) {
                    const float tx = 6.5f + float(t) * 5.f;
                    in = std::fabs(x - tx) <= 1.f && y > 18.f - bob && y < 28.f - bob + reach * 0.5f;
                }
                const bool eye = std::fabs(y - (13.f - bob)) < 1.5f && (std::fabs(x - 11.f) < 1.5f || std::fabs(x - 17.f) < 1.5f);
                if (!in) continue;
                px.at(int(ox) * z + pxl, int(oy) * z + py) = eye ? host::Rgba8{20, 20, 40, 255} : bell;
            }
    }
    return px;
}

}  // namespace

const std::vector<FightPart::Monster>& FightPart::monsters() {
    // The walker and the flier are spread by the client (index 0: facing left, 10 pixels right;
    // index 1: 9 pixels right).
    static const std::vector<Monster> m = {
        {kHare, 580, 240, 800, 800, kWalk, 0},
        {kBat, 511, 150, 900, 900, kWalk, 1},
        {kThrower, 856, 96, 1000, 1000, kStand, 0},
        {kJelly, 470, 168, 1200, 1200, kStand, 0},
    };
    return m;
}

const std::vector<FightPart::Item>& FightPart::groundItems() {
    static const std::vector<Item> items = {
        {30, kSparkleKind, 548, 240, -2, 30},
        {31, 5, 830, 96, -1, 0},
    };
    return items;
}

const std::vector<std::vector<int>>& FightPart::jellyFrameTable() {
    static const std::vector<std::vector<int>> rows = {{0, 0, 1, 1}, {2, 2, 3, 3}, {2, 3}, {4, 4, 5, 5}, {6, 6, 7}, {7, 1}};
    return rows;
}

ByteVec FightPart::monsterTemplates() {
    Body b;
    b.i8(kKinds);
    for (int id = 0; id < kKinds; ++id) {
        const KindRow* named = nullptr;
        for (const auto& k : kNamed)
            if (k.id == id) named = &k;
        if (named) {
            b.i8(named->type).utf(named->name).i32(named->hp).i8(named->range).i8(named->speed).i8(named->dart);
        } else {
            b.i8(id % 6).utf("Quái số " + std::to_string(id)).i32(100 * (id + 1)).i8(30).i8(2).i8(kThornDart);
        }
    }
    return b.bytes;
}

namespace {

void writeDartRecord(Body& b, const DartKind& d) {
    const int f = d.firstImage;
    b.i16(d.id).i16(d.trailLength).i16(d.speed).i16(d.sparkChance);
    shorts(b, {f, f + 1, f + 2, f + 3});
    shorts(b, {f + 4, f + 5});
    shorts(b, {f + 6, f + 8});
    shorts(b, {f + 7, f + 9});
    b.i16(2);
    shorts(b, {f + 10, f + 11, f + 12});
    shorts(b, {f + 13, f + 14, f + 15});
    b.i16(2);
    shorts(b, {f + 16, f + 17, f + 18});
    shorts(b, {f + 19, f + 20, f + 21});
}

}  // namespace

ByteVec FightPart::dartTable() {
    Body b;
    b.i16(int(std::size(kDarts)));
    for (const auto& d : kDarts) writeDartRecord(b, d);
    return b.bytes;
}

bool FightPart::writeDart(Body& b, int id) {
    for (const auto& d : kDarts) {
        if (d.id != id) continue;
        writeDartRecord(b, d);
        return true;
    }
    return false;
}

Body FightPart::jellyData(int zoom) {
    // The sized layout of format 2: piece positions as 16-bit values.
    Body data;
    data.i8(kJellyFrames);
    for (int k = 0; k < kJellyFrames; ++k) data.i8(k).i16(k % 4 * kCellW).i16(k / 4 * kCellH).i8(kCellW).i8(kCellH);
    data.i16(kJellyFrames);
    for (int k = 0; k < kJellyFrames; ++k) data.i8(1).i16(-kCellW / 2).i16(-kCellH).i8(k);
    data.i16(kJellyFrames);
    for (int k = 0; k < kJellyFrames; ++k) data.i16(k);
    const auto png = host::encodePng(jellySheet(zoom));
    Body b;
    b.i8(kJelly).bytes32(data.bytes).i8(2).bytes32(png ? ByteVec(png->begin(), png->end()) : ByteVec{});
    b.i8(int(jellyFrameTable().size()));
    for (const auto& row : jellyFrameTable()) {
        b.i8(int(row.size()));
        for (int v : row) b.i8(v);
    }
    return b;
}

void FightPart::dataSetEntries(int set, std::vector<DataSetEntry>& out) const {
    if (set == 1) out.push_back({"AMmobTemplates", monsterTemplates()});
}

void FightPart::enter(WorldSession& s) {
    // Every small image the world draws (item icons, dart images) lies below this number.
    Body count;
    count.i16(kSmallImages);
    for (int i = 0; i < kSmallImages; ++i) count.i8(0);
    s.send(kSmallImageCount, count);
}

bool FightPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (f.cmd != kMonsterData) return false;
    BodyReader r(f.body);
    const auto kind = r.sized(1, true);
    if (!kind || *kind != kJelly) {
        s.log("< monster data of kind " + std::to_string(kind ? int(*kind) : -1) + ": not the server's");
        return true;
    }
    s.send(kMonsterData, jellyData(s.zoom));
    s.log("> monster data of kind " + std::to_string(kJelly) + " at zoom " + std::to_string(s.zoom));
    if (fightStarted_) return true;
    fightStarted_ = true;
    const int32_t me = s.charId;
    const Monster& t = monsters()[size_t(kThrowerIndex)];
    s.after(300, [&s, me] {
        s.send(kMobAttackChar, Body().i8(kThrowerIndex).i32(me).i64(kDartDamage).i32(0));
        s.log("> the thrower darts " + std::to_string(me));
    });
    s.after(1500, [&s] { s.send(kMobHp, Body().i8(kThrowerIndex).i64(kThrowerHpAfterHit)); });
    s.after(2100, [&s] {
        s.send(kMobDie, Body().i8(kThrowerIndex).i64(kKillDamage).flag(false));
        s.log("> the thrower dies");
    });
    s.after(2400, [&s, t] {
        s.send(kItemDrop, Body().i16(kDropItemId).i16(kDropKind).i16(t.x).i16(t.y - 30).i16(t.x - 16).i16(t.y).i32(-1));
    });
    s.after(3600, [&s, me] {
        s.send(kItemPick, Body().i16(kDropItemId).i32(me));
        s.log("> the own character picks the drop up");
    });
    s.after(5200, [&s] {
        s.send(kMobRespawn, Body().i8(kThrowerIndex).i8(0).i8(0).i64(kRespawnHp));
        s.log("> the thrower comes back");
    });
    return true;
}

}  // namespace testserver
