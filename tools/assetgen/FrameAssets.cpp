// Frame pieces and small controls of the classic interface, drawn for zoom 4 into "res/x4" (4 device
// pixels per logical pixel): the six popup-frame pieces, the panel corner and edges, the text-field
// tile strip and its clear icon, the game screen's menu and automation buttons and the dust puffs.
// The frame pieces continue the lines and colours the painters draw between them, so their edges sit
// on exact logical pixels where the painters' lines run.
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int Z = 4;
constexpr float kPi = 3.14159265358979323846f;

// Logical pixels to device pixels.
constexpr float d(float logical) { return logical * Z; }

// ---------------------------------------------------------------- popup frame

// The popup painter's outline, highlight and fill; the pieces must continue them.
const Colour kPopupLine = rgb(0x8E855B);
const Colour kPopupLight = rgb(0xDFD08F);
const Colour kPopupFill = rgb(0xF0E6C3);
const Colour kGold = rgb(0xE8B040);
const Colour kGoldLight = rgb(0xFFE9A0);

// The corners are 22 x 14 and reach past the frame lines by a margin that follows the anchors the
// painter uses: 3 left and 2 above for the top left, 2 right for the top right, 3 left and 2 below
// for the bottom left, 3 right and 1 below for the bottom right. 22 wide covers the painter's gap
// up to its straight strips (x + 18 on the left, x + w - 18 on the right); 14 high reaches the side
// highlights, which start 11 below the top and end 8 above the bottom.
constexpr int kCornerW = 22, kCornerH = 14;
// The middle pieces fill the 64-pixel gap between the two strips of the top and bottom edges.
constexpr int kMiddleW = 64, kMiddleH = 10;

// One corner: a window onto a large frame whose outer edges lie at the given logical lines
// (outline 1, highlight 2, then the fill, as the painter draws the straight parts), with a gold
// stud over the rounded corner. right/bottom pick the corner shown.
host::PixelBuffer popupCorner(bool right, bool bottom, float marginX, float marginY) {
    host::PixelBuffer pic(kCornerW * Z, kCornerH * Z);
    constexpr float big = 200.f, r = 8.f;
    const float fx = right ? kCornerW - marginX - big : marginX;
    const float fy = bottom ? kCornerH - marginY - big : marginY;
    fillRoundRect(pic, d(fx), d(fy), d(big), d(big), d(r), kPopupLine);
    fillRoundRect(pic, d(fx + 1), d(fy + 1), d(big - 2), d(big - 2), d(r - 1), kPopupLight);
    fillRoundRect(pic, d(fx + 3), d(fy + 3), d(big - 6), d(big - 6), d(r - 3), kPopupFill);
    const float cx = right ? kCornerW - marginX - 2.5f : marginX + 2.5f;
    const float cy = bottom ? kCornerH - marginY - 2.5f : marginY + 2.5f;
    fillCircle(pic, d(cx), d(cy), d(3.5f), kPopupLine);
    fillCircle(pic, d(cx), d(cy), d(2.5f), kGold);
    glow(pic, d(cx - 0.8f), d(cy - 0.8f), d(1.8f), kGoldLight);
    return pic;
}

// The top or bottom middle piece: the edge (outline, highlight, fill) with a gold diamond in the middle.
host::PixelBuffer popupMiddle(bool bottom) {
    host::PixelBuffer pic(kMiddleW * Z, kMiddleH * Z);
    const float H = kMiddleH;
    auto row = [&](float fromEdge) { return bottom ? H - fromEdge : fromEdge; };
    fillRect(pic, 0, 0, d(kMiddleW), d(H), kPopupFill);
    fillRect(pic, 0, d(bottom ? H - 3 : 1), d(kMiddleW), d(2), kPopupLight);
    fillRect(pic, 0, d(bottom ? H - 1 : 0), d(kMiddleW), d(1), kPopupLine);
    const float cx = kMiddleW / 2.f, cy = row(4.5f);
    auto diamond = [&](float hw, float hh, Colour c) {
        fillPolygon(pic, {{d(cx - hw), d(cy)}, {d(cx), d(cy - hh)}, {d(cx + hw), d(cy)}, {d(cx), d(cy + hh)}}, c);
    };
    diamond(8.f, 4.5f, kPopupLine);
    diamond(6.5f, 3.2f, kGold);
    diamond(3.f, 1.5f, kGoldLight);
    for (float side : {-1.f, 1.f}) {
        fillCircle(pic, d(cx + side * 12.f), d(cy), d(1.6f), kPopupLine);
        fillCircle(pic, d(cx + side * 12.f), d(cy), d(1.f), kGold);
    }
    return pic;
}

// ---------------------------------------------------------------- panel frame

// The panel painter's border (two lines) and face.
const Colour kPanelLine = rgb(0xCE5E0C);
const Colour kPanelFace = rgb(0xDAC9B4);
constexpr int kPanelPiece = 16;  // the painter cuts (0, 0, 16, 16) for the mirrored corners

