// The monsters' and the ground items' resources:
// - monster data "res/Mob/<id>/data" (the sequenced layout of effect data) with its sheet
//   "res/x4/Mob/<id>/img.png" for one kind of each frame group: 12 (group A, a hopping hare),
//   60 (group B, a bat), 74 (group C, a mushroom that throws thorns) and 76 (group D, a stone
//   guard). Every frame is one piece of the sheet, anchored at the middle of the feet. Other kinds
//   have no resource (the server sends theirs).
// - one kind with the frame-table format, as the server would send it, for the tests:
//   "res/testdata/mobtable/data" (the sized layout, format 2), "img.png" and "frames" (i8 rows,
//   per row i8 n and n frame numbers).
// - the HP bar fills "/mainImage/tm-do.png", "tm-vang", "tm-xanh" and their grey back "tm-xam"
//   (40 x 4), "myTexture2dmobHP.png" (9 x 30: arrows at the top, the focus marker at (0, 24)),
//   the item auras "myTexture2ditemaura1" to "3", the flare "myTexture2dflare.png".
// - small images "res/x4/SmallImage/Small<n>.png": item icons 3303, 3305 and 3309 (24 x 24) and
//   the images of two darts, 4600 to 4621 and 4630 to 4651 (the test server's dart table names them).
// Everything is drawn for zoom 4 (4 device pixels to a logical pixel).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;

// ---------------------------------------------------------------- effect data

void putByte(std::vector<uint8_t>& out, int v) { out.push_back(uint8_t(v & 0xFF)); }
void putShort(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t((v >> 8) & 0xFF));
    out.push_back(uint8_t(v & 0xFF));
}

// A sheet of equal cells, 4 to a row; frame k is piece k, its feet at the anchor.
struct Sheet {
    int cellW, cellH, frames;
    int columns() const { return 4; }
    int rows() const { return (frames + 3) / 4; }
    int cellX(int k) const { return (k % 4) * cellW; }
    int cellY(int k) const { return (k / 4) * cellH; }
};

// Pieces, frames (one piece each) and the plain showing order. The sized layout of format 2
// writes the piece positions as 16-bit values.
std::vector<uint8_t> effectData(const Sheet& s, bool sized) {
    std::vector<uint8_t> out;
    putByte(out, s.frames);
    for (int k = 0; k < s.frames; ++k) {
        putByte(out, k);
        if (sized) {
            putShort(out, s.cellX(k));
            putShort(out, s.cellY(k));
        } else {
            putByte(out, s.cellX(k));
            putByte(out, s.cellY(k));
        }
        putByte(out, s.cellW);
        putByte(out, s.cellH);
    }
    putShort(out, s.frames);
    for (int k = 0; k < s.frames; ++k) {
        putByte(out, 1);
        putShort(out, -s.cellW / 2);
        putShort(out, -s.cellH);
        putByte(out, k);
    }
    putShort(out, s.frames);
    for (int k = 0; k < s.frames; ++k) putShort(out, k);
    return out;
}

// The pose of one frame.
struct Pose {
    float bob = 0;      // up, logical pixels
    float lean = 0;     // forward (to the right)
    float squash = 0;   // 0..1 wider and lower
    float arm = 0;      // 0..1 the limb raised or thrust
    bool hurt = false;  // red, eyes shut
};

using Painter = std::function<void(host::PixelBuffer&, float ox, float oy, const Pose&)>;

host::PixelBuffer sheetPicture(const Sheet& s, const std::vector<Pose>& poses, const Painter& paint) {
    host::PixelBuffer pic(int(float(s.columns() * s.cellW) * Z), int(float(s.rows() * s.cellH) * Z));
    for (int k = 0; k < s.frames; ++k) paint(pic, float(s.cellX(k)) * Z, float(s.cellY(k)) * Z, poses[size_t(k)]);
    return pic;
}

Colour hurtTint(uint32_t hex, bool hurt) { return hurt ? mix(rgb(hex), rgb(0xE03020), 0.55f) : rgb(hex); }

