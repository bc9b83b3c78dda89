// The notices' pictures, drawn at zoom 4 under res/x4/:
//   the bubble's pointed tail "mainImage/myTexture2dgocnhon.png" 9 x 8 (white with a dark edge, the
//   point at the bottom), the guide's hand "mainImage/myTexture2dbantay.png" 14 x 16 (a finger
//   pointing up and right), and the buff icons "SmallImage/Small4387.png" and "Small4388.png"
//   20 x 20 (a shield and a lightning bolt on round badges). The edge arrow (arrow3) and the flare
//   come with the widgets and the ground items.
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;

host::PixelBuffer canvas(int w, int h) { return host::PixelBuffer(int(float(w) * Z), int(float(h) * Z)); }

host::Vec2 p(float x, float y) { return {x * Z, y * Z}; }

host::PixelBuffer tail() {
    auto pic = canvas(9, 8);
    fillPolygon(pic, {p(0, 0), p(9, 0), p(4.5f, 8)}, rgb(0x3A2A1A));
    fillPolygon(pic, {p(1.2f, 0), p(7.8f, 0), p(4.5f, 6.2f)}, rgb(0xFFFFFF));
    return pic;
}

host::PixelBuffer hand() {
    auto pic = canvas(14, 16);
    const Colour edge = rgb(0x5A3A1A), skin = rgb(0xFFD8B0);
    // The palm and the raised finger, then the same shapes inset in skin colour.
    fillRoundRect(pic, 1 * Z, 7 * Z, 10 * Z, 9 * Z, 3 * Z, edge);
    fillRoundRect(pic, 7 * Z, 0 * Z, 5 * Z, 10 * Z, 2.5f * Z, edge);
    fillRoundRect(pic, 2 * Z, 8 * Z, 8 * Z, 7 * Z, 2.5f * Z, skin);
    fillRoundRect(pic, 8 * Z, 1 * Z, 3 * Z, 9 * Z, 1.5f * Z, skin);
    fillRect(pic, 3 * Z, 11 * Z, 5 * Z, 0.6f * Z, edge);
    return pic;
}

host::PixelBuffer badge(uint32_t ring, uint32_t inner) {
    auto pic = canvas(20, 20);
    fillCircle(pic, 10 * Z, 10 * Z, 9.5f * Z, rgb(ring));
    fillCircle(pic, 10 * Z, 10 * Z, 8 * Z, rgb(inner));
    return pic;
}

host::PixelBuffer shieldIcon() {
    auto pic = badge(0x1A3A6A, 0x4A8AE8);
    fillPolygon(pic, {p(5, 5), p(15, 5), p(15, 10), p(10, 16), p(5, 10)}, rgb(0xF2F2F2));
    fillPolygon(pic, {p(7, 7), p(13, 7), p(13, 10), p(10, 13.5f), p(7, 10)}, rgb(0xE8B83A));
    return pic;
}

host::PixelBuffer boltIcon() {
    auto pic = badge(0x6A3A0A, 0xE88A2A);
    fillPolygon(pic, {p(11, 3), p(6, 11), p(9.5f, 11), p(8, 17), p(14, 8.5f), p(10.5f, 8.5f)}, rgb(0xFFF2A0));
    return pic;
}

bool generateNotices(Context& ctx) {
    const std::string main = "res/x4/mainImage/", small = "res/x4/SmallImage/Small";
    return ctx.writePng(main + "myTexture2dgocnhon.png", tail()) && ctx.writePng(main + "myTexture2dbantay.png", hand()) &&
           ctx.writePng(small + "4387.png", shieldIcon()) && ctx.writePng(small + "4388.png", boltIcon());
}

}  // namespace

ASSETGEN_REGISTER("notices", generateNotices);

}  // namespace assetgen
