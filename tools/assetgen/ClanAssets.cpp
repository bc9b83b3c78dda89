// The clan panel's pictures ("ivraui/mainimage/clan_icon_<n>"), 24 x 24: "7264" a banner (the own
// clan's mode button), "7265" a list of rows (the clan list's), "7280" the plain clan shield with a
// star, "7286" the skill in development (a shield with a plus) and "7287" to "7296" the ten clan
// skills, each a coloured badge with its own mark. Drawn for zoom 4; the loaders scale them down.
#include <array>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int kScale = 4, kSize = 24 * kScale;
const std::string kDir = "ivraui/mainimage/clan_icon_";

host::PixelBuffer banner() {
    host::PixelBuffer pic(kSize, kSize);
    fillRect(pic, 18, 8, 6, 80, rgb(0x5A3410));
    fillPolygon(pic, {{24, 12}, {80, 12}, {68, 30}, {80, 48}, {24, 48}}, rgb(0xC8342A));
    star(pic, 46, 30, 10, 4, 5, rgb(0xF5C63A));
    return pic;
}

host::PixelBuffer rows() {
    host::PixelBuffer pic(kSize, kSize);
    for (int i = 0; i < 3; ++i) {
        const float y = 18.f + 24.f * float(i);
        fillCircle(pic, 20, y + 7, 7, rgb(0xF5C63A));
        fillRoundRect(pic, 34, y, 50, 14, 6, rgb(0x7B4A28));
    }
    return pic;
}

void shield(host::PixelBuffer& pic, uint32_t colour) {
    fillPolygon(pic, {{14, 10}, {82, 10}, {82, 44}, {48, 88}, {14, 44}}, rgb(0x5A3410));
    fillPolygon(pic, {{20, 16}, {76, 16}, {76, 42}, {48, 80}, {20, 42}}, rgb(colour));
}

host::PixelBuffer plainShield() {
    host::PixelBuffer pic(kSize, kSize);
    shield(pic, 0x3A6AA8);
    star(pic, 48, 40, 16, 7, 5, rgb(0xF5C63A));
    return pic;
}

host::PixelBuffer developing() {
    host::PixelBuffer pic(kSize, kSize);
    shield(pic, 0x6A6A6A);
    fillRect(pic, 43, 24, 10, 36, rgb(0xF4ECD8));
    fillRect(pic, 30, 37, 36, 10, rgb(0xF4ECD8));
    return pic;
}

// Skill i (0 to 9): a round badge in its colour with one of five marks.
host::PixelBuffer skill(int i) {
    static constexpr std::array<uint32_t, 10> kColours = {0xC8342A, 0x3A6AA8, 0x2C8F42, 0x8A4FC0, 0x1E9AA0,
                                                          0xE0A020, 0xA0522D, 0xB03060, 0x505050, 0x2F7F5F};
    host::PixelBuffer pic(kSize, kSize);
    fillCircle(pic, 48, 48, 42, rgb(0x3B2415));
    fillCircle(pic, 48, 48, 36, rgb(kColours[size_t(i)]));
    const Colour mark = rgb(0xFFF4D0);
    switch (i % 5) {
        case 0: star(pic, 48, 48, 22, 9, 5, mark); break;
        case 1: fillPolygon(pic, {{48, 22}, {70, 48}, {48, 74}, {26, 48}}, mark); break;
        case 2: fillPolygon(pic, {{54, 18}, {32, 52}, {46, 52}, {40, 78}, {64, 42}, {50, 42}}, mark); break;
        case 3: ring(pic, 48, 48, 22, 13, mark); break;
        default: star(pic, 48, 48, 24, 14, 8, mark); break;
    }
    if (i >= 5) fillCircle(pic, 48, 48, 5, rgb(kColours[size_t(i)]));
    return pic;
}

bool generateClanAssets(Context& ctx) {
    bool ok = ctx.writePng(kDir + "7264.png", banner()) && ctx.writePng(kDir + "7265.png", rows()) &&
              ctx.writePng(kDir + "7280.png", plainShield()) && ctx.writePng(kDir + "7286.png", developing());
    for (int i = 0; i < 10 && ok; ++i) ok = ctx.writePng(kDir + std::to_string(7287 + i) + ".png", skill(i));
    return ok;
}

}  // namespace

ASSETGEN_REGISTER("clan", generateClanAssets);

}  // namespace assetgen
