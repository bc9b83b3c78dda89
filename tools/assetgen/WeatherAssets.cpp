// The weather's, the ships' and the scenery's resources.
//
// In every zoom folder "res/x<z>/bg/" (logical sizes, z device pixels each): the rain splash
// "mua.png" (two 13 x 10 frames stacked), the drops "mua1.png" (large) and "mua2.png" (small), the
// stars "sao.png" (three 16 x 16 frames), the leaves "lacay.png" .. "lacay5.png" (four frames of
// 10, 18, 14, 14 and 12 pixels), the snow "tuyet.png" (three 16-pixel frames), the sky ship
// "ship.png" with its fire "fire1.png" (two 20 x 8 frames) and the dots "cham-tron1.png" and
// "cham-tron2.png".
// In "res/x4/" (drawn at a quarter of their size): the fog band "bg/fog0.png" (287 x 60); the
// water sparkles "mainImage/myTexture2dwater1.png" and "...water2.png"; the race ships
// "mainImage/myTexture2dmaybay1.png" to "...maybay3.png", the special craft's two frames
// "...maybay4a.png" and "...maybay4b.png" and its "mainImage/hole.png"; the journey's ship
// "mainImage/myTexture2dfutherShip.png" (72 x 95) and submarine "mainImage/taungam.png" (144 x 79);
// the captcha creature "mainImage/myTexture2dmobCapcha.png" (three 40 x 40 frames); the scenery
// images "mapBackGround/<id>.png" of ids 1 to 8 (image 9 only the test server has).
#include <cmath>
#include <string>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

host::PixelBuffer pic(int w, int h) { return host::PixelBuffer(w, h); }

// Frames stacked vertically, each painted by fn(picture, frame top, frame, scale).
template <class F>
host::PixelBuffer frames(int w, int h, int n, int z, F&& fn) {
    auto p = pic(w * z, h * n * z);
    for (int f = 0; f < n; ++f) fn(p, float(f * h * z), f, float(z));
    return p;
}

host::PixelBuffer splash(int z) {
    return frames(13, 10, 2, z, [](host::PixelBuffer& p, float top, int f, float s) {
        ring(p, 6.5f * s, top + 7 * s, (3 + 2 * f) * s, (2 + 2 * f) * s, rgb(0xCFEFFF, 0.9f));
    });
}

host::PixelBuffer drop(int z, bool large) {
    const int h = large ? 14 : 8;
    auto p = pic(4 * z, h * z);
    fillPolygon(p, {{3.5f * z, 0}, {1.f * z, float(h * z)}, {0, float(h * z)}, {2.5f * z, 0}},
                rgb(large ? 0xDDF4FF : 0xA3EBCB, 0.85f));
    return p;
}

host::PixelBuffer stars(int z) {
    return frames(16, 16, 3, z, [](host::PixelBuffer& p, float top, int f, float s) {
        const float r = (3 + 2 * f) * s;
        glow(p, 8 * s, top + 8 * s, r * 1.6f, rgb(0xFFFFC0, 0.5f));
        star(p, 8 * s, top + 8 * s, r, r * 0.4f, 4, rgb(0xFFFFE8));
    });
}

host::PixelBuffer leaves(int z, int size, uint32_t colour) {
    return frames(size, size, 4, z, [&](host::PixelBuffer& p, float top, int f, float s) {
        const float c = size * s / 2, a = 0.8f * float(f);
        const float rx = size * s * 0.42f, ry = size * s * 0.2f;
        std::vector<host::Vec2> pts;
        for (int k = 0; k < 12; ++k) {
            const float t = float(k) / 12 * 6.2831853f;
            const float x = std::cos(t) * rx, y = std::sin(t) * ry;
            pts.push_back({c + x * std::cos(a) - y * std::sin(a), top + c + x * std::sin(a) + y * std::cos(a)});
        }
        fillPolygon(p, pts, rgb(colour));
    });
}

host::PixelBuffer snow(int z) {
    return frames(16, 16, 3, z, [](host::PixelBuffer& p, float top, int f, float s) {
        fillCircle(p, 8 * s, top + 8 * s, (2 + f) * s, rgb(0xFFFFFF, 0.95f));
    });
}

