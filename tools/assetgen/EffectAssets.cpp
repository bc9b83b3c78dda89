// The effects' resources.
//
// Effect data "res/x<z>/effectdata/<id>/data" (the same bytes in every zoom folder: pieces and
// offsets are logical pixels) with its sprite sheet "res/x4/effectdata/<id>/img.png", the pieces in
// one row from the left. Ids 101 to 199 are in the plain layout, the others sequenced:
//     7  a twinkling star, six frames             120  a flame, six frames (plain)
//   150  three fireflies drifting, four frames (plain; frames of several pieces)
//     8  a swinging lantern, four frames            9  a puff of mist, eight frames
//    21  a ring at the feet, four frames           19  a small burst, five frames
//   106  the blinkers' data: five lights, dim and bright, ten frames (plain)
//   250  a pennant in sequence slots: slot 0 frames 0 1, slot 1 frames 2 3, slot 2 frames 4 5
//    97  a truncated file (it ends inside the frames)   98  a frame count of -1
// Numbered effect images "res/x4/e/e_2.png" to "e_52.png" in the sizes of the geometry table (0 and
// 1 are the lucky wheel's, written with the widgets; 3 is a tiny empty picture), the footprints
// "res/x4/mainImage/myTexture2dmove-1.png" and "...move-3.png".
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int Z = 4;
constexpr float kPi = 3.14159265358979323846f;

struct Placed {
    int dx, dy, piece;
};

// Effect data: pieces in a row (piece k at x = k * w), frames, sequence.
struct EffectDef {
    int pieceCount = 0, pieceW = 0, pieceH = 0;
    std::vector<std::vector<Placed>> frames;
    std::vector<int> sequence;
};

void put16(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t((v >> 8) & 0xFF));
    out.push_back(uint8_t(v & 0xFF));
}

std::vector<uint8_t> encode(const EffectDef& d) {
    std::vector<uint8_t> out;
    out.push_back(uint8_t(d.pieceCount));
    for (int k = 0; k < d.pieceCount; ++k) {
        out.push_back(uint8_t(k));
        out.push_back(uint8_t(k * d.pieceW));
        out.push_back(0);
        out.push_back(uint8_t(d.pieceW));
        out.push_back(uint8_t(d.pieceH));
    }
    put16(out, int(d.frames.size()));
    for (const auto& f : d.frames) {
        out.push_back(uint8_t(f.size()));
        for (const Placed& p : f) {
            put16(out, p.dx);
            put16(out, p.dy);
            out.push_back(uint8_t(p.piece));
        }
    }
    put16(out, int(d.sequence.size()));
    for (int v : d.sequence) put16(out, v);
    return out;
}

// One piece per frame, its bottom centre on the anchor.
EffectDef oneEach(int n, int w, int h) {
    EffectDef d{n, w, h, {}, {}};
    for (int k = 0; k < n; ++k) {
        d.frames.push_back({{-w / 2, -h, k}});
        d.sequence.push_back(k);
    }
    return d;
}

using PiecePainter = std::function<void(host::PixelBuffer&, int k, float ox, float oy, float w, float h)>;

host::PixelBuffer sheet(const EffectDef& d, const PiecePainter& paint) {
    host::PixelBuffer pic(d.pieceCount * d.pieceW * Z, d.pieceH * Z);
    for (int k = 0; k < d.pieceCount; ++k)
        paint(pic, k, float(k * d.pieceW * Z), 0.f, float(d.pieceW * Z), float(d.pieceH * Z));
    return pic;
}

// ---- the sheets ----

void starPiece(host::PixelBuffer& pic, int k, float ox, float oy, float w, float h) {
    const float cx = ox + w / 2, cy = oy + h / 2;
    const float pulse = 0.55f + 0.45f * (0.5f + 0.5f * std::cos(float(k) / 6.f * 2 * kPi));
    glow(pic, cx, cy, w * 0.5f * pulse, rgb(0xFFE070, 0.7f));
    star(pic, cx, cy, w * 0.42f * pulse, w * 0.12f, 4, rgb(0xFFF6C0));
    fillCircle(pic, cx, cy, 1.5f * Z, rgb(0xFFFFFF));
}