void eyes(host::PixelBuffer& pic, float x, float y, float gap, bool shut) {
    for (float ex : {x - gap, x + gap}) {
        if (shut) {
            fillRect(pic, ex - 1.5f * Z, y - 0.4f * Z, 3.f * Z, 0.8f * Z, rgb(0x201010));
        } else {
            fillCircle(pic, ex, y, 1.6f * Z, rgb(0xFFFFFF));
            fillCircle(pic, ex + 0.4f * Z, y, 0.8f * Z, rgb(0x101018));
        }
    }
}

// Kind 12: a round hare with long ears (32 x 28), group A: 0, 1 stand; 1 to 3 hop; 4 to 6 butt;
// 7 to 9 kick; 10, 11 hurt.
void hare(host::PixelBuffer& pic, float ox, float oy, const Pose& p) {
    const float cx = ox + (16.f + p.lean) * Z, feet = oy + (28.f - p.bob) * Z;
    const float rx = (10.f + 3.f * p.squash) * Z, ry = (9.f - 2.f * p.squash) * Z;
    const Colour fur = hurtTint(0x7FC6B8, p.hurt), dark = hurtTint(0x4E9488, p.hurt);
    fillRoundRect(pic, cx - 5.f * Z, feet - ry * 2.f - 9.f * Z, 3.f * Z, 10.f * Z, 1.5f * Z, dark);
    fillRoundRect(pic, cx + 1.f * Z, feet - ry * 2.f - 10.f * Z + p.arm * 2.f * Z, 3.f * Z, 10.f * Z, 1.5f * Z, dark);
    paintShape(
        pic, [&](float x, float y) {
            const float dx = (x - cx) / rx, dy = (y - (feet - ry)) / ry;
            return dx * dx + dy * dy <= 1.f;
        },
        [&](float, float y) { return mix(fur, dark, std::clamp((y - (feet - 2.f * ry)) / (2.f * ry), 0.f, 1.f) * 0.5f); });
    fillCircle(pic, cx + rx - 1.f * Z + p.arm * 3.f * Z, feet - 2.f * Z, 2.5f * Z, dark);
    eyes(pic, cx + 3.f * Z, feet - ry - 2.f * Z, 2.6f * Z, p.hurt);
}

// Kind 60: a bat (36 x 28), group B: 0, 1 perch; 2 to 4 flap; 5 to 12 swoop; 13, 14 screech;
// 15 hurt (1 and 15 are the hurt pair).
void bat(host::PixelBuffer& pic, float ox, float oy, const Pose& p) {
    const float cx = ox + (18.f + p.lean) * Z, cy = oy + (16.f - p.bob) * Z;
    const Colour body = hurtTint(0x7A4FA8, p.hurt), wing = hurtTint(0x4A2E70, p.hurt);
    const float lift = (p.arm - 0.5f) * 10.f * Z;
    fillPolygon(pic, {{cx - 3.f * Z, cy}, {cx - 17.f * Z, cy - lift}, {cx - 12.f * Z, cy + 6.f * Z}}, wing);
    fillPolygon(pic, {{cx + 3.f * Z, cy}, {cx + 17.f * Z, cy - lift}, {cx + 12.f * Z, cy + 6.f * Z}}, wing);
    fillCircle(pic, cx, cy, (6.f + p.squash * 2.f) * Z, body);
    fillPolygon(pic, {{cx - 4.f * Z, cy - 4.f * Z}, {cx - 3.f * Z, cy - 10.f * Z}, {cx - 1.f * Z, cy - 5.f * Z}}, body);
    fillPolygon(pic, {{cx + 4.f * Z, cy - 4.f * Z}, {cx + 3.f * Z, cy - 10.f * Z}, {cx + 1.f * Z, cy - 5.f * Z}}, body);
    eyes(pic, cx + 1.f * Z, cy - 1.f * Z, 2.2f * Z, p.hurt);
    fillRect(pic, cx - 1.f * Z, cy + 3.f * Z, 2.f * Z, (1.f + p.squash * 2.f) * Z, rgb(0xF0E8F0));
}

