#include "host/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/Codec.h"
#include "host/Services.h"
#include "host/testing/RecordingSurface.h"
#include "host/Surface.h"
#include "host/Texture.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

class ResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::path(std::getenv("AMBREL_DATA_DIR")) / "resources";
        fs::remove_all(root_);
        writeFile(root_ / "res/mymap/mapTable39", "table");
        writeFile(root_ / "res/x4/mainImage/myTexture2dbtnl.png", pngBytes(3, 2));
        writeFile(root_ / "ivraui/mainimage/72.png", "not a png");
        // A header that reads, over a body that does not decode.
        writeFile(root_ / "res/x4/broken.png", pngBytes(5, 4).substr(0, 40));
        for (int i = 0; i < 24; ++i) writeFile(root_ / ("res/x4/many/" + std::to_string(i) + ".png"), pngBytes(3 + i, 2 + i % 5));
        writeFile(root_ / "res/x4/wide.png", pngBytes(26, 5));
        writeFile(root_ / "FontSys/barmeneb.ttf", "font");
        writeFile(fs::path(std::getenv("AMBREL_DATA_DIR")) / "secret", "outside");
        // A sparse file one byte above the cap costs no disk.
        writeFile(root_ / "res/huge", "");
        fs::resize_file(root_ / "res/huge", (64u << 20) + 1);
        writeFile(root_ / "res/limit", "");
        fs::resize_file(root_ / "res/limit", 64u << 20);
    }
    static std::string pngBytes(int w, int h) {
        host::PixelBuffer px(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px.at(x, y) = {uint8_t(x * 80), uint8_t(y * 100), 7, 255};
        const auto png = host::encodePng(px);
        return png ? std::string(png->begin(), png->end()) : std::string();
    }
    static fs::path root_;
};
fs::path ResourcesTest::root_;

std::string text(const std::optional<host::Bytes>& b) { return b ? std::string(b->begin(), b->end()) : "<none>"; }

TEST_F(ResourcesTest, LookupIsCaseInsensitiveAndNormalised) {
    host::Resources res(root_);
    for (const char* path : {"res/mymap/mapTable39", "RES/MYMAP/MAPTABLE39", "res\\mymap\\maptable39",
                             "/res/mymap/mapTable39", "\\Res/MyMap/mapTABLE39"}) {
        EXPECT_EQ(text(res.readBytes(path)), "table") << path;
        EXPECT_TRUE(res.exists(path)) << path;
    }
    EXPECT_EQ(res.locate("fontsys/BARMENEB.ttf"), root_ / "FontSys/barmeneb.ttf");
}

TEST_F(ResourcesTest, RefusedAndMissingPaths) {
    host::Resources res(root_);
    for (const char* path : {"", "/", "res//mymap/mapTable39", "res/./mymap/mapTable39", "res/mymap/../mymap/mapTable39",
                             "../secret", "res/mymap/mapTable39/", "//res/mymap/mapTable39", "res/mymap/mapTable3",
                             "res/mymap", "res/nothing"}) {
        EXPECT_EQ(res.readBytes(path), std::nullopt) << path;
        EXPECT_FALSE(res.exists(path)) << path;
        EXPECT_EQ(res.locate(path), std::nullopt) << path;
    }
    EXPECT_EQ(res.readBytes(std::string("res/mymap/mapTable39\0x", 22)), std::nullopt);
    EXPECT_EQ(host::Resources::normalise("\\a\\b"), "a/b");
    EXPECT_EQ(host::Resources::normalise("a/../b"), std::nullopt);
}

TEST_F(ResourcesTest, FilesAboveTheCapAreRefused) {
    host::Resources res(root_);
    EXPECT_EQ(res.readBytes("res/huge"), std::nullopt);
    const auto atLimit = res.readBytes("res/limit");
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(atLimit->size(), size_t(64u << 20));
}

TEST(ResourcesMissingRoot, GivesNothing) {
    host::Resources res(fs::path(std::getenv("AMBREL_DATA_DIR")) / "no-such-assets");
    EXPECT_EQ(res.readBytes("res/info"), std::nullopt);
}

// Texture loading goes through the installed surface; a minimal one records what it made.
class CountingTexture : public host::Texture {
public:
    CountingTexture(int w, int h) : host::Texture(w, h) {}
    void commit() override { ++commits; }
    int commits = 0;
};

