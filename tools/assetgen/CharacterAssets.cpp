// A small generated set of body parts for the screens that draw characters from their parts (the
// character selection and creation screens): the part pictures as small images, drawn for zoom 4
// ("res/x4/SmallImage/Small<n>.png", n = 3000 + head id, 3100 + body id, 3200 + leg id; with the
// races' default bodies and legs that other players wear when the server names none), the stored
// form of their part table ("res/testdata/AM_part", what the server's data set carries under that
// key), the shadow under map objects, and the scenery of the three home cliff maps the creation
// screen shows behind the form ("res/mymap/mapTable39" to "41": templates 0 to 2 at tile
// positions; their pictures "res/x4/mapBackGround/200.png" to "202.png").
#include <cstdint>
#include <string>
#include <vector>

#include "Generator.h"
#include "Paint.h"

namespace assetgen {
namespace {

constexpr int Z = 4;

// The creation screen's parts: heads by planet and look, legs and bodies by planet.
constexpr int kHeads[3][3] = {{64, 30, 31}, {9, 29, 32}, {6, 27, 28}};
constexpr int kLegs[3] = {2, 13, 8};
constexpr int kBodies[3] = {1, 12, 7};
// The bodies and legs a character of race 0, 1 or 2 wears when the server sends none (-1), drawn
// like the creation screen's of planets 0, 1 and 0.
constexpr int kDefaultBodies[3] = {57, 59, 57};
constexpr int kDefaultLegs[3] = {58, 60, 58};
constexpr uint32_t kSkin[3] = {0xF5C89A, 0x9ED88A, 0xE0B088};
constexpr uint32_t kHair[3] = {0x2A1A10, 0x3A6A2A, 0xB8401A};
constexpr uint32_t kShirt[3] = {0x2E6FD8, 0x7A3AB0, 0xE07A2A};
constexpr uint32_t kPants[3] = {0x3A3A5A, 0x2A4A2A, 0x5A2A1A};

// A head, 26 x 22 logical: a face with eyes and one of three hair styles.
host::PixelBuffer head(int planet, int look) {
    host::PixelBuffer pic(26 * Z, 22 * Z);
    const float cx = 13.f * Z, cy = 13.f * Z;
    const Colour hair = rgb(kHair[planet]);
    if (look == 2) fillRoundRect(pic, 4.f * Z, 6.f * Z, 18.f * Z, 15.f * Z, 6.f * Z, hair);  // long hair behind
    fillCircle(pic, cx, cy, 8.f * Z, rgb(kSkin[planet]));
    if (look == 0) {
        for (int k = 0; k < 5; ++k) {
            const float x = (5.f + 4.f * float(k)) * Z;
            fillPolygon(pic, {{x - 3.f * Z, 9.f * Z}, {x, 0.5f * Z}, {x + 3.f * Z, 9.f * Z}}, hair);
        }
    } else {
        fillRoundRect(pic, 5.f * Z, 3.f * Z, 16.f * Z, 6.f * Z, 3.f * Z, hair);
    }
    fillCircle(pic, cx - 3.f * Z, cy + 1.f * Z, 1.2f * Z, rgb(0x1A1A1A));
    fillCircle(pic, cx + 3.f * Z, cy + 1.f * Z, 1.2f * Z, rgb(0x1A1A1A));
    fillRect(pic, cx - 2.f * Z, cy + 4.5f * Z, 4.f * Z, 0.8f * Z, rgb(0x8A3A2A));
    return pic;
}

// A body, 18 x 9 logical: a shirt with a belt.
host::PixelBuffer body(int planet) {
    host::PixelBuffer pic(18 * Z, 9 * Z);
    fillRoundRect(pic, 0, 0, 18.f * Z, 9.f * Z, 3.f * Z, rgb(kShirt[planet]));
    fillRect(pic, 2.f * Z, 6.5f * Z, 14.f * Z, 1.5f * Z, rgb(0x2A1A0A));
    return pic;
}

// Legs, 16 x 10 logical: trousers and shoes.
host::PixelBuffer legs(int planet) {
    host::PixelBuffer pic(16 * Z, 10 * Z);
    fillRect(pic, 2.f * Z, 0, 5.f * Z, 8.f * Z, rgb(kPants[planet]));
    fillRect(pic, 9.f * Z, 0, 5.f * Z, 8.f * Z, rgb(kPants[planet]));
    fillRoundRect(pic, 1.f * Z, 7.5f * Z, 6.5f * Z, 2.5f * Z, 1.f * Z, rgb(0x1A1A1A));
    fillRoundRect(pic, 8.5f * Z, 7.5f * Z, 6.5f * Z, 2.5f * Z, 1.f * Z, rgb(0x1A1A1A));
    return pic;
}

host::PixelBuffer shadow() {
    host::PixelBuffer pic(24 * Z, 8 * Z);
    paintShape(
        pic, [](float x, float y) {
            const float dx = (x - 12.f * Z) / (12.f * Z), dy = (y - 4.f * Z) / (4.f * Z);
            return dx * dx + dy * dy <= 1.f;
        },
        [](float, float) { return rgb(0x000000, 0.35f); });
    return pic;
}

// Scenery: a tree, a rock and a bush.
host::PixelBuffer tree() {
    host::PixelBuffer pic(40 * Z, 60 * Z);
    fillRect(pic, 17.f * Z, 34.f * Z, 6.f * Z, 26.f * Z, rgb(0x6A4020));
    fillCircle(pic, 20.f * Z, 20.f * Z, 18.f * Z, rgb(0x2E8A3A));
    fillCircle(pic, 14.f * Z, 16.f * Z, 7.f * Z, rgb(0x4EAA5A));
    return pic;
}

host::PixelBuffer rock() {
    host::PixelBuffer pic(36 * Z, 20 * Z);
    fillRoundRect(pic, 0, 4.f * Z, 36.f * Z, 16.f * Z, 8.f * Z, rgb(0x7A7A82));
    fillRoundRect(pic, 6.f * Z, 6.f * Z, 14.f * Z, 5.f * Z, 2.5f * Z, rgb(0xA8A8B0));
    return pic;
}

host::PixelBuffer bush() {
    host::PixelBuffer pic(30 * Z, 24 * Z);
    fillCircle(pic, 9.f * Z, 15.f * Z, 9.f * Z, rgb(0x3A9A3A));
    fillCircle(pic, 20.f * Z, 13.f * Z, 10.f * Z, rgb(0x2E8A30));
    return pic;
}

void putShort(std::vector<uint8_t>& out, int v) {
    out.push_back(uint8_t((v >> 8) & 0xFF));
    out.push_back(uint8_t(v & 0xFF));
}

// The stored part table: an i16 count, then per part its kind byte and, per image of the kind,
// an i16 small-image id and two offset bytes. Parts the set does not draw are heads without images.
std::vector<uint8_t> partTable() {
    constexpr int kCount = 65;
    std::vector<int> kind(kCount, 0), imageId(kCount, -1);
    for (int p = 0; p < 3; ++p) {
        for (int l = 0; l < 3; ++l) imageId[size_t(kHeads[p][l])] = 3000 + kHeads[p][l];
        kind[size_t(kBodies[p])] = 1;
        imageId[size_t(kBodies[p])] = 3100 + kBodies[p];
        kind[size_t(kLegs[p])] = 2;
        imageId[size_t(kLegs[p])] = 3200 + kLegs[p];
        kind[size_t(kDefaultBodies[p])] = 1;
        imageId[size_t(kDefaultBodies[p])] = 3100 + kDefaultBodies[p];
        kind[size_t(kDefaultLegs[p])] = 2;
        imageId[size_t(kDefaultLegs[p])] = 3200 + kDefaultLegs[p];
    }
    const int images[3] = {3, 17, 14};
    std::vector<uint8_t> out;
    putShort(out, kCount);
    for (int i = 0; i < kCount; ++i) {
        out.push_back(uint8_t(kind[size_t(i)]));
        for (int k = 0; k < images[kind[size_t(i)]]; ++k) {
            putShort(out, imageId[size_t(i)]);
            out.push_back(0);
            out.push_back(0);
        }
    }
    return out;
}

// The scenery of one home cliff map: (template id, tile column, tile row) entries.
std::vector<uint8_t> mapTable(int planet) {
    const int entries[][3] = {{0, 1 + planet, 8}, {2, 6, 10}, {1, 10 + planet, 10}, {0, 16, 8}, {2, 19 - planet, 10}};
    std::vector<uint8_t> out;
    putShort(out, int(std::size(entries)));
    for (const auto& e : entries)
        for (int v : e) putShort(out, v);
    return out;
}

bool generateCharacters(Context& ctx) {
    const std::string small = "res/x4/SmallImage/Small";
    for (int p = 0; p < 3; ++p) {
        for (int l = 0; l < 3; ++l)
            if (!ctx.writePng(small + std::to_string(3000 + kHeads[p][l]) + ".png", head(p, l))) return false;
        if (!ctx.writePng(small + std::to_string(3100 + kBodies[p]) + ".png", body(p))) return false;
        if (!ctx.writePng(small + std::to_string(3200 + kLegs[p]) + ".png", legs(p))) return false;
        const int look = p == 1 ? 1 : 0;
        if (!ctx.writePng(small + std::to_string(3100 + kDefaultBodies[p]) + ".png", body(look)) ||
            !ctx.writePng(small + std::to_string(3200 + kDefaultLegs[p]) + ".png", legs(look)))
            return false;
        const auto table = mapTable(p);
        if (!ctx.writeFile("res/mymap/mapTable" + std::to_string(39 + p), table)) return false;
    }
    const auto parts = partTable();
    return ctx.writeFile("res/testdata/AM_part", parts) &&
           ctx.writePng("res/x4/mainImage/myTexture2dbong.png", shadow()) &&
           ctx.writePng("res/x4/mapBackGround/200.png", tree()) && ctx.writePng("res/x4/mapBackGround/201.png", rock()) &&
           ctx.writePng("res/x4/mapBackGround/202.png", bush());
}

}  // namespace

ASSETGEN_REGISTER("characters", generateCharacters);

}  // namespace assetgen
