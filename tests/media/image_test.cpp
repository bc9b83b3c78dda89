// Images: logical size, resource images unscaled and scaled from zoom 4, decoding (a failed decode
// gives no image), blank, packed-RGB and region copies, pixel reads, and the request slot that
// another thread uses.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include <unistd.h>

#include "MediaTestUtil.h"
#include "base/LogCapture.h"
#include "base/SystemUtil.h"
#include "host/Codec.h"
#include "host/Resources.h"
#include "media/Image.h"

namespace {

// Red holds the column and green the row, so a pixel read back tells which source position it came
// from. This works for sides up to 256, beyond which the bytes would wrap.
host::PixelBuffer picture(int w, int h) {
    host::PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.at(x, y) = {uint8_t(x), uint8_t(y), 77, 255};
    return p;
}

std::vector<uint8_t> png(int w, int h) { return *host::encodePng(picture(w, h)); }

using mediatest::TestResources;

class ImageTest : public mediatest::DrawTest {
protected:
    // Some tests switch debugging on, and a failed ASSERT leaves a test early. Resetting it here
    // keeps the switch from leaking into the next test.
    void TearDown() override {
        SystemUtil::isDebug = false;
        DrawTest::TearDown();
    }
};

TEST_F(ImageTest, LogicalSizeFollowsTheZoom) {
    ImagePtr img = Image::createImage(30, 21);
    ASSERT_NE(img, nullptr);
    // The zoom changes after the image was made: the raw size stays 30 x 21, while the logical
    // size is worked out on each read and truncated, 21 / 2 = 10.
    DrawContext::zoom = 2;
    EXPECT_EQ(img->getWidth(), 15);
    EXPECT_EQ(img->getHeight(), 10);
    EXPECT_EQ(img->getRawWidth(), 30);
    EXPECT_EQ(Image::getWidth(img), 15);
    EXPECT_EQ(DrawContext::imageHeight(img), 10);
    // The static form accepts a missing image and gives 0, so callers need no check of their own.
    EXPECT_EQ(Image::getWidth(nullptr), 0);
    EXPECT_EQ(Image::createImage(0, 5), nullptr);

    // The form without a size still has a 1 x 1 texture to draw from, but reports a raw width of
    // 0.
    ImagePtr empty = Image::createImage();
    ASSERT_NE(empty->texture, nullptr);
    EXPECT_EQ(empty->texture->width(), 1);
    EXPECT_EQ(empty->rawWidth, 0);
}

TEST_F(ImageTest, ResourceImagesUnscaledAndScaledFromZoomFour) {
    TestResources res({{"res/x4/pic/a.png", png(100, 60)}, {"res/x4/tx1/3/t_01.png", png(100, 60)}});
    struct Case {
        int zoom;
        const char* path;
        int w, h;
    } cases[] = {
        {3, "res/x4/pic/a", 75, 45},   // 3 x 25, 3 x 15
        {2, "res/x4/pic/a.png", 50, 30},
        {1, "res/x4/pic/a", 25, 15},
        {4, "res/x4/pic/a", 100, 60},  // drawn for zoom 4 already
        {3, "res/x4/tx1/3/t_01", 100, 60},  // tiles keep their stored size
    };
    // The raw size is the stored size times zoom / 4, so 100 x 60 becomes 75 x 45 at zoom 3. The
    // path works with or without ".png", and the tx1 tile is exempt from scaling.
    for (const Case& c : cases) {
        DrawContext::zoom = c.zoom;
        ImagePtr img = Image::createScaledImage(c.path);
        ASSERT_NE(img, nullptr) << c.path;
        EXPECT_EQ(img->rawWidth, c.w) << c.path << " zoom " << c.zoom;
        EXPECT_EQ(img->rawHeight, c.h) << c.path << " zoom " << c.zoom;
        // The texture itself is resampled; rawWidth is not merely a changed number on the stored
        // picture.
        EXPECT_EQ(img->texture->width(), c.w);
    }
    DrawContext::zoom = 3;
    // createImage ignores the zoom, so pixel (7, 9) still carries its own coordinates.
    ImagePtr unscaled = Image::createImage("res/x4/pic/a");
    EXPECT_EQ(unscaled->rawWidth, 100);
    EXPECT_EQ(unscaled->texture->readPixel(7, 9), (host::Rgba8{7, 9, 77, 255}));

    // The message is checked as well as the type, which EXPECT_THROW could not do. ADD_FAILURE is
    // reached only when nothing was thrown.
    try {
        Image::createImage("res/x4/pic/none");
        ADD_FAILURE() << "a missing resource must reach the caller";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "NULL POINTER EXCEPTION AT Image __createImage res/x4/pic/none");
    }
    EXPECT_THROW(Image::createScaledImage("res/x4/pic/none"), std::runtime_error);