void flamePiece(host::PixelBuffer& pic, int k, float ox, float oy, float w, float h) {
    // A teardrop: a round base and a tip that sways.
    const float sway = std::sin(float(k) / 6.f * 2 * kPi) * 2.f * Z;
    const float cx = ox + w / 2, r = w * 0.4f, by = oy + h - r - 1.f * Z;
    fillCircle(pic, cx, by, r, rgb(0xE8501A, 0.9f));
    fillPolygon(pic, {{cx - r, by}, {cx + sway, oy + 1.5f * Z}, {cx + r, by}}, rgb(0xE8501A, 0.9f));
    fillCircle(pic, cx, by + 0.5f * Z, r * 0.65f, rgb(0xFFB030));
    fillPolygon(pic, {{cx - r * 0.65f, by}, {cx + sway * 0.6f, oy + 7.f * Z}, {cx + r * 0.65f, by}}, rgb(0xFFB030));
    fillCircle(pic, cx, by + 1.f * Z, r * 0.32f, rgb(0xFFF2A0));
}

void dotPiece(host::PixelBuffer& pic, float cx, float cy, float r) {
    glow(pic, cx, cy, r, rgb(0xE0FF40, 1.f));
    fillCircle(pic, cx, cy, r * 0.45f, rgb(0xFFFFE0));
}

void lanternPiece(host::PixelBuffer& pic, int k, float ox, float oy, float w, float h) {
    const float sway = (k == 1 ? 1.5f : k == 3 ? -1.5f : 0.f) * Z;
    fillRect(pic, ox + w / 2 - 0.5f * Z + sway * 0.3f, oy, 1.f * Z, 5.f * Z, rgb(0x3A2A1A));
    fillRoundRect(pic, ox + 1.5f * Z + sway, oy + 5 * Z, w - 3 * Z, h - 7 * Z, 3.f * Z, rgb(0xC8281E));
    fillRoundRect(pic, ox + 3.5f * Z + sway, oy + 7 * Z, w - 7 * Z, h - 11 * Z, 2.f * Z, rgb(0xFF9A3A));
    fillRect(pic, ox + 3 * Z + sway, oy + h - 2.5f * Z, w - 6 * Z, 1.5f * Z, rgb(0xE8C050));
}

void mistPiece(host::PixelBuffer& pic, int k, float ox, float oy, float w, float h) {
    const float grow = 0.45f + 0.55f * float(k) / 7.f;
    const float fade = k < 6 ? 1.f : 0.7f;
    glow(pic, ox + w * 0.35f, oy + h * 0.65f, h * 0.5f * grow + 2 * Z, rgb(0xF4FAFF, fade));
    glow(pic, ox + w * 0.62f, oy + h * 0.55f, h * 0.55f * grow + 2 * Z, rgb(0xDCEEFF, fade));
    fillCircle(pic, ox + w * 0.5f, oy + h * 0.62f, h * 0.22f * grow + Z, rgb(0xFFFFFF, 0.8f * fade));
}

void ringPiece(host::PixelBuffer& pic, int k, float ox, float oy, float w, float h) {
    const float t = float(k) / 4.f;
    const float rx = w * (0.34f + 0.12f * t), ry = h * (0.3f + 0.12f * t);
    const float cx = ox + w / 2, cy = oy + h / 2;
    paintShape(
        pic,
        [=](float px, float py) {
            const float u = (px - cx) / rx, v = (py - cy) / ry;
            const float d = u * u + v * v;
            return d <= 1.f && d >= 0.55f;
        },
        [=](float, float) { return rgb(0x40E0FF, 0.85f - 0.4f * t); }, Bounds{ox, oy, ox + w, oy + h});
}

void blinkPiece(host::PixelBuffer& pic, int k, float ox, float oy, float w, float h) {
    static constexpr std::array<uint32_t, 5> hues{0xFF4040, 0x40FF60, 0x4080FF, 0xFFD040, 0xFF60FF};
    const bool bright = k % 2 == 1;
    const float cx = ox + w / 2, cy = oy + h / 2;
    if (bright) glow(pic, cx, cy, w * 0.5f, rgb(hues[size_t(k / 2)], 0.8f));
    fillCircle(pic, cx, cy, w * 0.25f, rgb(hues[size_t(k / 2)], bright ? 1.f : 0.35f));
}

