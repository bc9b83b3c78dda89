// The map resources: map files, tile images, water, the map backgrounds and their decorations.
//
// Map files "res/mymap/<id>": a width byte, a height byte, then one tile byte per cell, row by row.
//   5  the test server's map (64 x 14, tile set 1): grass ground along row 10, a stone pillar with
//      wall faces that a jump clears, a pool of water one tile deep over a sandy bed, a waterfall
//      beside a cliff with wall faces, a strip of flowers drawn with parallax, a plank platform
//      under a ceiling block and a signpost by the exit at the right.
//   6  a cave (30 x 12, tile set 2).
//   9  10 x 6 with seven trailing bytes; 10  10 x 6 with only 40 tile bytes.
//   0 to 4, 21, 24, 25  the travel world's maps: the meadow's layout again.
// Tile images, tile k + 1 of the grid being image k (24 x 24 logical pixels):
//   tile set 1 as one sheet per zoom folder "res/x<z>/t/1.png" (tile k at y = 24 k), and in the
//   forms read from "res/x4/tx1/" (never rescaled, so drawn 24 x 24 device pixels): the sheet
//   "1.png", single images "1/<k+1>.png" and "1/t_0<k+1>.png" .. "1/t_<k+1>.png";
//   tile set 2 as single images per zoom folder "res/x<z>/t/2$<k+1>.png".
//   Set 1: 1 grass, 2 dirt, 3 and 4 grass edges, 5 and 6 stone wall faces (left, right), 7 stone
//   top, 8 stone, 9 water surface, 10 deep water, 11 waterfall, 12 waterfall top, 13 flowers,
//   14 plank, 15 ceiling stone, 16 signpost, 17 pool bed. Set 2: 1 cave floor, 2 rock, 3 crystal, 4 and 5 cave
//   wall faces, 6 stalactites.
// Water "res/x<z>/tWater/": wtf, twtf (four frames of 24 x 24 one under the other), wts, wtsN,
//   wtsN2, water_flow_32 (two frames).
// Backgrounds "res/x<z>/bg/": layer i of type t is "b<t><i>.png" for all twenty types (2 to 5
//   layers, layer 0 nearest), 96 logical pixels wide. Every layer's top-middle pixel carries the
//   type's sky colour (opaque in the farthest layer, whose top rows are sky; fully transparent in
//   the others) and its bottom row the layer's ground colour, kSky and kGround below. Variant 1 of
//   type 0 ("b0<i>-1.png"), the fixed variant-100 layers "b100.png", "b82-1.png", "b93.png", the
//   suns and decorations "sun0" .. "sun18", "sun160", "sun161", "b113", the low-graphics strip
//   "b63.png", the pole "caycot.png"; and "res/x4/bg/light.png".
// (The shadow under map objects and the splash "/logo/bg-0.png" are written with the character
// and the settings pictures.)
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kTile = 24;

host::Rgba8 px(uint32_t hex, uint8_t a = 255) {
    return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), a};
}

