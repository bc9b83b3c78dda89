// Interface pictures in the zoom folders res/x1..x4 (z device pixels per logical pixel): the wait
// spinner, the command frames and the soft-key buttons. More arrive with the screens that use them.
#include <cmath>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// A vertical strip of nine 16 x 16 frames: eight dots in a circle, the lit dot moving on.
host::PixelBuffer spinner(int z) {
    const int side = 16 * z;
    host::PixelBuffer pic(side, side * 9);
    for (int f = 0; f < 9; ++f) {
        const float cx = side / 2.f, cy = f * side + side / 2.f;
        for (int i = 0; i < 8; ++i) {
            const float a = -kPi / 2 + i * kPi / 4;
            const bool lit = i == f % 8;
            fillCircle(pic, cx + 5.5f * z * std::cos(a), cy + 5.5f * z * std::sin(a), (lit ? 2.f : 1.4f) * z,
                       lit ? rgb(0xFFFFFF) : rgb(0xB0B0B0, 0.6f));
        }
    }
    return pic;
}

// The pieces of a command frame, 10 x 24 logical pixels each: left cap, middle, right cap.
host::PixelBuffer framePiece(int z, int piece, bool focused) {
    const int w = 10 * z, h = 24 * z;
    host::PixelBuffer pic(w, h);
    const Colour top = focused ? rgb(0xFFE08A) : rgb(0xE8C27A);
    const Colour bottom = focused ? rgb(0xE09A2A) : rgb(0xA8702E);
    const Colour edge = rgb(0x5A3410);
    const float r = 4.f * z;
    // Draw a rounded bar wider than the piece and keep the part that belongs to it.
    const float x = piece == 0 ? 0.f : (piece == 1 ? -float(w) : -2.f * w);
    gradientRoundRect(pic, x, 0, 3.f * w, float(h), r, edge, edge);
    gradientRoundRect(pic, x + z, float(z), 3.f * w - 2 * z, float(h - 2 * z), r - z, top, bottom);
    return pic;
}

// A soft-key button, 68 x 26 logical pixels.
host::PixelBuffer softKey(int z, bool focused) {
    host::PixelBuffer pic(68 * z, 26 * z);
    gradientRoundRect(pic, 0, 0, 68.f * z, 26.f * z, 6.f * z, rgb(0x4A2A0C), rgb(0x4A2A0C));
    gradientRoundRect(pic, float(z), float(z), 66.f * z, 24.f * z, 5.f * z, focused ? rgb(0xFFD26A) : rgb(0xD8A85A),
                      focused ? rgb(0xD88A1E) : rgb(0x8E5E24));
    return pic;
}

bool generateImages(Context& ctx) {
    const char* pieces[] = {"left", "mid", "right"};
    for (int z = 1; z <= 4; ++z) {
        const std::string dir = "res/x" + std::to_string(z) + "/mainImage/";
        if (!ctx.writePng(dir + "myTexture2df.png", spinner(z))) return false;
        for (int focused = 0; focused < 2; ++focused)
            for (int p = 0; p < 3; ++p)
                if (!ctx.writePng(dir + "btn" + std::to_string(focused) + pieces[p] + ".png",
                                  framePiece(z, p, focused == 1)))
                    return false;
        if (!ctx.writePng(dir + "myTexture2dbtnl.png", softKey(z, false))) return false;
        if (!ctx.writePng(dir + "myTexture2dbtnlf.png", softKey(z, true))) return false;
    }
    return true;
}

}  // namespace

ASSETGEN_REGISTER("images", generateImages);

}  // namespace assetgen