// Kind 74: a mushroom with a thorn to throw (32 x 36), group C: 0, 1 stand; 1 to 3 sway; 4 to 6
// bump; 7 to 9 throw; 10, 11 hurt.
void mushroom(host::PixelBuffer& pic, float ox, float oy, const Pose& p) {
    const float cx = ox + (16.f + p.lean) * Z, feet = oy + 36.f * Z;
    const float capY = feet - (22.f - 3.f * p.squash - p.bob) * Z;
    const Colour cap = hurtTint(0xD0503A, p.hurt), stem = hurtTint(0xF0E2C4, p.hurt);
    fillRoundRect(pic, cx - 6.f * Z, capY, 12.f * Z, feet - capY, 4.f * Z, stem);
    paintShape(
        pic, [&](float x, float y) {
            const float dx = (x - cx) / (14.f * Z), dy = (y - capY) / (10.f * Z);
            return y <= capY + 2.f * Z && dx * dx + dy * dy <= 1.f;
        },
        [&](float, float) { return cap; });
    for (float sx : {-7.f, 0.f, 7.f}) fillCircle(pic, cx + sx * Z, capY - 4.f * Z, 1.8f * Z, rgb(0xFFF4E0));
    // The throwing arm and its thorn.
    const float ax = cx + 6.f * Z, ay = capY + 6.f * Z - p.arm * 8.f * Z;
    fillRoundRect(pic, ax, ay, 6.f * Z, 2.f * Z, 1.f * Z, stem);
    if (p.arm > 0.f) fillPolygon(pic, {{ax + 5.f * Z, ay - 2.f * Z}, {ax + 11.f * Z, ay + 1.f * Z}, {ax + 5.f * Z, ay + 3.f * Z}}, rgb(0x3A2A1A));
    eyes(pic, cx + 1.f * Z, capY + 7.f * Z, 2.4f * Z, p.hurt);
}

// Kind 76: a stone guard (40 x 44), group D: 0 to 2 stand and turn; 3 to 5 slam.
void guard(host::PixelBuffer& pic, float ox, float oy, const Pose& p) {
    const float cx = ox + (20.f + p.lean) * Z, feet = oy + 44.f * Z;
    const Colour stone = rgb(0x8C8A84), dark = rgb(0x5E5C58), glowC = rgb(0x6AE0F0);
    fillRoundRect(pic, cx - 12.f * Z, feet - 30.f * Z, 24.f * Z, 30.f * Z, 5.f * Z, stone);
    fillRoundRect(pic, cx - 9.f * Z, feet - 42.f * Z + p.bob * Z, 18.f * Z, 14.f * Z, 4.f * Z, stone);
    fillRect(pic, cx - 12.f * Z, feet - 18.f * Z, 24.f * Z, 2.f * Z, dark);
    const float fistY = feet - 24.f * Z + p.arm * 16.f * Z;
    fillRoundRect(pic, cx + 10.f * Z, fistY, 8.f * Z, 8.f * Z, 3.f * Z, dark);
    fillRoundRect(pic, cx - 18.f * Z, feet - 24.f * Z, 8.f * Z, 8.f * Z, 3.f * Z, dark);
    fillRect(pic, cx - 5.f * Z, feet - 37.f * Z + p.bob * Z, 3.f * Z, 2.f * Z, glowC);
    fillRect(pic, cx + 2.f * Z, feet - 37.f * Z + p.bob * Z, 3.f * Z, 2.f * Z, glowC);
}

// The frame-table kind: a night jelly (28 x 30), eight frames: 0, 1 float; 2, 3 drift; 4, 5
// sting; 6, 7 spit.
void jelly(host::PixelBuffer& pic, float ox, float oy, const Pose& p) {
    const float cx = ox + (14.f + p.lean) * Z, top = oy + (6.f - p.bob) * Z;
    const Colour bell = hurtTint(0x58B8F0, p.hurt);
    paintShape(
        pic, [&](float x, float y) {
            const float dx = (x - cx) / (11.f * Z), dy = (y - (top + 10.f * Z)) / (10.f * Z);
            return y <= top + 12.f * Z && dx * dx + dy * dy <= 1.f;
        },
        [&](float, float y) { return mix(bell, rgb(0xE8F8FF), std::clamp((top + 10.f * Z - y) / (10.f * Z), 0.f, 1.f) * 0.4f); });
    for (int i = 0; i < 4; ++i) {
        const float tx = cx + (float(i) * 5.f - 7.5f) * Z + (i % 2 ? p.squash : -p.squash) * 2.f * Z;
        fillRoundRect(pic, tx - 1.f * Z, top + 12.f * Z, 2.f * Z, (10.f + p.arm * 6.f) * Z, 1.f * Z, bell);
    }
    eyes(pic, cx, top + 7.f * Z, 3.f * Z, p.hurt);
}

