// Item pictures of the image stores: the small images "res/x4/SmallImage/Small<n>.png" (drawn for
// zoom 4, 24 x 24 logical pixels; n 0 to 63 and 4100 to 4299) and the five atlases "res/x<z>/img/Big<k>.png" (128 x 128 logical
// pixels: a 4 x 4 grid of 32 x 32 cells, each holding one icon). Every icon is a dark tile with a
// gem whose shape and colour follow from its number, so pictures can be told apart. The icons are
// computed per pixel (one sample each): the atlases are large and need no smoothing.
#include <cmath>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr uint32_t kHues[] = {0xE04A3A, 0x3A8EE0, 0x46C25A, 0xE0B83A, 0xA45AD8, 0x3AC8C0, 0xE07A2E, 0xD84A9A};

host::Rgba8 byteColour(uint32_t hex, float shade = 1.f) {
    auto c = [&](int shift) { return uint8_t(std::lround(float((hex >> shift) & 0xFF) * shade)); };
    return {c(16), c(8), c(0), 255};
}

// The icon's texel at (u, v), both 0..1 across the icon.
host::Rgba8 iconTexel(float u, float v, int number) {
    const float du = u - 0.5f, dv = v - 0.5f;
    // Rounded tile: corners cut at radius 0.16.
    const float cu = std::fabs(du) - (0.46f - 0.16f), cv = std::fabs(dv) - (0.46f - 0.16f);
    if (std::fabs(du) > 0.46f || std::fabs(dv) > 0.46f) return {0, 0, 0, 0};
    if (cu > 0 && cv > 0 && cu * cu + cv * cv > 0.16f * 0.16f) return {0, 0, 0, 0};
    bool gem = false;
    switch ((number / 8) % 4) {
        case 0: gem = du * du + dv * dv <= 0.3f * 0.3f; break;
        case 1: gem = std::fabs(du) + std::fabs(dv) <= 0.34f; break;
        case 2: gem = std::fabs(du) <= 0.26f && std::fabs(dv) <= 0.26f; break;
        default: gem = std::fabs(du) <= 0.3f && std::fabs(dv) <= 0.12f; break;
    }
    const uint32_t hue = kHues[number % 8];
    if (gem) {
        const float r2 = (du + 0.1f) * (du + 0.1f) + (dv + 0.12f) * (dv + 0.12f);
        if (r2 < 0.05f * 0.05f) return {255, 255, 255, 255};  // the glint
        return byteColour(hue, 1.f - 0.5f * std::sqrt(du * du + dv * dv));
    }
    return byteColour(0x3A2A1A, 1.f - 0.4f * (v));
}

void paintIcon(host::PixelBuffer& pic, int x0, int y0, int side, int number) {
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            pic.at(x0 + x, y0 + y) = iconTexel((x + 0.5f) / float(side), (y + 0.5f) / float(side), number);
}

bool generateMedia(Context& ctx) {
    // The icons 0 to 63, and those of the test world's generated item kinds 100 to 299 (icon 4000 +
    // kind) that the classic panel's lists show.
    for (int n = 0; n < 64 + 200; ++n) {
        const int number = n < 64 ? n : 4100 + n - 64;
        host::PixelBuffer pic(96, 96);
        paintIcon(pic, 0, 0, 96, number);
        if (!ctx.writePng("res/x4/SmallImage/Small" + std::to_string(number) + ".png", pic)) return false;
    }
    for (int z = 1; z <= 4; ++z) {
        for (int k = 0; k < 5; ++k) {
            host::PixelBuffer atlas(128 * z, 128 * z);
            for (int c = 0; c < 16; ++c) paintIcon(atlas, c % 4 * 32 * z, c / 4 * 32 * z, 32 * z, 64 + k * 16 + c);
            if (!ctx.writePng("res/x" + std::to_string(z) + "/img/Big" + std::to_string(k) + ".png", atlas))
                return false;
        }
    }
    return true;
}

}  // namespace

ASSETGEN_REGISTER("media", generateMedia);

}  // namespace assetgen
