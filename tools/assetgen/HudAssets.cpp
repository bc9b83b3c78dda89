// The game screen's head-up display images that its one-time set-up loads, drawn for zoom 4 under
// "res/x4/" (logical sizes below, four device pixels each), at the sizes the layout places them:
//   the status panel "myTexture2dpanel" 153 x 44 (a name plate 86 wide on the left, bars from
//   x 83, open below y 29) with "panel2" 32 x 14 at (58, 29);
//   the gauges "myTexture2dHP" / "hpLost" 66 x 9 at (83, 5), "myTexture2dMP" / "mpLost" 59 x 7 at
//   (83, 20), "SP" 61 x 5 at (83, 31) (the bar widths 66, 59 and 61 of the display's numbers);
//   the target box "i_khung" 84 x 26 (the box width 84) with its bar "i_hp" 78 x 8 (upper half the
//   empty bar, lower half the full one) at (+3, +19); the fight bar "i_pve_bar_0" in six frames of
//   6 x 15 (left end, right end, empty track, fill, spare track, the fill of the team in colour
//   style 4) and "i_pve_bar_1" in frames of 38 x 21 (two), "i_vs"
//   24 x 14 and the life mark "i_charlife" in frames of 9 x 9 (full, empty);
//   the skill slots "myTexture2dskill" / "skill2" 30 x 30 (the narrowest slot pitch), the focus
//   button "myTexture2dfocus" / "focus2" 30 x 30, the small buttons "myTexture2dbtnl2" / "btnlf2"
//   34 x 18, the monster gauges "tm-do", "tm-vang", "tm-xam", "tm-xanh" 32 x 4;
//   the touch controls: arrow buttons "myTexture2darrow" / "arrow2" 30 x 30, chat buttons
//   "myTexture2dchat" / "chat2" 30 x 24, beans "myTexture2dPea0" to "Pea3" 40 x 40, the stick's
//   base "myTexture2danalog1" 60 x 60 (radius 28) and knob "analog2" 26 x 26, the attack button
//   "myTexture2dfirebtn0" / "firebtn1" 40 x 40;
//   "myTexture2dstat" 14 x 14, the line colours "myTexture2dlineColor00" to "02" and "20" to "22"
//   4 x 2, the veil "/bg/trans.png" 8 x 8 (black at half alpha), and the hit splashes "/e/sp0" to
//   "sp2" in three frames of 24 x 24.
// The soft keys, the menu button, the round buttons, the edge arrow and the automation button are
// drawn by the generators of the screens that came first.
#include <cmath>
#include <cstdint>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;
constexpr float kPi = 3.14159265358979323846f;

host::PixelBuffer canvas(int w, int h) { return host::PixelBuffer(int(float(w) * Z), int(float(h) * Z)); }

// A framed bar: dark edge, then a vertical gradient inside.
void bar(host::PixelBuffer& pic, float x, float y, float w, float h, uint32_t top, uint32_t bottom) {
    gradientRoundRect(pic, x * Z, y * Z, w * Z, h * Z, std::min(h, 4.f) / 2 * Z, rgb(0x1A1208), rgb(0x1A1208));
    gradientRoundRect(pic, (x + 1) * Z, (y + 1) * Z, (w - 2) * Z, (h - 2) * Z, std::min(h - 2, 3.f) / 2 * Z, rgb(top),
                      rgb(bottom));
}

host::PixelBuffer gauge(int w, int h, uint32_t top, uint32_t bottom) {
    auto pic = canvas(w, h);
    bar(pic, 0, 0, float(w), float(h), top, bottom);
    return pic;
}

host::PixelBuffer panel() {
    auto pic = canvas(153, 44);
    // The name plate on the left (the target line's name at y 9 and its HP at y 22, centred on the
    // box width 84) and the bed of the HP and KI gauges; below the bed the panel is open, for the
    // special bar that is drawn before it.
    // The plate steps in at x 58 below y 29, where the special bar's badge stands.
    const auto plate = [](float inset) {
        return [inset](float x, float y) {
            const float u = x / Z, v = y / Z;
            return u >= inset && v >= inset && ((u < 86 - inset && v < 29 - inset) || (u < 58 - inset && v < 38 - inset));
        };
    };
    paintShape(pic, plate(0), [](float, float) { return rgb(0x5A3410); });
    paintShape(pic, plate(1.5f), [](float, float y) { return mix(rgb(0xFFF4D8), rgb(0xEAD3A4), y / (38 * Z)); });
    gradientRoundRect(pic, 81 * Z, 0, 72 * Z, 29 * Z, 6 * Z, rgb(0x3A2410, 0.92f), rgb(0x1E1208, 0.92f));
    fillRoundRect(pic, 82 * Z, 3 * Z, 69 * Z, 24 * Z, 3 * Z, rgb(0x120C06, 0.8f));
    return pic;
}

