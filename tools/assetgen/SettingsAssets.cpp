// Pictures of the start-up and settings services: the logo and the start background ("res/x4/logo/"),
// the twelve joystick buttons of the automation ("res/x4/mainImage/btn*"), the 20 blue and 20 red
// name ticks, and the panel frame and button caps of the new start screens ("ivraui/mainimage/").
// All drawn for zoom 4 (the loaders scale them down).
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// A gold star in a double ring over a dark shield, with a banner below: the game's emblem.
host::PixelBuffer logo() {
    const int w = 1024, h = 512;
    host::PixelBuffer pic(w, h);
    const float cx = w / 2.f, cy = 210.f;
    glow(pic, cx, cy, 250.f, rgb(0xFFB347, 0.55f));
    fillPolygon(pic, {{cx - 170, cy - 170}, {cx + 170, cy - 170}, {cx + 150, cy + 90}, {cx, cy + 200}, {cx - 150, cy + 90}},
                rgb(0x5A2A0E));
    fillPolygon(pic, {{cx - 152, cy - 154}, {cx + 152, cy - 154}, {cx + 134, cy + 80}, {cx, cy + 180}, {cx - 134, cy + 80}},
                rgb(0x8E3F12));
    ring(pic, cx, cy - 10, 120.f, 104.f, rgb(0xFFD76A));
    ring(pic, cx, cy - 10, 96.f, 88.f, rgb(0xE8A23A));
    star(pic, cx, cy - 10, 84.f, 36.f, 5, rgb(0xFFE9A0));
    star(pic, cx, cy - 10, 64.f, 26.f, 5, rgb(0xF7B733));
    gradientRoundRect(pic, 112, 388, 800, 92, 40, rgb(0xE07B24), rgb(0x8A3A0A));
    gradientRoundRect(pic, 124, 398, 776, 72, 32, rgb(0xFFC15A), rgb(0xC8641C));
    // Three gems on the banner.
    for (int i = -1; i <= 1; ++i) {
        const float gx = cx + i * 220.f, gy = 434.f;
        fillPolygon(pic, {{gx, gy - 26}, {gx + 26, gy}, {gx, gy + 26}, {gx - 26, gy}}, rgb(0x6A1E06));
        fillPolygon(pic, {{gx, gy - 18}, {gx + 18, gy}, {gx, gy + 18}, {gx - 18, gy}}, rgb(i == 0 ? 0x4FD1FF : 0xFF5A5A));
    }
    return pic;
}

// The start background: a dusk sky over layered hills.
host::PixelBuffer startBackground() {
    const int w = 1024, h = 600;
    host::PixelBuffer pic(w, h);
    const float skyDepth = 0.7f * h;
    paintShape(
        pic, [](float, float) { return true; },
        [skyDepth](float, float y) { return mix(rgb(0x2B1B3D), rgb(0xE8884A), std::min(1.f, y / skyDepth)); });
    glow(pic, 760, 300, 180, rgb(0xFFE3A0, 0.8f));
    fillCircle(pic, 760, 300, 60, rgb(0xFFD27A));
    Random r(21);
    for (int i = 0; i < 60; ++i) fillCircle(pic, r.unit() * w, r.unit() * 220, 1.2f + r.unit() * 1.6f, rgb(0xFFF4D8, 0.7f));
    const Colour hills[3] = {rgb(0x6B3A2A), rgb(0x4A2619), rgb(0x2A150D)};
    for (int layer = 0; layer < 3; ++layer) {
        const float base = 380.f + layer * 70.f, amp = 40.f - layer * 8.f, freq = 0.006f + layer * 0.003f;
        paintShape(
            pic, [=](float x, float y) { return y > base + amp * std::sin(x * freq + layer * 1.7f); },
            [=](float, float) { return hills[layer]; });
    }
    return pic;
}

// A small variant of the logo (the logo list of the automation).
host::PixelBuffer smallLogo() {
    host::PixelBuffer pic(256, 256);
    ring(pic, 128, 128, 110, 92, rgb(0xFFD76A));
    star(pic, 128, 128, 80, 34, 5, rgb(0xF7B733));
    return pic;
}

// The joystick buttons, 30 logical pixels: a round button with an icon; the pressed form darker.
host::PixelBuffer joystickButton(int kind, bool pressed) {
    const int side = 120;
    host::PixelBuffer pic(side, side);
    const float c = side / 2.f;
    fillCircle(pic, c, c + 3, 56, rgb(0x000000, 0.35f));
    fillCircle(pic, c, c, 56, pressed ? rgb(0x7A4A14) : rgb(0xB8742A));
    fillCircle(pic, c, c, 48, pressed ? rgb(0xC98A2E) : rgb(0xF2B856));
    const Colour ink = rgb(0x4A2608);
    switch (kind) {
        case 0:  // capsule
            fillRoundRect(pic, c - 30, c - 14, 60, 28, 14, ink);
            fillRoundRect(pic, c - 26, c - 10, 26, 20, 10, rgb(0xFF6A4A));
            break;
        case 1:  // earring
            ring(pic, c, c - 8, 20, 12, ink);
            fillCircle(pic, c, c + 22, 10, rgb(0x4FD1FF));
            break;
        case 2:  // zone
            for (int i = 0; i < 3; ++i) fillRect(pic, c - 30 + i * 22, c - 24 + i * 8, 16, 48 - i * 8, ink);
            break;
        default: {  // next, middle, previous map: arrows
            const float d = kind == 3 ? 1.f : (kind == 5 ? -1.f : 0.f);
            if (d == 0.f) {
                fillCircle(pic, c, c, 14, ink);
            } else {
                fillPolygon(pic, {{c - 20 * d, c - 24}, {c + 24 * d, c}, {c - 20 * d, c + 24}}, ink);
            }
            break;
        }
    }
    return pic;
}