uint32_t mixHex(uint32_t a, uint32_t b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    auto ch = [&](int s) {
        const float x = float((a >> s) & 0xFF), y = float((b >> s) & 0xFF);
        return uint32_t(std::lround(x + (y - x) * t)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// A small fixed hash for texture speckles.
uint32_t hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Paints every pixel from a function of its logical position (the pixel centre), so the same
// picture comes out at every zoom.
template <class F>
host::PixelBuffer paintLogical(int w, int h, int z, F&& f) {
    host::PixelBuffer pic(w * z, h * z);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) pic.at(x, y) = f((x + 0.5f) / z, (y + 0.5f) / z, x, y);
    return pic;
}

// ---------------------------------------------------------------- tiles

host::Rgba8 dirt(float u, float v) {
    const uint32_t n = hash(int(u), int(v), 7) % 23;
    if (n == 0) return px(0x5A3A1E);
    if (n == 1) return px(0x9A7046);
    return px(mixHex(0x8A5A2E, 0x6E4624, v / kTile));
}

host::Rgba8 grass(float u, float v, int edge) {
    const float blade = 5.f + 2.f * std::sin(u * 1.7f) + std::sin(u * 4.1f);
    if (edge < 0 && u < 3 && v < 8 - u) return px(0, 0);
    if (edge > 0 && u > kTile - 3 && v < 8 - (kTile - u)) return px(0, 0);
    if (v < blade) return px(mixHex(0x7AD04A, 0x3E9A2A, v / blade));
    if (v < blade + 1.5f) return px(0x2E7A22);
    return dirt(u, v);
}

host::Rgba8 stone(float u, float v, int face) {
    const int row = int(v) / 8;
    const float bu = std::fmod(u + (row % 2) * 6.f, 12.f), bv = std::fmod(v, 8.f);
    uint32_t c = mixHex(0x9A9AA6, 0x7A7A88, float(hash(int(u) / 12 + row * 3, row, 3) % 100) / 100.f);
    if (bu < 1 || bv < 1) c = 0x55555F;
    if (face < 0 && u < 3) c = mixHex(0x3E3E48, c, u / 3);
    if (face > 0 && u > kTile - 3) c = mixHex(c, 0x3E3E48, (u - (kTile - 3)) / 3);
    return px(c);
}

host::Rgba8 water(float u, float v, bool deep) {
    const float w = 0.5f + 0.5f * std::sin(u * 0.5f + v * 0.3f);
    return px(mixHex(deep ? 0x1A5AA0 : 0x2A86D0, deep ? 0x134A88 : 0x1E6EB8, w), 220);
}

host::Rgba8 fall(float u, float v, float shift) {
    const float streak = std::sin(u * 1.3f) + std::sin((v + shift) * 0.9f + u * 0.4f);
    return px(mixHex(0x5AB4F0, 0xDDF2FF, 0.5f + 0.35f * streak), 235);
}

host::Rgba8 tileSet1(int k, float u, float v) {
    switch (k) {
        case 0: return grass(u, v, 0);
        case 1: return dirt(u, v);
        case 2: return grass(u, v, -1);
        case 3: return grass(u, v, 1);
        case 4: return stone(u, v, -1);
        case 5: return stone(u, v, 1);
        case 6: return v < 4 ? px(mixHex(0x6AB04A, 0x4E8A3A, v / 4)) : stone(u, v, 0);
        case 7: return stone(u, v, 0);
        case 8: return v < 3 ? px(0x9AD4F8, 200) : water(u, v, false);
        case 9: return water(u, v, true);
        case 10: return fall(u, v, 0);
        case 11: return v < 6 ? px(0xEAF8FF, 240) : fall(u, v, 0);
        case 12: {
            // Flowers and tufts standing on the bottom edge.
            const float stem = std::fmod(u, 6.f);
            const float top = 12.f + 4.f * std::sin(u * 0.9f);
            if (v > top && stem > 2.5f && stem < 3.5f) return px(0x2E8A2A);
            const float dx = stem - 3.f, dy = v - top;
            if (dx * dx + dy * dy < 4.f) {
                static constexpr uint32_t kPetals[] = {0xF05A7A, 0xF8D84A, 0xFFFFFF, 0xB06AF0};
                return px(kPetals[int(u / 6) % 4]);
            }
            return px(0, 0);
        }
        case 13: {
            if (v >= 9) return px(0, 0);
            if (v < 1 || v >= 8) return px(0x4A2A12);
            const bool nail = std::fmod(u, 12.f) > 5 && std::fmod(u, 12.f) < 7 && v > 3 && v < 5;
            return px(nail ? 0x303030 : mixHex(0xB07A3E, 0x8A5A2A, std::fmod(u, 12.f) / 12.f));
        }
        case 14: return v > 20 ? px(0x3A3A44) : stone(u, v, 0);
        case 15: {
            if (u > 10.5f && u < 13.5f && v > 6) return px(0x6A4020);
            if (v > 3 && v < 10 && u > 3 && u < 21) return px(u > 17 ? 0xC89858 : 0xE0B878);
            return px(0, 0);
        }
        case 16: {
            // The pool's sandy bed with pebbles.
            const uint32_t n = hash(int(u), int(v), 5) % 19;
            if (n == 0) return px(0x8A8478);
            return px(mixHex(0xD8C490, 0xB09A68, v / kTile));
        }
        default: return px(0xFF00FF);
    }
}

constexpr int kSet1Tiles = 17;
constexpr int kSet2Tiles = 6;

host::Rgba8 tileSet2(int k, float u, float v) {
    const uint32_t rock = mixHex(0x4A4052, 0x3A3244, float(hash(int(u) / 4, int(v) / 4, 11) % 100) / 100.f);
    switch (k) {
        case 0: return v < 4 ? px(mixHex(0x8A7A9A, 0x6A5A7A, v / 4)) : px(rock);
        case 1: return px(rock);
        case 2: {
            const float d = std::fabs(u - 12) + std::fabs(v - 12) * 0.6f;
            return d < 8 ? px(mixHex(0x9AF0F8, 0x3AB0D0, d / 8)) : px(rock);
        }
        case 3: return u < 3 ? px(0x2A2232) : px(rock);
        case 4: return u > kTile - 3 ? px(0x2A2232) : px(rock);
        case 5: {
            const float tip = 14.f - 6.f * std::fabs(std::sin(u * kPi / 8));
            return v < tip ? px(rock) : px(0, 0);
        }
        default: return px(0xFF00FF);
    }
}

host::PixelBuffer tile1(int k, int z) {
    return paintLogical(kTile, kTile, z, [&](float u, float v, int, int) { return tileSet1(k, u, v); });
}

host::PixelBuffer tile2(int k, int z) {
    return paintLogical(kTile, kTile, z, [&](float u, float v, int, int) { return tileSet2(k, u, v); });
}

host::PixelBuffer sheet1(int z) {
    return paintLogical(kTile, kTile * kSet1Tiles, z, [&](float u, float v, int, int) {
        const int k = int(v) / kTile;
        return tileSet1(k, u, v - float(k * kTile));
    });
}

// Frames of 24 x 24 one under the other.
host::PixelBuffer waterStrip(int z, int frames, int kind) {
    return paintLogical(kTile, kTile * frames, z, [&](float u, float v, int, int) {
        const int f = int(v) / kTile;
        const float fv = v - float(f * kTile);
        switch (kind) {
            case 0: return fall(u, fv, 6.f * f);                                      // waterfall
            case 1: return fv < 7 ? px(0xF4FCFF, 235) : fall(u, fv, 6.f * f);         // its top
            default: {
                // A surface band: a crest whose waves move between the frames, water below it.
                const float crest = 3.f + 1.5f * std::sin(u * 0.52f + f * 2.1f);
                const uint32_t deep = kind == 2 ? 0x2A86D0 : kind == 3 ? 0x2AA08A : kind == 4 ? 0x3A6AB8 : 0x3AC0E8;
                if (fv < crest) return px(0, 0);
                if (fv < crest + 2) return px(0xE8F8FF, 230);
                return px(mixHex(deep, 0x1A5AA0, (fv - crest) / kTile), 200);
            }
        }
    });
}

// ---------------------------------------------------------------- maps

// One character per cell; see the legend of tile set 1 above.
std::vector<uint8_t> mapFromRows(const std::vector<std::string>& rows, const std::string& legend) {
    std::vector<uint8_t> out;
    out.push_back(uint8_t(rows[0].size()));
    out.push_back(uint8_t(rows.size()));
    for (const auto& row : rows)
        for (char c : row) {
            const size_t at = legend.find(c);
            out.push_back(at == std::string::npos ? 0 : uint8_t(at));
        }
    return out;
}

// Index 0 is empty; index k is tile k.
const std::string kLegend1 = ".gd<>[]Ts~w|^*=cPb";
const std::string kLegend2 = ".frx<>v";

// Cells are placed by column ranges, so the picture below needs no counting.
struct Grid {
    std::vector<std::string> rows;
    Grid(int w, int h, char fill) : rows(size_t(h), std::string(size_t(w), fill)) {}
    // Columns from..to (both included) of row r.
    void put(int r, int from, int to, char c) {
        for (int x = from; x <= to; ++x) rows[size_t(r)][size_t(x)] = c;
    }
};

std::vector<uint8_t> meadowMap() {
    Grid g(64, 14, '.');
    for (int r = 10; r < 14; ++r) g.put(r, 0, 63, r == 10 ? 'g' : 'd');
    // A stone pillar low enough for a jump: its top, the two wall faces and the stone between them.
    g.put(8, 18, 20, 'T');
    for (int r = 9; r <= 10; ++r) {
        g.put(r, 18, 18, '[');
        g.put(r, 19, 19, 's');
        g.put(r, 20, 20, ']');
    }
    g.put(11, 19, 19, 's');
    g.put(12, 19, 19, 's');
    // A pool one tile deep: its bank (a wall face below the grass edge), the surface over the
    // sandy bed the characters wade on.
    g.put(10, 23, 23, '>');
    g.put(10, 24, 32, '~');
    g.put(11, 24, 33, 'b');
    // A waterfall down the face of a cliff into the pool; the cliff's faces are walls.
    g.put(4, 33, 33, '^');
    for (int r = 5; r <= 10; ++r) g.put(r, 33, 33, '|');
    g.put(4, 34, 39, 'T');
    for (int r = 5; r < 13; ++r) g.put(r, 34, 39, 's');
    for (int r = 5; r <= 11; ++r) g.put(r, 34, 34, '[');
    for (int r = 5; r <= 10; ++r) g.put(r, 39, 39, ']');
    g.put(10, 40, 40, '<');
    // Flowers in front of the ground, drawn with parallax.
    g.put(9, 44, 49, '*');
    // A plank platform under a ceiling block.
    g.put(5, 53, 56, 'c');
    g.put(7, 53, 56, '=');
    // The signpost by the exit at the right edge.
    g.put(9, 60, 60, 'P');
    return mapFromRows(g.rows, kLegend1);
}

std::vector<uint8_t> caveMap() {
    Grid g(30, 12, '.');
    g.put(0, 0, 29, 'r');
    g.put(1, 4, 9, 'v');
    g.put(1, 16, 20, 'v');
    g.put(8, 0, 29, 'f');
    for (int r = 9; r < 12; ++r) g.put(r, 0, 29, 'r');
    for (int r = 5; r <= 7; ++r) {
        g.put(r, 10, 10, '<');
        g.put(r, 11, 13, r == 6 ? 'x' : 'r');
        g.put(r, 14, 14, '>');
    }
    g.put(7, 23, 23, 'x');
    return mapFromRows(g.rows, kLegend2);
}

std::vector<uint8_t> smallMap(int tileBytes, int trailing) {
    std::vector<uint8_t> out = {10, 6};
    for (int i = 0; i < tileBytes; ++i) out.push_back(uint8_t(i >= 40 ? 2 : 1));
    for (int i = 0; i < trailing; ++i) out.push_back(7);
    return out;
}

// ---------------------------------------------------------------- backgrounds

constexpr int kLayerWidth = 96;
constexpr std::array<int, 20> kLayers = {4, 4, 5, 3, 4, 4, 5, 4, 4, 4, 2, 3, 3, 2, 4, 2, 4, 4, 4, 5};
// The sky of each type (the first 17 are the canvas's sky colours) and the ground colours of its
// nearest and farthest layers; the layers between mix the two.
constexpr std::array<uint32_t, 20> kSky = {0x18B0F8, 0x1D92B6, 0x00A9E0, 0xF8F870, 0x18D89C, 0x31E8F7, 0x369493,
                                           0x6ACEAD, 0xDEB06B, 0x82A7B8, 0xF48B8C, 0x101010, 0xD4E6EB, 0xE8F8F8,
                                           0x18D89C, 0x282848, 0x3E3E3E, 0x4A3A6A, 0x6A3A2A, 0x2A5A8A};
constexpr std::array<uint32_t, 20> kNear = {0x3E8E2E, 0x2E6B3A, 0xE3C98A, 0xC08A3A, 0x3A8A3A, 0x4AA84A, 0x2A6A4A,
                                            0x3A9A6A, 0xA06A2A, 0x4A6A5A, 0xA04A4A, 0x2A2A3A, 0xF0F8FF, 0xC8E0F0,
                                            0x3A8A3A, 0x5A1A1A, 0x4A4A4A, 0x3A2A4A, 0x5A2A1A, 0x1A4A6A};
constexpr std::array<uint32_t, 20> kFar = {0x8FB4D8, 0x6F94A8, 0x7FBFD8, 0xE8C880, 0x8ACFB0, 0x9AD8E8, 0x5A9A98,
                                           0x9AC8B8, 0xD8B070, 0x9AB0C0, 0xE89898, 0x3A3A4A, 0xC8E0F0, 0xE0F0F8,
                                           0x8ACFB0, 0x3A2A5A, 0x5E5E5E, 0x6A5A8A, 0x8A5A4A, 0x4A7AAA};

// Layer heights chosen so that, with each type's layout on views 300 to 320 high, the layers and
// their bands leave no row uncovered (the land of a layer is solid from 40 % of its height down).
int layerHeight(int t, int i) {
    static const std::array<std::array<int, 5>, 20> kHeights = {{
        {60, 70, 80, 100, 0},  {110, 90, 130, 90, 0}, {90, 30, 30, 30, 30},   {120, 60, 150, 0, 0},
        {130, 45, 30, 75, 0},  {60, 75, 90, 105, 0},  {90, 30, 30, 30, 90},   {30, 90, 60, 30, 0},
        {30, 45, 90, 110, 0},  {90, 45, 60, 130, 0},  {60, 75, 0, 0, 0},      {60, 60, 90, 0, 0},
        {60, 60, 60, 0, 0},    {60, 75, 0, 0, 0},     {75, 90, 130, 130, 0},  {60, 75, 0, 0, 0},
        {75, 90, 130, 130, 0}, {75, 90, 130, 130, 0}, {75, 90, 130, 130, 0},  {90, 30, 30, 30, 30},
    }};
    return kHeights[size_t(t)][size_t(i)];
}

// The ground colour of layer i of type t (its bottom row).
uint32_t groundColour(int t, int i) {
    const int n = kLayers[size_t(t)];
    return mixHex(kNear[size_t(t)], kFar[size_t(t)], n > 1 ? float(i) / float(n - 1) : 0.f);
}

// Where the layer's land starts below its top, at logical column u (never above row 2, so the
// top-middle pixel shows the sky).
float ridge(int t, int i, int n, float u, int h) {
    const float a = 2 * kPi * u / kLayerWidth;
    const float seed = float(t * 7 + i * 3);
    if (i == n - 1) {
        // Far mountains under a band of open sky.
        const float s1 = 0.5f + 0.5f * std::sin(a * 2 + seed), s2 = 0.5f + 0.5f * std::sin(a * 5 + seed * 0.7f);
        const float peaks = 0.65f * s1 * s1 + 0.35f * s2 * std::sqrt(s1);
        return float(h) * (0.85f - 0.5f * peaks);
    }
    if (i == 0) {
        // Near ground with tufts and a few trees.
        const float base = 0.36f + 0.04f * std::sin(a * 3 + seed);
        const float tree = std::max(0.f, std::cos(a * 2 + seed)) * 0.3f;
        const float tuft = 0.03f * std::fabs(std::sin(u * 1.9f));
        return std::max(2.f, float(h) * (base - tree - tuft));
    }
    const float hills = 0.25f + 0.1f * std::sin(a * (1 + i) + seed) + 0.05f * std::sin(a * 4 + seed * 1.3f);
    return std::max(2.f, float(h) * hills);
}

host::PixelBuffer layerImage(int t, int i, int z, uint32_t tint) {
    const int n = kLayers[size_t(t)], h = layerHeight(t, i);
    const uint32_t sky = kSky[size_t(t)], ground = mixHex(groundColour(t, i), tint, tint ? 0.35f : 0.f);
    const uint32_t edge = mixHex(ground, 0xFFFFFF, 0.25f), horizon = mixHex(sky, 0xFFFFFF, 0.15f);
    host::PixelBuffer pic(kLayerWidth * z, h * z);
    // The land's shades from its ridge down, in steps of a quarter pixel of depth.
    std::vector<host::Rgba8> shade(size_t(h) * 4 + 1);
    for (size_t k = 0; k < shade.size(); ++k) shade[k] = px(mixHex(edge, ground, float(k) / 4.f / float(h) * 3.f));
    for (int x = 0; x < pic.w; ++x) {
        const float u = (x + 0.5f) / z;
        const float top = ridge(t, i, n, u, h);
        for (int y = 0; y < pic.h; ++y) {
            const float v = (y + 0.5f) / z;
            host::Rgba8 c;
            if (y >= pic.h - z) {
                // The bottom row is the plain ground colour.
                c = px(ground);
            } else if (v >= top) {
                const float depth = (v - top) / std::max(1.f, float(h) - top) * float(h);
                c = shade[std::min(shade.size() - 1, size_t(depth * 4))];
                if (i == 0 && hash(int(u), int(v), uint32_t(t)) % 17 == 0) c = {uint8_t(c.r * 0.85f), uint8_t(c.g * 0.85f), uint8_t(c.b * 0.85f), 255};
            } else if (i == n - 1) {
                // Open sky: plain at the top, a little lighter toward the horizon.
                c = px(v < top / 2 ? sky : horizon);
            } else {
                // Transparent above the land, the sky's colour kept in the pixel.
                c = px(sky, 0);
            }
            pic.at(x, y) = c;
        }
    }
    return pic;
}

// Suns, moons and clouds: a disc in a soft glow, or a cloud of three discs on a flat base.
host::PixelBuffer sun(int n, int z) {
    static constexpr uint32_t kColours[] = {0xFFE85A, 0xFFF4C0, 0xFFC23A, 0xF8F8FF, 0xFFD070, 0xF0F0FF, 0xFFB04A};
    const bool cloud = n == 4 || n == 6 || n == 7 || n == 10 || n == 12 || n == 14 || n == 113;
    if (cloud) {
        return paintLogical(64, 28, z, [](float u, float v, int, int) {
            const auto in = [&](float cx, float cy, float r) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) < r * r; };
            const bool inside = in(18, 16, 10) || in(32, 12, 12) || in(46, 17, 9) || (u > 14 && u < 52 && v > 16 && v < 26);
            return inside ? px(v > 20 ? 0xE4ECF4 : 0xFFFFFF, 235) : px(0xFFFFFF, 0);
        });
    }
    const uint32_t hex = kColours[size_t(n) % 7];
    return paintLogical(40, 40, z, [hex](float u, float v, int, int) {
        const float d = std::sqrt((u - 20) * (u - 20) + (v - 20) * (v - 20));
        if (d < 11) return px(hex);
        const float a = d >= 20 ? 0 : (20 - d) / 9 * 0.6f;
        return px(hex, uint8_t(std::lround(a * 255)));
    });
}