host::PixelBuffer panelBadge() {
    auto pic = canvas(32, 14);
    bar(pic, 0, 0, 32, 14, 0xF2D27A, 0xB8862E);
    return pic;
}

host::PixelBuffer targetFrame() {
    auto pic = canvas(84, 26);
    gradientRoundRect(pic, 0, 0, 84 * Z, 26 * Z, 5 * Z, rgb(0x4A2A0C), rgb(0x4A2A0C));
    gradientRoundRect(pic, Z, Z, 82 * Z, 24 * Z, 4 * Z, rgb(0xFFF2D0), rgb(0xE8CFA0));
    fillRect(pic, 2 * Z, 18 * Z, 80 * Z, 6 * Z, rgb(0x3A2A1A));
    return pic;
}

host::PixelBuffer targetBar() {
    auto pic = canvas(78, 8);
    fillRect(pic, 0, 0, 78 * Z, 4 * Z, rgb(0x4A4A4A));
    fillRect(pic, 0, 4 * Z, 78 * Z, 4 * Z, rgb(0xE23A2A));
    fillRect(pic, 0, 4 * Z, 78 * Z, Z, rgb(0xFF8A6A));
    return pic;
}

// Frames stacked from top to bottom.
host::PixelBuffer fightBarPieces() {
    auto pic = canvas(6, 90);
    const uint32_t colours[6][2] = {{0xC8C8C8, 0x6A6A6A}, {0xC8C8C8, 0x6A6A6A}, {0x3A3A3A, 0x1A1A1A},
                                    {0x6AE86A, 0x1A8A1A}, {0x3A3A3A, 0x1A1A1A}, {0xFFB84A, 0xC8681A}};
    for (int f = 0; f < 6; ++f) bar(pic, 0, float(f) * 15, 6, 15, colours[f][0], colours[f][1]);
    return pic;
}

host::PixelBuffer fightBarCentre() {
    auto pic = canvas(38, 42);
    for (int f = 0; f < 2; ++f) {
        const float y = float(f) * 21;
        bar(pic, 0, y, 38, 21, f == 0 ? 0xF2D27A : 0xFFF0A0, f == 0 ? 0xA8702E : 0xE0A02A);
        // A dark plate for the time drawn over the middle.
        fillRoundRect(pic, 3 * Z, (y + 3) * Z, 32 * Z, 15 * Z, 3 * Z, rgb(0x2A1A0A, 0.85f));
    }
    return pic;
}

host::PixelBuffer versus() {
    auto pic = canvas(24, 14);
    fillPolygon(pic, {{1 * Z, 1 * Z}, {6 * Z, 1 * Z}, {9 * Z, 9 * Z}, {12 * Z, 1 * Z}, {17 * Z, 1 * Z}, {11 * Z, 13 * Z},
                      {7 * Z, 13 * Z}},
                rgb(0xE8322A));
    fillRoundRect(pic, 16 * Z, 3 * Z, 7 * Z, 10 * Z, 3 * Z, rgb(0xF2B82A));
    return pic;
}

host::PixelBuffer lifeMarks() {
    auto pic = canvas(9, 18);
    fillCircle(pic, 4.5f * Z, 4.5f * Z, 4 * Z, rgb(0xE8322A));
    ring(pic, 4.5f * Z, 13.5f * Z, 4 * Z, 3 * Z, rgb(0x8A8A8A));
    return pic;
}

host::PixelBuffer skillSlot(bool current) {
    auto pic = canvas(30, 30);
    gradientRoundRect(pic, 0, 0, 30 * Z, 30 * Z, 5 * Z, rgb(current ? 0xFFE08A : 0x6A4A22),
                      rgb(current ? 0xE09A2A : 0x3A2410));
    fillRoundRect(pic, 2 * Z, 2 * Z, 26 * Z, 26 * Z, 4 * Z, rgb(0x1E1410, 0.85f));
    return pic;
}

host::PixelBuffer reticle(bool pressed) {
    auto pic = canvas(30, 30);
    fillCircle(pic, 15 * Z, 15 * Z, 14 * Z, rgb(pressed ? 0xD8782A : 0x2A3A5A, 0.85f));
    ring(pic, 15 * Z, 15 * Z, 10 * Z, 8 * Z, rgb(0xFFFFFF));
    fillRect(pic, 14 * Z, 3 * Z, 2 * Z, 24 * Z, rgb(0xFFFFFF));
    fillRect(pic, 3 * Z, 14 * Z, 24 * Z, 2 * Z, rgb(0xFFFFFF));
    return pic;
}

