// Pictures of the characters and NPCs on the map, drawn for zoom 4: small images
// "res/x4/SmallImage/Small<n>.png" of the magic tree (3400, 60 x 80), the two countdown pictures of
// template 51 (3401, 3402, 30 x 40), the notice board of template 3 (265, 24 x 30), the companion
// overlay (3403, three frames of 32 x 32 stacked), the clan icon frames (3404, 3405, 12 x 12), the
// level auras (7598, 7676, 7677, 7678 behind and 7599 in front, four frames of 40 x 20 stacked);
// and the main images "myTexture2dhatdau.png" (a bean, 8 x 8) and "myTexture2dbantay.png" (the
// guide hand, 20 x 20).
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4;

host::PixelBuffer picture(int w, int h) { return host::PixelBuffer(int(float(w) * Z), int(float(h) * Z)); }

host::PixelBuffer tree() {
    auto pic = picture(60, 80);
    fillRect(pic, 26 * Z, 40 * Z, 8 * Z, 40 * Z, rgb(0x6A4020));
    fillCircle(pic, 30 * Z, 28 * Z, 24 * Z, rgb(0x2E8A3A));
    fillCircle(pic, 18 * Z, 34 * Z, 12 * Z, rgb(0x3AA04A));
    fillCircle(pic, 42 * Z, 34 * Z, 12 * Z, rgb(0x3AA04A));
    return pic;
}

// A framed picture with a number of dots telling which one it is.
host::PixelBuffer countdownPicture(int which) {
    auto pic = picture(30, 40);
    fillRoundRect(pic, 1 * Z, 1 * Z, 28 * Z, 38 * Z, 4 * Z, rgb(which == 0 ? 0x3A5AB8 : 0xB83A5A));
    for (int k = 0; k <= which; ++k) fillCircle(pic, (9 + 12 * k) * Z, 20 * Z, 4 * Z, rgb(0xFFF0A0));
    return pic;
}

host::PixelBuffer board() {
    auto pic = picture(24, 30);
    fillRect(pic, 10 * Z, 14 * Z, 4 * Z, 16 * Z, rgb(0x6A4020));
    fillRoundRect(pic, 1 * Z, 1 * Z, 22 * Z, 15 * Z, 2 * Z, rgb(0xC89A5A));
    fillRect(pic, 4 * Z, 5 * Z, 16 * Z, 2 * Z, rgb(0x5A3410));
    fillRect(pic, 4 * Z, 10 * Z, 12 * Z, 2 * Z, rgb(0x5A3410));
    return pic;
}

host::PixelBuffer overlayFrames() {
    auto pic = picture(32, 96);
    for (int f = 0; f < 3; ++f) {
        const float cy = (16 + 32 * f) * Z;
        glow(pic, 16 * Z, cy, 14 * Z, rgb(0xFFE070, 0.8f));
        star(pic, 16 * Z, cy, (7 + 2 * f) * Z, 3 * Z, 5, rgb(0xFFF8C0));
    }
    return pic;
}

host::PixelBuffer clanIcon(uint32_t colour) {
    auto pic = picture(12, 12);
    fillPolygon(pic, {{1 * Z, 1 * Z}, {11 * Z, 1 * Z}, {11 * Z, 7 * Z}, {6 * Z, 11 * Z}, {1 * Z, 7 * Z}}, rgb(colour));
    star(pic, 6 * Z, 5 * Z, 3 * Z, 1.4f * Z, 5, rgb(0xFFFFFF));
    return pic;
}

// Four frames of a flame ring stacked top to bottom.
host::PixelBuffer levelAura(uint32_t colour, bool front) {
    auto pic = picture(40, 80);
    for (int f = 0; f < 4; ++f) {
        const float top = float(20 * f);
        for (int k = 0; k < 5; ++k) {
            const float cx = (6 + 7 * k) * Z, h = float(8 + (k + f) % 3 * 4);
            fillPolygon(pic, {{cx - 3 * Z, (top + 20) * Z}, {cx, (top + 20 - h) * Z}, {cx + 3 * Z, (top + 20) * Z}},
                        rgb(colour, front ? 0.5f : 0.75f));
        }
    }
    return pic;
}

host::PixelBuffer bean() {
    auto pic = picture(8, 8);
    fillCircle(pic, 4 * Z, 4 * Z, 3.5f * Z, rgb(0x7ACC3A));
    fillCircle(pic, 3 * Z, 3 * Z, 1.2f * Z, rgb(0xD8F8A0));
    return pic;
}

host::PixelBuffer hand() {
    auto pic = picture(20, 20);
    fillRoundRect(pic, 6 * Z, 1 * Z, 5 * Z, 12 * Z, 2.5f * Z, rgb(0xF8D0A8));
    fillRoundRect(pic, 4 * Z, 9 * Z, 13 * Z, 10 * Z, 3 * Z, rgb(0xF8D0A8));
    return pic;
}

bool generateCharPaint(Context& ctx) {
    const std::string small = "res/x4/SmallImage/Small", main = "res/x4/mainImage/";
    return ctx.writePng(small + "3400.png", tree()) && ctx.writePng(small + "3401.png", countdownPicture(0)) &&
           ctx.writePng(small + "3402.png", countdownPicture(1)) && ctx.writePng(small + "265.png", board()) &&
           ctx.writePng(small + "3403.png", overlayFrames()) && ctx.writePng(small + "3404.png", clanIcon(0xD83A3A)) &&
           ctx.writePng(small + "3405.png", clanIcon(0x3A6AD8)) &&
           ctx.writePng(small + "7598.png", levelAura(0xFFD040, false)) &&
           ctx.writePng(small + "7676.png", levelAura(0x40D0FF, false)) &&
           ctx.writePng(small + "7677.png", levelAura(0xD040FF, false)) &&
           ctx.writePng(small + "7678.png", levelAura(0xFF4040, false)) &&
           ctx.writePng(small + "7599.png", levelAura(0xFFF0A0, true)) &&
           ctx.writePng(main + "myTexture2dhatdau.png", bean()) && ctx.writePng(main + "myTexture2dbantay.png", hand());
}

}  // namespace

ASSETGEN_REGISTER("charpaint", generateCharPaint);

}  // namespace assetgen