    LogCapture log;
    EXPECT_EQ(Image::textAssetBytes("res/x4/pic/a.png").size(), png(100, 60).size());
    EXPECT_TRUE(log.contains(host::LogLevel::Error,
                             "CHIEU DAI MANG BYTE IMAGE CREAT = " + std::to_string(png(100, 60).size())));
    EXPECT_THROW(Image::textAssetBytes("res/none"), std::runtime_error);
}

TEST_F(ImageTest, BytesDecodeOrGiveNoImage) {
    SystemUtil::isDebug = true;
    LogCapture log;
    ImagePtr img = Image::createImage(png(3, 2));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->rawWidth, 3);
    EXPECT_EQ(img->rawHeight, 2);
    EXPECT_EQ(img->texture->readPixel(2, 1), (host::Rgba8{2, 1, 77, 255}));
    EXPECT_EQ(img->texture->filter(), host::Filter::Point);

    EXPECT_EQ(Image::createImage(std::vector<uint8_t>{}), nullptr);
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "Create Image from byte array fail"));

    // Corrupt bytes give no image, not an empty one, so callers fall back.
    std::vector<uint8_t> broken = png(3, 2);
    // Half a PNG still begins with a correct signature, so the failure comes from the cut data,
    // unlike the three stray bytes below.
    broken.resize(broken.size() / 2);
    EXPECT_EQ(Image::createImage(broken), nullptr);
    EXPECT_EQ(Image::createImage(std::vector<uint8_t>{1, 2, 3}), nullptr);
    bool logged = false;
    // rfind from position 0 tests for a prefix, because only the start of this message is fixed.
    for (const auto& l : log.lines()) logged |= l.text.rfind("CREAT IMAGE FROM ARRAY FAIL \n", 0) == 0;
    EXPECT_TRUE(logged);

    // The signed form takes a slice, and nothing past the array's end.
    std::vector<uint8_t> raw = png(2, 2);
    // Two filler bytes stand before the picture, so decoding works only if the slice really starts
    // at offset 2.
    std::vector<int8_t> framed{9, 9};
    framed.insert(framed.end(), raw.begin(), raw.end());
    ImagePtr sliced = Image::createImage(framed, 2, int32_t(raw.size()));
    ASSERT_NE(sliced, nullptr);
    EXPECT_EQ(sliced->rawWidth, 2);
    // Offset 2 plus length 10 would end at 12, past the 11 bytes there are. This and the negative
    // offset below give no image.
    EXPECT_EQ(Image::createImage(std::vector<int8_t>(11), 2, 10), nullptr);
    EXPECT_EQ(Image::createImage(std::vector<int8_t>(11), -1, 3), nullptr);
}

TEST_F(ImageTest, PackedRgbFillsTextureRowsFromTheBottom) {
    const std::vector<int32_t> red{0xFF0000};
    ImagePtr one = Image::createRGBImage(red, 1, 1, false);
    // 0xFF becomes 255 / 256 = 0.99609375, and times 255 that is about 254.004, stored as 254.
    EXPECT_EQ(one->getPixels()[0].r, 254 / 255.f);  // 255/256 stored as a byte
    EXPECT_EQ(one->texture->readPixel(0, 0), (host::Rgba8{254, 0, 0, 255}));
    EXPECT_EQ(Image::colourOf(0xFF0000).r, 0.99609375f);

    // Small red values survive the same conversion through rounding: 4 / 256 x 255 is 3.98, stored
    // as 4. Each element can therefore be told apart by its red.
    const std::vector<int32_t> four{0x010000, 0x020000, 0x030000, 0x040000};
    ImagePtr img = Image::createRGBImage(four, 2, 2, true);
    // Elements 0 and 1 are the bottom row.
    EXPECT_EQ(img->texture->readPixel(0, 1).r, 1);
    EXPECT_EQ(img->texture->readPixel(1, 1).r, 2);
    EXPECT_EQ(img->texture->readPixel(0, 0).r, 3);
    EXPECT_EQ(img->texture->readPixel(0, 0).a, 255);  // always opaque
    const std::vector<host::Rgba> px = img->getPixels();  // texture-row order
    EXPECT_EQ(px[0].r, 1 / 255.f);
    EXPECT_EQ(px[3].r, 4 / 255.f);

    int32_t v = 0;
    // A single pixel is addressed from the top-left, so (1, 0) is the top right one, element 3.
    // The block read below instead runs from the bottom up and gives elements 0 and 2 of the left
    // column.
    img->getRGB({&v, 1}, 1, 0, 1, 1);  // (1, 0) from the top-left
    EXPECT_EQ(v, 0x040000);
    int32_t block[2] = {0, 0};
    img->getRGB(block, 0, 1, 1, 2);  // from texture row 0 upward
    EXPECT_EQ(block[0], 0x010000);
    EXPECT_EQ(block[1], 0x030000);
}

