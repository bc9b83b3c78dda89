// Pictures of the new interface's chat box on the game screen ("ivraui/mainimage/"): its filter
// tabs, selected ("666") and not ("666f"), 36 x 18, and the toggle arrow ("arrow_icon"), 16 square,
// pointing up (drawn upside down while the box is open). Drawn for zoom 4; sizes are logical pixels.
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int kScale = 4;
const std::string kDir = "ivraui/mainimage/";

// A tab with rounded top corners: a dark rim and a gradient inside.
host::PixelBuffer channelTab(bool selected) {
    host::PixelBuffer pic(36 * kScale, 18 * kScale);
    const float w = float(pic.w), h = float(pic.h);
    fillRoundRect(pic, 0, 0, w, h + 24, 20, rgb(selected ? 0x7A3A0A : 0x2A1A10, selected ? 1.f : 0.85f));
    gradientRoundRect(pic, 5, 5, w - 10, h + 10, 16, rgb(selected ? 0xFFD27A : 0x6A5038, selected ? 1.f : 0.85f),
                      rgb(selected ? 0xE0862A : 0x3A2A1C, selected ? 1.f : 0.85f));
    return pic;
}

host::PixelBuffer arrowIcon() {
    const int s = 16 * kScale;
    host::PixelBuffer pic(s, s);
    const float c = s / 2.f;
    fillCircle(pic, c, c, c - 1, rgb(0x7A3A0A));
    fillCircle(pic, c, c, c - 5, rgb(0xE0962A));
    fillPolygon(pic, {{c - 16, c + 8}, {c, c - 12}, {c + 16, c + 8}}, rgb(0xFFFFFF));
    return pic;
}

}  // namespace

bool generateChatAssets(Context& ctx) {
    return ctx.writePng(kDir + "666.png", channelTab(true)) && ctx.writePng(kDir + "666f.png", channelTab(false)) &&
           ctx.writePng(kDir + "arrow_icon.png", arrowIcon());
}

ASSETGEN_REGISTER("chat", generateChatAssets);

}  // namespace assetgen
