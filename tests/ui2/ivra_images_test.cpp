// The new interface's images: base names, the three caches (a miss is logged every time and never
// cached), the alias fallback, the skin slots, and the bar and nine-slice painters on recorded calls.
#include <gtest/gtest.h>

#include <string>

#include "KitFixture.h"
#include "base/LogCapture.h"
#include "base/SystemUtil.h"
#include "media/Image.h"
#include "ui2/IvraImages.h"
#include "ui2/IvraSkin.h"

namespace {

using host::testing::DrawCall;
using kittest::png;

// Counts lines, not occurrences: each line adds 1 or 0, however often it holds the text.
size_t linesWith(const LogCapture& log, const std::string& part) {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.text.find(part) != std::string::npos;
    return n;
}

class IvraImagesTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // A static flag that outlives the fixture, so TearDown turns it off again for the tests
        // that follow.
        SystemUtil::isDebug = true;
    }
    void TearDown() override {
        SystemUtil::isDebug = false;
        KitTest::TearDown();
    }
};

TEST_F(IvraImagesTest, BaseNamesDropFoldersAndTheExtension) {
    // Both kinds of slash separate folders, and the extension is matched in either case. Only the
    // last extension goes, so "x.png.png" keeps "x.png". A path that ends in a slash has an empty
    // base name.
    const std::pair<const char*, const char*> cases[] = {
        {"ui\\a/b/Frame.PNG", "Frame"}, {"99.png", "99"}, {"99", "99"}, {"folder\\99.PNG", "99"},
        {"a/b/", ""},                   {".png", ""},     {"x.png.png", "x.png"}, {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(IvraImages::baseName(in), out) << in;
}

TEST_F(IvraImagesTest, ImagesAreCachedByBaseNameAndAMissIsLoggedOnEveryRequest) {
    // Pictures are stored for zoom 4: 48 x 32 is 12 x 8 logical pixels at zoom 1.
    kittest::TestResources res({{"ivraui/mainimage/99.png", png(48, 32, {0, 0, 255, 255})},
                                {"res/x4/mainimage/56f.png", png(16, 16, {0, 255, 0, 255})},
                                {"ivraui/tabicon/3.png", png(8, 8, {9, 9, 9, 255})},
                                {"res/x4/vfx/11231.png", png(8, 8, {255, 0, 0, 255})}});
    // Captures from before the first request, so the zero count further down covers the successful
    // loads and the alias.
    LogCapture log;
    const auto a = IvraImages::getImage("99.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getWidth(), 12);
    EXPECT_EQ(a->getHeight(), 8);
    // Equal pointers show that the cache key is the base name: three spellings of the path reach
    // one image object.
    EXPECT_EQ(IvraImages::getImage("99"), a);
    EXPECT_EQ(IvraImages::getImage("folder\\99.PNG"), a);
    const auto row = IvraImages::getImage("row.png");
    ASSERT_TRUE(row) << "no ivraui file, but the alias res/x4/mainimage/56f";
    // Green is the colour of 56f; the picture stored as 99 is blue, so the pixel tells which file
    // was loaded.
    EXPECT_EQ(row->texture->readPixel(0, 0), (host::Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(linesWith(log, "Ivra UI"), 0u);

    // The two spellings share one base name and so one message. A remembered miss would leave one
    // line in the log instead of two.
    EXPECT_FALSE(IvraImages::getImage("nowhere.png"));
    EXPECT_FALSE(IvraImages::getImage("nowhere"));
    EXPECT_EQ(linesWith(log, "Ivra UI image not found: nowhere (NULL POINTER EXCEPTION AT Image __createImage "
                             "ivraui/mainimage/nowhere)"),
              2u);
    EXPECT_FALSE(IvraImages::getImage("..")) << "no folder is loaded as an image";

    EXPECT_TRUE(IvraImages::getTabIcon(3));
    EXPECT_EQ(IvraImages::getTabIcon(3), IvraImages::getTabIcon(3));
    EXPECT_FALSE(IvraImages::getTabIcon(4));
    EXPECT_EQ(linesWith(log, "Ivra UI tab icon not found: 4 ("), 1u);
    // hasEffect looks only at what is already cached. It is false here although the file exists,
    // turns true once getEffect has loaded it, and stays false for 11232, whose load fails.
    EXPECT_FALSE(IvraImages::hasEffect(11231));
    const auto glow = IvraImages::getEffect(11231);
    ASSERT_TRUE(glow) << "effects reach res/x4/vfx through the table";
    EXPECT_TRUE(IvraImages::hasEffect(11231));
    EXPECT_FALSE(IvraImages::getEffect(11232));
    EXPECT_FALSE(IvraImages::hasEffect(11232));
    EXPECT_EQ(linesWith(log, "Ivra UI VFX not found: 11232 ("), 1u);

    IvraImages::resetState();
    EXPECT_FALSE(IvraImages::hasEffect(11231));
    // The variable a still holds the first image, so the reloaded one cannot have the same address
    // by chance.
    EXPECT_NE(IvraImages::getImage("99"), a) << "a reset loads again";
}

TEST_F(IvraImagesTest, TheSkinLoadsItsSlotsOnceAndAMissingOneStaysEmpty) {
    // Only two of the skin's pictures can be found: one under its own name, the other through the
    // alias for row.
    kittest::TestResources res({{"ivraui/mainimage/72.png", png(40, 40, {1, 1, 1, 255})},
                                {"res/x4/mainimage/56f.png", png(16, 16, {0, 255, 0, 255})}});
    LogCapture log;
    IvraSkin::ensureLoaded();
    EXPECT_TRUE(IvraSkin::loaded);
    EXPECT_TRUE(IvraSkin::panelBackground);
    EXPECT_TRUE(IvraSkin::row) << "row.png through its alias";
    EXPECT_FALSE(IvraSkin::closeButton);
    EXPECT_EQ(IvraSkin::slot(0), &IvraSkin::panelBackground);
    EXPECT_EQ(IvraSkin::slot(17), &IvraSkin::row);
    // Slots run from 0 to 28; an index past the end gives null.
    EXPECT_EQ(IvraSkin::slot(29), nullptr);
    const size_t misses = linesWith(log, "Ivra UI image not found: ");
    // 29 slots less the 2 that load leaves 27 misses, one line each.
    EXPECT_EQ(misses, 27u);
    // Misses are not cached by the image loader, so a second pass over the slots would add 27 more
    // lines. The loaded flag has to stop it.
    IvraSkin::ensureLoaded();
    EXPECT_EQ(linesWith(log, "Ivra UI image not found: "), misses) << "a second call loads nothing";
}

class IvraPaintersTest : public kittest::KitTest {
protected:
    // A blank picture of w x h pixels (zoom 1), made on the harness's surface.
    static std::shared_ptr<Image> picture(int w, int h) { return Image::createImage(w, h); }
    // The texture draws recorded (fills are colour textures drawn stretched).
    static std::vector<DrawCall> draws(const host::testing::RecordingSurface& rec) {
        // Keeps the order of recording, which the tests below use as the painting order; other
        // kinds of call are left out.
        std::vector<DrawCall> out;
        for (const DrawCall& c : rec.calls())
            if (c.op == DrawCall::Op::DrawTexture || c.op == DrawCall::Op::DrawTextureRegion) out.push_back(c);
        return out;
    }
};

TEST_F(IvraPaintersTest, ANineSliceDrawsCornersUnscaledAndStretchesTheRestOrTheWholeImageOnce) {
    // With a corner of 6, the 20-pixel image has 8 pixels between its corners to stretch, and the
    // 12-pixel one has none.
    const auto image = picture(20, 20), small = picture(12, 12);
    kittest::RecordingScope scope;
    DrawContext g;
    // The inner part is 13 - 12 = 1 wide and 40 - 12 = 28 high, the smallest width that is still
    // sliced.
    IvraImages::drawNineSlice(g, image, 100, 50, 13, 40, 6, 0x102030, true);
    auto calls = draws(scope.rec());
    // The fill first, then four 6 x 6 corners, then the five stretched pieces.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0].texW, 1) << "the fill's colour texture";
    EXPECT_EQ(calls[0].dst, (host::RectF{106, 56, 1, 28}));
    // The right corners start at 100 + 13 - 6 = 107 and the lower ones at 50 + 40 - 6 = 84.
    const host::RectF corners[4] = {{100, 50, 6, 6}, {107, 50, 6, 6}, {100, 84, 6, 6}, {107, 84, 6, 6}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[size_t(1 + i)].dst, corners[i]) << "corner " << i;
    // In order: top, bottom, left, right and centre. The centre covers the same rectangle as the
    // fill, which was painted before it.
    const host::RectF pieces[5] = {{106, 50, 1, 6}, {106, 84, 1, 6}, {100, 56, 6, 28}, {107, 56, 6, 28}, {106, 56, 1, 28}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(calls[size_t(5 + i)].dst, pieces[i]) << "piece " << i;

    scope.rec().clear();
    // The fill is asked for here too, but the single call shows that the unsliced path leaves it
    // out.
    IvraImages::drawNineSlice(g, image, 100, 50, 12, 40, 6, 0x102030, true);
    calls = draws(scope.rec());
    ASSERT_EQ(calls.size(), 1u) << "2c = 12 is not less than 12: the image once";
    EXPECT_EQ(calls[0].dst, (host::RectF{96, 60, 20, 20})) << "centred on (106, 70) at its own size";

    scope.rec().clear();
    IvraImages::drawNineSlice(g, small, 0, 0, 30, 30, 6, 0, false);
    EXPECT_EQ(draws(scope.rec()).size(), 4u) << "an image exactly 2c wide paints only its corners";
    scope.rec().clear();
    IvraImages::drawNineSlice(g, nullptr, 0, 0, 30, 30, 6, 0, true);
    // With no image or no width even the requested fill is not drawn.
    IvraImages::drawNineSlice(g, image, 0, 0, 0, 30, 6, 0, true);
    EXPECT_TRUE(draws(scope.rec()).empty());
}

TEST_F(IvraPaintersTest, ABarRepeatsItsMiddleBetweenTheCapsAndIsNeverNarrowerThanThem) {
    const auto left = picture(4, 10), middle = picture(10, 10), right = picture(5, 10);
    kittest::RecordingScope scope;
    DrawContext g;
    IvraImages::drawBar(left, middle, right, 0, 0, 33, g);
    auto calls = draws(scope.rec());
    // Span 33 - 4 - 5 = 24: copies of 10, 10 and 4, then the caps.
    ASSERT_EQ(calls.size(), 5u);
    // The copies start where the left cap ends, at 4, and the last is cut to 4 pixels so that it
    // stops at 28, where the right cap begins.
    EXPECT_EQ(calls[0].dst, (host::RectF{4, 0, 10, 10}));
    EXPECT_EQ(calls[1].dst, (host::RectF{14, 0, 10, 10}));
    EXPECT_EQ(calls[2].dst, (host::RectF{24, 0, 4, 10}));
    EXPECT_EQ(calls[3].dst, (host::RectF{0, 0, 4, 10}));
    EXPECT_EQ(calls[4].dst, (host::RectF{28, 0, 5, 10}));
    EXPECT_EQ(IvraImages::barWidth(left, middle, right, 33), 33);

    scope.rec().clear();
    // 8 is less than 4 + 10 + 5 = 19, so the bar grows to 19 and the right cap lands at 4 + 10 =
    // 14.
    IvraImages::drawBar(left, middle, right, 0, 0, 8, g);
    calls = draws(scope.rec());
    ASSERT_EQ(calls.size(), 3u) << "one middle copy at the pieces' own width";
    EXPECT_EQ(calls[0].dst, (host::RectF{4, 0, 10, 10}));
    EXPECT_EQ(calls[2].dst, (host::RectF{14, 0, 5, 10}));
    // barWidth reports the width really painted, 19 for a requested 8. With a piece missing it
    // returns the request unchanged, and drawBar paints nothing.
    EXPECT_EQ(IvraImages::barWidth(left, middle, right, 8), 19);
    EXPECT_EQ(IvraImages::barWidth(left, nullptr, right, 8), 8);
    scope.rec().clear();
    IvraImages::drawBar(left, nullptr, right, 0, 0, 40, g);
    EXPECT_TRUE(draws(scope.rec()).empty());
}

}  // namespace
