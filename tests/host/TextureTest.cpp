// CPU side of textures: pixels, blocks in both row orders, ids, destroy.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "HostTestUtil.h"
#include "host/testing/HeadlessSurface.h"
#include "host/testing/RecordingSurface.h"

using namespace host;
namespace ht = host::testing;

namespace {

class TextureTest : public hosttest::MainThreadTest {};

Rgba8 c(uint8_t v) { return {v, uint8_t(v + 1), uint8_t(v + 2), 255}; }

TEST_F(TextureTest, PixelsStartTransparentAndIgnoreOutOfRange) {
    ht::RecordingSurface s;
    auto t = s.createTexture(3, 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->readPixel(2, 1), Rgba8{});
    t->setPixel(2, 1, c(10));
    t->setPixel(3, 0, c(20));   // ignored
    t->setPixel(-1, 0, c(20));  // ignored
    EXPECT_EQ(t->readPixel(2, 1), c(10));
    EXPECT_EQ(t->readPixel(3, 0), Rgba8{});
    EXPECT_EQ(t->readPixel(0, -1), Rgba8{});
    EXPECT_NE(s.createTexture(1, 1)->id(), t->id());
}

TEST_F(TextureTest, BlocksHonourRowOrder) {
    ht::RecordingSurface s;
    auto t = s.createTexture(2, 3);
    // Top-down: row 0 on top.
    const Rgba8 top[6] = {c(0), c(10), c(20), c(30), c(40), c(50)};
    t->writePixels(top, 2, 3, RowOrder::TopDown);
    EXPECT_EQ(t->readPixel(0, 0), c(0));
    EXPECT_EQ(t->readPixel(1, 2), c(50));
    auto bottomUp = t->readPixels(RowOrder::BottomUp);
    ASSERT_EQ(bottomUp.size(), 6u);
    EXPECT_EQ(bottomUp[0], c(40));  // the bottom row comes first
    EXPECT_EQ(bottomUp[5], c(10));

    // Bottom-up block from (0,0): element k goes to column k % w of the k / w-th row from the bottom.
    const Rgba8 up[2] = {c(100), c(110)};
    t->writePixels(up, 1, 2, RowOrder::BottomUp);
    EXPECT_EQ(t->readPixel(0, 2), c(100));
    EXPECT_EQ(t->readPixel(0, 1), c(110));
    EXPECT_EQ(t->readPixel(0, 0), c(0));

    // Blocks are in top-left coordinates and clipped to the texture.
    auto block = t->readBlock({1, 1, 5, 5}, RowOrder::TopDown);
    ASSERT_EQ(block.size(), 2u);
    EXPECT_EQ(block[0], c(30));
    EXPECT_EQ(block[1], c(50));
    auto blockUp = t->readBlock({0, 1, 2, 2}, RowOrder::BottomUp);
    ASSERT_EQ(blockUp.size(), 4u);
    EXPECT_EQ(blockUp[0], c(100));
    EXPECT_EQ(blockUp[3], c(30));
    EXPECT_TRUE(t->readBlock({5, 5, 2, 2}, RowOrder::TopDown).empty());

    // A block larger than the texture is cut.
    std::vector<Rgba8> big(4 * 4, c(7));
    t->writePixels(big.data(), 4, 4, RowOrder::TopDown);
    EXPECT_EQ(t->readPixel(1, 2), c(7));
}

TEST_F(TextureTest, DestroyFreesAndReadsGiveNothing) {
    ht::HeadlessSurface s(4, 4);
    auto t = s.createTexture(2, 2);
    t->setPixel(0, 0, c(1));
    t->commit();
    t->destroy();
    EXPECT_FALSE(t->isAlive());
    EXPECT_EQ(t->readPixel(0, 0), Rgba8{});
    EXPECT_TRUE(t->readPixels(RowOrder::TopDown).empty());
    t->setPixel(0, 0, c(1));  // harmless
    t->commit();
    s.drawTexture(t, {0, 0, 4, 4});
    EXPECT_EQ(s.pixel(1, 1), (Rgba8{0, 0, 0, 255}));
}

TEST_F(TextureTest, CreationRefusedOffMainThreadOrTooBig) {
    ht::HeadlessSurface s(4, 4);
    EXPECT_FALSE(s.createTexture(0, 4));
    EXPECT_FALSE(s.createTexture(4, -1));
    EXPECT_FALSE(s.createTexture(s.maxTextureSize() + 1, 1));
    EXPECT_TRUE(s.createTexture(s.maxTextureSize(), 1));
    TexturePtr fromWorker;
    bool attempted = false;
    std::thread([&] {
        fromWorker = s.createTexture(2, 2);
        attempted = true;
    }).join();
    EXPECT_TRUE(attempted);
    EXPECT_FALSE(fromWorker);
}

// A deferred texture has its size at once and its pixels from one fill, run by the first draw or
// the first pixel read or write; a destroyed one never fills.
TEST_F(TextureTest, ADeferredTextureFillsOnceWhenFirstDrawnOrRead) {
    ht::HeadlessSurface s(4, 4);
    int fills = 0;
    auto fill = [&fills](Texture& t) {
        ++fills;
        EXPECT_EQ(t.pixels().px.size(), size_t(t.width()) * size_t(t.height()));  // sized and blank
        EXPECT_EQ(t.readPixel(0, 0), Rgba8{});
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) t.setPixel(x, y, c(200));
        t.commit();
    };
    auto drawn = s.createTexture(2, 2);
    drawn->defer(fill);
    EXPECT_TRUE(drawn->deferred());
    EXPECT_EQ(drawn->width(), 2);
    EXPECT_EQ(fills, 0);
    s.beginFrame();
    s.drawTexture(drawn, {0, 0, 4, 4});
    EXPECT_EQ(fills, 1);
    EXPECT_FALSE(drawn->deferred());
    EXPECT_EQ(s.pixel(3, 3), c(200));
    s.drawTexture(drawn, {0, 0, 4, 4});
    EXPECT_EQ(fills, 1);

