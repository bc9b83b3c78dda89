// The radar card screen's pictures "res/x4/radar/<n>.png" (logical sizes; drawn for zoom 4):
//   0 the frame (200 x 219): a dark rounded board with a round window for the card's look
//   1, 2 the page arrows (10 x 10)     3 the empty slot, two 30 x 30 frames stacked (plain, selected)
//   4 the selection mark (10 x 6)      5 the lock over a card not collected (12 x 14)
//   6, 15, 16 the buttons (16 x 16)    14 the middle button's icon (17 x 17, a two-way arrow)
//   7..13 the rarity marks (10 x 10, one colour each)   18 the description's background (120 x 80)
//   19 the level bar's fill (7 x 70)   22 its frame (7 x 70)
//   20 the collection bar's background (180 x 10)      21 its fill (154 x 5)
//   17 the slot frames, nine 28 x 28 stacked (rarities 0..6, 7 selected, 8 in use)
//   23 the sparkles, six 11 x 11 stacked
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;
const std::string kDir = "res/x4/radar/";
constexpr uint32_t kRarity[7] = {0x9A9A9A, 0x3FBF4A, 0x3A8CE0, 0xA85BE0, 0xE0A030, 0xE04A3A, 0xF2E25A};

host::PixelBuffer pic(int w, int h) { return host::PixelBuffer(int(w * Z), int(h * Z)); }

host::PixelBuffer board() {
    auto p = pic(200, 219);
    gradientRoundRect(p, 0, 0, 200 * Z, 219 * Z, 14 * Z, rgb(0x24324A), rgb(0x121826));
    gradientRoundRect(p, 4 * Z, 4 * Z, 192 * Z, 211 * Z, 11 * Z, rgb(0x33507A, 0.9f), rgb(0x1A2438, 0.9f));
    glow(p, 73 * Z, 110 * Z, 60 * Z, rgb(0x7FD8FF, 0.35f));
    ring(p, 73 * Z, 80 * Z, 52 * Z, 49 * Z, rgb(0x7FD8FF, 0.8f));
    ring(p, 100 * Z, 250 * Z, 128 * Z, 125 * Z, rgb(0x7FD8FF, 0.5f));
    return p;
}

host::PixelBuffer arrow(bool right) {
    auto p = pic(10, 10);
    const float l = right ? 2 * Z : 8 * Z, r = right ? 8 * Z : 2 * Z;
    fillPolygon(p, {{l, 1 * Z}, {r, 5 * Z}, {l, 9 * Z}}, rgb(0xF2D65A));
    return p;
}

host::PixelBuffer emptySlots() {
    auto p = pic(30, 60);
    for (int k = 0; k < 2; ++k) {
        fillRoundRect(p, 1 * Z, (30 * k + 1) * Z, 28 * Z, 28 * Z, 5 * Z, rgb(k ? 0x4A6A9A : 0x2A3A54, 0.9f));
        ring(p, 15 * Z, (30 * k + 15) * Z, 6 * Z, 5 * Z, rgb(0x7F9FC8, 0.7f));
    }
    return p;
}

host::PixelBuffer mark() {
    auto p = pic(10, 6);
    fillPolygon(p, {{0, 0}, {10 * Z, 0}, {5 * Z, 6 * Z}}, rgb(0xFFE04A));
    return p;
}

host::PixelBuffer lockPic() {
    auto p = pic(12, 14);
    ring(p, 6 * Z, 5 * Z, 4 * Z, 2.6f * Z, rgb(0xD0D0D0));
    fillRoundRect(p, 1 * Z, 6 * Z, 10 * Z, 8 * Z, 1.5f * Z, rgb(0xB08A3A));
    fillCircle(p, 6 * Z, 9.5f * Z, 1.2f * Z, rgb(0x3A2A10));
    return p;
}

host::PixelBuffer button(uint32_t colour) {
    auto p = pic(16, 16);
    fillCircle(p, 8 * Z, 8 * Z, 8 * Z, rgb(0x101820));
    fillCircle(p, 8 * Z, 8 * Z, 7 * Z, rgb(colour));
    glow(p, 6 * Z, 5 * Z, 4 * Z, rgb(0xFFFFFF, 0.5f));
    return p;
}

