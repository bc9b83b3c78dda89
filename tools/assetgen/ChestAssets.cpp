// Pictures of the new interface's chest and item upgrade panels ("ivraui/mainimage/"): the chest's
// frame ("155f", 300 x 232, a tab column on its left and a grid area on its right), the upgrade's
// stage behind its slots ("167", an anvil ring, 180 x 150) and the plus of an empty slot ("plus",
// 33 x 33); and the chest's two tab icons ("ivraui/tabicon/7243" a chest, "7244" a bag, 24 x 24).
// All drawn for zoom 4 (the loaders scale them down); the sizes above are logical pixels.
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int kScale = 4;
const std::string kDir = "ivraui/mainimage/";
const std::string kTabIcons = "ivraui/tabicon/";

// The chest's frame: a dark rim, parchment inside, a darker band down the tab column and a title
// band at the top.
host::PixelBuffer chestFrame() {
    host::PixelBuffer pic(300 * kScale, 232 * kScale);
    const float w = float(pic.w), h = float(pic.h);
    fillRoundRect(pic, 0, 0, w, h, 48, rgb(0x3A200C));
    gradientRoundRect(pic, 14, 14, w - 28, h - 28, 36, rgb(0xF6E2BA), rgb(0xE4C48C));
    gradientRoundRect(pic, 14, 14, 44 * kScale, h - 28, 36, rgb(0xC89A5E), rgb(0xA8783E));
    fillRect(pic, 44 * kScale, 40, 4, h - 80, rgb(0x8A5A2A, 0.6f));
    gradientRoundRect(pic, 14, 14, w - 28, 22 * kScale, 30, rgb(0xC8742A), rgb(0x8A4614));
    return pic;
}

// The upgrade's stage: a pale disc in a gold ring, with the ring's light below.
host::PixelBuffer stage() {
    host::PixelBuffer pic(180 * kScale, 150 * kScale);
    const float cx = pic.w / 2.f, cy = pic.h / 2.f;
    glow(pic, cx, cy, 300, rgb(0xFFF4D0, 0.7f));
    ring(pic, cx, cy, 250, 236, rgb(0xC8923A, 0.8f));
    ring(pic, cx, cy, 200, 194, rgb(0xE8C06A, 0.6f));
    return pic;
}

// An empty slot with a plus sign in it.
host::PixelBuffer plus() {
    const int s = 33 * kScale;
    host::PixelBuffer pic(s, s);
    fillRoundRect(pic, 0, 0, float(s), float(s), 18, rgb(0x6A4B2F, 0.55f));
    fillRoundRect(pic, 8, 8, s - 16.f, s - 16.f, 12, rgb(0xE9D2A6, 0.6f));
    const float c = s / 2.f;
    fillRoundRect(pic, c - 6, c - 34, 12, 68, 5, rgb(0x8A5A2A));
    fillRoundRect(pic, c - 34, c - 6, 68, 12, 5, rgb(0x8A5A2A));
    return pic;
}

// A chest: a lid over a box with a gold lock.
host::PixelBuffer chestIcon() {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    fillRoundRect(pic, 8, 36, 80, 50, 8, rgb(0x8A4A1A));
    gradientRoundRect(pic, 8, 14, 80, 30, 14, rgb(0xC87A3A), rgb(0x9A5424));
    fillRect(pic, 8, 42, 80, 6, rgb(0x4A2410));
    fillRoundRect(pic, 40, 38, 16, 20, 4, rgb(0xF5C63A));
    return pic;
}

// A bag tied at its neck.
host::PixelBuffer bagIcon() {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    fillCircle(pic, 48, 58, 32, rgb(0xA8763A));
    fillCircle(pic, 40, 50, 12, rgb(0xD8A868, 0.7f));
    fillPolygon(pic, {{34, 30}, {62, 30}, {70, 10}, {26, 10}}, rgb(0xA8763A));
    fillRect(pic, 30, 26, 36, 6, rgb(0x5A3410));
    return pic;
}

bool generateChestAssets(Context& ctx) {
    return ctx.writePng(kDir + "155f.png", chestFrame()) && ctx.writePng(kDir + "167.png", stage()) &&
           ctx.writePng(kDir + "plus.png", plus()) && ctx.writePng(kTabIcons + "7243.png", chestIcon()) &&
           ctx.writePng(kTabIcons + "7244.png", bagIcon());
}

}  // namespace

ASSETGEN_REGISTER("chest-upgrade", generateChestAssets);

}  // namespace assetgen
