#pragma once
// Plain value types shared by every host service.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

using Bytes = std::vector<uint8_t>;

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const RectF&) const = default;
};

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const IntRect&) const = default;
};

// 2x3 affine transform in screen pixels: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    // (this * o) applies o first, then this.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static Affine2 translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn clockwise on screen (y points down).
    static Affine2 rotate(float degrees) {
        const float r = degrees * 3.14159265358979323846f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // The operation applied about the point p instead of the origin.
    static Affine2 aboutPivot(Vec2 p, const Affine2& op) { return translate(p.x, p.y) * op * translate(-p.x, -p.y); }
    bool operator==(const Affine2&) const = default;
};

// Drawing colour, four floats 0..1, straight alpha.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Rgba&) const = default;
};

// One texel, bytes R, G, B, A.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

inline uint8_t toByte(float f) {
    const float c = f < 0 ? 0.f : (f > 1 ? 1.f : f);
    return static_cast<uint8_t>(std::lround(c * 255.f));
}
inline Rgba8 toRgba8(const Rgba& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }
inline Rgba toRgba(const Rgba8& c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

// Row order of pixel blocks: TopDown = row 0 is the top row; BottomUp = the engine's texture-row order.
enum class RowOrder { TopDown, BottomUp };

struct PixelBuffer {
    int w = 0, h = 0;
    std::vector<Rgba8> px;  // w*h texels, row 0 on top

    PixelBuffer() = default;
    PixelBuffer(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height) {}
    Rgba8& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    const Rgba8& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace host
