// Pictures of the new interface's kit, written where the new interface's alias table finds them
// (the classic "res/x4/mainImage/" and "res/x4/vfx/"), so that the real client loads them through
// that table: item slot frames, lock mark, money box, popup background, the 29 shared skin pieces,
// the 40 glow frames of the five star grades (effects 11231 to 11270), the coloured and plain
// stars (effects 11, 12, 132 to 135), the start screen's star ("starA") and the money row's gold,
// gem and ruby icons. All drawn at four
// times their logical size; the loaders scale them to the zoom.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Device pixels per logical pixel of the stored pictures.
constexpr int kScale = 4;

const std::string kMain = "res/x4/mainImage/";
const std::string kVfx = "res/x4/vfx/";

// Signed distance from (px, py) to a rounded rectangle: negative inside.
float roundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    r = std::min({r, w / 2, h / 2});
    const float qx = std::fabs(px - (x + w / 2)) - (w / 2 - r);
    const float qy = std::fabs(py - (y + h / 2)) - (h / 2 - r);
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Coverage of a pixel centre by the shape of that distance, smoothed over one pixel.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// A rounded rectangle blended over the picture, its colour running from top to bottom; one
// evaluation per pixel, the edge smoothed by its distance (large pictures stay quick to make).
void roundBox(host::PixelBuffer& pic, float x, float y, float w, float h, float r, Colour top, Colour bottom) {
    const int x0 = std::max(0, int(x) - 1), y0 = std::max(0, int(y) - 1);
    const int x1 = std::min(pic.w - 1, int(x + w) + 1), y1 = std::min(pic.h - 1, int(y + h) + 1);
    for (int py = y0; py <= y1; ++py) {
        const Colour c = mix(top, bottom, h > 0 ? (py + 0.5f - y) / h : 0.f);
        for (int px = x0; px <= x1; ++px) {
            const float cov = coverage(roundRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, r));
            if (cov > 0) blend(pic, px, py, c, cov);
        }
    }
}

// A rounded outline of thickness t inside the picture's edge, inset from it.
void outline(host::PixelBuffer& pic, float inset, float t, float radius, Colour c) {
    const float w = float(pic.w) - 2 * inset, h = float(pic.h) - 2 * inset;
    for (int py = 0; py < pic.h; ++py) {
        for (int px = 0; px < pic.w; ++px) {
            const float outer = roundRectDistance(px + 0.5f, py + 0.5f, inset, inset, w, h, radius);
            if (outer > 1) continue;
            const float inner =
                roundRectDistance(px + 0.5f, py + 0.5f, inset + t, inset + t, w - 2 * t, h - 2 * t, radius - t);
            const float cov = std::clamp(coverage(outer) - coverage(inner), 0.f, 1.f);
            if (cov > 0) blend(pic, px, py, c, cov);
        }
    }
}

// An item slot frame of side logical pixels: a carved border and a light inner line; the inside
// is left clear for the fill the painter puts under it.
host::PixelBuffer slotFrame(int side, uint32_t edge, uint32_t light) {
    host::PixelBuffer pic(side * kScale, side * kScale);
    outline(pic, 0, 9, 18, rgb(edge));
    outline(pic, 9, 4, 10, rgb(light, 0.9f));
    return pic;
}

// "slotitem_disabled": a dimmed slot with no mark on it. The picture is also the box an attached
// mail item is drawn over, so a mark would stand under the icon.
host::PixelBuffer disabledSlot() {
    const int s = 34 * kScale;
    host::PixelBuffer pic(s, s);
    roundBox(pic, 0, 0, float(s), float(s), 18, rgb(0x2A2420, 0.7f), rgb(0x2A2420, 0.7f));
    outline(pic, 0, 4, 18, rgb(0x8A8078, 0.8f));
    return pic;
}

// A small gold padlock, 10 x 12 logical pixels.
host::PixelBuffer lockMark() {
    host::PixelBuffer pic(10 * kScale, 12 * kScale);
    ring(pic, 20, 18, 14, 8, rgb(0xC99A2E));
    fillRect(pic, 0, 18, 40, 8, Colour{0, 0, 0, 0});
    roundBox(pic, 2, 20, 36, 26, 5, rgb(0xFFE27A), rgb(0xC08A1E));
    fillCircle(pic, 20, 31, 4, rgb(0x5A3A10));
    fillRect(pic, 18, 31, 4, 9, rgb(0x5A3A10));
    return pic;
}

