// Pictures of the new interface's character information panel, drawn at four times their logical
// size: the arch over the figure ("101"), the rank mark ("4"), the tab column's icons
// ("ivraui/tabicon/7254", "7255", "7256"; the bag's "7244" is the chest's), the potential entries' small
// images (567 HP, 569 KI, 568 attack, 721 armour, 719 critical) and the icons of the test world's
// wearable kinds that no other area draws (small images 3300, 3301, 3302, 3304, 3306 to 3308).
#include <cmath>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int kScale = 4;
const std::string kMain = "res/x4/mainImage/";
const std::string kSmall = "res/x4/SmallImage/Small";
const std::string kTabIcon = "ivraui/tabicon/";

// An arch of wood and gold over the figure, open in the middle and at the bottom (the figure's
// feet stand on the slots below it): 86 x 72.
host::PixelBuffer figureArch() {
    host::PixelBuffer pic(86 * kScale, 72 * kScale);
    const float w = float(pic.w), h = float(pic.h), cx = w / 2;
    ring(pic, cx, 168, 160, 146, rgb(0x6A4424, 0.9f));
    ring(pic, cx, 168, 150, 144, rgb(0xE8B040, 0.9f));
    // Only the upper half of the rings: the arch.
    for (int y = 168; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) pic.at(x, y) = {0, 0, 0, 0};
    fillRoundRect(pic, 12, 160, 14, h - 160, 6, rgb(0x6A4424, 0.9f));
    fillRoundRect(pic, w - 26, 160, 14, h - 160, 6, rgb(0x6A4424, 0.9f));
    fillCircle(pic, cx, 12, 10, rgb(0xE8B040));
    return pic;
}

// A small gold star: 14 x 14.
host::PixelBuffer rankMark() {
    host::PixelBuffer pic(14 * kScale, 14 * kScale);
    const float c = pic.w / 2.f;
    star(pic, c, c + 2, 27, 12, 5, rgb(0x6A4010));
    star(pic, c, c + 2, 22, 10, 5, rgb(0xFFD84A));
    return pic;
}

// The tab icons, 24 x 24 on a dark disc: 0 a scroll of lines, 1 a fist of power (a burst), 2 two
// heads.
host::PixelBuffer tabIcon(int kind) {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    const float c = pic.w / 2.f;
    fillCircle(pic, c, c, c - 2, rgb(0x3A2414));
    fillCircle(pic, c, c, c - 8, rgb(0x6A4B2F));
    const Colour light = rgb(0xFFE2A0);
    switch (kind) {
        case 0:
            fillRoundRect(pic, 26, 22, 44, 52, 6, light);
            for (int i = 0; i < 4; ++i) fillRect(pic, 32, 30.f + 10 * i, 32, 4, rgb(0x6A4B2F));
            break;
        case 1:
            star(pic, c, c, 36, 16, 8, rgb(0xFFB040));
            fillCircle(pic, c, c, 12, light);
            break;
        default:
            fillCircle(pic, 36, 38, 12, light);
            fillCircle(pic, 62, 42, 10, light);
            fillRoundRect(pic, 20, 54, 32, 22, 10, light);
            fillRoundRect(pic, 48, 56, 28, 18, 9, light);
            break;
    }
    return pic;
}

// A potential entry's icon, 24 x 24: a framed tile with a sign in the stat's colour.
host::PixelBuffer potentialIcon(int kind) {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    const float c = pic.w / 2.f;
    gradientRoundRect(pic, 2, 2, pic.w - 4.f, pic.h - 4.f, 14, rgb(0x4A3018), rgb(0x2A1A0C));
    switch (kind) {
        case 0:  // HP: a heart
            fillCircle(pic, c - 12, c - 6, 14, rgb(0xE8403A));
            fillCircle(pic, c + 12, c - 6, 14, rgb(0xE8403A));
            fillPolygon(pic, {{c - 26, c - 2}, {c + 26, c - 2}, {c, c + 28}}, rgb(0xE8403A));
            break;
        case 1:  // KI: a drop
            fillCircle(pic, c, c + 8, 18, rgb(0x3A8EE0));
            fillPolygon(pic, {{c - 16, c}, {c + 16, c}, {c, c - 30}}, rgb(0x3A8EE0));
            break;
        case 2:  // attack: a blade
            fillPolygon(pic, {{c - 4, c + 20}, {c + 4, c + 20}, {c + 6, c - 24}, {c, c - 32}, {c - 6, c - 24}},
                        rgb(0xE0E0E8));
            fillRect(pic, c - 16, c + 16, 32, 6, rgb(0xC8921E));
            fillRect(pic, c - 4, c + 22, 8, 12, rgb(0x8A5A2A));
            break;
        case 3:  // armour: a shield
            fillPolygon(pic, {{c - 24, c - 24}, {c + 24, c - 24}, {c + 22, c + 6}, {c, c + 30}, {c - 22, c + 6}},
                        rgb(0x8A9AAA));
            fillPolygon(pic, {{c - 14, c - 16}, {c + 14, c - 16}, {c + 12, c + 4}, {c, c + 18}, {c - 12, c + 4}},
                        rgb(0xC8D4E0));
            break;
        default:  // critical: a target
            ring(pic, c, c, 28, 20, rgb(0xFFB040));
            ring(pic, c, c, 12, 6, rgb(0xFFB040));
            fillRect(pic, c - 2, c - 34, 4, 68, rgb(0xFFE2A0));
            fillRect(pic, c - 34, c - 2, 68, 4, rgb(0xFFE2A0));
            break;
    }
    return pic;
}