host::PixelBuffer smallButton(bool focused) {
    auto pic = canvas(34, 18);
    bar(pic, 0, 0, 34, 18, focused ? 0xFFD26A : 0xD8A85A, focused ? 0xD88A1E : 0x8E5E24);
    return pic;
}

host::PixelBuffer arrowButton(bool pressed) {
    auto pic = canvas(30, 30);
    fillCircle(pic, 15 * Z, 15 * Z, 14 * Z, rgb(pressed ? 0xFFFFFF : 0x000000, pressed ? 0.55f : 0.35f));
    fillPolygon(pic, {{9 * Z, 8 * Z}, {22 * Z, 15 * Z}, {9 * Z, 22 * Z}}, rgb(0xFFFFFF, 0.9f));
    return pic;
}

host::PixelBuffer chatButton(bool pressed) {
    auto pic = canvas(30, 24);
    fillRoundRect(pic, 2 * Z, 2 * Z, 26 * Z, 16 * Z, 5 * Z, rgb(pressed ? 0xFFE08A : 0xFFFFFF, 0.9f));
    fillPolygon(pic, {{8 * Z, 17 * Z}, {14 * Z, 17 * Z}, {7 * Z, 23 * Z}}, rgb(pressed ? 0xFFE08A : 0xFFFFFF, 0.9f));
    for (int i = 0; i < 3; ++i) fillCircle(pic, (9.f + 6.f * float(i)) * Z, 10 * Z, 1.6f * Z, rgb(0x3A3A3A));
    return pic;
}

// The bean button: a frame around the window (9, 10, 22 x 20) through which the count and the
// bean's refill meter, drawn before it, show; a bean sits on the frame's corner.
host::PixelBuffer bean(int look) {
    auto pic = canvas(40, 40);
    const bool pressed = look % 2 == 1;
    paintShape(
        pic,
        [](float x, float y) {
            const bool window = x >= 9 * Z && x < 31 * Z && y >= 10 * Z && y < 30 * Z;
            return !window && x >= 6 * Z && x < 34 * Z && y >= 7 * Z && y < 33 * Z;
        },
        [pressed](float, float) { return rgb(pressed ? 0xC8942A : 0x2A5A2A); });
    const float size = look < 2 ? 5.f : 4.f;
    fillCircle(pic, 8 * Z, 31 * Z, size * Z, rgb(0x4AB83A));
    fillCircle(pic, 7 * Z, 29 * Z, 1.5f * Z, rgb(0xB8F0A0));
    return pic;
}

host::PixelBuffer stickBase() {
    auto pic = canvas(60, 60);
    fillCircle(pic, 30 * Z, 30 * Z, 29 * Z, rgb(0x000000, 0.3f));
    ring(pic, 30 * Z, 30 * Z, 29 * Z, 27 * Z, rgb(0xFFFFFF, 0.7f));
    for (int d = 0; d < 4; ++d) {
        const float a = float(d) * kPi / 2;
        const float cx = 30 + 22 * std::cos(a), cy = 30 + 22 * std::sin(a);
        fillCircle(pic, cx * Z, cy * Z, 2 * Z, rgb(0xFFFFFF, 0.7f));
    }
    return pic;
}

host::PixelBuffer stickKnob() {
    auto pic = canvas(26, 26);
    fillCircle(pic, 13 * Z, 13 * Z, 12 * Z, rgb(0xE8E8E8, 0.9f));
    fillCircle(pic, 11 * Z, 10 * Z, 5 * Z, rgb(0xFFFFFF));
    return pic;
}

host::PixelBuffer fireButton(bool pressed) {
    auto pic = canvas(40, 40);
    fillCircle(pic, 20 * Z, 20 * Z, 19 * Z, rgb(pressed ? 0xFF8A2A : 0xC83A1A, 0.9f));
    ring(pic, 20 * Z, 20 * Z, 19 * Z, 17 * Z, rgb(0xFFE08A));
    fillPolygon(pic, {{20 * Z, 7 * Z}, {27 * Z, 22 * Z}, {21 * Z, 22 * Z}, {23 * Z, 33 * Z}, {13 * Z, 18 * Z},
                      {19 * Z, 18 * Z}},
                rgb(0xFFF2A0));
    return pic;
}

