#include "testserver/world/FightPart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/Codec.h"
#include "host/Types.h"

namespace testserver {
namespace {

constexpr int kMonsterData = 11, kMobHp = 1, kMobAttackChar = 4, kMobDie = 8, kMobRespawn = 9;
constexpr int kItemDrop = 57, kItemPick = 58, kSmallImageCount = -10;
constexpr int kAttackMobs = 54, kCharInfo = 30, kCharAttack = 26, kCharSkillEnd = 28, kSpecialSkillCmd = 36;
constexpr int kWalk = 5, kStand = 2;

struct KindRow {
    int id, type;
    const char* name;
    int hp, range, speed, dart;
};
constexpr KindRow kNamed[] = {
    {FightPart::kHare, 1, "Thỏ Lau Xanh", int(FightPart::kHareHp), 12, 1, 0},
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
    {FightPart::kHomingDart, 2, 4, 30, FightPart::kDartFirstImage},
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
        {kHare, 580, 240, kHareHp, kHareHp, kWalk, 0},
        {kBat, 511, 150, 900, 900, kWalk, 1},
        {kThrower, 856, 96, 1000, 1000, kStand, 0},
        {kJelly, 470, 192, 1200, 1200, kStand, 0},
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
    if (d.id == FightPart::kHomingDart) {
        // Heads and glows: one image per direction frame (0, 1, 2).
        b.i16(d.id).i16(d.trailLength).i16(d.speed).i16(d.sparkChance);
        shorts(b, {f, f + 1, f + 2, f + 3});
        shorts(b, {f + 4, f + 5});
        shorts(b, {f + 6, f + 7});
        shorts(b, {f + 8, f + 9});
        b.i16(2);
        shorts(b, {f + 10, f + 11, f + 12});
        shorts(b, {f + 13, f + 14, f + 15});
        b.i16(2);
        shorts(b, {f + 16, f + 17, f + 18});
        shorts(b, {f + 19, f + 20, f + 21});
        return;
    }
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

int FightPart::effectFirstImage(int number) {
    switch (number) {
        case kSlotEffectA: return kFirstImage;
        case kSlotEffectB: return kFirstImage + kSlotFramesA;
        case kSlotEffectC: return kFirstImage + kSlotFramesA + kSlotFramesB;
        case kHitEffect: return kFirstImage + kSlotFramesA + kSlotFramesB + kSlotFramesC;
        default: return -1;
    }
}

int FightPart::effectFrameCount(int number) {
    switch (number) {
        case kSlotEffectA: return kSlotFramesA;
        case kSlotEffectB: return kSlotFramesB;
        case kSlotEffectC: return kSlotFramesC;
        case kHitEffect: return kHitFrames;
        default: return 0;
    }
}

int FightPart::arrowImage(int k) { return kFirstImage + kSlotFramesA + kSlotFramesB + kSlotFramesC + kHitFrames + k; }

bool FightPart::writeEffect(Body& b, int index) {
    const int number = index + 1;
    const int n = effectFrameCount(number);
    if (n == 0) return false;
    b.i16(number).i8(n);
    for (int f = 0; f < n; ++f) b.i16(effectFirstImage(number) + f).i8(number == kHitEffect ? 0 : f * 3).i8(-f * 2);
    return true;
}

bool FightPart::writeArrow(Body& b, int index) {
    if (index + 1 != kArrowNumber) return false;
    b.i16(kArrowNumber).i16(arrowImage(0)).i16(arrowImage(1)).i16(arrowImage(2));
    return true;
}

namespace {

struct SkillFrame {
    int body;
    int parts[3][3];
    int projectile[3];
};

void writeFrames(Body& b, const std::vector<SkillFrame>& frames) {
    b.i8(int(frames.size()));
    for (const auto& f : frames) {
        b.i8(f.body);
        for (const auto& p : f.parts) b.i16(p[0]).i16(p[1]).i16(p[2]);
        b.i16(f.projectile[0]).i16(f.projectile[1]).i16(f.projectile[2]);
    }
}

}  // namespace

bool FightPart::writeSkill(Body& b, int id) {
    const int A = kSlotEffectA, B = kSlotEffectB, C = kSlotEffectC;
    std::vector<SkillFrame> frames;
    if (id == kArrowAnimation) {
        frames = {{9, {{A, 16, -18}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
                  {10, {{0, 0, 0}, {B, 20, -16}, {0, 0, 0}}, {0, 0, 0}},
                  {10, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {kArrowNumber, 14, -18}},
                  {11, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}}};
    } else if (id == kDartAnimation) {
        frames = {{12, {{A, 14, -20}, {0, 0, 0}, {C, -6, -30}}, {0, 0, 0}},
                  {13, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {100 + kHomingDart, 22, -16}},
                  {13, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}}};
    } else if (id == kStrikeAnimation) {
        frames = {{9, {{A, 18, -16}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
                  {10, {{0, 0, 0}, {B, 22, -20}, {0, 0, 0}}, {0, 0, 0}},
                  {11, {{0, 0, 0}, {0, 0, 0}, {C, 10, -34}}, {0, 0, 0}},
                  {11, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}},
                  {10, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}}};
    } else {
        return false;
    }
    b.i16(id).i16(kHitEffect).i8(0);
    writeFrames(b, frames);
    writeFrames(b, frames);
    return true;
}

Body FightPart::duellistEnters() {
    Body b;
    b.i32(kDuellistId).i32(0).i8(12).flag(false).i8(3).i8(0).i8(0).i16(64).utf(kDuellistName);
    b.i64(6000).i64(6000).i16(1).i16(2).i16(-1).i16(kDuellistX).i16(kDuellistY).flag(false).i8(0);
    return b;
}

bool FightPart::onAttack(WorldSession& s, const ClientFrame& f) {
    const size_t n = f.body.size();
    const int facing = n > 0 ? int(int8_t(f.body[n - 1])) : 0;
    if (n < 2 || (facing != 1 && facing != -1)) {
        s.log("< attack on monsters rejected: " + std::to_string(n) + " bytes");
        return true;
    }
    std::string named;
    for (size_t i = 0; i + 1 < n; ++i) named += " " + std::to_string(int(int8_t(f.body[i])));
    s.log("< attack on monsters" + named + " facing " + std::to_string(facing));
    if (hp_.empty())
        for (const auto& m : monsters()) hp_.push_back(m.hp);
    // Every byte but the last (the facing) names a monster; -1 brings a 32-bit id.
    for (size_t i = 0; i + 1 < n;) {
        const int id = int(int8_t(f.body[i]));
        if (id == -1) {
            s.log("< attack on companion");
            i += 5;
            continue;
        }
        ++i;
        const int index = id & 0xFF;
        if (index >= int(hp_.size()) || hp_[size_t(index)] <= 0) continue;
        int64_t& hp = hp_[size_t(index)];
        hp = std::max<int64_t>(0, hp - kAttackDamage);
        s.send(kMobHp, Body().i8(index).i64(hp));
        s.log("> monster " + std::to_string(index) + " hp " + std::to_string(hp));
        if (hp == 0) {
            const Monster& m = monsters()[size_t(index)];
            s.send(kMobDie, Body().i8(index).i64(kAttackDamage).flag(true));
            s.send(kItemDrop, Body()
                                  .i16(kAttackDropItemId)
                                  .i16(kAttackDropKind)
                                  .i16(m.x)
                                  .i16(m.y - 30)
                                  .i16(m.x + 12)
                                  .i16(m.y)
                                  .i32(s.charId));
            s.log("> monster " + std::to_string(index) + " dies and drops an item");
        }
    }
    if (duellistCame_) return true;
    duellistCame_ = true;
    const int32_t me = s.charId;
    s.send(kCharInfo, duellistEnters());
    s.after(200, [&s] {
        s.send(kCharAttack, Body().i32(kDuellistId).i16(kDuellistAnimation).flag(false).i8(1).i8(kWalkerIndex).i8(0));
        s.log("> the duellist attacks the walker");
    });
    s.after(900, [&s, me] {
        s.send(kCharAttack, Body().i32(kDuellistId).i16(kDuellistAnimation).flag(false).i8(0).i8(1).i32(me));
        s.log("> the duellist attacks " + std::to_string(me));
    });
    s.after(1600, [&s] { s.send(kCharSkillEnd, Body().i32(kDuellistId).i8(0)); });
    s.after(1800, [&s] {
        s.send(kSpecialSkillCmd, Body()
                                  .i32(kDuellistId)
                                  .i8(0)
                                  .i16(FightPart::kSpecialSkill)
                                  .flag(false)
                                  .i8(2)
                                  .i8(3)
                                  .i8(-1)
                                  .i32(0)
                                  .i32(0));
        s.log("> the duellist starts a special skill");
    });
    s.after(2400, [&s, me] {
        s.send(kSpecialSkillCmd, Body()
                                  .i32(kDuellistId)
                                  .i8(1)
                                  .i16(FightPart::kSpecialSkill)
                                  .i16(kSpecialX)
                                  .i16(kSpecialY)
                                  .i32(300)
                                  .i16(120)
                                  .i8(3)
                                  .i8(2)
                                  .i8(0)
                                  .i8(kWalkerIndex)
                                  .i8(1)
                                  .i32(me)
                                  .i32(0));
        s.log("> the duellist releases its special skill");
    });
    return true;
}

bool FightPart::onFrame(WorldSession& s, const ClientFrame& f) {
    if (f.cmd == kAttackMobs) return onAttack(s, f);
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