host::PixelBuffer prop(int n, int z) {
    // Two kinds of standing stones for the props of type 16.
    const int w = n == 160 ? 20 : 14, h = n == 160 ? 36 : 24;
    return paintLogical(w, h, z, [&](float u, float v, int, int) {
        const float half = float(w) / 2 - std::fabs(v - float(h)) * 0.1f;
        if (std::fabs(u - float(w) / 2) > half || v < 3) return px(0, 0);
        return px(mixHex(0x8A8A9A, 0x5A5A6A, v / float(h)));
    });
}

host::PixelBuffer fallbackStrip(int z) {
    return paintLogical(kLayerWidth, 50, z, [&](float u, float v, int, int) {
        const float top = 18.f + 8.f * std::sin(2 * kPi * u / kLayerWidth * 2) + 4.f * std::sin(u * 0.2f);
        return v >= top ? px(mixHex(0x6AB88A, 0x4D9677, (v - top) / 20)) : px(0x235653, 0);
    });
}

host::PixelBuffer pole(int z) {
    return paintLogical(12, 48, z, [&](float u, float v, int, int) {
        if (u < 4 || u > 8) return px(0, 0);
        return px(std::fmod(v, 12.f) < 1 ? 0x5A3A1A : 0x8A5A2A);
    });
}