class CountingSurface : public host::testing::RecordingSurface {
public:
    CountingSurface() : RecordingSurface(64, 64) {}
    host::TexturePtr createTexture(int w, int h) override {
        ++created;
        return std::make_shared<CountingTexture>(w, h);
    }
    int maxTextureSize() const override { return 4096; }
    int created = 0;
};

TEST_F(ResourcesTest, TexturesAreDecodedCommittedAndCachedUntilReleased) {
    auto surface = std::make_shared<CountingSurface>();
    host::Services services;
    services.surface = surface;
    host::ScopedServices scope(services);
    host::Resources res(root_);

    host::TexturePtr a = res.loadTexture("res/x4/mainImage/myTexture2dbtnl");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->height(), 2);
    EXPECT_EQ((a->readPixel(2, 1)), (host::Rgba8{160, 100, 7, 255}));
    EXPECT_EQ(static_cast<CountingTexture&>(*a).commits, 1);
    EXPECT_EQ(res.loadTexture("res/x4/mainimage/MYTEXTURE2DBTNL.png"), a);  // one texture per resource
    EXPECT_EQ(surface->created, 1);

    EXPECT_EQ(res.loadTexture("ivraui/mainimage/72"), nullptr);  // not decodable
    EXPECT_EQ(res.loadTexture("res/x4/mainImage/none"), nullptr);
    EXPECT_EQ(res.loadTexture("res/x4/../x4/mainImage/myTexture2dbtnl"), nullptr);

    res.releaseUnused();  // still referenced: kept
    EXPECT_EQ(res.loadTexture("res/x4/mainImage/myTexture2dbtnl"), a);
    const host::Texture* first = a.get();
    a.reset();
    res.releaseUnused();  // nothing refers to it: dropped, the next load makes a new one
    host::TexturePtr b = res.loadTexture("res/x4/mainImage/myTexture2dbtnl");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(surface->created, 2);
    (void)first;
}

// Pictures are sized from their header and made from the image workers' pixels, or decoded by the
// first draw or read when no worker got there first: the same pixels either way.
TEST_F(ResourcesTest, PicturesAreSizedAtOnceAndDecodedByWhoeverNeedsThemFirst) {
    auto surface = std::make_shared<CountingSurface>();
    host::Services services;
    services.surface = surface;
    host::ScopedServices scope(services);
    host::Resources res(root_);

    std::vector<host::TexturePtr> loaded;
    for (int i = 0; i < 24; ++i) {
        loaded.push_back(res.loadTexture("res/x4/many/" + std::to_string(i)));
        ASSERT_NE(loaded.back(), nullptr) << i;
        EXPECT_EQ(loaded.back()->width(), 3 + i);
        EXPECT_EQ(loaded.back()->height(), 2 + i % 5);
    }
    // Read at once, while the workers are busy: some were decoded by them, some here.
    for (int i = 0; i < 24; ++i) {
        const std::string png = pngBytes(3 + i, 2 + i % 5);
        const auto want = host::decodeImage(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
        ASSERT_TRUE(want);
        EXPECT_EQ(loaded[size_t(i)]->readPixels(host::RowOrder::TopDown), want->px) << i;
        EXPECT_EQ(static_cast<CountingTexture&>(*loaded[size_t(i)]).commits, 1) << i;
    }

    // A picture shown smaller is scaled from its pixels while it waits, and stays waiting: its full
    // size is made only when it is drawn or read itself.
    host::TexturePtr big = res.loadTexture("res/x4/wide");
    const std::string bigPng = pngBytes(26, 5);
    const auto bigWant = host::decodeImage(std::span(reinterpret_cast<const uint8_t*>(bigPng.data()), bigPng.size()));
    for (int round = 0; round < 2; ++round) {  // decoded here or from a worker's pixels: the same
        const std::optional<host::PixelBuffer> half = big->scaledPixels(13, 3);
        ASSERT_TRUE(half);
        EXPECT_EQ(half->px, host::scalePixels(*bigWant, 13, 3)->px);
        EXPECT_TRUE(big->deferred());
        EXPECT_EQ(static_cast<CountingTexture&>(*big).commits, 0);
    }
    EXPECT_EQ(big->readPixels(host::RowOrder::TopDown), bigWant->px);
    EXPECT_FALSE(big->scaledPixels(13, 3));  // made: scaled through the renderer from now on

    // A body that does not decode leaves a transparent picture of the header's size.
    host::TexturePtr broken = res.loadTexture("res/x4/broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->width(), 5);
    EXPECT_EQ(broken->readPixel(1, 1), host::Rgba8{});
}

}  // namespace
