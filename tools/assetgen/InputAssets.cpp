// The new interface's touch buttons that the game screen's pointer handling measures, drawn for
// zoom 4 under "ivraui/mainimage/" (logical sizes below, four device pixels each):
//   the bean button "27.png" 44 x 44 and its pressed face "28.png"; the stick's base "31.png"
//   60 x 60 and knob "30.png" 26 x 26; the attack button "38.png" 50 x 50 and pressed "37.png";
//   the focus button "39.png" 22 x 22 (centred 11 above the bottom edge); the automatic attack
//   button "40.png" 22 x 22 (centred 11 left of the right edge) and its "on"
//   face "41.png"; the bean mark "hatdau.png" 16 x 16; the round skill and quick-item slot "25.png"
//   34 x 34, the current-skill mark "26.png" 12 x 12 and the veil "mo.png" 34 x 34.
// The classic stick and buttons ("myTexture2danalog1", "analog2", "firebtn0/1", ...) are the head-up
// display's generator's.
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;
const std::string kDir = "ivraui/mainimage/";

host::PixelBuffer disc(int side, uint32_t edge, uint32_t fill, uint32_t mark, bool pressed) {
    const float s = float(side) * Z, c = s / 2;
    host::PixelBuffer pic(static_cast<int>(s), static_cast<int>(s));
    fillCircle(pic, c, c, c - 1, rgb(edge));
    fillCircle(pic, c, c, c - 2 * Z, pressed ? mix(rgb(fill), rgb(0x000000), 0.3f) : rgb(fill));
    ring(pic, c, c, c * 0.55f, c * 0.42f, rgb(mark));
    return pic;
}

host::PixelBuffer bean() {
    const float s = 16 * Z;
    host::PixelBuffer pic(static_cast<int>(s), static_cast<int>(s));
    fillCircle(pic, s / 2, s / 2, s / 2 - 1, rgb(0x2E7A1E));
    fillCircle(pic, s / 2 - Z, s / 2 - Z, s / 4, rgb(0x8CE060));
    return pic;
}

host::PixelBuffer veil(int side) {
    const float s = float(side) * Z;
    host::PixelBuffer pic(static_cast<int>(s), static_cast<int>(s));
    fillCircle(pic, s / 2, s / 2, s / 2 - 1, rgb(0x000000, 0.5f));
    return pic;
}

host::PixelBuffer slot(int side) {
    const float s = float(side) * Z, c = s / 2;
    host::PixelBuffer pic(static_cast<int>(s), static_cast<int>(s));
    ring(pic, c, c, c - 1, c - 3 * Z, rgb(0xE0A040));
    fillCircle(pic, c, c, c - 3 * Z, rgb(0x3A2414, 0.7f));
    return pic;
}

host::PixelBuffer currentMark() {
    const float s = 12 * Z, c = s / 2;
    host::PixelBuffer pic(static_cast<int>(s), static_cast<int>(s));
    star(pic, c, c, c - 1, c / 2, 5, rgb(0xFFE04A));
    return pic;
}

bool generateInput(Context& ctx) {
    const auto png = [&](const char* name, const host::PixelBuffer& pic) { return ctx.writePng(kDir + name, pic); };
    return png("27.png", disc(44, 0x1E5A12, 0x4AA83A, 0xD8FFB0, false)) &&
           png("28.png", disc(44, 0x1E5A12, 0x2E7A22, 0xD8FFB0, true)) &&
           png("31.png", disc(60, 0xFFFFFF, 0x404040, 0xD0D0D0, false)) &&
           png("30.png", disc(26, 0xFFFFFF, 0xE8E8E8, 0xA0A0A0, false)) &&
           png("38.png", disc(50, 0x7A1A0A, 0xD8402A, 0xFFE0A0, false)) &&
           png("37.png", disc(50, 0x7A1A0A, 0x9A2A1A, 0xFFE0A0, true)) &&
           png("39.png", disc(22, 0x5A3A0A, 0xE08A2A, 0xFFFFFF, false)) &&
           png("40.png", disc(22, 0x0A2A5A, 0x3A6AC8, 0xFFFFFF, false)) &&
           png("41.png", disc(22, 0x0A2A5A, 0x5AC8FF, 0xFFFFFF, true)) && png("hatdau.png", bean()) &&
           png("25.png", slot(34)) && png("26.png", currentMark()) && png("mo.png", veil(34));
}

}  // namespace

ASSETGEN_REGISTER("input", generateInput);

}  // namespace assetgen