host::PixelBuffer light() {
    // Read unscaled from the zoom-4 folder: 128 x 128 logical.
    const int side = 128 * 4;
    host::PixelBuffer pic(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) * 2;
            const float a = d >= 1 ? 0 : (1 - d) * (1 - d) * 0.5f;
            pic.at(x, y) = px(0xFFF8E0, uint8_t(std::lround(a * 255)));
        }
    return pic;
}

bool generateMaps(Context& ctx) {
    if (!ctx.writeFile("res/mymap/5", meadowMap()) || !ctx.writeFile("res/mymap/6", caveMap()) ||
        !ctx.writeFile("res/mymap/9", smallMap(60, 7)) || !ctx.writeFile("res/mymap/10", smallMap(40, 0)))
        return false;
    for (const int id : {0, 1, 2, 3, 4, 21, 24, 25, 45})
        if (!ctx.writeFile("res/mymap/" + std::to_string(id), meadowMap())) return false;

    // Tile set 1 in the unscaled forms.
    if (!ctx.writePng("res/x4/tx1/1.png", sheet1(1))) return false;
    for (int k = 0; k < kSet1Tiles; ++k) {
        const auto pic = tile1(k, 1);
        const std::string n = std::to_string(k + 1);
        if (!ctx.writePng("res/x4/tx1/1/" + n + ".png", pic) ||
            !ctx.writePng("res/x4/tx1/1/" + std::string(k <= 8 ? "t_0" : "t_") + n + ".png", pic))
            return false;
    }
    if (!ctx.writePng("res/x4/bg/light.png", light())) return false;

    for (int z = 1; z <= 4; ++z) {
        const std::string dir = "res/x" + std::to_string(z);
        if (!ctx.writePng(dir + "/t/1.png", sheet1(z))) return false;
        for (int k = 0; k < kSet2Tiles; ++k)
            if (!ctx.writePng(dir + "/t/2$" + std::to_string(k + 1) + ".png", tile2(k, z))) return false;

        const std::string w = dir + "/tWater/";
        if (!ctx.writePng(w + "wtf.png", waterStrip(z, 4, 0)) || !ctx.writePng(w + "twtf.png", waterStrip(z, 4, 1)) ||
            !ctx.writePng(w + "wts.png", waterStrip(z, 2, 2)) || !ctx.writePng(w + "wtsN.png", waterStrip(z, 2, 3)) ||
            !ctx.writePng(w + "wtsN2.png", waterStrip(z, 2, 4)) ||
            !ctx.writePng(w + "water_flow_32.png", waterStrip(z, 2, 5)))
            return false;

        const std::string bg = dir + "/bg/";
        for (int t = 0; t < 20; ++t)
            for (int i = 0; i < kLayers[size_t(t)]; ++i)
                if (!ctx.writePng(bg + "b" + std::to_string(t) + std::to_string(i) + ".png", layerImage(t, i, z, 0)))
                    return false;
        // Variant 1 of type 0: an autumn tint.
        for (int i = 0; i < kLayers[0]; ++i)
            if (!ctx.writePng(bg + "b0" + std::to_string(i) + "-1.png", layerImage(0, i, z, 0xD08A2A))) return false;
        if (!ctx.writePng(bg + "b100.png", layerImage(8, 0, z, 0)) || !ctx.writePng(bg + "b82-1.png", layerImage(8, 2, z, 0)) ||
            !ctx.writePng(bg + "b93.png", layerImage(9, 3, z, 0)))
            return false;
        for (int n = 0; n <= 18; ++n)
            if (!ctx.writePng(bg + "sun" + std::to_string(n) + ".png", sun(n, z))) return false;
        if (!ctx.writePng(bg + "sun160.png", prop(160, z)) || !ctx.writePng(bg + "sun161.png", prop(161, z)) ||
            !ctx.writePng(bg + "b113.png", sun(113, z)) || !ctx.writePng(bg + "b63.png", fallbackStrip(z)) ||
            !ctx.writePng(bg + "caycot.png", pole(z)))
            return false;
    }
    return true;
}

}  // namespace

ASSETGEN_REGISTER("maps", generateMaps);

}  // namespace assetgen