// A name tick, 12 logical pixels: a badge whose shine turns round over the 20 frames.
host::PixelBuffer tick(bool blue, int frame) {
    const int side = 48;
    host::PixelBuffer pic(side, side);
    const float c = side / 2.f;
    star(pic, c, c, 22, 16, 8, blue ? rgb(0x2F7BFF) : rgb(0xE0302A));
    fillCircle(pic, c, c, 13, blue ? rgb(0x5FA8FF) : rgb(0xFF5A4A));
    fillPolygon(pic, {{c - 8, c}, {c - 3, c + 6}, {c + 9, c - 7}, {c + 6, c - 10}, {c - 3, c}, {c - 5, c - 3}},
                rgb(0xFFFFFF));
    const float a = frame * 2 * kPi / 20;
    fillCircle(pic, c + 15 * std::cos(a), c + 15 * std::sin(a), 3.5f, rgb(0xFFFFFF, 0.85f));
    return pic;
}

// The panel frame of the new start screens and of the zone window: parchment inside a carved brown
// border with gold corners. Drawn for zoom 4 like the rest of the folder: 300 x 200 logical pixels,
// the zone window's size; its edges and centre are even, so the start screens' panels, cut with
// 24-pixel corners, stretch them.
host::PixelBuffer panelFrame() {
    const int w = 1200, h = 800;
    host::PixelBuffer pic(w, h);
    fillRoundRect(pic, 0, 0, w, h, 22, rgb(0x4A2A12));
    fillRoundRect(pic, 4, 4, w - 8, h - 8, 19, rgb(0xB07A3A));
    fillRoundRect(pic, 9, 9, w - 18, h - 18, 15, rgb(0x6A3E1A));
    fillRoundRect(pic, 13, 13, w - 26, h - 26, 11, rgb(0xF1D3A0));
    for (const float x : {14.f, w - 14.f})
        for (const float y : {14.f, h - 14.f}) fillCircle(pic, x, y, 6, rgb(0xFFD76A));
    return pic;
}

// One cap or middle of a start-screen button (the left cap at piece 0, the right at 2): the
// primary pieces are 21 logical pixels high, the launcher's top buttons; the plain ones 18, the
// quest box's tabs.
host::PixelBuffer buttonPiece(int piece, bool primary) {
    const int w = 40, h = primary ? 84 : 72;
    host::PixelBuffer pic(w, h);
    const Colour edge = primary ? rgb(0x7A3A0A) : rgb(0x3A2414);
    const Colour top = primary ? rgb(0xFFD27A) : rgb(0x7A5636);
    const Colour bottom = primary ? rgb(0xE0862A) : rgb(0x4E3420);
    const float x = piece == 0 ? 0.f : (piece == 1 ? -float(w) : -2.f * w);
    gradientRoundRect(pic, x, 0, 3.f * w, float(h), 20, edge, edge);
    gradientRoundRect(pic, x + 5, 5, 3.f * w - 10, float(h) - 10, 16, top, bottom);
    return pic;
}

bool generateSettingsAssets(Context& ctx) {
    if (!ctx.writePng("res/x4/logo/logo.png", logo())) return false;
    if (!ctx.writePng("res/x4/logo/0.png", smallLogo())) return false;
    if (!ctx.writePng("res/x4/logo/bg-0.png", startBackground())) return false;
    const char* const buttons[6] = {"btnCapsule", "btnPorata", "btnZone", "btnNextMap", "btnMidMap", "btnPreMap"};
    for (int k = 0; k < 6; ++k) {
        if (!ctx.writePng("res/x4/mainImage/" + std::string(buttons[k]) + ".png", joystickButton(k, false))) return false;
        if (!ctx.writePng("res/x4/mainImage/" + std::string(buttons[k]) + "F.png", joystickButton(k, true))) return false;
    }
    for (int i = 0; i < 20; ++i) {
        if (!ctx.writePng("res/x4/blue_ticks/tick_" + std::to_string(i) + ".png", tick(true, i))) return false;
        if (!ctx.writePng("res/x4/red_ticks/tick_" + std::to_string(i) + ".png", tick(false, i))) return false;
    }
    if (!ctx.writePng("ivraui/mainimage/44.png", panelFrame())) return false;
    const char* const primary[3] = {"17", "18", "19"};
    const char* const plain[3] = {"43F", "43G", "43T"};
    for (int p = 0; p < 3; ++p) {
        if (!ctx.writePng("ivraui/mainimage/" + std::string(primary[p]) + ".png", buttonPiece(p, true))) return false;
        if (!ctx.writePng("ivraui/mainimage/" + std::string(plain[p]) + ".png", buttonPiece(p, false))) return false;
    }
    return true;
}

}  // namespace

ASSETGEN_REGISTER("settings", generateSettingsAssets);

}  // namespace assetgen