// A rounded box with a carved border and a vertical gradient inside.
host::PixelBuffer box(int w, int h, float radius, uint32_t edge, uint32_t top, uint32_t bottom, float border = 8) {
    host::PixelBuffer pic(w * kScale, h * kScale);
    roundBox(pic, 0, 0, float(pic.w), float(pic.h), radius, rgb(edge), rgb(edge));
    roundBox(pic, border, border, pic.w - 2 * border, pic.h - 2 * border, std::max(2.f, radius - border), rgb(top),
             rgb(bottom));
    return pic;
}

// The item popup's background: parchment in a brown border with gold corner studs.
host::PixelBuffer popupBackground() {
    host::PixelBuffer pic = box(72, 72, 40, 0x4A2A12, 0xFBEBC8, 0xEED3A0, 12);
    outline(pic, 16, 4, 30, rgb(0xB07A3A, 0.8f));
    for (const float x : {26.f, pic.w - 26.f})
        for (const float y : {26.f, pic.h - 26.f}) fillCircle(pic, x, y, 8, rgb(0xE8B040));
    return pic;
}

// A main panel's background with its title band: 480 x 250, the chat panel's size, wide enough
// for the mailbox's two columns and the upgrade's slots beside its bag grid.
host::PixelBuffer panelBackground() {
    host::PixelBuffer pic = box(480, 250, 48, 0x3A200C, 0xF6E2BA, 0xE4C48C, 14);
    // The title band ends 18 logical pixels down: the panels drawn on it start their text at 22.
    roundBox(pic, 14, 14, pic.w - 28.f, 58, 28, rgb(0xC8742A), rgb(0x8A4614));
    outline(pic, 20, 5, 40, rgb(0xFFD27A, 0.7f));
    return pic;
}

host::PixelBuffer closeButton() {
    host::PixelBuffer pic(22 * kScale, 22 * kScale);
    const float c = pic.w / 2.f;
    fillCircle(pic, c, c, c, rgb(0x5A1608));
    fillCircle(pic, c, c, c - 6, rgb(0xD8402A));
    const float a = 20, t = 6;
    fillPolygon(pic, {{c - a, c - a + t}, {c - a + t, c - a}, {c + a, c + a - t}, {c + a - t, c + a}}, rgb(0xFFFFFF));
    fillPolygon(pic, {{c + a - t, c - a}, {c + a, c - a + t}, {c - a + t, c + a}, {c - a, c + a - t}}, rgb(0xFFFFFF));
    return pic;
}

// One cap or the middle of a three-piece button or bar: a 3 x w wide rounded bar cut in three.
host::PixelBuffer barPiece(int piece, int w, int h, uint32_t edge, uint32_t top, uint32_t bottom) {
    host::PixelBuffer pic(w * kScale, h * kScale);
    const float pw = float(pic.w), ph = float(pic.h);
    const float x = piece == 0 ? 0.f : (piece == 1 ? -pw : -2.f * pw);
    roundBox(pic, x, 0, 3 * pw, ph, 16, rgb(edge), rgb(edge));
    roundBox(pic, x + 5, 5, 3 * pw - 10, ph - 10, 12, rgb(top), rgb(bottom));
    return pic;
}

// A side tab standing out left of a panel: 82 x 34 when selected (it carries its caption), 38 x 34
// otherwise (an icon); rounded on the left, open toward the panel on the right.
host::PixelBuffer tab(bool active) {
    host::PixelBuffer pic((active ? 82 : 38) * kScale, 34 * kScale);
    const float w = float(pic.w), h = float(pic.h);
    roundBox(pic, 0, 0, w + 40, h, 28, rgb(active ? 0x7A3A0A : 0x3A2414), rgb(active ? 0x7A3A0A : 0x3A2414));
    roundBox(pic, 6, 6, w + 30, h - 12, 22, rgb(active ? 0xFFE0A0 : 0x9A7A58), rgb(active ? 0xF0B860 : 0x6A4B2F));
    return pic;
}

host::PixelBuffer checkBox(bool checked) {
    host::PixelBuffer pic = box(14, 14, 10, 0x3A2414, 0x6A4B2F, 0x4A3018, 6);
    if (checked) {
        fillPolygon(pic, {{10, 28}, {18, 20}, {24, 30}, {44, 8}, {50, 16}, {24, 46}}, rgb(0x8CFF78));
    }
    return pic;
}