// ---------------------------------------------------------------- the kinds

struct Kind {
    int id;
    Sheet sheet;
    std::vector<Pose> poses;
    Painter paint;
};

std::vector<Kind> kinds() {
    const Pose stand{}, standUp{1.f}, walk1{2.f, 0, 0.2f}, walk2{3.f, 0, 0}, hurtA{0, -1.f, 0.3f, 0, true},
        hurtB{0, -2.f, 0.1f, 0, true};
    std::vector<Kind> out;
    out.push_back({12, {32, 28, 12},
                   {stand, standUp, walk1, walk2, {0, 1.f, 0.2f}, {0, 3.f, 0.3f}, {0, 5.f, 0.1f}, {0, 0, 0, 0.4f},
                    {1.f, 0, 0, 0.8f}, {0, 1.f, 0, 1.f}, hurtA, hurtB},
                   hare});
    std::vector<Pose> batPoses;
    for (int k = 0; k < 16; ++k) {
        Pose p;
        p.arm = float(k % 3) * 0.5f;
        p.bob = float(k % 2);
        if (k >= 5 && k <= 12) p.lean = float(k - 4) * 0.6f;
        if (k == 13 || k == 14) p.squash = 1.f;
        if (k == 1 || k == 15) p.hurt = k == 15;
        batPoses.push_back(p);
    }
    out.push_back({60, {36, 28, 16}, batPoses, bat});
    out.push_back({74, {32, 36, 12},
                   {stand, standUp, {0, 1.f, 0.2f}, {0, -1.f, 0.2f}, {0, 2.f, 0.4f}, {0, 4.f, 0.6f}, {0, 2.f, 0.2f},
                    {0, 0, 0, 0.4f}, {0, 0, 0, 0.8f}, {0, 1.f, 0, 1.f}, hurtA, hurtB},
                   mushroom});
    out.push_back({76, {40, 44, 6}, {stand, {1.f}, {0, 1.f}, {0, 0, 0, 0.3f}, {0, 1.f, 0, 0.7f}, {0, 2.f, 0, 1.f}}, guard});
    return out;
}

Kind tableKind() {
    return {0, {28, 30, 8},
            {{}, {1.f}, {2.f, 1.f, 0.5f}, {1.f, -1.f, -0.5f}, {0, 2.f, 0, 0.6f}, {0, 3.f, 0, 1.f}, {0, 0, 1.f, 0.3f},
             {0, 0, 1.f, 0.3f, true}},
            jelly};
}

// ---------------------------------------------------------------- HP bars, auras, flare

host::PixelBuffer bar(uint32_t top, uint32_t bottom) {
    host::PixelBuffer pic(int(40 * Z), int(4 * Z));
    paintShape(
        pic, [](float, float) { return true; },
        [&](float, float y) { return mix(rgb(top), rgb(bottom), y / (4.f * Z)); });
    return pic;
}

host::PixelBuffer mobHpImage() {
    host::PixelBuffer pic(int(9 * Z), int(30 * Z));
    // Two arrows pointing down (the NPC's focus mark and, flipped for up, the panels' scroll
    // marks), then the focus marker at (0, 24).
    fillPolygon(pic, {{0.5f * Z, 0.5f * Z}, {8.5f * Z, 0.5f * Z}, {4.5f * Z, 5.5f * Z}}, rgb(0xF0D040));
    fillPolygon(pic, {{0.5f * Z, 6.5f * Z}, {8.5f * Z, 6.5f * Z}, {4.5f * Z, 11.5f * Z}}, rgb(0xF0D040));
    fillRect(pic, 0, 12.f * Z, 9.f * Z, 12.f * Z, rgb(0xD03030));
    fillPolygon(pic, {{0.5f * Z, 24.5f * Z}, {8.5f * Z, 24.5f * Z}, {4.5f * Z, 29.5f * Z}}, rgb(0xFF5A5A));
    return pic;
}