void pennantPiece(host::PixelBuffer& pic, int k, float ox, float oy, float w, float h) {
    const float wave = float(k % 2) * 2.f * Z;
    fillRect(pic, ox + 2 * Z, oy + Z, 1.5f * Z, h - 2 * Z, rgb(0x6A4A2A));
    const uint32_t hue = k < 2 ? 0x3A9AFF : k < 4 ? 0x3ACF6A : 0xFF7A2A;
    fillPolygon(pic, {{ox + 3.5f * Z, oy + 2 * Z}, {ox + w - Z, oy + 5 * Z + wave}, {ox + 3.5f * Z, oy + 10 * Z}},
                rgb(hue));
}

void burstPiece(host::PixelBuffer& pic, int k, float ox, float oy, float w, float h) {
    const float r = (3.f + 2.2f * float(k)) * Z;
    const float cx = ox + w / 2, cy = oy + h / 2;
    glow(pic, cx, cy, r, rgb(0xFFFFFF, 0.9f - 0.15f * float(k)));
    for (int s = 0; s < 6; ++s) {
        const float a = kPi / 3 * float(s);
        fillCircle(pic, cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f, 1.2f * Z, rgb(0xFFE8A0));
    }
}

// ---- the numbered effect images: one per frame, a ring of light of the image's own hue ----

host::PixelBuffer numberedImage(int id, int frameW, int imageH, int frames) {
    const int W = frameW * Z, H = imageH * Z, fh = H / frames;
    host::PixelBuffer pic(W, H);
    const float hue = float(id) / 53.f;
    const auto channel = [&](float phase) { return 0.5f + 0.5f * std::cos(2 * kPi * (hue + phase)); };
    const float r = channel(0.f), g = channel(1.f / 3.f), b = channel(2.f / 3.f);
    for (int f = 0; f < frames; ++f) {
        const float cx = W / 2.f, cy = float(f * fh) + fh / 2.f;
        const float radius = std::min(W, fh) * (0.2f + 0.25f * float(f + 1) / float(frames));
        for (int y = f * fh; y < (f + 1) * fh; ++y) {
            for (int x = 0; x < W; ++x) {
                const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
                const float edge = std::fabs(d - radius) / (Z * 2.f);
                const float a = edge < 1.f ? 1.f - edge : (d < radius ? 0.25f * (1.f - d / radius) : 0.f);
                if (a <= 0) continue;
                pic.at(x, y) = {host::toByte(r), host::toByte(g), host::toByte(b), host::toByte(a)};
            }
        }
    }
    return pic;
}

// The numbered images' geometry: frame width, image height, frames.
constexpr std::array<std::array<int, 3>, 53> kGeometry{{
    {68, 264, 4},  {30, 120, 4},  {66, 280, 4},  {0, 0, 1},    {111, 68, 2},  {90, 68, 2},  {125, 68, 2},
    {47, 282, 6},  {10, 40, 4},   {92, 525, 7},  {62, 372, 6}, {80, 352, 4},  {80, 352, 4}, {80, 352, 4},
    {72, 240, 3},  {20, 42, 3},   {65, 160, 4},  {50, 300, 6}, {84, 168, 2},  {90, 540, 6}, {180, 900, 6},
    {62, 186, 3},  {34, 80, 4},   {140, 560, 4}, {64, 600, 6}, {36, 200, 5},  {35, 200, 5}, {50, 250, 5},
    {50, 240, 6},  {68, 264, 4},  {30, 120, 4},  {92, 525, 7}, {62, 372, 6},  {80, 352, 4}, {80, 352, 4},
    {80, 352, 4},  {72, 240, 3},  {20, 42, 3},   {65, 160, 4}, {50, 300, 6},  {50, 300, 6}, {84, 168, 2},
    {84, 168, 2},  {90, 540, 6},  {180, 900, 6}, {62, 186, 3}, {34, 80, 4},   {140, 560, 4}, {140, 560, 4},
    {64, 600, 6},  {35, 200, 5},  {50, 250, 5},  {50, 240, 6},
}};

// A footprint, 10 x 6: a sole, the toes forward (right).
host::PixelBuffer footprint(bool left) {
    host::PixelBuffer pic(10 * Z, 6 * Z);
    const Colour c = rgb(0x4A3420, left ? 0.55f : 0.45f);
    fillRoundRect(pic, 0.5f * Z, 1.5f * Z, 6.f * Z, 3.5f * Z, 1.7f * Z, c);
    fillCircle(pic, 8.f * Z, (left ? 2.f : 3.5f) * Z, 1.2f * Z, c);
    return pic;
}

