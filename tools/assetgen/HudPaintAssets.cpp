// The game screen's frame and controls: the client backdrops, the skill icons (icon 7 is left out
// so that a missing icon is looked for once), the classic skill bar's small images of the test
// world's skill templates (700 + 10 x class + template) and of the bean (542), and the new
// interface's box, bars, slot frames and round buttons at the sizes their geometry needs.
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;

host::PixelBuffer canvas(int w, int h) { return host::PixelBuffer(int(float(w) * Z), int(float(h) * Z)); }

host::PixelBuffer backdrop(uint32_t top, uint32_t bottom) {
    auto pic = canvas(240, 160);
    gradientRoundRect(pic, 0, 0, 240 * Z, 160 * Z, 0, rgb(top), rgb(bottom));
    return pic;
}

host::PixelBuffer skillIcon(int id, int size = 24) {
    const uint32_t colours[] = {0xE8322A, 0xF2B82A, 0x3AB83A, 0x2A6AE8, 0xB83AE8, 0x2AC8C8, 0xE87A2A, 0, 0xC8C8C8, 0x8A5A2A};
    auto pic = canvas(size, size);
    const float n = float(size) * Z, k = n / 24;
    fillRoundRect(pic, 0, 0, n, n, 4 * k, rgb(0x1A1208));
    fillRoundRect(pic, 2 * k, 2 * k, n - 4 * k, n - 4 * k, 3 * k, rgb(colours[id % 10] ? colours[id % 10] : 0x6A6A6A));
    star(pic, n / 2, n / 2, 8 * k, 3.5f * k, 4 + id % 4, rgb(0xFFFFFF, 0.85f));
    return pic;
}

host::PixelBuffer roundSlot(int d, uint32_t rim, uint32_t inside) {
    auto pic = canvas(d, d);
    const float r = float(d) / 2 * Z;
    fillCircle(pic, r, r, r, rgb(rim));
    fillCircle(pic, r, r, r - 2.5f * Z, rgb(inside, 0.85f));
    return pic;
}

// The dimming disc over a slot that waits or is empty.
host::PixelBuffer dim(int d) {
    auto pic = canvas(d, d);
    const float r = float(d) / 2 * Z;
    fillCircle(pic, r, r, r - 2.5f * Z, rgb(0x000000, 0.55f));
    return pic;
}

host::PixelBuffer roundButton(int d, uint32_t colour, bool pressed) {
    auto pic = canvas(d, d);
    const float r = float(d) / 2 * Z;
    fillCircle(pic, r, r, r, rgb(0x1A1208));
    fillCircle(pic, r, r, r - 2 * Z, rgb(colour, pressed ? 0.7f : 1.f));
    glow(pic, r, r * 0.8f, r * 0.5f, rgb(0xFFFFFF, pressed ? 0.2f : 0.45f));
    return pic;
}

host::PixelBuffer bar(int w, int h, uint32_t colour) {
    auto pic = canvas(w, h);
    fillRoundRect(pic, 0, 0, float(w) * Z, float(h) * Z, float(h) / 2 * Z, rgb(colour));
    return pic;
}

host::PixelBuffer hudFrame() {
    auto pic = canvas(120, 46);
    fillRoundRect(pic, 0, 0, 120 * Z, 46 * Z, 8 * Z, rgb(0x2A1C10, 0.9f));
    fillCircle(pic, 20 * Z, 22 * Z, 18 * Z, rgb(0xC89A64));
    for (int i = 0; i < 3; ++i) fillRoundRect(pic, 36 * Z, float(10 + 10 * i) * Z, 74 * Z, 8 * Z, 3 * Z, rgb(0x120C06));
    return pic;
}

host::PixelBuffer bean() {
    auto pic = canvas(16, 16);
    fillCircle(pic, 8 * Z, 8 * Z, 6 * Z, rgb(0x4AC84A));
    glow(pic, 6 * Z, 6 * Z, 3 * Z, rgb(0xFFFFFF, 0.6f));
    return pic;
}

bool generateHudPaint(Context& ctx) {
    bool ok = ctx.writePng("res/x4/bg/bg_ios_1.png", backdrop(0x2A6AE8, 0xA0E0FF)) &&
              ctx.writePng("res/x4/bg/bg_ios_2.png", backdrop(0xB83AE8, 0xFFD0F0));
    for (int id = 0; ok && id < 10; ++id)
        if (id != 7) ok = ctx.writePng("res/x4/skill/" + std::to_string(id) + ".png", skillIcon(id));
    ok = ok && ctx.writePng("res/x4/skill/mo.png", dim(34));
    // The classic bar draws a skill's icon as a small image, 20 pixels inside its 26-pixel slot.
    const std::string small = "res/x4/SmallImage/Small";
    // The test world has three classes of six skill templates each.
    for (int c = 0; ok && c < 3; ++c)
        for (int t = 0; ok && t < 6; ++t)
            ok = ctx.writePng(small + std::to_string(700 + c * 10 + t) + ".png", skillIcon(c * 3 + t, 20));
    const std::string main = "res/x4/mainImage/";
    const auto png = [&](const std::string& name, const host::PixelBuffer& pic) {
        return ctx.writePng(main + name + ".png", pic);
    };
    ok = ok && png("3", hudFrame()) && png("5", bar(74, 8, 0xE8322A)) && png("6", bar(74, 8, 0x2A6AE8)) &&
         png("7", bar(74, 8, 0xF2B82A)) && png("32", roundButton(22, 0x3AB83A, false)) &&
         png("9", bar(140, 12, 0x1A1208)) && png("8", bar(136, 8, 0xE8322A)) &&
         png("25", roundSlot(34, 0xC89A64, 0x2A1C10)) && png("26", roundSlot(14, 0xFFE680, 0xFFB84A)) &&
         png("27", roundButton(30, 0x3AB83A, false)) && png("28", roundButton(30, 0x5A5A5A, true)) &&
         png("31", roundSlot(80, 0x5A5A5A, 0x1A1A1A)) && png("30", roundButton(34, 0xC8C8C8, false)) &&
         png("38", roundButton(56, 0xE8322A, false)) && png("37", roundButton(56, 0xE8322A, true)) &&
         png("39", roundButton(26, 0xC89A64, false)) && png("40", roundButton(26, 0x2A6AE8, false)) &&
         png("41", roundButton(26, 0x2A6AE8, true)) && png("hatdau", bean());
    return ok && ctx.writePng(small + "542.png", bean());
}

}  // namespace

ASSETGEN_REGISTER("hudpaint", generateHudPaint);

}  // namespace assetgen
