/*
 * Paints antialiased shapes into a pixel buffer by testing sample points instead of tracing
 * outlines. A filled shape supplies an inside test, a colour function and a bounding box to
 * paintShape, which turns the share of samples hit into a coverage and hands it to blend. The star
 * builds its corners and goes through fillPolygon, while glow works out its own coverage and calls
 * blend directly. Shapes composite over what is already there, so the order of calls decides what
 * ends up on top.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float clamp01(float v) { return v < 0 ? 0.f : (v > 1 ? 1.f : v); }

// Clamping the point into the rectangle of corner centres leaves a distance that is non-zero only
// near the rim, so one circle test serves the edges and all four corners.
bool inRoundRect(float px, float py, float x, float y, float w, float h, float r) {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    // A radius over half the shorter side would let the clamp limits below cross; with w 10, h 4
    // and r 3 it becomes 2.
    r = std::min({r, w / 2, h / 2});
    const float cx = std::clamp(px, x + r, x + w - r);
    const float cy = std::clamp(py, y + r, y + h - r);
    const float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace

Colour rgb(uint32_t hex, float alpha) {
    return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, alpha};
}

Colour mix(Colour a, Colour b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Source-over compositing on colours not premultiplied by alpha. Dividing by the resulting alpha
// keeps soft edges from darkening: white at coverage 0.5 on a clear pixel stays white with alpha
// 0.5. Positions outside the picture are ignored.
void blend(host::PixelBuffer& pic, int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= pic.w || y >= pic.h) return;
    const float sa = clamp01(c.a * coverage);
    if (sa <= 0) return;
    host::Rgba8& d = pic.at(x, y);
    const float da = d.a / 255.f;
    const float oa = sa + da * (1 - sa);
    auto channel = [&](float s, uint8_t dst) {
        const float v = oa > 0 ? (s * sa + dst / 255.f * da * (1 - sa)) / oa : 0.f;
        return host::toByte(v);
    };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), host::toByte(oa)};
}

namespace {

// The pixel columns and rows that can hold a sample inside the bounds, within the picture.
struct PixelSpan {
    int x0, y0, x1, y1;  // inclusive
};

PixelSpan spanOf(const host::PixelBuffer& pic, const std::optional<Bounds>& b) {
    if (!b) return {0, 0, pic.w - 1, pic.h - 1};
    const auto lo = [](float v, int limit) { return int(std::clamp(std::floor(v) - 1.f, 0.f, float(limit))); };
    const auto hi = [](float v, int limit) { return int(std::clamp(std::ceil(v) + 1.f, -1.f, float(limit))); };
    return {lo(b->x0, pic.w), lo(b->y0, pic.h), hi(b->x1, pic.w - 1), hi(b->y1, pic.h - 1)};
}

}  // namespace

// Takes 16 samples per pixel but asks for the colour once, at the pixel's centre. Bounds must
// enclose the whole shape, since pixels beyond the span are not tested; without bounds the whole
// picture is scanned.
void paintShape(host::PixelBuffer& pic, const std::function<bool(float, float)>& inside,
                const std::function<Colour(float, float)>& colourAt, std::optional<Bounds> bounds) {
    constexpr int kSub = 4;
    const PixelSpan s = spanOf(pic, bounds);
    for (int y = s.y0; y <= s.y1; ++y) {
        for (int x = s.x0; x <= s.x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                    if (inside(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub)) ++hits;
            if (hits) blend(pic, x, y, colourAt(x + 0.5f, y + 0.5f), float(hits) / (kSub * kSub));
        }
    }
}

// The right and bottom edges are exclusive, so rectangles that share an edge do not both claim a
// sample on it.
void fillRect(host::PixelBuffer& pic, float x, float y, float w, float h, Colour c) {
    paintShape(
        pic, [=](float px, float py) { return px >= x && py >= y && px < x + w && py < y + h; },
        [=](float, float) { return c; }, Bounds{x, y, x + w, y + h});
}

void fillRoundRect(host::PixelBuffer& pic, float x, float y, float w, float h, float radius, Colour c) {
    paintShape(
        pic, [=](float px, float py) { return inRoundRect(px, py, x, y, w, h, radius); },
        [=](float, float) { return c; }, Bounds{x, y, x + w, y + h});
}

void gradientRoundRect(host::PixelBuffer& pic, float x, float y, float w, float h, float radius, Colour top,
                       Colour bottom) {
    // On an edge pixel the centre can lie outside the shape, and the clamp in mix then holds the
    // end colour.
    paintShape(
        pic, [=](float px, float py) { return inRoundRect(px, py, x, y, w, h, radius); },
        [=](float, float py) { return mix(top, bottom, h > 0 ? (py - y) / h : 0.f); }, Bounds{x, y, x + w, y + h});
}

void fillCircle(host::PixelBuffer& pic, float cx, float cy, float r, Colour c) {
    paintShape(
        pic, [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; },
        [=](float, float) { return c; }, Bounds{cx - r, cy - r, cx + r, cy + r});
}

void ring(host::PixelBuffer& pic, float cx, float cy, float rOuter, float rInner, Colour c) {
    paintShape(
        pic,
        [=](float px, float py) {
            const float d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
            return d2 <= rOuter * rOuter && d2 >= rInner * rInner;
        },
        [=](float, float) { return c; }, Bounds{cx - rOuter, cy - rOuter, cx + rOuter, cy + rOuter});
}

void glow(host::PixelBuffer& pic, float cx, float cy, float r, Colour c) {
    const PixelSpan s = spanOf(pic, r > 0 ? std::optional(Bounds{cx - r, cy - r, cx + r, cy + r}) : std::nullopt);
    for (int y = s.y0; y <= s.y1; ++y) {
        for (int x = s.x0; x <= s.x1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            // Squaring fades the light smoothly to nothing at the rim, so no subsampling is
            // needed: halfway out the coverage is 0.25.
            if (d < 1) blend(pic, x, y, c, (1 - d) * (1 - d));
        }
    }
}

void star(host::PixelBuffer& pic, float cx, float cy, float rOuter, float rInner, int points, Colour c) {
    const int n = std::max(points, 2) * 2;
    std::vector<host::Vec2> poly;
    for (int i = 0; i < n; ++i) {
        // Starts straight up, as y grows downwards, and alternates outer and inner corners; 5
        // points give 10 corners 36 degrees apart.
        const float a = -kPi / 2 + i * kPi / (n / 2);
        const float r = (i % 2 == 0) ? rOuter : rInner;
        poly.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    fillPolygon(pic, poly, c);
}

void fillPolygon(host::PixelBuffer& pic, const std::vector<host::Vec2>& points, Colour c) {
    if (points.size() < 3) return;
    const std::vector<host::Vec2> poly = points;
    Bounds box{poly[0].x, poly[0].y, poly[0].x, poly[0].y};
    for (const auto& p : poly) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    paintShape(
        pic,
        [poly](float px, float py) {
            bool in = false;
            for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                const auto& a = poly[i];
                const auto& b = poly[j];
                // Even-odd rule: each edge crossed to the right of the sample flips the state, so
                // doubly covered areas of a self-crossing outline stay empty. The first test also
                // rejects level edges before the division by their zero height.
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
        },
        [=](float, float) { return c; }, box);
}

// A state of zero would stay zero for good, so the seed must not be zero.
uint32_t Random::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float Random::unit() { return (next() >> 8) / float(1u << 24); }

}  // namespace assetgen