host::PixelBuffer skyShip(int z) {
    const float s = float(z);
    auto p = pic(60 * z, 24 * z);
    fillRoundRect(p, 4 * s, 6 * s, 48 * s, 12 * s, 6 * s, rgb(0x8A6A4A));
    fillRect(p, 20 * s, 2 * s, 16 * s, 5 * s, rgb(0xC8B898));
    for (int k = 0; k < 4; ++k) fillCircle(p, (14 + 10 * k) * s, 12 * s, 2 * s, rgb(0xFFE890));
    return p;
}

host::PixelBuffer fire(int z) {
    return frames(20, 8, 2, z, [](host::PixelBuffer& p, float top, int f, float s) {
        fillPolygon(p, {{20 * s, top + 1 * s}, {20 * s, top + 7 * s}, {(4 - 3 * f) * s, top + 4 * s}}, rgb(0xFF8A20));
        fillPolygon(p, {{20 * s, top + 2.5f * s}, {20 * s, top + 5.5f * s}, {(10 - 3 * f) * s, top + 4 * s}}, rgb(0xFFF070));
    });
}

host::PixelBuffer dot(int z, float r) {
    auto p = pic(8 * z, 8 * z);
    glow(p, 4.f * z, 4.f * z, r * z, rgb(0xFFFFFF, 0.9f));
    return p;
}

// ---- x4 pictures (4 device pixels per logical pixel) ----

host::PixelBuffer fogBand() {
    auto p = pic(287 * 4, 60 * 4);
    for (int y = 0; y < p.h; ++y) {
        const float v = float(y) / float(p.h);
        const float alpha = 0.55f * std::sin(v * 3.1415926f);
        for (int x = 0; x < p.w; ++x) {
            const float wave = 0.75f + 0.25f * std::sin(float(x) / float(p.w) * 6.2831853f * 3);
            blend(p, x, y, rgb(0xE8EEF4, alpha * wave));
        }
    }
    return p;
}

host::PixelBuffer sparkle(bool big) {
    auto p = pic(12 * 4, 6 * 4);
    fillRoundRect(p, 0, 8, big ? 48 : 32, 8, 4, rgb(0xFFFFFF, 0.8f));
    return p;
}

host::PixelBuffer raceShip(int kind) {
    static const uint32_t hull[3] = {0xC84A3A, 0x3A8AC8, 0x6AA83A};
    auto p = pic(64 * 4, 48 * 4);
    fillRoundRect(p, 8, 64, 240, 96, 40, rgb(hull[kind]));
    fillRoundRect(p, 72, 16, 112, 64, 28, rgb(0xD8E8F0, 0.9f));
    fillRect(p, 40, 160, 24, 32, rgb(0x505050));
    fillRect(p, 192, 160, 24, 32, rgb(0x505050));
    return p;
}

host::PixelBuffer drill(bool second) {
    auto p = pic(56 * 4, 64 * 4);
    fillRoundRect(p, 24, 16, 176, 140, 36, rgb(0x8C8C9C));
    fillPolygon(p, {{40, 156}, {184, 156}, {112, float(second ? 256 : 236)}}, rgb(0xD0A040));
    fillCircle(p, 112, 80, 28, rgb(0x70D0F0));
    return p;
}

host::PixelBuffer hole() {
    auto p = pic(60 * 4, 16 * 4);
    fillRoundRect(p, 0, 0, 240, 64, 30, rgb(0x2A1A10));
    return p;
}

host::PixelBuffer journeyShip() {
    auto p = pic(72 * 4, 95 * 4);
    fillRoundRect(p, 60, 20, 168, 320, 70, rgb(0xE0E0F0));
    fillCircle(p, 144, 120, 36, rgb(0x4AA0E0));
    fillPolygon(p, {{60, 300}, {0, 376}, {100, 330}}, rgb(0xC04040));
    fillPolygon(p, {{228, 300}, {288, 376}, {188, 330}}, rgb(0xC04040));
    return p;
}

host::PixelBuffer submarine() {
    auto p = pic(144 * 4, 79 * 4);
    fillRoundRect(p, 16, 100, 544, 160, 80, rgb(0xF0C020));
    fillRoundRect(p, 240, 30, 120, 90, 20, rgb(0xE0B010));
    for (int k = 0; k < 3; ++k) fillCircle(p, float(160 + 120 * k), 180, 24, rgb(0x60C0F0));
    return p;
}