host::PixelBuffer aura(float strength) {
    host::PixelBuffer pic(int(26 * Z), int(26 * Z));
    glow(pic, 13.f * Z, 15.f * Z, 12.f * Z, rgb(0xFFD84A, strength));
    ring(pic, 13.f * Z, 15.f * Z, (7.f + 3.f * strength) * Z, (6.f + 3.f * strength) * Z, rgb(0xFFF2A8, 0.8f));
    star(pic, 13.f * Z, 15.f * Z, 6.f * Z, 2.5f * Z, 5, rgb(0xFFF4C0));
    return pic;
}

host::PixelBuffer sparkle() {
    host::PixelBuffer pic(int(10 * Z), int(10 * Z));
    glow(pic, 5.f * Z, 5.f * Z, 5.f * Z, rgb(0xFFFFFF, 0.9f));
    star(pic, 5.f * Z, 5.f * Z, 4.5f * Z, 1.2f * Z, 4, rgb(0xFFF6B0));
    return pic;
}

host::PixelBuffer flare() {
    host::PixelBuffer pic(int(18 * Z), int(8 * Z));
    glow(pic, 9.f * Z, 6.f * Z, 8.f * Z, rgb(0xFFFFD0, 0.9f));
    star(pic, 9.f * Z, 6.f * Z, 5.f * Z, 1.f * Z, 4, rgb(0xFFFFFF));
    return pic;
}

// ---------------------------------------------------------------- small images

host::PixelBuffer itemIcon(uint32_t hue, int shape) {
    host::PixelBuffer pic(int(24 * Z), int(24 * Z));
    fillRoundRect(pic, 2.f * Z, 2.f * Z, 20.f * Z, 20.f * Z, 4.f * Z, rgb(0x2A2018, 0.85f));
    switch (shape) {
        case 0: fillCircle(pic, 12.f * Z, 13.f * Z, 6.f * Z, rgb(hue)); break;
        case 1: star(pic, 12.f * Z, 12.f * Z, 8.f * Z, 3.5f * Z, 5, rgb(hue)); break;
        default:
            fillPolygon(pic, {{12.f * Z, 4.f * Z}, {19.f * Z, 12.f * Z}, {12.f * Z, 20.f * Z}, {5.f * Z, 12.f * Z}}, rgb(hue));
            break;
    }
    fillCircle(pic, 10.f * Z, 10.f * Z, 1.5f * Z, rgb(0xFFFFFF, 0.9f));
    return pic;
}

// A dot of the trail, of radius r.
host::PixelBuffer dot(uint32_t hue, float r, float alpha) {
    const int side = int(std::ceil(2.f * r + 2.f));
    host::PixelBuffer pic(int(float(side) * Z), int(float(side) * Z));
    glow(pic, float(side) * Z / 2.f, float(side) * Z / 2.f, r * Z, rgb(hue, alpha));
    fillCircle(pic, float(side) * Z / 2.f, float(side) * Z / 2.f, r * 0.5f * Z, rgb(0xFFFFFF, alpha));
    return pic;
}

// A dart head pointing right (direction frame 0), up-right (1) or up (2), animation frame f.
host::PixelBuffer head(uint32_t hue, int direction, int f, bool underGlow) {
    host::PixelBuffer pic(int(16 * Z), int(16 * Z));
    const float c = 8.f * Z;
    if (underGlow) {
        glow(pic, c, c, (6.f + float(f)) * Z, rgb(hue, 0.7f));
        return pic;
    }
    const float a = float(direction) * 3.14159265f / 4.f;
    const float ux = std::cos(a), uy = -std::sin(a);
    const auto at = [&](float along, float across) {
        return host::Vec2{c + (ux * along - uy * across) * Z, c + (uy * along + ux * across) * Z};
    };
    fillPolygon(pic, {at(7.f, 0), at(-5.f, 3.f + float(f)), at(-3.f, 0), at(-5.f, -3.f - float(f))}, rgb(hue));
    fillPolygon(pic, {at(6.f, 0), at(-1.f, 1.f), at(-1.f, -1.f)}, rgb(0xFFFFFF, 0.9f));
    return pic;
}

