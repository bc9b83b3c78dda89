// The bosses' resources:
// - effect data "res/x<z>/effectdata/<id>/data" (the plain layout, the same bytes in every zoom
//   folder) with its sheet "res/x4/effectdata/<id>/img.png", one piece per frame on a grid, each
//   frame one piece with its feet on the anchor:
//     100  the big boss in its second form, 41 frames      101  the big boss, 41 frames
//     102  the Gorun's wave and leap, 11 frames            103  the Gorun's pose and dash, 17 frames
//     105  the Gorun's grabbing claw, 10 frames over a 40-step sequence
//     108  the rushing beast, 12 frames                    109  the leaping beast, 13 frames
// - the big shadow "res/x4/mainImage/shadowBig.png" (60 x 16).
// Everything is drawn for zoom 4 (4 device pixels to a logical pixel).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;
constexpr float kPi = 3.14159265358979323846f;

struct Sheet {
    int id, frames, w, h, cols;
    uint32_t body, accent;
    int sequenceLength;  // 0: one step per frame
};

void put16(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t((v >> 8) & 0xFF));
    out.push_back(uint8_t(v & 0xFF));
}

// Pieces on a grid (x and y are bytes: the grid keeps every piece's corner below 256).
std::vector<uint8_t> encode(const Sheet& s) {
    std::vector<uint8_t> out;
    out.push_back(uint8_t(s.frames));
    for (int k = 0; k < s.frames; ++k) {
        out.push_back(uint8_t(k));
        out.push_back(uint8_t(k % s.cols * s.w));
        out.push_back(uint8_t(k / s.cols * s.h));
        out.push_back(uint8_t(s.w));
        out.push_back(uint8_t(s.h));
    }
    put16(out, s.frames);
    for (int k = 0; k < s.frames; ++k) {
        out.push_back(1);
        put16(out, -s.w / 2);
        put16(out, -s.h);
        out.push_back(uint8_t(k));
    }
    const int n = s.sequenceLength > 0 ? s.sequenceLength : s.frames;
    put16(out, n);
    for (int i = 0; i < n; ++i) put16(out, i * s.frames / n);
    return out;
}

// A horned creature whose arms swing and whose body leans with the frame number.
void creature(host::PixelBuffer& pic, const Sheet& s, int k) {
    const float ox = float(k % s.cols * s.w) * Z, oy = float(k / s.cols * s.h) * Z;
    const float w = float(s.w) * Z, h = float(s.h) * Z;
    const float phase = float(k) / float(s.frames) * 2.f * kPi;
    const float lean = std::sin(phase) * 0.08f * w;
    const float cx = ox + w / 2 + lean, feet = oy + h - 1.f * Z;
    const Colour body = rgb(s.body), accent = rgb(s.accent), dark = rgb(0x20202A);
    fillRoundRect(pic, cx - 0.22f * w, feet - 0.22f * h, 0.14f * w, 0.22f * h, 1.5f * Z, mix(body, dark, 0.3f));
    fillRoundRect(pic, cx + 0.08f * w, feet - 0.22f * h, 0.14f * w, 0.22f * h, 1.5f * Z, mix(body, dark, 0.3f));
    fillRoundRect(pic, cx - 0.3f * w, feet - 0.72f * h, 0.6f * w, 0.52f * h, 4.f * Z, body);
    const float swing = std::cos(phase) * 0.18f * h;
    fillRoundRect(pic, cx - 0.44f * w, feet - 0.62f * h + swing, 0.14f * w, 0.34f * h, 2.f * Z, accent);
    fillRoundRect(pic, cx + 0.3f * w, feet - 0.62f * h - swing, 0.14f * w, 0.34f * h, 2.f * Z, accent);
    fillCircle(pic, cx, feet - 0.8f * h, 0.17f * w, body);
    fillPolygon(pic, {{cx - 0.14f * w, feet - 0.9f * h}, {cx - 0.2f * w, oy + 0.5f * Z}, {cx - 0.05f * w, feet - 0.94f * h}},
                accent);
    fillPolygon(pic, {{cx + 0.14f * w, feet - 0.9f * h}, {cx + 0.2f * w, oy + 0.5f * Z}, {cx + 0.05f * w, feet - 0.94f * h}},
                accent);
    fillCircle(pic, cx + 0.07f * w, feet - 0.82f * h, 0.04f * w, rgb(0xFFF2A0));
}

// A claw that opens and closes.
void claw(host::PixelBuffer& pic, const Sheet& s, int k) {
    const float ox = float(k % s.cols * s.w) * Z, oy = float(k / s.cols * s.h) * Z;
    const float w = float(s.w) * Z, h = float(s.h) * Z;
    const float open = 0.1f + 0.3f * std::fabs(std::sin(float(k) / float(s.frames) * kPi));
    const float cx = ox + w / 2, cy = oy + h / 2;
    glow(pic, cx, cy, w * 0.5f, rgb(s.accent, 0.5f));
    for (int side : {-1, 1})
        fillPolygon(pic, {{cx, cy + 0.3f * h}, {cx + float(side) * open * w, oy + 1.f * Z}, {cx + float(side) * 0.08f * w, cy}},
                    rgb(s.body));
}

bool writeSheet(Context& ctx, const Sheet& s, bool isClaw) {
    const int rows = (s.frames + s.cols - 1) / s.cols;
    host::PixelBuffer pic(int(float(s.cols * s.w) * Z), int(float(rows * s.h) * Z));
    for (int k = 0; k < s.frames; ++k) isClaw ? claw(pic, s, k) : creature(pic, s, k);
    const std::vector<uint8_t> data = encode(s);
    for (int z = 1; z <= 4; ++z)
        if (!ctx.writeFile("res/x" + std::to_string(z) + "/effectdata/" + std::to_string(s.id) + "/data", data))
            return false;
    return ctx.writePng("res/x4/effectdata/" + std::to_string(s.id) + "/img.png", pic);
}

host::PixelBuffer bigShadow() {
    host::PixelBuffer pic(int(60 * Z), int(16 * Z));
    const float cx = 30 * Z, cy = 8 * Z;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const float dx = (float(x) + 0.5f - cx) / (30 * Z), dy = (float(y) + 0.5f - cy) / (8 * Z);
            const float d = dx * dx + dy * dy;
            if (d < 1.f) blend(pic, x, y, rgb(0x000000, 0.45f * (1.f - d)));
        }
    return pic;
}

bool generateBosses(Context& ctx) {
    const Sheet creatures[] = {
        {100, 41, 40, 40, 7, 0x7A2A9A, 0xE0B040, 0}, {101, 41, 40, 40, 7, 0x9A3A2A, 0xE8E0C0, 0},
        {102, 11, 36, 40, 7, 0x3A6A4A, 0xC8D850, 0}, {103, 17, 36, 40, 7, 0x3A6A4A, 0xF08040, 0},
        {108, 12, 36, 40, 7, 0x4A5AAA, 0x90D0FF, 0}, {109, 13, 40, 40, 6, 0xAA7A3A, 0x60E0A0, 0},
    };
    for (const Sheet& s : creatures)
        if (!writeSheet(ctx, s, false)) return false;
    if (!writeSheet(ctx, {105, 10, 24, 24, 10, 0xD0D0E0, 0x8040FF, 40}, true)) return false;
    return ctx.writePng("res/x4/mainImage/shadowBig.png", bigShadow());
}

}  // namespace

ASSETGEN_REGISTER("bosses", generateBosses);

}  // namespace assetgen