// A dark, see-through rounded box with a thin gold rim: the dimming over a button in its done
// state, and the news ticker's bar (a nine-slice with 2-pixel corners).
host::PixelBuffer doneOverlay() {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    roundBox(pic, 0, 0, float(pic.w), float(pic.h), 8, rgb(0xE8B04A, 0.7f), rgb(0xA87420, 0.7f));
    roundBox(pic, 2, 2, pic.w - 4.f, pic.h - 4.f, 7, rgb(0x2A1A0E, 0.6f), rgb(0x120A04, 0.66f));
    return pic;
}

// A star of the detail popup's star row: 9 logical pixels.
host::PixelBuffer starPicture(uint32_t body, uint32_t shine) {
    host::PixelBuffer pic(9 * kScale, 9 * kScale);
    const float c = pic.w / 2.f;
    star(pic, c, c + 1, 17, 7, 5, rgb(0x3A2410));
    star(pic, c, c + 1, 14, 6, 5, rgb(body));
    fillCircle(pic, c - 3, c - 2, 3, rgb(shine, 0.8f));
    return pic;
}

// Glow frame k (0 to 7) of a grade: a soft ring with eight rays turning by an eighth of their
// spacing per frame, 34 logical pixels.
host::PixelBuffer glowFrame(uint32_t light, int k) {
    const int s = 34 * kScale;
    host::PixelBuffer pic(s, s);
    const float c = s / 2.f;
    const Colour col = rgb(light);
    const float turn = k * (2 * kPi / 8) / 8;
    for (int py = 0; py < s; ++py) {
        for (int px = 0; px < s; ++px) {
            const float dx = px + 0.5f - c, dy = py + 0.5f - c, r = std::sqrt(dx * dx + dy * dy);
            const float edge = std::clamp(1.f - std::fabs(r - (c - 10)) / 22.f, 0.f, 1.f);
            if (edge <= 0) continue;
            const float ray = std::pow(std::fabs(std::cos((std::atan2(dy, dx) - turn) * 4)), 6.f);
            Colour out = col;
            out.a = std::clamp(0.25f * edge + 0.75f * ray * edge, 0.f, 1.f);
            blend(pic, px, py, out);
        }
    }
    // A spark that runs once round the ring over the eight frames.
    const float sa = k * 2 * kPi / 8 - kPi / 2;
    fillCircle(pic, c + (c - 10) * std::cos(sa), c + (c - 10) * std::sin(sa), 6, rgb(0xFFFFFF, 0.9f));
    return pic;
}

// The money row's icons, 12 logical pixels: a gold coin, a blue gem and a red gem.
host::PixelBuffer coin() {
    host::PixelBuffer pic(12 * kScale, 12 * kScale);
    const float c = pic.w / 2.f;
    fillCircle(pic, c, c, c - 1, rgb(0x8A5A0A));
    fillCircle(pic, c, c, c - 5, rgb(0xF5C63A));
    ring(pic, c, c, c - 10, c - 13, rgb(0xC8921E));
    fillCircle(pic, c - 6, c - 7, 4, rgb(0xFFF4C0, 0.9f));
    return pic;
}

host::PixelBuffer gem(uint32_t body, uint32_t light) {
    host::PixelBuffer pic(12 * kScale, 12 * kScale);
    const float c = pic.w / 2.f;
    fillPolygon(pic, {{c, 2}, {c + 20, c - 6}, {c, pic.h - 2.f}, {c - 20, c - 6}}, rgb(0x1A1A2A));
    fillPolygon(pic, {{c, 6}, {c + 16, c - 6}, {c, pic.h - 7.f}, {c - 16, c - 6}}, rgb(body));
    fillPolygon(pic, {{c, 6}, {c + 16, c - 6}, {c, c - 2}, {c - 16, c - 6}}, rgb(light));
    return pic;
}

// A list row, normal or focused.
host::PixelBuffer listRow(bool focused) {
    return box(160, 24, 20, focused ? 0xC8862A : 0x5A3A1E, focused ? 0xFFE9B0 : 0xF1D9AA,
               focused ? 0xF5C46A : 0xE0C08A, 6);
}

// A text input, normal or focused: light parchment, so that the forms' dark brown text and
// hints read on it; the focused one in an orange border.
host::PixelBuffer inputBox(bool focused) {
    return box(40, 20, 16, focused ? 0xC96A1A : 0x9E7238, focused ? 0xFFFDF4 : 0xFFF6E2, focused ? 0xFBEBC8 : 0xF3E2BF,
               focused ? 8 : 6);
}

}  // namespace

