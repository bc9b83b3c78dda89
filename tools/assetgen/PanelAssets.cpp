// The classic panel's own pictures, drawn for zoom 4 under "res/x4/mainImage/" (logical sizes):
// the close button "myTexture2dbtX" 18 x 18 (the desktop places it 19 from the corner), the gold bar
// "thoivang" 12 x 8 and the ticket "ticket12" 12 x 12 (money icons beside a 14-high bar), the list
// arrows "myTexture2dup" / "myTexture2ddown" 9 x 6, the stars of the item popup "star", "starE" and
// "star8" 10 x 10, the blinking badge "new" 16 x 8, and the option marks "o_1" to "o_3" 10 x 10
// (drawn at the bottom of a 34-wide icon cell). The planet maps "img/map0" to "map2" are 250 x 220
// (the map view's extent) in every zoom folder "res/x<z>/" and in "res/x4/".
#include <cmath>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;
constexpr float kPi = 3.14159265358979323846f;

host::PixelBuffer canvas(float w, float h, float z = Z) { return host::PixelBuffer(int(w * z), int(h * z)); }

host::PixelBuffer closeButton() {
    auto pic = canvas(18, 18);
    fillCircle(pic, 9 * Z, 9 * Z, 8.5f * Z, rgb(0x5A1A0A));
    fillCircle(pic, 9 * Z, 9 * Z, 7.5f * Z, rgb(0xD8402A));
    const float a = 5 * Z, b = 13 * Z, t = 1.3f * Z;
    fillPolygon(pic, {{a - t, a}, {a, a - t}, {b + t, b}, {b, b + t}}, rgb(0xFFFFFF));
    fillPolygon(pic, {{b, a - t}, {b + t, a}, {a, b + t}, {a - t, b}}, rgb(0xFFFFFF));
    return pic;
}

host::PixelBuffer goldBar() {
    auto pic = canvas(12, 8);
    fillPolygon(pic, {{2 * Z, 1 * Z}, {10 * Z, 1 * Z}, {12 * Z, 7.5f * Z}, {0, 7.5f * Z}}, rgb(0x8A5A0A));
    fillPolygon(pic, {{3 * Z, 2 * Z}, {9 * Z, 2 * Z}, {10.5f * Z, 6.5f * Z}, {1.5f * Z, 6.5f * Z}}, rgb(0xF5C63A));
    fillRect(pic, 3.5f * Z, 2.5f * Z, 3 * Z, 1 * Z, rgb(0xFFF2A0));
    return pic;
}

host::PixelBuffer ticket() {
    auto pic = canvas(12, 12);
    fillRoundRect(pic, 0.5f * Z, 2.5f * Z, 11 * Z, 7 * Z, 1.5f * Z, rgb(0x3A2A6A));
    fillRoundRect(pic, 1.5f * Z, 3.5f * Z, 9 * Z, 5 * Z, 1 * Z, rgb(0x9A7AE8));
    fillCircle(pic, 6 * Z, 6 * Z, 1.5f * Z, rgb(0xFFFFFF));
    return pic;
}

// A small arrow 9 x 6, pointing up or down.
host::PixelBuffer listArrow(bool up) {
    auto pic = canvas(9, 6);
    const float top = up ? 0.5f * Z : 5.5f * Z, bottom = up ? 5.5f * Z : 0.5f * Z;
    fillPolygon(pic, {{4.5f * Z, top}, {8.5f * Z, bottom}, {0.5f * Z, bottom}}, rgb(0x7A3A08));
    return pic;
}

host::PixelBuffer starPicture(uint32_t body, uint32_t edge) {
    auto pic = canvas(10, 10);
    star(pic, 5 * Z, 5.3f * Z, 4.8f * Z, 2.1f * Z, 5, rgb(edge));
    star(pic, 5 * Z, 5.3f * Z, 3.8f * Z, 1.6f * Z, 5, rgb(body));
    return pic;
}