TEST_F(ImageTest, RegionCopiesMirrorOnlyForCodeTwo) {
    ImagePtr src = Image::createImage(3, 2);
    const host::Rgba8 A{1, 0, 0, 255}, B{2, 0, 0, 255}, C{3, 0, 0, 255}, D{4, 0, 0, 255};
    src->texture->setPixel(0, 0, A);
    src->texture->setPixel(1, 0, B);
    src->texture->setPixel(2, 0, C);
    src->texture->setPixel(1, 1, D);
    // The top row A, B, C comes back as C, B, A.
    ImagePtr mirrored = Image::createImage(src, 0, 0, 3, 1, 2);
    EXPECT_EQ(mirrored->rawWidth, 3);
    EXPECT_EQ(mirrored->texture->readPixel(0, 0), C);
    EXPECT_EQ(mirrored->texture->readPixel(1, 0), B);
    EXPECT_EQ(mirrored->texture->readPixel(2, 0), A);
    // The region is one column wide and two rows high from x 1, so B must stay above D for each of
    // these codes.
    for (int code : {0, 1, 3, 5}) {
        ImagePtr plain = Image::createImage(src, 1, 0, 1, 2, code);
        EXPECT_EQ(plain->texture->readPixel(0, 0), B) << code;
        EXPECT_EQ(plain->texture->readPixel(0, 1), D) << code;
    }
    // Copying without a region shares the texture, so a pixel set through one image shows in the
    // other.
    ImagePtr shared = Image::createImage(src);
    EXPECT_EQ(shared->texture, src->texture);
    EXPECT_EQ(shared->rawHeight, 2);
    EXPECT_EQ(Image::createImage(nullptr, 0, 0, 1, 1, 0), nullptr);
}

// The test thread is the main thread; workers ask through the slot.
TEST_F(ImageTest, AnotherThreadGetsItsImageThroughTheSlot) {
    auto asked = std::async(std::launch::async, [] { return Image::postCreateImage(4, 3); });
    // The worker waits for this thread to make the image, so the loop only peeks at the future and
    // keeps serving. Calling get() straight away would leave the request unserved until it timed
    // out.
    while (asked.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        Image::serveRequest();
        std::this_thread::yield();
    }
    ImagePtr img = asked.get();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->rawWidth, 4);
    EXPECT_EQ(img->rawHeight, 3);
    EXPECT_EQ(Image::requestState(), 0);

    auto decoded = std::async(std::launch::async, [] { return Image::postCreateImage(png(2, 5)); });
    while (decoded.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        Image::serveRequest();
        std::this_thread::yield();
    }
    ASSERT_NE(decoded.get(), nullptr);

    // createImage throws for a missing resource. serveRequest has to keep that exception to
    // itself, and the worker just receives no image.
    auto missing = std::async(std::launch::async, [] { return Image::postCreateImage(std::string("res/none")); });
    while (missing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        Image::serveRequest();
        std::this_thread::yield();
    }
    EXPECT_EQ(missing.get(), nullptr);  // the failure stays on the main thread
}

TEST_F(ImageTest, ASecondRequestIsRefusedAndAnUnservedOneTimesOutAndFreesTheSlot) {
    SystemUtil::isDebug = true;
    LogCapture log;
    auto first = std::async(std::launch::async, [] { return Image::postCreateImage(std::string("res/x4/a")); });
    while (Image::requestState() != Image::kRequestPath) std::this_thread::yield();
    // This starts only after the first request is seen in the slot, otherwise the two could swap
    // roles. The refusal comes back without anyone serving, and the first request stays pending.
    auto second = std::async(std::launch::async, [] { return Image::postCreateImage(2, 2); });
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "CANNOT CREATE IMAGE(w,h) WHEN CREATING OTHER IMAGE"));

    // get() blocks here while nothing calls serveRequest, which is what lets the wait run into its
    // limit.
    EXPECT_EQ(first.get(), nullptr);  // nobody served it within 500 polls
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "TOO LONG FOR CREATE IMAGE res/x4/a"));
    EXPECT_EQ(Image::requestState(), 0);  // withdrawn while it waited
    Image::serveRequest();                // nothing left to make
    EXPECT_EQ(Image::requestState(), 0);

    // A served request after the timeout shows that the slot can be used again, not just that its
    // state reads 0.
    auto again = std::async(std::launch::async, [] { return Image::postCreateImage(); });
    while (again.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        Image::serveRequest();
        std::this_thread::yield();
    }
    EXPECT_NE(again.get(), nullptr);
}

}  // namespace