bool generateIvraAssets(Context& ctx) {
    const auto main = [&](const std::string& name, const host::PixelBuffer& pic) {
        return ctx.writePng(kMain + name + ".png", pic);
    };
    bool ok = true;
    // Item slots and the item popup.
    ok = ok && main("99", slotFrame(33, 0x4A2E14, 0xC89A64));
    ok = ok && main("103", slotFrame(37, 0xB8860B, 0xFFE680));
    ok = ok && main("99F", slotFrame(33, 0x1E4E8A, 0x8CC8FF));
    ok = ok && main("103F", slotFrame(37, 0xE0A020, 0xFFF2B0));
    ok = ok && main("slotitem_disabled", disabledSlot());
    ok = ok && main("Lock", lockMark());
    ok = ok && main("116", box(64, 16, 24, 0x2A1608, 0x5A3A1E, 0x3A2410, 6));
    ok = ok && main("140", popupBackground());
    // The shared skin.
    ok = ok && main("72", panelBackground());
    ok = ok && main("65", closeButton());
    ok = ok && main("46f", box(24, 24, 24, 0x5A3A1E, 0xD9B98A, 0xC9A474, 8));
    ok = ok && main("50f", box(40, 20, 20, 0x8A4A14, 0xFFD27A, 0xE0962A, 6));
    ok = ok && main("75", tab(true));
    ok = ok && main("74", tab(false));
    ok = ok && main("100", box(24, 24, 20, 0x8A6A48, 0xFBEBC8, 0xF1D9AA, 6));
    ok = ok && main("13", doneOverlay());
    const char* const pressed[3] = {"14", "15", "16"};
    const char* const normal[3] = {"54", "55", "56"};
    const char* const bar[3] = {"102T", "102G", "102F"};
    for (int p = 0; p < 3 && ok; ++p) {
        ok = ok && main(pressed[p], barPiece(p, 8, 16, 0x5A2A08, 0xC8742A, 0xA0561A));
        ok = ok && main(normal[p], barPiece(p, 8, 16, 0x7A3A0A, 0xFFD27A, 0xE0862A));
        ok = ok && main(bar[p], barPiece(p, 8, 18, 0x5A2A08, 0xE0964A, 0xA8662C));
    }
    ok = ok && main("bgcheckbox", checkBox(false));
    ok = ok && main("bgcheckboxchecked", checkBox(true));
    // "row" has no file of its own: its alias is the classic row "56f".
    ok = ok && main("56f", listRow(false));
    ok = ok && main("row-f", listRow(true));
    ok = ok && main("input", inputBox(false));
    ok = ok && main("input-f", inputBox(true));
    ok = ok && main("starA", starPicture(0xFFD84A, 0xFFFFFF));
    // The money row's icons (classic pictures the row borrows).
    ok = ok && main("myTexture2dimgMoney", coin());
    ok = ok && main("myTexture2dimgDiamond", gem(0x3A8EE0, 0xA8D8FF));
    ok = ok && main("luongkhoa", gem(0xD83A4A, 0xFFB0B8));
    // Glow frames: five grades of eight frames.
    const uint32_t lights[5] = {0xC89BFF, 0x9BE060, 0x6FB8FF, 0xFF6FB0, 0xE07AFF};
    for (int g = 0; g < 5 && ok; ++g)
        for (int k = 0; k < 8 && ok; ++k)
            ok = ctx.writePng(kVfx + std::to_string(11231 + g * 8 + k) + ".png", glowFrame(lights[g], k));
    // The star row: the coloured star of each group and the plain one.
    ok = ok && ctx.writePng(kVfx + "11.png", starPicture(0xFFD84A, 0xFFFFFF));
    ok = ok && ctx.writePng(kVfx + "12.png", starPicture(0x8A8078, 0xD8D0C8));
    const uint32_t starColours[4] = {0x6AE060, 0x5AA8FF, 0xFF5A5A, 0xC86AFF};
    for (int i = 0; i < 4 && ok; ++i)
        ok = ctx.writePng(kVfx + std::to_string(132 + i) + ".png", starPicture(starColours[i], 0xFFFFFF));
    return ok;
}

ASSETGEN_REGISTER("ivra", generateIvraAssets);

}  // namespace assetgen