host::PixelBuffer swapIcon() {
    auto p = pic(17, 17);
    fillPolygon(p, {{3 * Z, 6 * Z}, {9 * Z, 2 * Z}, {9 * Z, 10 * Z}}, rgb(0xFFFFFF));
    fillPolygon(p, {{14 * Z, 11 * Z}, {8 * Z, 7 * Z}, {8 * Z, 15 * Z}}, rgb(0xFFFFFF, 0.7f));
    return p;
}

host::PixelBuffer rarityMark(int r) {
    auto p = pic(10, 10);
    star(p, 5 * Z, 5 * Z, 5 * Z, 2 * Z, 5, rgb(kRarity[r]));
    return p;
}

host::PixelBuffer textBack() {
    auto p = pic(120, 80);
    fillRoundRect(p, 0, 0, 120 * Z, 80 * Z, 5 * Z, rgb(0x0A1220, 0.75f));
    return p;
}

host::PixelBuffer bar(int w, int h, uint32_t top, uint32_t bottom) {
    auto p = pic(w, h);
    gradientRoundRect(p, 0, 0, float(w) * Z, float(h) * Z, 2 * Z, rgb(top), rgb(bottom));
    return p;
}

host::PixelBuffer levelFrame() {
    auto p = pic(7, 70);
    fillRect(p, 0, 0, 7 * Z, 70 * Z, rgb(0x0A0F18, 0.6f));
    fillRect(p, 0, 0, 1 * Z, 70 * Z, rgb(0xC8D8F0));
    fillRect(p, 6 * Z, 0, 1 * Z, 70 * Z, rgb(0xC8D8F0));
    fillRect(p, 0, 0, 7 * Z, 1 * Z, rgb(0xC8D8F0));
    return p;
}

host::PixelBuffer slotFrames() {
    auto p = pic(28, 28 * 9);
    for (int k = 0; k < 9; ++k) {
        const float y = float(28 * k) * Z;
        if (k < 7) {
            fillRoundRect(p, 0, y, 28 * Z, 28 * Z, 5 * Z, rgb(kRarity[k]));
            fillRoundRect(p, 2 * Z, y + 2 * Z, 24 * Z, 24 * Z, 4 * Z, rgb(0x1A2436));
        } else if (k == 7) {
            ring(p, 14 * Z, y + 14 * Z, 14 * Z, 12.5f * Z, rgb(0xFFF27A));
        } else {
            fillCircle(p, 23 * Z, y + 5 * Z, 3.5f * Z, rgb(0x4AE06A));
        }
    }
    return p;
}

host::PixelBuffer sparkles() {
    auto p = pic(11, 66);
    for (int k = 0; k < 6; ++k) {
        const float size = 1.5f + float(k < 3 ? k : 5 - k) * 1.5f;
        star(p, 5.5f * Z, (11 * k + 5.5f) * Z, size * Z, size * 0.35f * Z, 4, rgb(0xFFFFE0));
    }
    return p;
}

bool generate(Context& ctx) {
    bool ok = ctx.writePng(kDir + "0.png", board()) && ctx.writePng(kDir + "1.png", arrow(false)) &&
              ctx.writePng(kDir + "2.png", arrow(true)) && ctx.writePng(kDir + "3.png", emptySlots()) &&
              ctx.writePng(kDir + "4.png", mark()) && ctx.writePng(kDir + "5.png", lockPic()) &&
              ctx.writePng(kDir + "6.png", button(0x3A9AE0)) && ctx.writePng(kDir + "14.png", swapIcon()) &&
              ctx.writePng(kDir + "15.png", button(0xE04A3A)) && ctx.writePng(kDir + "16.png", button(0x4AC05A)) &&
              ctx.writePng(kDir + "17.png", slotFrames()) && ctx.writePng(kDir + "18.png", textBack()) &&
              ctx.writePng(kDir + "19.png", bar(7, 70, 0x7AF0FF, 0x1A7AE0)) &&
              ctx.writePng(kDir + "20.png", bar(180, 10, 0x1A2230, 0x0A0F18)) &&
              ctx.writePng(kDir + "21.png", bar(154, 5, 0xFFE07A, 0xE0902A)) &&
              ctx.writePng(kDir + "22.png", levelFrame()) && ctx.writePng(kDir + "23.png", sparkles());
    for (int r = 0; r < 7 && ok; ++r) ok = ctx.writePng(kDir + std::to_string(7 + r) + ".png", rarityMark(r));
    return ok;
}

}  // namespace

ASSETGEN_REGISTER("radar", generate);

}  // namespace assetgen
