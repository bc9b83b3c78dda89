// The fight's small images "res/x4/SmallImage/Small<n>.png" that the test server's stored drawing
// tables name (FightPart.h): the frames of three skill-frame effects (a spark burst, a ring and a
// rising flame), of the hit animation (a star that bursts and fades), the three pictures of the
// arrow (flat, turned 22.5 and 45 degrees) and the homing dart's trail, back trail, sparks, heads
// and glows. Everything is drawn for zoom 4 (4 device pixels to a logical pixel).
#include <cmath>
#include <cstdint>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float Z = 4.f;
constexpr int kFirst = 4652;

host::PixelBuffer square(int side) { return host::PixelBuffer(int(float(side) * Z), int(float(side) * Z)); }

// Frame f of n of a spark burst: rays that grow and thin.
host::PixelBuffer burst(int f, int n) {
    auto pic = square(24);
    const float c = 12.f * Z, t = float(f + 1) / float(n);
    glow(pic, c, c, (4.f + 6.f * t) * Z, rgb(0xFFE070, 0.8f - 0.4f * t));
    star(pic, c, c, (5.f + 6.f * t) * Z, 2.f * Z, 6, rgb(0xFFF4C0, 1.f - 0.5f * t));
    return pic;
}

host::PixelBuffer ringFrame(int f, int n) {
    auto pic = square(28);
    const float c = 14.f * Z, t = float(f + 1) / float(n);
    const float r = (4.f + 9.f * t) * Z;
    ring(pic, c, c, r, r - 2.5f * Z, rgb(0x6AD0FF, 1.f - 0.5f * t));
    return pic;
}

host::PixelBuffer flame(int f) {
    auto pic = square(20);
    const float c = 10.f * Z;
    glow(pic, c, c - float(f) * 2.f * Z, (5.f + float(f)) * Z, rgb(0xFF7A2A, 0.9f));
    fillCircle(pic, c, c - float(f) * 2.f * Z, 2.f * Z, rgb(0xFFF0A0));
    return pic;
}

host::PixelBuffer hitStar(int f, int n) {
    auto pic = square(26);
    const float c = 13.f * Z, t = float(f + 1) / float(n);
    star(pic, c, c, (6.f + 6.f * t) * Z, (2.f + t) * Z, 5, rgb(0xFF3A3A, 1.f - 0.6f * t));
    fillCircle(pic, c, c, 2.f * Z, rgb(0xFFFFFF, 1.f - t * 0.8f));
    return pic;
}

// The arrow pointing right, turned by quarter steps of 22.5 degrees (0, 1, 2).
host::PixelBuffer arrow(int turn) {
    auto pic = square(22);
    const float c = 11.f * Z, a = float(turn) * 3.14159265f / 8.f;
    const float ux = std::cos(a), uy = -std::sin(a);
    const auto at = [&](float along, float across) {
        return host::Vec2{c + (ux * along - uy * across) * Z, c + (uy * along + ux * across) * Z};
    };
    fillPolygon(pic, {at(-9.f, -0.8f), at(5.f, -0.8f), at(5.f, 0.8f), at(-9.f, 0.8f)}, rgb(0x8A5A2A));
    fillPolygon(pic, {at(10.f, 0), at(4.f, 3.f), at(4.f, -3.f)}, rgb(0xD8D8E8));
    fillPolygon(pic, {at(-9.f, 0), at(-11.f, 3.f), at(-6.f, 0), at(-11.f, -3.f)}, rgb(0xE04A3A));
    return pic;
}

host::PixelBuffer dot(uint32_t hue, float r, float alpha) {
    const int side = int(std::ceil(2.f * r + 2.f));
    auto pic = square(side);
    glow(pic, float(side) * Z / 2.f, float(side) * Z / 2.f, r * Z, rgb(hue, alpha));
    fillCircle(pic, float(side) * Z / 2.f, float(side) * Z / 2.f, r * 0.5f * Z, rgb(0xFFFFFF, alpha));
    return pic;
}

// A dart head pointing right (direction frame 0), up-right (1) or up (2), animation frame f.
host::PixelBuffer head(uint32_t hue, int direction, int f, bool underGlow) {
    auto pic = square(16);
    const float c = 8.f * Z;
    if (underGlow) {
        glow(pic, c, c, (6.f + float(f)) * Z, rgb(hue, 0.6f));
        return pic;
    }
    const float a = float(direction) * 3.14159265f / 4.f;
    const float ux = std::cos(a), uy = -std::sin(a);
    const auto at = [&](float along, float across) {
        return host::Vec2{c + (ux * along - uy * across) * Z, c + (uy * along + ux * across) * Z};
    };
    fillPolygon(pic, {at(7.f, 0), at(-5.f, 3.f + float(f)), at(-3.f, 0), at(-5.f, -3.f - float(f))}, rgb(hue));
    fillPolygon(pic, {at(6.f, 0), at(-1.f, 1.f), at(-1.f, -1.f)}, rgb(0xFFFFFF, 0.9f));
    return pic;
}

bool generateFight(Context& ctx) {
    int n = kFirst;
    const auto put = [&](const host::PixelBuffer& pic) {
        return ctx.writePng("res/x4/SmallImage/Small" + std::to_string(n++) + ".png", pic);
    };
    for (int f = 0; f < 4; ++f)
        if (!put(burst(f, 4))) return false;
    for (int f = 0; f < 4; ++f)
        if (!put(ringFrame(f, 4))) return false;
    for (int f = 0; f < 3; ++f)
        if (!put(flame(f))) return false;
    for (int f = 0; f < 8; ++f)
        if (!put(hitStar(f, 8))) return false;
    for (int t = 0; t < 3; ++t)
        if (!put(arrow(t))) return false;
    // The homing dart (from 4674).
    const uint32_t hue = 0xB070FF;
    for (float r : {3.5f, 3.f, 2.2f, 1.5f})
        if (!put(dot(hue, r, 0.9f))) return false;
    for (float r : {5.f, 4.f})
        if (!put(dot(hue, r, 0.35f))) return false;
    for (int s = 0; s < 4; ++s)
        if (!put(dot(s < 2 ? 0xFFFFFF : hue, 1.2f + 0.4f * float(s), 1.f))) return false;
    for (int glowLayer = 0; glowLayer < 2; ++glowLayer)
        for (int f = 0; f < 2; ++f)
            for (int d = 0; d < 3; ++d)
                if (!put(head(hue, d, f, glowLayer == 1))) return false;
    return true;
}

}  // namespace

ASSETGEN_REGISTER("fight", generateFight);

}  // namespace assetgen