// The top-left corner: the two-pixel border rounded off, the face inside, a gold stud in the bend.
host::PixelBuffer panelCorner() {
    host::PixelBuffer pic(kPanelPiece * Z, kPanelPiece * Z);
    const float big = 2.f * kPanelPiece;
    fillRoundRect(pic, 0, 0, d(big), d(big), d(7), kPanelLine);
    fillRoundRect(pic, d(2), d(2), d(big - 4), d(big - 4), d(5), kPanelFace);
    const float c = 5.5f;
    fillPolygon(pic, {{d(c - 3), d(c)}, {d(c), d(c - 3)}, {d(c + 3), d(c)}, {d(c), d(c + 3)}}, rgb(0x8A4A10));
    fillPolygon(pic, {{d(c - 2), d(c)}, {d(c), d(c - 2)}, {d(c + 2), d(c)}, {d(c), d(c + 2)}}, rgb(0xF0C060));
    return pic;
}

// A straight 16 x 16 edge piece of the same frame: the border along the top (or the left), face beyond.
host::PixelBuffer panelEdge(bool vertical) {
    host::PixelBuffer pic(kPanelPiece * Z, kPanelPiece * Z);
    fillRect(pic, 0, 0, d(kPanelPiece), d(kPanelPiece), kPanelFace);
    if (vertical) fillRect(pic, 0, 0, d(2), d(kPanelPiece), kPanelLine);
    else fillRect(pic, 0, 0, d(kPanelPiece), d(2), kPanelLine);
    return pic;
}

// ---------------------------------------------------------------- text field

// The field cuts 29 x 27 tiles at x 0, 27, 54 (left end, middle, right end) and 81, 108, 135 for the
// focused look, so each look is one 83-wide field and the two share their outer two columns.
constexpr int kFieldTileW = 29, kFieldTileH = 27, kFieldStep = 27;
constexpr int kFieldFocusedX = 3 * kFieldStep;
constexpr int kFieldW = 2 * kFieldStep + kFieldTileW;
constexpr int kFieldStripW = kFieldFocusedX + kFieldW;
static_assert(kFieldStripW == 164 && kFieldFocusedX + 2 * kFieldStep + kFieldTileW == kFieldStripW);

const Colour kFieldBorder = rgb(0x5A3410);

// One look of the field at column x0. The outer two columns of either end are the same plain border
// for both looks (they are shared where the looks meet); the middle is the same in every column so
// the repeated middle tile joins without seams.
void paintField(host::PixelBuffer& pic, float x0, bool focused) {
    const float w = kFieldW, h = kFieldTileH;
    fillRect(pic, d(x0), d(1), d(w), d(h - 2), kFieldBorder);
    fillRect(pic, d(x0 + 2), 0, d(w - 4), d(h), kFieldBorder);
    const Colour ring = focused ? rgb(0xFFC83A) : rgb(0xA8702E);
    fillRect(pic, d(x0 + 2), d(2), d(w - 4), d(h - 4), ring);
    // Faces in a middle tone: the hint (cream, or pale green when focused) and the typed text (maroon)
    // both have to read on it.
    gradientRoundRect(pic, d(x0 + 3), d(3), d(w - 6), d(h - 6), d(1), focused ? rgb(0xD2B280) : rgb(0xB8925F),
                      focused ? rgb(0xE2C898) : rgb(0xC8A272));
    fillRect(pic, d(x0 + 3), d(3), d(w - 6), d(1), focused ? rgb(0xB89058) : rgb(0x94703F));
}

host::PixelBuffer fieldStrip() {
    host::PixelBuffer pic(kFieldStripW * Z, kFieldTileH * Z);
    paintField(pic, 0, false);
    paintField(pic, kFieldFocusedX, true);
    return pic;
}

// The clear icon, 14 x 14, drawn centred 13 pixels in from the field's right end: a red disc with a cross.
host::PixelBuffer clearIcon() {
    const float s = 14.f;
    host::PixelBuffer pic(int(s) * Z, int(s) * Z);
    const float c = s / 2;
    fillCircle(pic, d(c), d(c), d(6.5f), rgb(0x4A1A0C));
    fillCircle(pic, d(c), d(c), d(5.5f), rgb(0xC0392A));
    glow(pic, d(c - 1.5f), d(c - 2.f), d(4.f), rgb(0xFFFFFF, 0.35f));
    const float a = d(c - 2.8f), b = d(c + 2.8f), t = d(0.9f);
    fillPolygon(pic, {{a, a + t}, {a + t, a}, {b, b - t}, {b - t, b}}, rgb(0xFFFFFF));
    fillPolygon(pic, {{b - t, a}, {b, a + t}, {a + t, b}, {a, b - t}}, rgb(0xFFFFFF));
    return pic;
}

// ---------------------------------------------------------------- game screen buttons

