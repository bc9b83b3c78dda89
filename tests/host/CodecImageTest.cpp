// PNG and JPEG decoding (also straight to a smaller size), PNG encoding, and the refusals before
// decoding.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "host/Codec.h"
#include "host/Surface.h"
#include "host/Texture.h"
#include "host/Thread.h"
#include "host/testing/HeadlessSurface.h"

using namespace host;

namespace {

// Alpha 0, 4, 128 and 253 stand beside non-zero colours. A codec that premultiplied, or cleared
// the colour of transparent pixels, would not give the same bytes back.
PixelBuffer sample() {
    PixelBuffer p(3, 2);
    p.at(0, 0) = {255, 0, 0, 255};
    p.at(1, 0) = {0, 255, 0, 128};
    p.at(2, 0) = {0, 0, 255, 0};
    p.at(0, 1) = {1, 2, 3, 4};
    p.at(1, 1) = {250, 251, 252, 253};
    p.at(2, 1) = {255, 255, 255, 255};
    return p;
}

// Writes v with its highest byte first, the order PNG uses for numbers. The caller must make sure
// that four bytes exist from at on, as nothing is checked here.
void putBe32(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v >> 24);
    b[at + 1] = uint8_t(v >> 16);
    b[at + 2] = uint8_t(v >> 8);
    b[at + 3] = uint8_t(v);
}

TEST(CodecImageTest, PngRoundTripKeepsEveryByte) {
    const PixelBuffer in = sample();
    const auto png = encodePng(in);
    ASSERT_TRUE(png);
    const auto out = decodeImage(*png);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->w, 3);
    EXPECT_EQ(out->h, 2);
    EXPECT_EQ(out->px, in.px);
    EXPECT_FALSE(encodePng(PixelBuffer()));
    PixelBuffer inconsistent(2, 2);
    // This shrinks the pixel store while w and h still say 2 x 2. The encoder must refuse such a
    // buffer instead of reading past its end.
    inconsistent.px.resize(3);
    EXPECT_FALSE(encodePng(inconsistent));
}

TEST(CodecImageTest, DecodesJpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    std::vector<uint8_t> buf(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    // The 0 after rw tells SDL_image to leave the stream open, because its position is needed
    // next.
    ASSERT_EQ(IMG_SaveJPG_RW(s, rw, 0, 90), 0) << SDL_GetError();
    // The position after saving is the length of the JPEG. It has to be read before the close, and
    // the cut removes the unused rest of the buffer.
    buf.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    const auto img = decodeImage(buf);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->w, 16);
    EXPECT_EQ(img->h, 8);
    // JPEG is lossy, so the colours may be off by up to 6. The format has no alpha, so every pixel
    // must come out fully opaque.
    EXPECT_NEAR(img->at(5, 5).r, 200, 6);
    EXPECT_NEAR(img->at(5, 5).g, 40, 6);
    EXPECT_EQ(img->at(5, 5).a, 255);
}

