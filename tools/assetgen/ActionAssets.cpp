// The markers of the game screen's actions, as the small images of the map effects that show them
// ("res/x4/SmallImage/Small<n>.png", drawn for zoom 4): the walk marker (effect 134: a ring lying on
// the ground, two frames), the attack marker (135: red arrows pointing down, three frames) and the
// focus marker (136: yellow arrows, four frames). The test world numbers the frame images of effect
// e (from 1) as 5000 + (e - 1) x 12 + frame.
#include <cmath>
#include <string>

#include "Generator.h"

namespace assetgen {
namespace {

constexpr int kSide = 96;  // 24 logical pixels at zoom 4

int imageOf(int effect, int frame) { return 5000 + (effect - 1) * 12 + frame; }

// A flat ring, wider as the frame grows.
host::PixelBuffer ring(int frame) {
    host::PixelBuffer pic(kSide, kSide);
    const float rx = 30.f + 6.f * float(frame), ry = rx * 0.35f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = (float(x) + 0.5f - 48.f) / rx, dy = (float(y) + 0.5f - 60.f) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= 1.f && d >= 0.72f) pic.at(x, y) = {250, 250, 250, 230};
            else if (d < 0.72f) pic.at(x, y) = {120, 230, 255, 90};
        }
    return pic;
}

// A downward arrow with a dark rim, bobbing by the frame.
host::PixelBuffer arrow(int frame, host::Rgba8 fill) {
    host::PixelBuffer pic(kSide, kSide);
    const float top = 12.f + 6.f * float(frame % 2);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float fx = float(x) + 0.5f - 48.f, fy = float(y) + 0.5f - top;
            const bool stem = std::fabs(fx) <= 9.f && fy >= 0.f && fy <= 30.f;
            const bool head = fy >= 30.f && fy <= 66.f && std::fabs(fx) <= (66.f - fy) * 0.9f;
            const bool rim = !stem && !head &&
                             ((std::fabs(fx) <= 13.f && fy >= -4.f && fy <= 30.f) ||
                              (fy >= 26.f && fy <= 70.f && std::fabs(fx) <= (70.f - fy) * 0.9f + 2.f));
            if (stem || head) pic.at(x, y) = fill;
            else if (rim) pic.at(x, y) = {40, 20, 10, 255};
        }
    return pic;
}

bool generateActionMarkers(Context& ctx) {
    const auto write = [&](int effect, int frame, const host::PixelBuffer& pic) {
        return ctx.writePng("res/x4/SmallImage/Small" + std::to_string(imageOf(effect, frame)) + ".png", pic);
    };
    for (int f = 0; f < 2; ++f)
        if (!write(134, f, ring(f))) return false;
    for (int f = 0; f < 3; ++f)
        if (!write(135, f, arrow(f, {235, 60, 40, 255}))) return false;
    for (int f = 0; f < 4; ++f)
        if (!write(136, f, arrow(f, {250, 210, 60, 255}))) return false;
    return true;
}

}  // namespace

ASSETGEN_REGISTER("actions", generateActionMarkers);

}  // namespace assetgen