    // Each first access fills: a read, a write (which then lands over the fill), a block read.
    const std::function<void(Texture&)> firstUse[] = {
        [](Texture& t) { EXPECT_EQ(t.readPixel(1, 1), c(200)); },
        [](Texture& t) {
            t.setPixel(1, 1, c(7));
            EXPECT_EQ(t.readPixel(1, 1), c(7));
            EXPECT_EQ(t.readPixel(0, 0), c(200));
        },
        [](Texture& t) { EXPECT_EQ(t.readPixels(RowOrder::TopDown).front(), c(200)); },
    };
    for (const auto& use : firstUse) {
        fills = 0;
        auto t = s.createTexture(2, 2);
        t->defer(fill);
        use(*t);
        EXPECT_EQ(fills, 1);
    }

    fills = 0;
    auto dropped = s.createTexture(2, 2);
    dropped->defer(fill);
    dropped->destroy();
    s.drawTexture(dropped, {0, 0, 4, 4});
    EXPECT_EQ(dropped->readPixel(0, 0), Rgba8{});
    EXPECT_EQ(fills, 0);
}

// A fill may hand over a picture of its own, taken whole; one of another size is refused and the
// texture stays as it was; a fill that touches no pixel leaves them transparent (drawn over the
// opaque black the frame starts with).
TEST_F(TextureTest, AFillHandsOverAPictureOfTheTexturesSize) {
    ht::HeadlessSurface s(4, 4);
    auto picture = [](int w, int h, Rgba8 colour) {
        PixelBuffer px(w, h);
        px.px.assign(px.px.size(), colour);
        return px;
    };
    struct Case {
        int w, h;
        bool taken;
        Rgba8 seen;
    } cases[] = {{2, 2, true, c(90)}, {2, 1, false, Rgba8{}}, {3, 2, false, Rgba8{}}, {0, 0, false, Rgba8{}}};
    for (const Case& k : cases) {
        bool taken = !k.taken;
        auto t = s.createTexture(2, 2);
        t->defer([&](Texture& self) {
            if (k.w > 0) taken = self.adoptPixels(picture(k.w, k.h, c(90)));
            else taken = false;
            self.commit();
        });
        s.beginFrame();
        s.drawTexture(t, {0, 0, 4, 4});
        EXPECT_EQ(taken, k.taken) << k.w << "x" << k.h;
        EXPECT_EQ(t->pixels().px.size(), size_t(4));
        EXPECT_EQ(t->readPixel(1, 1), k.seen) << k.w << "x" << k.h;
        EXPECT_EQ(s.pixel(3, 3), k.taken ? c(90) : (Rgba8{0, 0, 0, 255})) << k.w << "x" << k.h;
    }

    // Outside a fill the picture replaces a waiting one, which then never runs.
    int fills = 0;
    auto waiting = s.createTexture(2, 2);
    waiting->defer([&fills](Texture&) { ++fills; });
    EXPECT_TRUE(waiting->adoptPixels(picture(2, 2, c(40))));
    EXPECT_FALSE(waiting->deferred());
    EXPECT_EQ(waiting->readPixel(0, 1), c(40));
    EXPECT_EQ(fills, 0);
}

}  // namespace