host::PixelBuffer statMark() {
    auto pic = canvas(14, 14);
    fillCircle(pic, 7 * Z, 7 * Z, 6.5f * Z, rgb(0x2A8A3A));
    fillRect(pic, 6 * Z, 3 * Z, 2 * Z, 8 * Z, rgb(0xFFFFFF));
    fillRect(pic, 3 * Z, 6 * Z, 8 * Z, 2 * Z, rgb(0xFFFFFF));
    return pic;
}

host::PixelBuffer flat(int w, int h, uint32_t colour, float alpha = 1.f) {
    auto pic = canvas(w, h);
    fillRect(pic, 0, 0, float(w) * Z, float(h) * Z, rgb(colour, alpha));
    return pic;
}

host::PixelBuffer splash(int kind) {
    auto pic = canvas(24, 72);
    const uint32_t colours[3] = {0xFFF2A0, 0xFFB84A, 0xA0E0FF};
    for (int f = 0; f < 3; ++f) {
        const float cy = float(f) * 24 + 12;
        const float r = 5.f + 3.f * float(f);
        star(pic, 12 * Z, cy * Z, r * Z, r * 0.45f * Z, 6 + kind, rgb(colours[kind], 1.f - 0.25f * float(f)));
    }
    return pic;
}

bool generateHud(Context& ctx) {
    const std::string dir = "res/x4/mainImage/";
    const auto png = [&](const std::string& name, const host::PixelBuffer& pic) { return ctx.writePng(dir + name, pic); };
    bool ok = png("myTexture2dpanel.png", panel()) && png("panel2.png", panelBadge()) &&
              png("myTexture2dHP.png", gauge(66, 9, 0xFF5A4A, 0xC81A0A)) &&
              png("myTexture2dhpLost.png", gauge(66, 9, 0xFFE0B0, 0xE8A86A)) &&
              png("myTexture2dMP.png", gauge(59, 7, 0x6AC8FF, 0x1A6AD8)) &&
              png("myTexture2dmpLost.png", gauge(59, 7, 0xD0F0FF, 0x8AB8E0)) &&
              png("SP.png", gauge(61, 5, 0xFFE84A, 0xD8A81A)) && png("i_khung.png", targetFrame()) &&
              png("i_hp.png", targetBar()) && png("i_pve_bar_0.png", fightBarPieces()) &&
              png("i_pve_bar_1.png", fightBarCentre()) && png("i_vs.png", versus()) &&
              png("i_charlife.png", lifeMarks()) && png("myTexture2dskill.png", skillSlot(false)) &&
              png("myTexture2dskill2.png", skillSlot(true)) && png("myTexture2dfocus.png", reticle(false)) &&
              png("myTexture2dfocus2.png", reticle(true)) && png("myTexture2dbtnl2.png", smallButton(false)) &&
              png("myTexture2dbtnlf2.png", smallButton(true)) && png("tm-do.png", gauge(32, 4, 0xFF4A3A, 0xC81A0A)) &&
              png("tm-vang.png", gauge(32, 4, 0xFFE84A, 0xD8A81A)) && png("tm-xam.png", gauge(32, 4, 0x9A9A9A, 0x5A5A5A)) &&
              png("tm-xanh.png", gauge(32, 4, 0x6AE86A, 0x1AA81A)) && png("myTexture2darrow.png", arrowButton(false)) &&
              png("myTexture2darrow2.png", arrowButton(true)) && png("myTexture2dchat.png", chatButton(false)) &&
              png("myTexture2dchat2.png", chatButton(true)) && png("myTexture2danalog1.png", stickBase()) &&
              png("myTexture2danalog2.png", stickKnob()) && png("myTexture2dfirebtn0.png", fireButton(false)) &&
              png("myTexture2dfirebtn1.png", fireButton(true)) && png("myTexture2dstat.png", statMark());
    for (int look = 0; ok && look < 4; ++look) ok = png("myTexture2dPea" + std::to_string(look) + ".png", bean(look));
    const uint32_t lines[6] = {0xE8322A, 0xF2B82A, 0x3AB83A, 0x2A6AE8, 0xB83AE8, 0xE8E8E8};
    for (int i = 0; ok && i < 3; ++i) {
        ok = png("myTexture2dlineColor0" + std::to_string(i) + ".png", flat(4, 2, lines[i])) &&
             png("myTexture2dlineColor2" + std::to_string(i) + ".png", flat(4, 2, lines[3 + i]));
    }
    ok = ok && ctx.writePng("res/x4/bg/trans.png", flat(8, 8, 0x000000, 0.5f));
    for (int k = 0; ok && k < 3; ++k) ok = ctx.writePng("res/x4/e/sp" + std::to_string(k) + ".png", splash(k));
    return ok;
}

}  // namespace

ASSETGEN_REGISTER("hud", generateHud);

}  // namespace assetgen
