// Pictures of the classic widgets and screens, drawn for zoom 4 into "res/x4" (4 device pixels per
// logical pixel): the menu's two slots, the popup frames and corner, the arrow, the round buttons
// and icons of the lucky wheel, its beam and blast strips, and the small-image icons 540 (draw) and
// 4387 (automatic mode).
#include <cmath>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int Z = 4;
constexpr float kPi = 3.14159265358979323846f;

// A menu slot, 60 x 60 logical: a rounded tile with a light face; the selected one glows.
host::PixelBuffer menuSlot(bool selected) {
    const float s = 60.f * Z;
    host::PixelBuffer pic{int(s), int(s)};
    gradientRoundRect(pic, 2 * Z, 2 * Z, s - 4 * Z, s - 4 * Z, 8 * Z, rgb(0x5A3410), rgb(0x3A200A));
    gradientRoundRect(pic, 4 * Z, 4 * Z, s - 8 * Z, s - 8 * Z, 6 * Z, selected ? rgb(0xFFF2B0) : rgb(0xF3DDA8),
                      selected ? rgb(0xF0B848) : rgb(0xC89A5A));
    if (selected) ring(pic, s / 2, s / 2, s / 2 - 2 * Z, s / 2 - 4 * Z, rgb(0xFFFFFF, 0.35f));
    return pic;
}