host::PixelBuffer captchaCreature() {
    auto p = pic(40 * 4, 120 * 4);
    for (int f = 0; f < 3; ++f) {
        const float top = float(f * 160);
        fillCircle(p, 80, top + 84, 52, rgb(0x9060D0));
        fillCircle(p, 62, top + 72, 10, rgb(0xFFFFFF));
        fillCircle(p, 98, top + 72, 10, rgb(0xFFFFFF));
        fillRect(p, float(40 + 8 * f), top + 130, 20, 20, rgb(0x7040B0));
        fillRect(p, float(100 - 8 * f), top + 130, 20, 20, rgb(0x7040B0));
    }
    return p;
}

// Scenery: a tree (odd ids) or a rock (even ids), in sizes that grow with the id; the colours
// are light so a tint shows.
host::PixelBuffer scenery(int id) {
    const int w = 24 + 8 * (id % 4), h = 32 + 8 * (id % 3);
    auto p = pic(w * 4, h * 4);
    if (id % 2 == 1) {
        fillRect(p, float(w * 2 - 8), float(h * 2), 16, float(h * 2), rgb(0x9A7048));
        fillCircle(p, float(w * 2), float(h * 2), float(w * 2 - 4), rgb(0x78D070));
    } else {
        fillRoundRect(p, 4, float(h * 2), float(w * 4 - 8), float(h * 2 - 4), 24, rgb(0xB8B8C0));
    }
    return p;
}

bool generateWeather(Context& ctx) {
    for (int z = 1; z <= 4; ++z) {
        const std::string bg = "res/x" + std::to_string(z) + "/bg/";
        if (!ctx.writePng(bg + "mua.png", splash(z)) || !ctx.writePng(bg + "mua1.png", drop(z, true)) ||
            !ctx.writePng(bg + "mua2.png", drop(z, false)) || !ctx.writePng(bg + "sao.png", stars(z)) ||
            !ctx.writePng(bg + "lacay.png", leaves(z, 10, 0xD08A2A)) ||
            !ctx.writePng(bg + "lacay2.png", leaves(z, 18, 0xC8502A)) ||
            !ctx.writePng(bg + "lacay3.png", leaves(z, 14, 0x8AC83A)) ||
            !ctx.writePng(bg + "lacay4.png", leaves(z, 14, 0xF0C8D8)) ||
            !ctx.writePng(bg + "lacay5.png", leaves(z, 12, 0xE0D040)) || !ctx.writePng(bg + "tuyet.png", snow(z)) ||
            !ctx.writePng(bg + "ship.png", skyShip(z)) || !ctx.writePng(bg + "fire1.png", fire(z)) ||
            !ctx.writePng(bg + "cham-tron1.png", dot(z, 1.5f)) || !ctx.writePng(bg + "cham-tron2.png", dot(z, 3.f)))
            return false;
    }
    const std::string m = "res/x4/mainImage/";
    if (!ctx.writePng("res/x4/bg/fog0.png", fogBand()) || !ctx.writePng(m + "myTexture2dwater1.png", sparkle(false)) ||
        !ctx.writePng(m + "myTexture2dwater2.png", sparkle(true)))
        return false;
    for (int k = 0; k < 3; ++k)
        if (!ctx.writePng(m + "myTexture2dmaybay" + std::to_string(k + 1) + ".png", raceShip(k))) return false;
    if (!ctx.writePng(m + "myTexture2dmaybay4a.png", drill(false)) ||
        !ctx.writePng(m + "myTexture2dmaybay4b.png", drill(true)) || !ctx.writePng(m + "hole.png", hole()) ||
        !ctx.writePng(m + "myTexture2dfutherShip.png", journeyShip()) || !ctx.writePng(m + "taungam.png", submarine()) ||
        !ctx.writePng(m + "myTexture2dmobCapcha.png", captchaCreature()))
        return false;
    for (int id = 1; id <= 8; ++id)
        if (!ctx.writePng("res/x4/mapBackGround/" + std::to_string(id) + ".png", scenery(id))) return false;
    return true;
}

}  // namespace

ASSETGEN_REGISTER("weather", generateWeather);

}  // namespace assetgen
