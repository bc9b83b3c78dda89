// The welfare panel's four tab icons ("ivraui/tabicon/"), 24 x 24: "7260" a wrapped gift (the
// packages), "7257" a clock (online time), "7258" a calendar with a tick (the check-in), "7259" a
// stack of coins (top-up milestones). Drawn for zoom 4; the loaders scale them down.
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int kScale = 4;
const std::string kTabIcons = "ivraui/tabicon/";

host::PixelBuffer giftIcon() {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    fillRoundRect(pic, 12, 40, 72, 46, 6, rgb(0xC8342A));
    fillRoundRect(pic, 8, 28, 80, 16, 5, rgb(0xE0483A));
    fillRect(pic, 42, 28, 12, 58, rgb(0xF5C63A));
    fillCircle(pic, 36, 20, 10, rgb(0xF5C63A));
    fillCircle(pic, 60, 20, 10, rgb(0xF5C63A));
    return pic;
}

host::PixelBuffer clockIcon() {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    fillCircle(pic, 48, 48, 40, rgb(0x3A6AA8));
    fillCircle(pic, 48, 48, 32, rgb(0xF4ECD8));
    fillRoundRect(pic, 45, 22, 6, 28, 3, rgb(0x2A2A2A));
    fillRoundRect(pic, 45, 45, 22, 6, 3, rgb(0x2A2A2A));
    return pic;
}

host::PixelBuffer calendarIcon() {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    fillRoundRect(pic, 10, 14, 76, 72, 8, rgb(0xF4ECD8));
    fillRoundRect(pic, 10, 14, 76, 20, 8, rgb(0x2C8F42));
    fillRect(pic, 26, 6, 8, 18, rgb(0x5A3410));
    fillRect(pic, 62, 6, 8, 18, rgb(0x5A3410));
    fillPolygon(pic, {{28, 56}, {38, 46}, {46, 56}, {66, 38}, {74, 48}, {46, 74}}, rgb(0x2C8F42));
    return pic;
}

host::PixelBuffer coinsIcon() {
    host::PixelBuffer pic(24 * kScale, 24 * kScale);
    for (int i = 0; i < 4; ++i) {
        const float y = 76.f - 14.f * float(i);
        fillRoundRect(pic, 16, y - 8, 64, 16, 8, rgb(0xB8861A));
        fillRoundRect(pic, 18, y - 8, 60, 11, 6, rgb(0xF5C63A));
    }
    star(pic, 48, 20, 12, 5, 5, rgb(0xFFF4D0));
    return pic;
}

bool generateWelfareAssets(Context& ctx) {
    return ctx.writePng(kTabIcons + "7260.png", giftIcon()) && ctx.writePng(kTabIcons + "7257.png", clockIcon()) &&
           ctx.writePng(kTabIcons + "7258.png", calendarIcon()) && ctx.writePng(kTabIcons + "7259.png", coinsIcon());
}

}  // namespace

ASSETGEN_REGISTER("welfare", generateWelfareAssets);

}  // namespace assetgen