// The menu button, 24 x 30: its command sits in the bottom-left corner 30 above the view's bottom
// on keypads, and the buff icons start 32 to its right.
host::PixelBuffer menuButton() {
    const float w = 24.f, h = 30.f;
    host::PixelBuffer pic(int(w) * Z, int(h) * Z);
    gradientRoundRect(pic, d(1), d(1), d(w - 2), d(h - 2), d(5), rgb(0x4A2A0C), rgb(0x4A2A0C));
    gradientRoundRect(pic, d(2), d(2), d(w - 4), d(h - 4), d(4), rgb(0xF0C060), rgb(0xA86E28));
    for (int i = 0; i < 3; ++i) {
        const float y = 9.f + 5.5f * float(i);
        fillRoundRect(pic, d(5.5f), d(y + 0.8f), d(w - 11), d(2.4f), d(1.2f), rgb(0x5A3410, 0.8f));
        fillRoundRect(pic, d(5.f), d(y), d(w - 11), d(2.4f), d(1.2f), rgb(0xFFF4D8));
    }
    return pic;
}

// A gear of eight square teeth around (cx, cy), device pixels.
std::vector<host::Vec2> gear(float cx, float cy, float rOuter, float rRoot) {
    std::vector<host::Vec2> poly;
    const float deg = kPi / 180.f;
    for (int i = 0; i < 8; ++i) {
        const float c = float(i) * 45.f * deg;
        const float at[4][2] = {{rRoot, -16.f}, {rOuter, -10.f}, {rOuter, 10.f}, {rRoot, 16.f}};
        for (const auto& p : at)
            poly.push_back({cx + p[0] * std::cos(c + p[1] * deg), cy + p[0] * std::sin(c + p[1] * deg)});
    }
    return poly;
}

// The automation button, 20 x 20 (the new interface centres it on y 10): a gold disc with a gear.
host::PixelBuffer automationButton() {
    const float s = 20.f, c = s / 2;
    host::PixelBuffer pic(int(s) * Z, int(s) * Z);
    fillCircle(pic, d(c), d(c), d(9.5f), rgb(0x4A2A0C));
    fillCircle(pic, d(c), d(c), d(8.3f), rgb(0xF0C060));
    glow(pic, d(c - 2.5f), d(c - 3.f), d(6.f), rgb(0xFFFFFF, 0.5f));
    fillPolygon(pic, gear(d(c), d(c), d(6.6f), d(4.6f)), rgb(0x5A3410));
    fillCircle(pic, d(c), d(c), d(2.f), rgb(0xF0C060));
    return pic;
}

// ---------------------------------------------------------------- dust

// A dust puff frame, 24 x 16, drawn centred on the puff: a cluster of soft clouds that spreads, rises
// and fades over the five frames. Slot 0 drifts left, slot 1 right; the cluster trails the same way.
host::PixelBuffer dustFrame(int slot, int frame) {
    const float w = 24.f, h = 16.f;
    host::PixelBuffer pic(int(w) * Z, int(h) * Z);
    const float t = float(frame) / 4.f;
    const float dir = slot == 0 ? -1.f : 1.f;
    const float alpha = 0.85f - 0.6f * t;
    const float clouds[3][3] = {{0.f, 0.f, 1.f}, {-4.5f, 1.f, 0.75f}, {4.f, 1.5f, 0.65f}};
    for (const auto& cl : clouds) {
        const float r = (2.5f + 3.f * t) * cl[2];
        const float cx = w / 2 + dir * (cl[0] * (0.6f + 0.6f * t) + 2.f * t);
        const float cy = h / 2 + 3.f - 3.f * t + cl[1];
        fillCircle(pic, d(cx), d(cy), d(r), rgb(0xA89878, alpha));
        fillCircle(pic, d(cx - 0.4f), d(cy - 0.5f), d(r * 0.75f), rgb(0xE6DCC4, alpha));
    }
    return pic;
}

bool generateFrames(Context& ctx) {
    const std::string dir = "res/x4/mainImage/";
    // goc1..goc6: top left, bottom left, top right, bottom right, top middle, bottom middle.
    const host::PixelBuffer popup[6] = {popupCorner(false, false, 3, 2), popupCorner(false, true, 3, 2),
                                        popupCorner(true, false, 2, 2),  popupCorner(true, true, 3, 1),
                                        popupMiddle(false),              popupMiddle(true)};
    for (int i = 0; i < 6; ++i)
        if (!ctx.writePng(dir + "myTexture2dgoc" + std::to_string(i + 1) + ".png", popup[i])) return false;
    if (!ctx.writePng(dir + "myTexture2dbd0.png", panelEdge(false)) ||
        !ctx.writePng(dir + "myTexture2dbd1.png", panelEdge(true)) ||
        !ctx.writePng(dir + "myTexture2dbd2.png", panelCorner()) ||
        !ctx.writePng(dir + "myTexture2dtf.png", fieldStrip()) ||
        !ctx.writePng(dir + "myTexture2der.png", clearIcon()) ||
        !ctx.writePng(dir + "myTexture2dmenu.png", menuButton()) ||
        !ctx.writePng(dir + "imgModFuc.png", automationButton()))
        return false;
    for (int s = 0; s < 2; ++s)
        for (int f = 0; f < 5; ++f)
            if (!ctx.writePng("res/x4/e/d" + std::to_string(s) + std::to_string(f) + ".png", dustFrame(s, f)))
                return false;
    return true;
}

}  // namespace

ASSETGEN_REGISTER("frames", generateFrames);

}  // namespace assetgen
