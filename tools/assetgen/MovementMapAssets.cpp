// The movement test map, where characters walk, jump, fall, fly and swim: its map file and the
// tile images of its tile set.
//
// Map file "res/mymap/8" (40 x 16, tile set 3): ground along row 12 (y 288) with dirt below; a wall
// at each map edge (stone at columns 0 and 39 with their faces at columns 1 and 38, rows 5 to 11);
// a stone pillar at columns 10 to 12 standing on the ground (faces on both sides, rows 9 to 11, its
// top at row 8); a ceiling block at columns 16 to 19 of row 9 (y 216 to 239) over the ground; a
// pool at columns 22 to 26 (water in row 11 over a sandy bed in row 12); sinking planks at columns
// 29 to 31 of row 12; a gap at columns 34 and 35 through rows 12 to 14 onto a floor in row 15
// (y 360); and a ledge at columns 3 to 6 of row 9 (y 216).
// Tile set 3, tile k + 1 of the grid being image k (24 x 24 logical pixels): 1 ground, 2 dirt,
// 3 and 4 stone wall faces (left, right), 5 stone, 6 stone top, 7 ceiling stone, 8 water, 9 pool
// bed, 10 plank, 11 ledge. Written as one sheet per zoom folder "res/x<z>/t/3.png" (tile k at
// y = 24 k) and in the unscaled forms of "res/x4/tx1/": the sheet "3.png", single images
// "3/<k+1>.png" and "3/t_0<k+1>.png" .. "3/t_<k+1>.png".
// The test server's tile-type table gives the tiles their bits (ground 1, 6, 9, 11; wall left 3;
// wall right 4; ceiling 7; water 8; ground and sinking 10).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int kTile = 24;
constexpr int kTiles = 11;
constexpr int kWidth = 40, kHeight = 16;

host::Rgba8 px(uint32_t hex, uint8_t a = 255) { return {uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), a}; }