// A worn item's icon, 24 x 24: a tinted garment, glove, boot, lens or cloak shape.
host::PixelBuffer wornIcon(int shape, uint32_t colour) {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    const float c = pic.w / 2.f;
    const Colour body = rgb(colour), dark = mix(rgb(colour), rgb(0x000000), 0.45f);
    switch (shape) {
        case 0:  // a glove
            fillRoundRect(pic, c - 18, c - 12, 36, 38, 12, body);
            for (int i = 0; i < 4; ++i) fillRoundRect(pic, c - 18 + 9.f * i, c - 30, 8, 22, 4, body);
            fillRect(pic, c - 18, c + 18, 36, 8, dark);
            break;
        case 1:  // a boot
            fillRoundRect(pic, c - 12, c - 30, 24, 44, 8, body);
            fillRoundRect(pic, c - 12, c + 4, 40, 22, 10, body);
            fillRect(pic, c - 12, c + 20, 40, 6, dark);
            break;
        case 2:  // a lens
            ring(pic, c, c, 26, 18, dark);
            fillCircle(pic, c, c, 18, mix(body, rgb(0xFFFFFF), 0.4f));
            fillCircle(pic, c - 6, c - 6, 5, rgb(0xFFFFFF, 0.9f));
            break;
        case 3:  // a letter
            fillRoundRect(pic, c - 28, c - 18, 56, 36, 4, body);
            fillPolygon(pic, {{c - 28, c - 18}, {c + 28, c - 18}, {c, c + 4}}, dark);
            break;
        case 4:  // a moon stone
            fillCircle(pic, c, c, 24, body);
            fillCircle(pic, c + 10, c - 8, 18, dark);
            break;
        case 5:  // a star shard
            star(pic, c, c, 30, 12, 4, body);
            break;
        default:  // a cloak
            fillPolygon(pic, {{c - 10, c - 30}, {c + 10, c - 30}, {c + 30, c + 30}, {c - 30, c + 30}}, body);
            fillRect(pic, c - 12, c - 30, 24, 6, dark);
            break;
    }
    return pic;
}

bool generateInfoPanel(Context& ctx) {
    bool ok = ctx.writePng(kMain + "101.png", figureArch()) &&
              ctx.writePng(kMain + "4.png", rankMark());
    const int tabIcons[] = {7254, 7255, 7256};
    for (int i = 0; i < 3 && ok; ++i)
        ok = ctx.writePng(kTabIcon + std::to_string(tabIcons[i]) + ".png", tabIcon(i));
    const int potential[] = {567, 569, 568, 721, 719};
    for (int i = 0; i < 5 && ok; ++i) ok = ctx.writePng(kSmall + std::to_string(potential[i]) + ".png", potentialIcon(i));
    struct Worn {
        int icon, shape;
        uint32_t colour;
    };
    const Worn worn[] = {{3300, 0, 0xC8863A}, {3301, 1, 0x8A6A3A}, {3302, 2, 0x3AC8A0}, {3304, 3, 0xF1E3C0},
                         {3306, 5, 0xFFD84A}, {3307, 6, 0x5A8AE0}, {3308, 4, 0xE8C040}};
    for (const Worn& w : worn)
        ok = ok && ctx.writePng(kSmall + std::to_string(w.icon) + ".png", wornIcon(w.shape, w.colour));
    return ok;
}

}  // namespace

ASSETGEN_REGISTER("infopanel", generateInfoPanel);

}  // namespace assetgen
