#pragma once
// Small deterministic painting helpers for the generated pictures. Coordinates are pixels with the
// origin top-left; shapes are anti-aliased by 4x4 supersampling and blended "over" (straight alpha).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/Types.h"

namespace assetgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;  // 0..1
};

Colour rgb(uint32_t hex, float alpha = 1.f);
Colour mix(Colour a, Colour b, float t);

// Blends c over the pixel, scaled by coverage 0..1.
void blend(host::PixelBuffer& pic, int x, int y, Colour c, float coverage = 1.f);

// The rectangle x0..x1, y0..y1 that holds a whole shape.
struct Bounds {
    float x0, y0, x1, y1;
};

// Paints every pixel whose samples lie inside the shape, with the colour the function gives at the
// pixel (coordinates of the pixel centre). Only pixels within the bounds are sampled; without
// bounds, the whole picture.
void paintShape(host::PixelBuffer& pic, const std::function<bool(float, float)>& inside,
                const std::function<Colour(float, float)>& colourAt, std::optional<Bounds> bounds = std::nullopt);
void fillRect(host::PixelBuffer& pic, float x, float y, float w, float h, Colour c);
void fillRoundRect(host::PixelBuffer& pic, float x, float y, float w, float h, float radius, Colour c);
void fillCircle(host::PixelBuffer& pic, float cx, float cy, float r, Colour c);
void ring(host::PixelBuffer& pic, float cx, float cy, float rOuter, float rInner, Colour c);
// A soft round glow: alpha falls from the centre to 0 at r.
void glow(host::PixelBuffer& pic, float cx, float cy, float r, Colour c);
// An even-odd filled polygon.
void fillPolygon(host::PixelBuffer& pic, const std::vector<host::Vec2>& points, Colour c);
// A star of n points between the radii, first point straight up.
void star(host::PixelBuffer& pic, float cx, float cy, float rOuter, float rInner, int points, Colour c);
// A vertical gradient over a rounded rectangle.
void gradientRoundRect(host::PixelBuffer& pic, float x, float y, float w, float h, float radius, Colour top,
                       Colour bottom);

// A fixed pseudo-random sequence (xorshift32) so the output never changes between runs.
class Random {
public:
    explicit Random(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next();
    float unit();  // 0..1

private:
    uint32_t s_;
};

}  // namespace assetgen