uint32_t mixHex(uint32_t a, uint32_t b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    auto ch = [&](int s) {
        const float x = float((a >> s) & 0xFF), y = float((b >> s) & 0xFF);
        return uint32_t(std::lround(x + (y - x) * t)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

uint32_t hash(int x, int y) {
    uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
    h = (h ^ (h >> 15)) * 2246822519u;
    return h ^ (h >> 13);
}

host::Rgba8 stone(float u, float v, int face) {
    const int row = int(v) / 6;
    const float bu = std::fmod(u + (row % 2) * 5.f, 10.f), bv = std::fmod(v, 6.f);
    uint32_t c = mixHex(0x8C8478, 0x6E675E, float(hash(int(u) / 10 + row, row) % 100) / 100.f);
    if (bu < 1 || bv < 1) c = 0x4A443C;
    if (face < 0 && u < 4) c = mixHex(0x2E2A24, c, u / 4);
    if (face > 0 && u > kTile - 4) c = mixHex(c, 0x2E2A24, (u - (kTile - 4)) / 4);
    return px(c);
}

host::Rgba8 dirt(float u, float v) {
    const uint32_t n = hash(int(u), int(v)) % 17;
    if (n == 0) return px(0x5C4026);
    return px(mixHex(0x9A6A3A, 0x7A5030, v / kTile));
}

host::Rgba8 tile(int k, float u, float v) {
    switch (k) {
        case 0: return v < 6 ? px(mixHex(0xA8D858, 0x5A9A32, v / 6)) : dirt(u, v);
        case 1: return dirt(u, v);
        case 2: return stone(u, v, -1);
        case 3: return stone(u, v, 1);
        case 4: return stone(u, v, 0);
        case 5: return v < 3 ? px(0xB8B0A0) : stone(u, v, 0);
        case 6: {
            // Stone with icicle points hanging from it.
            const float tip = 16.f + 6.f * std::fabs(std::sin(u * 3.14159f / 6));
            if (v > tip) return px(0, 0);
            return px(v > tip - 2 ? 0x3A3A48 : mixHex(0x5A5A6E, 0x44445A, v / tip));
        }
        case 7: {
            const float w = 0.5f + 0.5f * std::sin(u * 0.6f + v * 0.4f);
            return v < 2 ? px(0xCFEFFF, 210) : px(mixHex(0x3A9AE0, 0x2070C0, w), 200);
        }
        case 8: return px(mixHex(0xE8D49A, 0xC8B070, float(hash(int(u), int(v)) % 100) / 100.f));
        case 9: {
            // A plank with a gap under it: it sinks when stood on.
            if (v >= 10) return px(0, 0);
            if (v < 1 || v >= 9) return px(0x4A2A12);
            return px(mixHex(0xC08A4A, 0x986A36, std::fmod(u, 8.f) / 8.f));
        }
        case 10: {
            if (v >= 12) return px(0, 0);
            if (v < 2) return px(0xD8A868);
            return px(v >= 10 ? 0x5A3A1A : 0xA87440);
        }
        default: return px(0xFF00FF);
    }
}

// Every pixel painted from its logical position, so each zoom shows the same picture.
host::PixelBuffer sheet(int z) {
    host::PixelBuffer pic(kTile * z, kTile * kTiles * z);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const float u = (x + 0.5f) / z, v = (y + 0.5f) / z;
            const int k = int(v) / kTile;
            pic.at(x, y) = tile(k, u, v - float(k * kTile));
        }
    return pic;
}

host::PixelBuffer single(int k) {
    host::PixelBuffer pic(kTile, kTile);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) pic.at(x, y) = tile(k, x + 0.5f, y + 0.5f);
    return pic;
}

// Index 0 is empty; index k is tile k.
const std::string kLegend = ".gd[]sTc~b=L";

std::vector<uint8_t> movementMap() {
    std::vector<std::string> rows(kHeight, std::string(kWidth, '.'));
    const auto put = [&](int r, int from, int to, char c) {
        for (int x = from; x <= to; ++x) rows[size_t(r)][size_t(x)] = c;
    };
    put(12, 0, 39, 'g');
    for (int r = 13; r < kHeight; ++r) put(r, 0, 39, 'd');
    // The map's edge walls.
    for (int r = 5; r <= 11; ++r) {
        put(r, 0, 0, 's');
        put(r, 1, 1, ']');
        put(r, 38, 38, '[');
        put(r, 39, 39, 's');
    }
    put(4, 0, 1, 'T');
    put(4, 38, 39, 'T');
    // The pillar.
    put(8, 10, 12, 'T');
    for (int r = 9; r <= 11; ++r) {
        put(r, 10, 10, '[');
        put(r, 11, 11, 's');
        put(r, 12, 12, ']');
    }
    // The ceiling block and the ledge.
    put(9, 16, 19, 'c');
    put(9, 3, 6, 'L');
    // The pool, the planks and the gap onto the floor below.
    put(11, 22, 26, '~');
    put(12, 22, 26, 'b');
    put(12, 29, 31, '=');
    for (int r = 12; r <= 14; ++r) put(r, 34, 35, '.');
    put(15, 34, 35, 'L');

    std::vector<uint8_t> out = {uint8_t(kWidth), uint8_t(kHeight)};
    for (const auto& row : rows)
        for (const char c : row) {
            const size_t at = kLegend.find(c);
            out.push_back(at == std::string::npos ? 0 : uint8_t(at));
        }
    return out;
}

bool generateMovementMap(Context& ctx) {
    if (!ctx.writeFile("res/mymap/8", movementMap())) return false;
    if (!ctx.writePng("res/x4/tx1/3.png", sheet(1))) return false;
    for (int k = 0; k < kTiles; ++k) {
        const auto pic = single(k);
        const std::string n = std::to_string(k + 1);
        if (!ctx.writePng("res/x4/tx1/3/" + n + ".png", pic) ||
            !ctx.writePng("res/x4/tx1/3/" + std::string(k <= 8 ? "t_0" : "t_") + n + ".png", pic))
            return false;
    }
    for (int z = 1; z <= 4; ++z)
        if (!ctx.writePng("res/x" + std::to_string(z) + "/t/3.png", sheet(z))) return false;
    return true;
}

}  // namespace

ASSETGEN_REGISTER("movement map", generateMovementMap);

}  // namespace assetgen