// The images of one dart, from first: 4 trail dots, 2 back dots, 2 + 2 sparks, 2 x 3 heads,
// 2 x 3 glows under them.
bool writeDart(Context& ctx, int first, uint32_t hue) {
    const std::string small = "res/x4/SmallImage/Small";
    int n = first;
    const auto put = [&](const host::PixelBuffer& pic) { return ctx.writePng(small + std::to_string(n++) + ".png", pic); };
    for (float r : {3.5f, 3.f, 2.2f, 1.5f})
        if (!put(dot(hue, r, 0.9f))) return false;
    for (float r : {5.f, 4.f})
        if (!put(dot(hue, r, 0.35f))) return false;
    for (int s = 0; s < 4; ++s)
        if (!put(dot(s % 2 ? 0xFFFFFF : hue, 1.2f + 0.4f * float(s), 1.f))) return false;
    for (int f = 0; f < 2; ++f)
        for (int d = 0; d < 3; ++d)
            if (!put(head(hue, d, f, false))) return false;
    for (int f = 0; f < 2; ++f)
        for (int d = 0; d < 3; ++d)
            if (!put(head(hue, d, f, true))) return false;
    return true;
}

bool generateMobs(Context& ctx) {
    for (const Kind& k : kinds()) {
        const std::string id = std::to_string(k.id);
        const auto data = effectData(k.sheet, false);
        if (!ctx.writeFile("res/Mob/" + id + "/data", data)) return false;
        if (!ctx.writePng("res/x4/Mob/" + id + "/img.png", sheetPicture(k.sheet, k.poses, k.paint))) return false;
    }
    const Kind t = tableKind();
    // Rows: stand, big move, small move, near attack, far attack, hurt.
    const std::vector<std::vector<int>> rows = {{0, 0, 1, 1}, {2, 2, 3, 3}, {2, 3}, {4, 4, 5, 5}, {6, 6, 7}, {7, 1}};
    std::vector<uint8_t> frames;
    putByte(frames, int(rows.size()));
    for (const auto& r : rows) {
        putByte(frames, int(r.size()));
        for (int f : r) putByte(frames, f);
    }
    if (!ctx.writeFile("res/testdata/mobtable/data", effectData(t.sheet, true)) ||
        !ctx.writePng("res/testdata/mobtable/img.png", sheetPicture(t.sheet, t.poses, t.paint)) ||
        !ctx.writeFile("res/testdata/mobtable/frames", frames))
        return false;

    const std::string main = "res/x4/mainImage/";
    if (!ctx.writePng(main + "tm-do.png", bar(0xF05A4A, 0xB02A20)) ||
        !ctx.writePng(main + "tm-vang.png", bar(0xF8D84A, 0xC09A18)) ||
        !ctx.writePng(main + "tm-xanh.png", bar(0x6AE06A, 0x2A9A3A)) ||
        !ctx.writePng(main + "tm-xam.png", bar(0x606060, 0x3A3A3A)) ||
        !ctx.writePng(main + "myTexture2dmobHP.png", mobHpImage()) ||
        !ctx.writePng(main + "myTexture2ditemaura1.png", aura(0.6f)) ||
        !ctx.writePng(main + "myTexture2ditemaura2.png", aura(1.f)) ||
        !ctx.writePng(main + "myTexture2ditemaura3.png", sparkle()) ||
        !ctx.writePng(main + "myTexture2dflare.png", flare()))
        return false;

    const std::string small = "res/x4/SmallImage/Small";
    return ctx.writePng(small + "3303.png", itemIcon(0x4AA8F0, 0)) &&
           ctx.writePng(small + "3305.png", itemIcon(0xE8E8F8, 2)) &&
           ctx.writePng(small + "3309.png", itemIcon(0xFFC83A, 1)) && writeDart(ctx, 4600, 0xE0702A) &&
           writeDart(ctx, 4630, 0x6AC8FF);
}

}  // namespace

ASSETGEN_REGISTER("mobs", generateMobs);

}  // namespace assetgen
