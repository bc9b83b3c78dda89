// The images of the characters' static tables: the mount images in frames of 50 x 40 (three frames
// stacked from top to bottom: the mount sequence picks 0, 1 or 2), the dragon and its wing in
// frames of 60 x 60, the eye-blink images of the races and the red eye ("/redeye.png", two frames
// of 14 x 10). Drawn for zoom 4 under "res/x4/".
#include <cstdint>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;

// A flying cloud: three frames, each a little higher or lower; the front half or the back half.
host::PixelBuffer cloud(uint32_t light, uint32_t dark, bool front) {
    host::PixelBuffer pic(50 * 4, 120 * 4);
    for (int f = 0; f < 3; ++f) {
        const float top = float(f) * 40.f * Z;
        const float bob = float(f == 1 ? 1 : f == 2 ? 2 : 0) * Z;
        const float cy = top + 26.f * Z + bob;
        if (front) {
            fillCircle(pic, 16.f * Z, cy, 9.f * Z, rgb(light));
            fillCircle(pic, 28.f * Z, cy - 3.f * Z, 11.f * Z, rgb(light));
            fillCircle(pic, 38.f * Z, cy + 1.f * Z, 8.f * Z, rgb(light));
            fillRoundRect(pic, 8.f * Z, cy, 36.f * Z, 8.f * Z, 4.f * Z, rgb(dark));
        } else {
            fillCircle(pic, 12.f * Z, cy - 4.f * Z, 8.f * Z, rgb(dark, 0.9f));
            fillCircle(pic, 24.f * Z, cy - 8.f * Z, 10.f * Z, rgb(dark, 0.9f));
            fillCircle(pic, 36.f * Z, cy - 5.f * Z, 8.f * Z, rgb(dark, 0.9f));
        }
    }
    return pic;
}

// The dragon (body and head) and its wing, three frames of 60 x 60.
host::PixelBuffer dragon(bool wing) {
    host::PixelBuffer pic(60 * 4, 180 * 4);
    for (int f = 0; f < 3; ++f) {
        const float top = float(f) * 60.f * Z;
        if (wing) {
            const float lift = float(f) * 6.f * Z;
            fillPolygon(pic, {{20.f * Z, top + 34.f * Z}, {6.f * Z, top + 8.f * Z + lift}, {40.f * Z, top + 28.f * Z}},
                        rgb(0x2E7D5A, 0.9f));
        } else {
            fillRoundRect(pic, 6.f * Z, top + 34.f * Z, 44.f * Z, 12.f * Z, 6.f * Z, rgb(0x3FAE7A));
            fillCircle(pic, 50.f * Z, top + 34.f * Z + float(f) * Z, 7.f * Z, rgb(0x3FAE7A));
            fillCircle(pic, 53.f * Z, top + 32.f * Z + float(f) * Z, 1.5f * Z, rgb(0xF2E14A));
            fillPolygon(pic, {{6.f * Z, top + 38.f * Z}, {0, top + 30.f * Z - float(f) * Z}, {10.f * Z, top + 44.f * Z}},
                        rgb(0x2E7D5A));
        }
    }
    return pic;
}

// Closed eyes: two short dark lines.
host::PixelBuffer eyes(uint32_t skin) {
    host::PixelBuffer pic(10 * 4, 3 * 4);
    fillRect(pic, 0, 0, 10.f * Z, 3.f * Z, rgb(skin));
    fillRect(pic, 1.f * Z, 1.f * Z, 3.f * Z, 1.f * Z, rgb(0x1A1A1A));
    fillRect(pic, 6.f * Z, 1.f * Z, 3.f * Z, 1.f * Z, rgb(0x1A1A1A));
    return pic;
}

// Two frames of 14 x 10: a dim red glint and a bright one.
host::PixelBuffer redEye() {
    host::PixelBuffer pic(14 * 4, 20 * 4);
    glow(pic, 7.f * Z, 5.f * Z, 4.f * Z, rgb(0xC01010));
    fillCircle(pic, 7.f * Z, 5.f * Z, 1.2f * Z, rgb(0xFF4040));
    glow(pic, 7.f * Z, 15.f * Z, 6.f * Z, rgb(0xFF2020));
    fillCircle(pic, 7.f * Z, 15.f * Z, 2.f * Z, rgb(0xFFD0D0));
    return pic;
}

bool generateRecords(Context& ctx) {
    const std::string dir = "res/x4/mainImage/myTexture2d";
    struct Mount {
        const char* name;
        uint32_t light, dark;
        bool front;
    };
    // Kind 0 front (plain, golden), kind 1 back and front (plain, golden), kind 2 back (plain, golden).
    const Mount mounts[] = {
        {"thucuoi10", 0xF4F4FF, 0xC8C8E8, true},  {"thucuoi11", 0xFFE27A, 0xE0A830, true},
        {"thucuoi20", 0xF4F4FF, 0xB8B8D8, false}, {"thucuoi21", 0xF4F4FF, 0xC8C8E8, true},
        {"thucuoi22", 0xFFE27A, 0xD09820, false}, {"thucuoi23", 0xFFE27A, 0xE0A830, true},
        {"thucuoi30", 0xD8F0FF, 0x98B8D8, false}, {"thucuoi31", 0xFFE27A, 0xD09820, false},
    };
    for (const Mount& m : mounts)
        if (!ctx.writePng(dir + m.name + ".png", cloud(m.light, m.dark, m.front))) return false;
    return ctx.writePng(dir + "rong.png", dragon(false)) && ctx.writePng(dir + "canhrong.png", dragon(true)) &&
           ctx.writePng(dir + "mat-trai-dat.png", eyes(0xF5C89A)) && ctx.writePng(dir + "mat-veltar.png", eyes(0x9ED88A)) &&
           ctx.writePng("res/x4/redeye.png", redEye());
}

}  // namespace

ASSETGEN_REGISTER("records", generateRecords);

}  // namespace assetgen