// A popup frame: a column of eight 10 x 10 tiles (corners, edges) around a light centre.
host::PixelBuffer popupFrame(bool second) {
    const int t = 10 * Z;
    host::PixelBuffer pic(t, 8 * t);
    const Colour edge = second ? rgb(0x2E6A2A) : rgb(0x6A3A12);
    const Colour face = second ? rgb(0xB7E8B0) : rgb(0xFFE5C7);
    const Colour light = second ? rgb(0x7CC070) : rgb(0xE0A050);
    // Each tile is a window onto a 30 x 30 rounded box: the (column, row) of the 3 x 3 grid it shows.
    host::PixelBuffer box(3 * t, 3 * t);
    fillRoundRect(box, 0, 0, 3.f * t, 3.f * t, 6.f * Z, edge);
    fillRoundRect(box, 2.f * Z, 2.f * Z, 3.f * t - 4 * Z, 3.f * t - 4 * Z, 4.f * Z, light);
    fillRoundRect(box, 3.f * Z, 3.f * Z, 3.f * t - 6 * Z, 3.f * t - 6 * Z, 3.f * Z, face);
    const int cells[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (int k = 0; k < 8; ++k)
        for (int y = 0; y < t; ++y)
            for (int x = 0; x < t; ++x) pic.at(x, k * t + y) = box.at(cells[k][0] * t + x, cells[k][1] * t + y);
    return pic;
}

// The top-left corner of the plain rounded box, 7 x 6: a black quarter ring, white inside.
host::PixelBuffer cornerPiece() {
    host::PixelBuffer pic(7 * Z, 6 * Z);
    fillRoundRect(pic, 0, 0, 14.f * Z, 12.f * Z, 6.f * Z, rgb(0x000000));
    fillRoundRect(pic, 1.f * Z, 1.f * Z, 12.f * Z, 10.f * Z, 5.f * Z, rgb(0xFFFFFF));
    return pic;
}

// An arrow pointing right, 13 x 16.
host::PixelBuffer arrow() {
    host::PixelBuffer pic(13 * Z, 16 * Z);
    fillPolygon(pic, {{1.f * Z, 1.f * Z}, {12.f * Z, 8.f * Z}, {1.f * Z, 15.f * Z}}, rgb(0x7A3A08));
    fillPolygon(pic, {{2.5f * Z, 3.5f * Z}, {9.5f * Z, 8.f * Z}, {2.5f * Z, 12.5f * Z}}, rgb(0xFFC83A));
    return pic;
}

// A round button, 28 x 28 (pressed: darker face).
host::PixelBuffer roundButton(bool pressed) {
    const float s = 28.f * Z;
    host::PixelBuffer pic{int(s), int(s)};
    fillCircle(pic, s / 2, s / 2, s / 2 - Z, rgb(0x4A2A0C));
    const Colour face = pressed ? rgb(0xB87A28, 0.9f) : rgb(0xF0C060);
    fillCircle(pic, s / 2, s / 2, s / 2 - 2.5f * Z, face);
    if (!pressed) glow(pic, s / 2 - 3 * Z, s / 2 - 4 * Z, 7.f * Z, rgb(0xFFFFFF, 0.6f));
    return pic;
}

// The close icon (a cross) and the "prizes known" icon (a star), 20 x 20.
host::PixelBuffer closeIcon() {
    const float s = 20.f * Z;
    host::PixelBuffer pic{int(s), int(s)};
    const float a = 4.f * Z, b = s - 4.f * Z, w = 1.6f * Z;
    fillPolygon(pic, {{a, a + w}, {a + w, a}, {b, b - w}, {b - w, b}}, rgb(0x8A1A10));
    fillPolygon(pic, {{b - w, a}, {b, a + w}, {a + w, b}, {a, b - w}}, rgb(0x8A1A10));
    return pic;
}

host::PixelBuffer starIcon(uint32_t hex) {
    const float s = 20.f * Z;
    host::PixelBuffer pic{int(s), int(s)};
    star(pic, s / 2, s / 2 + 0.5f * Z, 9.f * Z, 4.f * Z, 5, rgb(hex));
    return pic;
}

// The beam, four 30 x 30 frames stacked: a horizontal band that swells and fades.
host::PixelBuffer beamStrip() {
    const int fw = 30 * Z, fh = 30 * Z;
    host::PixelBuffer pic(fw, 4 * fh);
    for (int f = 0; f < 4; ++f) {
        const float half = (3.f + 2.f * float(f % 3)) * Z;
        const float cy = float(f * fh) + fh / 2.f;
        fillRect(pic, 0, cy - half - 2 * Z, float(fw), 2.f * half + 4 * Z, rgb(0x3AA8FF, 0.35f));
        fillRect(pic, 0, cy - half, float(fw), 2.f * half, rgb(0xBFE8FF, 0.9f));
        fillRect(pic, 0, cy - half / 3, float(fw), 2.f * half / 3, rgb(0xFFFFFF));
    }
    return pic;
}

// The blast at the character's hands, four 68 x 66 frames (numbered effect image 0: 68 x 264).
host::PixelBuffer blastStrip() {
    const int fw = 68 * Z, fh = 66 * Z;
    host::PixelBuffer pic(fw, 4 * fh);
    for (int f = 0; f < 4; ++f) {
        const float cx = fw / 2.f, cy = float(f * fh) + fh / 2.f;
        const float r = (16.f + 4.f * float(f)) * Z;
        glow(pic, cx, cy, r * 1.4f, rgb(0x3AA8FF, 0.8f));
        fillCircle(pic, cx, cy, r * 0.55f, rgb(0xE8F8FF));
        for (int k = 0; k < 8; ++k) {
            const float a = kPi / 4 * float(k) + 0.3f * float(f);
            fillCircle(pic, cx + std::cos(a) * r, cy + std::sin(a) * r, 2.f * Z, rgb(0xFFFFFF));
        }
    }
    return pic;
}

// A small-image icon, 24 x 24 logical: a disc with a mark.
host::PixelBuffer discIcon(uint32_t hex, bool withStar) {
    const float s = 24.f * Z;
    host::PixelBuffer pic{int(s), int(s)};
    fillCircle(pic, s / 2, s / 2, s / 2 - Z, rgb(0x2A1A0A));
    fillCircle(pic, s / 2, s / 2, s / 2 - 2.5f * Z, rgb(hex));
    if (withStar) star(pic, s / 2, s / 2, 8.f * Z, 3.5f * Z, 5, rgb(0xFFFFFF));
    else ring(pic, s / 2, s / 2, 6.f * Z, 3.5f * Z, rgb(0xFFFFFF));
    return pic;
}

bool generateWidgets(Context& ctx) {
    const std::string dir = "res/x4/mainImage/";
    return ctx.writePng(dir + "myTexture2dbtMenu1.png", menuSlot(false)) &&
           ctx.writePng(dir + "myTexture2dbtMenu2.png", menuSlot(true)) &&
           ctx.writePng(dir + "myTexture2dimgPopup.png", popupFrame(false)) &&
           ctx.writePng(dir + "myTexture2dimgPopup2.png", popupFrame(true)) &&
           ctx.writePng(dir + "myTexture2dbd3.png", cornerPiece()) &&
           ctx.writePng(dir + "myTexture2darrow3.png", arrow()) &&
           ctx.writePng(dir + "myTexture2dnut.png", roundButton(false)) &&
           ctx.writePng(dir + "myTexture2dnutF.png", roundButton(true)) &&
           ctx.writePng("res/x4/e/nut2.png", starIcon(0xFFD23A)) && ctx.writePng("res/x4/e/nut3.png", closeIcon()) &&
           ctx.writePng("res/x4/e/e_1.png", beamStrip()) && ctx.writePng("res/x4/e/e_0.png", blastStrip()) &&
           ctx.writePng("res/x4/SmallImage/Small540.png", discIcon(0xE04A3A, true)) &&
           ctx.writePng("res/x4/SmallImage/Small4387.png", discIcon(0x3A8EE0, false));
}

}  // namespace

ASSETGEN_REGISTER("widgets", generateWidgets);

}  // namespace assetgen