TEST(CodecImageTest, BrokenOrOversizedInputGivesNothing) {
    const Bytes png = *encodePng(sample());
    PixelBuffer wide(4096, 1);
    const Bytes widest = *encodePng(wide);
    ASSERT_TRUE(decodeImage(widest));  // the largest side allowed

    // In a PNG the width is at byte 16 and the height at byte 20, after the 8-byte signature and
    // the length and type of the first chunk. Only the claimed size changes, not the picture data.
    // The 4097 case starts from the 4096-wide picture that has just decoded.
    auto claim = [&](const Bytes& base, uint32_t w, uint32_t h) {
        Bytes b = base;
        putBe32(b, 16, w);
        putBe32(b, 20, h);
        return b;
    };
    const Bytes jpegHeader = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x0A, 0x13, 0x88, 0x03,
                              0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', ' ', 'a', 't', ' ', 'a', 'l', 'l',
                          '!', '!', '!', '!', '!', '!'}},
        {"truncated png", Bytes(png.begin(), png.begin() + long(png.size() / 2))},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"header claims 5000x10", claim(png, 5000, 10)},
        {"header claims 10x5000", claim(png, 10, 5000)},
        {"header claims 4097 wide", claim(widest, 4097, 1)},
        {"header claims 0x0", claim(png, 0, 0)},
        {"corrupt png data", [&] {
             Bytes b = png;
             // The first 40 bytes and the last 12 stay as they are, which keeps the signature, the
             // size header and the end chunk intact. The refusal therefore has to come from the
             // damage in between.
             for (size_t i = 40; i < b.size() - 12; ++i) b[i] ^= 0x5A;
             return b;
         }()},
        {"jpeg claims 5000 wide", jpegHeader},
        {"jpeg without a frame header", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xD9, 0, 0}},
        // A JPEG start with "<svg" inside once reached another decoder that leaked.
        {"jpeg markers hiding an svg",
         *base64Decode("/9j/Af/Y///H/9j/Af8B/9j/Af/Y/wH/2P8B/wH/2P8B/9j/Af8B/9j/Af/Y/wH/2P8B/wH/2P8B/9j/Af//ATxzdmf/Af/Y/wH/"
                       "2P/Y///A/2cAABaqAAA=")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(decodeImage(c.bytes)) << c.name;
        // 2 x 2 is a valid target size, so a refusal here is due to the input and not to the size
        // asked for.
        EXPECT_FALSE(decodeImageScaled(c.bytes, 2, 2)) << c.name;
    }
}

// A picture decoded straight to a smaller (or larger) size has the pixels the software renderer
// gives when the full-size texture is copied plainly into a target of that size: a picture shown
// scaled looks the same whichever way it was made. Alpha is kept as it is, not blended.
TEST(CodecImageTest, ScaledDecodeGivesTheRenderersScaledCopy) {
    Thread::setCurrentName("Main");
    PixelBuffer picture(37, 23);
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x)
            picture.at(x, y) = {uint8_t(x * 7), uint8_t(y * 11), uint8_t((x * y) % 256), uint8_t((x + y) % 3 ? 255 : x * 6)};
    const Bytes png = *encodePng(picture);
    host::testing::HeadlessSurface surface(8, 8);
    const TexturePtr full = surface.createTexture(picture.w, picture.h);
    full->writePixels(picture.px.data(), picture.w, picture.h, RowOrder::TopDown);
    full->commit();
    // 37 / 18 is about 2.06, so the first two sizes shrink by uneven ratios. 74x46 is exactly
    // double, 37x23 leaves the size alone, and 1x1 is the smallest size accepted.
    for (const auto& [w, h] : {std::pair{18, 11}, {9, 6}, {74, 46}, {37, 23}, {1, 1}}) {
        const RenderTargetPtr target = surface.createRenderTarget(w, h);
        surface.blitIntoTarget(full, target);
        const TexturePtr copy = target->readToTexture();
        ASSERT_TRUE(copy);
        const std::optional<PixelBuffer> scaled = decodeImageScaled(png, w, h);
        ASSERT_TRUE(scaled) << w << "x" << h;
        EXPECT_EQ(scaled->w, w);
        EXPECT_EQ(scaled->h, h);
        // The match is exact, without a tolerance: the renderer's copy, the scaled decode and
        // scalePixels must all agree on every pixel. A change to the scaling in one of them has to
        // be made in the others.
        EXPECT_EQ(scaled->px, copy->pixels().px) << w << "x" << h;
        EXPECT_EQ(scalePixels(picture, w, h)->px, scaled->px) << w << "x" << h;
    }
    // The PNG itself is valid, so only the requested size can cause these refusals: a zero or
    // negative side, or one over 4096.
    for (const auto& [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 3}, {4097, 2}})
        EXPECT_FALSE(decodeImageScaled(png, w, h)) << w << "x" << h;
    EXPECT_FALSE(scalePixels(PixelBuffer{}, 2, 2));
}

}  // namespace