bool writeEffect(Context& ctx, int id, const std::vector<uint8_t>& data, const host::PixelBuffer& picture) {
    for (int z = 1; z <= 4; ++z)
        if (!ctx.writeFile("res/x" + std::to_string(z) + "/effectdata/" + std::to_string(id) + "/data", data))
            return false;
    return ctx.writePng("res/x4/effectdata/" + std::to_string(id) + "/img.png", picture);
}

bool generateEffects(Context& ctx) {
    // Single-piece frames.
    struct Simple {
        int id, n, w, h;
        void (*paint)(host::PixelBuffer&, int, float, float, float, float);
    };
    const Simple simple[] = {{7, 6, 24, 24, starPiece},  {120, 6, 16, 24, flamePiece}, {8, 4, 12, 18, lanternPiece},
                             {9, 8, 32, 20, mistPiece},  {21, 4, 40, 14, ringPiece},  {106, 10, 12, 12, blinkPiece},
                             {19, 5, 24, 24, burstPiece}};
    for (const Simple& s : simple) {
        EffectDef d = oneEach(s.n, s.w, s.h);
        if (s.id == 21 || s.id == 106 || s.id == 19)
            for (auto& f : d.frames) f[0].dy = -s.h / 2;  // centred on the anchor
        if (!writeEffect(ctx, s.id, encode(d), sheet(d, s.paint))) return false;
    }

    // Fireflies: three dot sizes; each frame places four or five of them.
    EffectDef flies{3, 10, 10, {}, {0, 1, 2, 3}};
    flies.frames = {
        {{-20, -30, 0}, {-6, -42, 2}, {8, -26, 1}, {18, -38, 0}},
        {{-18, -33, 1}, {-4, -45, 0}, {10, -29, 2}, {20, -35, 0}, {0, -20, 0}},
        {{-16, -36, 2}, {-2, -42, 1}, {12, -32, 0}, {18, -32, 1}, {2, -23, 0}},
        {{-18, -33, 0}, {-4, -39, 0}, {10, -29, 1}, {20, -29, 2}},
    };
    const auto fliesSheet = sheet(flies, [](host::PixelBuffer& pic, int k, float ox, float oy, float w, float h) {
        dotPiece(pic, ox + w / 2, oy + h / 2, (3.f + float(k)) * Z);
    });
    if (!writeEffect(ctx, 150, encode(flies), fliesSheet)) return false;

    // The pennant in slots: markers -500, -501, -502 close the runs.
    EffectDef pennant = oneEach(6, 20, 20);
    pennant.sequence = {0, 1, -500, 2, 3, -501, 4, 5, -502};
    if (!writeEffect(ctx, 250, encode(pennant), sheet(pennant, pennantPiece))) return false;

    // Broken files: one cut inside its frames, one with a negative frame count.
    EffectDef cut = oneEach(4, 12, 18);
    std::vector<uint8_t> truncated = encode(cut);
    truncated.resize(1 + 4 * 5 + 2 + 6 + 3);
    if (!writeEffect(ctx, 97, truncated, sheet(cut, lanternPiece))) return false;
    std::vector<uint8_t> negative = encode(cut);
    negative[1 + 4 * 5] = 0xFF;
    negative[1 + 4 * 5 + 1] = 0xFF;
    if (!writeEffect(ctx, 98, negative, sheet(cut, lanternPiece))) return false;

    // Numbered images 2 to 52; number 3 (sized 0) is a tiny empty picture.
    if (!ctx.writePng("res/x4/e/e_3.png", host::PixelBuffer(Z, Z))) return false;
    for (int id = 2; id < int(kGeometry.size()); ++id) {
        if (id == 3) continue;
        const auto& g = kGeometry[size_t(id)];
        if (!ctx.writePng("res/x4/e/e_" + std::to_string(id) + ".png", numberedImage(id, g[0], g[1], g[2])))
            return false;
    }

    return ctx.writePng("res/x4/mainImage/myTexture2dmove-1.png", footprint(true)) &&
           ctx.writePng("res/x4/mainImage/myTexture2dmove-3.png", footprint(false));
}

}  // namespace

ASSETGEN_REGISTER("effects", generateEffects);

}  // namespace assetgen
