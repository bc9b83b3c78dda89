// The auction's market tab icons ("ivraui/mainimage/"): the clan market's banner
// ("auction_tab_clan"), the world market's globe ("auction_tab_world") and the event market's star
// ("auction_tab_event"), 22 x 22 logical pixels, drawn for zoom 4 (the loaders scale them down).
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int kScale = 4, kSide = 22 * kScale;
const std::string kDir = "ivraui/mainimage/";

// A banner on a pole with a swallow-tailed cloth.
host::PixelBuffer banner() {
    host::PixelBuffer pic(kSide, kSide);
    fillRoundRect(pic, 14, 6, 8, kSide - 12.f, 3, rgb(0x5A3414));
    fillCircle(pic, 18, 8, 6, rgb(0xF5C63A));
    fillPolygon(pic, {{22, 14}, {76, 14}, {64, 34}, {76, 54}, {22, 54}}, rgb(0x7A1A12));
    fillPolygon(pic, {{26, 18}, {68, 18}, {58, 34}, {68, 50}, {26, 50}}, rgb(0xD8442A));
    star(pic, 42, 34, 10, 4, 5, rgb(0xFFE07A));
    return pic;
}

// A globe: a blue disc with land patches, a meridian and the equator.
host::PixelBuffer globe() {
    host::PixelBuffer pic(kSide, kSide);
    const float c = kSide / 2.f;
    fillCircle(pic, c, c, c - 4, rgb(0x1E4E8A));
    fillCircle(pic, c, c, c - 10, rgb(0x4A9AE0));
    fillCircle(pic, c - 12, c - 10, 14, rgb(0x5AB04A));
    fillCircle(pic, c + 16, c + 12, 11, rgb(0x5AB04A));
    ring(pic, c, c, c - 10, c - 13, rgb(0xD8F0FF, 0.5f));
    fillRect(pic, 10, c - 1.5f, kSide - 20.f, 3, rgb(0xD8F0FF, 0.7f));
    fillRect(pic, c - 1.5f, 10, 3, kSide - 20.f, rgb(0xD8F0FF, 0.7f));
    return pic;
}

// A gold star in a soft light.
host::PixelBuffer eventStar() {
    host::PixelBuffer pic(kSide, kSide);
    const float c = kSide / 2.f;
    glow(pic, c, c, c, rgb(0xFFF0A0, 0.6f));
    star(pic, c, c + 2, c - 6, c / 2.4f, 5, rgb(0x9A5A0A));
    star(pic, c, c + 2, c - 12, c / 3.f, 5, rgb(0xFFD23A));
    return pic;
}

}  // namespace

bool generateAuctionAssets(Context& ctx) {
    return ctx.writePng(kDir + "auction_tab_clan.png", banner()) &&
           ctx.writePng(kDir + "auction_tab_world.png", globe()) &&
           ctx.writePng(kDir + "auction_tab_event.png", eventStar());
}

ASSETGEN_REGISTER("auction", generateAuctionAssets);

}  // namespace assetgen