// "NEW" as a red tag with three white bars (no lettering at this size).
host::PixelBuffer badge() {
    auto pic = canvas(16, 8);
    fillRoundRect(pic, 0, 0, 16 * Z, 8 * Z, 2 * Z, rgb(0xB0100A));
    fillRoundRect(pic, 1 * Z, 1 * Z, 14 * Z, 6 * Z, 1.5f * Z, rgb(0xF03A2A));
    for (int i = 0; i < 3; ++i) fillRect(pic, (3 + 4 * i) * Z, 2.5f * Z, 2 * Z, 3 * Z, rgb(0xFFFFFF));
    return pic;
}

// Option marks: a corner flag in three colours.
host::PixelBuffer optionMark(uint32_t colour) {
    auto pic = canvas(10, 10);
    fillPolygon(pic, {{0, 0}, {10 * Z, 10 * Z}, {0, 10 * Z}}, rgb(0x1A1208, 0.8f));
    fillPolygon(pic, {{0, 2 * Z}, {8 * Z, 10 * Z}, {0, 10 * Z}}, rgb(colour));
    return pic;
}

// A planet's map: sea, islands of the planet's colour and paths between them, 250 x 220.
host::PixelBuffer planetMap(int planet, float z) {
    static constexpr uint32_t kLand[3] = {0x5AA84A, 0x3AA0A0, 0xB88A4A};
    static constexpr uint32_t kShore[3] = {0xD8C88A, 0xA8E0D0, 0xE8B87A};
    auto pic = canvas(250, 220, z);
    fillRect(pic, 0, 0, float(pic.w), float(pic.h), rgb(0x2A5A9A));
    Random rnd(uint32_t(0xA11CE + planet * 7919));
    for (int i = 0; i < 14; ++i) {
        const float cx = (15 + rnd.unit() * 220) * z, cy = (15 + rnd.unit() * 190) * z, r = (14 + rnd.unit() * 22) * z;
        fillCircle(pic, cx, cy, r + 2 * z, rgb(kShore[planet]));
        fillCircle(pic, cx, cy, r, rgb(kLand[planet]));
        fillCircle(pic, cx - r / 3, cy - r / 3, r / 3, rgb(0xFFFFFF, 0.15f));
    }
    for (int k = 0; k < 40; ++k) {
        const float a = 2 * kPi * float(k) / 40;
        const float x = (125 + 95 * std::cos(a)) * z, y = (110 + 80 * std::sin(a)) * z;
        fillCircle(pic, x, y, 1.2f * z, rgb(0xF0E6C3, 0.7f));
    }
    return pic;
}

bool generatePanel(Context& ctx) {
    const std::string dir = "res/x4/mainImage/";
    const auto png = [&](const std::string& name, const host::PixelBuffer& pic) { return ctx.writePng(dir + name, pic); };
    bool ok = png("myTexture2dbtX.png", closeButton()) && png("thoivang.png", goldBar()) && png("ticket12.png", ticket()) &&
              png("myTexture2dup.png", listArrow(true)) && png("myTexture2ddown.png", listArrow(false)) &&
              png("star.png", starPicture(0xFFD83A, 0x8A5A0A)) && png("starE.png", starPicture(0x5A5050, 0x2A2020)) &&
              png("star8.png", starPicture(0xFF6AE0, 0x7A1A6A)) && png("new.png", badge()) &&
              png("o_1.png", optionMark(0x3AE0F0)) && png("o_2.png", optionMark(0xF0D83A)) &&
              png("o_3.png", optionMark(0xF03AA0));
    for (int planet = 0; ok && planet < 3; ++planet) {
        const std::string name = "/img/map" + std::to_string(planet) + ".png";
        ok = ctx.writePng("res/x4" + name, planetMap(planet, Z));
        for (int z = 1; ok && z <= 3; ++z) ok = ctx.writePng("res/x" + std::to_string(z) + name, planetMap(planet, float(z)));
    }
    return ok;
}

}  // namespace

ASSETGEN_REGISTER("panel", generatePanel);

}  // namespace assetgen
