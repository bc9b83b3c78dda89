// Pictures of the new interface's service panels ("ivraui/mainimage/"): the rank board's medals of
// ranks 1 to 3 ("134" gold, "135" silver, "136" bronze) and the settings panel's check box ("63")
// and check mark ("64"). Drawn for zoom 4 (the loaders scale them down); the sizes below are
// logical pixels.
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int kScale = 4;
const std::string kDir = "ivraui/mainimage/";

// A medal of 18 logical pixels: a round plate in its metal with a ribbon behind it and the rank's
// star.
host::PixelBuffer medal(uint32_t dark, uint32_t metal, uint32_t shine, uint32_t ribbon) {
    const int s = 18 * kScale;
    host::PixelBuffer pic(s, s);
    const float c = s / 2.f;
    fillPolygon(pic, {{c - 20, 0}, {c - 6, 0}, {c + 4, c}, {c - 10, c}}, rgb(ribbon));
    fillPolygon(pic, {{c + 6, 0}, {c + 20, 0}, {c + 10, c}, {c - 4, c}}, rgb(ribbon, 0.85f));
    fillCircle(pic, c, c + 8, 26, rgb(dark));
    fillCircle(pic, c, c + 8, 22, rgb(metal));
    ring(pic, c, c + 8, 18, 15, rgb(shine, 0.8f));
    star(pic, c, c + 8, 11, 5, 5, rgb(shine));
    fillCircle(pic, c - 9, c - 2, 4, rgb(0xFFFFFF, 0.7f));
    return pic;
}

// The empty check box, 15 logical pixels: a dark inset square with a wooden rim.
host::PixelBuffer checkBox() {
    const int s = 15 * kScale;
    host::PixelBuffer pic(s, s);
    fillRoundRect(pic, 0, 0, float(s), float(s), 10, rgb(0x6A4424));
    fillRoundRect(pic, 5, 5, s - 10.f, s - 10.f, 7, rgb(0x2A1A0E));
    fillRoundRect(pic, 7, 7, s - 14.f, 6, 3, rgb(0xFFFFFF, 0.12f));
    return pic;
}

// The check mark, 13 logical pixels, drawn centred over the box.
host::PixelBuffer checkMark() {
    const int s = 13 * kScale;
    host::PixelBuffer pic(s, s);
    fillPolygon(pic, {{4, 26}, {12, 18}, {21, 29}, {44, 4}, {50, 12}, {21, 46}}, rgb(0x1E3A10));
    fillPolygon(pic, {{7, 26}, {12, 21}, {21, 32}, {44, 8}, {47, 12}, {21, 42}}, rgb(0x8CFF78));
    return pic;
}

bool generateServicePanelAssets(Context& ctx) {
    bool ok = ctx.writePng(kDir + "134.png", medal(0x7A5208, 0xF5C63A, 0xFFF2A8, 0xD8302A));
    ok = ok && ctx.writePng(kDir + "135.png", medal(0x4A4E56, 0xC8CED8, 0xFFFFFF, 0x2A6AD8));
    ok = ok && ctx.writePng(kDir + "136.png", medal(0x5A2E10, 0xC87A3A, 0xFFD2A0, 0x2A9A4A));
    ok = ok && ctx.writePng(kDir + "63.png", checkBox());
    ok = ok && ctx.writePng(kDir + "64.png", checkMark());
    return ok;
}

}  // namespace

ASSETGEN_REGISTER("service-panels", generateServicePanelAssets);

}  // namespace assetgen
