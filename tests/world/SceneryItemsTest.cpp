// Map scenery items and tinted images: placing the records (images from the store, storage, the
// resources or the server; mirrored repeats; unused images dropped), the tint table and its
// storage, the downloaded image, and the paint (parallax, mirrored copies; recorded calls).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "base/Rms.h"
#include "media/MediaTestUtil.h"
#include "net/GameSession.h"
#include "support/SentRecorder.h"
#include "world/BgItem.h"
#include "world/ImageBlend.h"
#include "world/MapFixture.h"

using maptest::blits;
using maptest::MapTest;

namespace {

// Places scenery records on a small map and checks which images end up in the store, how they are
// tinted and how they are painted. Templates name an image and a layer; placeOnMap turns them into
// items and fills the image store, the tint is kept in storage for later, and dropUnusedImages
// trims the store afterwards. Store, templates and items are static and are reset around each
// test. Zoom 2, map 5 and tile set 11 are the starting point because layer 1 is tinted there, and
// tests change one of them to switch tinting off.
class SceneryItemsTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        BgItem::resetState();
        TileMap::sceneryTemplates.clear();
        TileMap::sceneryItems.clear();
        DrawContext::zoom = 2;
        TileMap::mapId = 5;
        TileMap::tileSetId = 11;
        TileMap::pixelWidth = 1200;
        TileMap::pixelHeight = 400;
    }
    // The items, templates and store outlive a test object, so they are emptied here too; a
    // picture left behind would satisfy a later test's lookup without being loaded.
    void TearDown() override {
        BgItem::resetState();
        TileMap::sceneryTemplates.clear();
        TileMap::sceneryItems.clear();
        MapTest::TearDown();
    }
    // Template t: image, layer.
    static void templates(std::initializer_list<std::pair<int16_t, int8_t>> list) {
        int32_t id = 0;
        for (const auto& [image, layer] : list) {
            auto t = std::make_shared<BgItem>();
            t->templateId = id++;
            t->imageId = image;
            t->layer = layer;
            TileMap::sceneryTemplates.add(t);
        }
    }
    static std::shared_ptr<Image> solid(int w, int h, int32_t rgb) {
        // The top byte is the alpha, set to opaque. The combination is done unsigned and converted
        // at the end, because the result does not fit a positive int32_t.
        std::vector<int32_t> px(size_t(w * h), int32_t(0xFF000000u | uint32_t(rgb)));
        return Image::createRGBImage(px, w, h, true);
    }
    // The pixel at the middle of the picture (raw pixels).
    static int32_t pixel(const std::shared_ptr<Image>& image) {
        // Reads a block of one pixel and strips the alpha, so results compare directly with
        // colours such as 0x123456. Raw sizes are needed because at zoom 2 the logical size
        // differs from that of the pixel data.
        int32_t rgb = 0;
        image->getRGB(std::span<int32_t>(&rgb, 1), image->getRawWidth() / 2, image->getRawHeight() / 2, 1, 1);
        return rgb & 0xFFFFFF;
    }
};

}  // namespace

TEST_F(SceneryItemsTest, TheTintTableByTileSetAndLayer) {
    struct Case {
        int tileSet, layer;
        float level;
        int32_t colour;
    };
    // Level 0 marks the pairs that must have no tint. The level serves as the marker and not the
    // colour, because colour 0 is a valid tint: tile set 12 on layer 3 goes 0.15 toward black.
    for (const Case c : {Case{1, 1, 0.3f, 0x0C5414}, Case{1, 3, 0, 0}, Case{4, 3, 0.1f, 0xE8F0C8},
                         Case{11, 1, 0.2f, 0xE3F0C8}, Case{11, 3, 0, 0}, Case{12, 3, 0.15f, 0}, Case{30, 1, 0.3f, 0},
                         Case{0, 1, 0, 0}, Case{8, 3, 0, 0}, Case{4, 2, 0, 0}}) {
        const auto t = ImageBlend::tintOf(c.tileSet, c.layer);
        if (c.level == 0) {
            EXPECT_FALSE(t) << c.tileSet << "/" << c.layer;
            continue;
        }
        ASSERT_TRUE(t) << c.tileSet << "/" << c.layer;
        EXPECT_FLOAT_EQ(t->level, c.level);
        EXPECT_EQ(t->colour, c.colour);
    }
}

TEST_F(SceneryItemsTest, TileSetElevenTintsLayerOneAndLeavesLayerThreeAsItIs) {
    // Images 1 and 2 of the resources: a layer-1 and a layer-3 item.
    templates({{1, 1}, {2, 3}, {1, 2}});
    // The arguments are template, column, row and record number. Cells are 24 pixels wide and
    // high, so column 2 and row 3 give the position 48, 72 checked below.
    BgItem::placeOnMap(0, 2, 3, 0);
    BgItem::placeOnMap(1, 5, 3, 1);
    BgItem::placeOnMap(2, 8, 3, 2);
    ASSERT_EQ(TileMap::sceneryItems.size(), 3);
    const auto item = TileMap::sceneryItems.get(0);
    EXPECT_EQ(item->posX, 48);
    EXPECT_EQ(item->posY, 72);
    const auto plain1 = BgItem::imageStore.get("1"), plain2 = BgItem::imageStore.get("2");
    ASSERT_TRUE(plain1 && plain2) << "from the resources";
    // A tinted copy is stored under image id, "blend" and layer, next to the plain image. Layer 3
    // has such an entry as well even though its pixels are unchanged, so finding the key does not
    // prove that a tint was applied.
    const auto tinted1 = BgItem::imageStore.get("1blend1"), kept2 = BgItem::imageStore.get("2blend3");
    ASSERT_TRUE(tinted1 && kept2);
    const int32_t from = pixel(plain1), to = pixel(tinted1);
    for (int s : {16, 8, 0}) {
        // Each colour channel is checked alone. For red the target is 0xE3, or 227, so a source
        // value of 100 should become 100 + 127 * 0.2 = 125.4; the tolerance of 1.5 absorbs
        // rounding.
        const int32_t a = (from >> s) & 0xFF, target = (0xE3F0C8 >> s) & 0xFF;
        EXPECT_NEAR((to >> s) & 0xFF, a + (target - a) * 0.2, 1.5) << "0.2 toward 0xE3F0C8";
    }
    EXPECT_EQ(pixel(kept2), pixel(plain2)) << "layer 3 as it is";
    // The third item uses image 1 again but on layer 2, so the image alone does not decide about
    // the tint.
    EXPECT_FALSE(BgItem::imageStore.get("1blend2")) << "layer 2 is never tinted";
    // Both are stored as PNG for the next run.
    EXPECT_TRUE(Rms::loadBytes("x2blend1layer1"));
    // Storage keys have another form than store keys: "x" and the zoom, "blend" and the image id,
    // "layer" and the layer. With the zoom in the key, pictures of different sizes do not
    // overwrite each other.
    EXPECT_TRUE(Rms::loadBytes("x2blend2layer3"));
}

TEST_F(SceneryItemsTest, AtZoomOneAndOnSkyMapsNothingIsTinted) {
    templates({{3, 1}});
    DrawContext::zoom = 1;
    BgItem::placeOnMap(0, 1, 1, 0);
    EXPECT_FALSE(BgItem::imageStore.get("3blend1"));
    EXPECT_FALSE(Rms::loadBytes("x1blend3layer1"));
    // Zoom goes back to 2 so that the map id is the one remaining reason for leaving the image
    // plain.
    DrawContext::zoom = 2;
    TileMap::mapId = 46;
    BgItem::clearMapItems();
    BgItem::placeOnMap(0, 1, 1, 0);
    EXPECT_FALSE(BgItem::imageStore.get("3blend1"));
    EXPECT_TRUE(TileMap::sceneryItems.get(0)->isUntinted());
}

TEST_F(SceneryItemsTest, AStoredTintIsReadBackInsteadOfComputed) {
    templates({{4, 1}});
    // A flat colour that stands for the stored picture. If the tint were computed from image 4
    // instead, the middle pixel would be a mix with 0xE3F0C8 and not exactly this value.
    const auto marker = solid(6, 6, 0x123456);
    const auto png = ImageBlend::toPng(marker);
    ASSERT_TRUE(png);
    // The key has to match zoom 2, image 4 and layer 1, and the bytes must be saved before
    // placing, since placing is when storage is consulted.
    ASSERT_TRUE(Rms::saveBytes("x2blend4layer1", *png));
    BgItem::placeOnMap(0, 1, 1, 0);
    const auto tinted = BgItem::imageStore.get("4blend1");
    ASSERT_TRUE(tinted);
    EXPECT_EQ(pixel(tinted), 0x123456);
}

TEST_F(SceneryItemsTest, AMissingImageIsAskedForAndTintedWhenItArrives) {
    test::SentRecorder rec;
    // Both templates share image 900, on a layer that is tinted and on one that is not. This lets
    // the test check both the single request and that the arriving picture is tinted for layer 1
    // alone.
    templates({{900, 1}, {900, 2}});
    BgItem::placeOnMap(0, 1, 1, 0);
    BgItem::placeOnMap(1, 3, 1, 1);
    const auto placeholder = BgItem::imageStore.get("900");
    ASSERT_TRUE(placeholder);
    EXPECT_LE(placeholder->getWidth(), 4);
    EXPECT_FALSE(BgItem::imageStore.get("900blend1")) << "the placeholder is never tinted";
    std::vector<std::vector<int8_t>> asked;
    for (const auto& m : rec.sent)
        if (m.cmd == -32) asked.push_back(m.bytes);
    ASSERT_EQ(asked.size(), 1u) << "one request: the placeholder stands in for the second item";
    ASSERT_GE(asked[0].size(), 2u);
    EXPECT_EQ(asked[0][0], 0);
    // The two bytes form 0 * 256 + 12 = 12, which is 900 - 888.
    EXPECT_EQ(asked[0][1], 12) << "the id - 888";
    const auto real = solid(30, 30, 0x808080);
    // Plays the arrival by hand: the real picture replaces the placeholder under its plain key,
    // then the tinted copy is made from it.
    BgItem::imageStore.put("900", real);
    ImageBlend::applyDownloaded(900, real);
    EXPECT_TRUE(BgItem::imageStore.get("900blend1"));
    EXPECT_FALSE(BgItem::imageStore.get("900blend2"));
}

TEST_F(SceneryItemsTest, RepeatedItemsMirrorOnOddRecordsFromTheFourthOn) {
    templates({{5, 2}, {5, 2}});
    TileMap::mapId = 40;
    // Six records of one template, numbered 0 to 5. Number 1 is odd but comes before the fourth
    // record, so 3 and 5 are the ones that get mirror value 2.
    for (int i = 0; i < 6; ++i) BgItem::placeOnMap(0, i, 1, i);
    std::vector<int32_t> mirrors;
    for (const auto& item : TileMap::sceneryItems) mirrors.push_back(item->mirror);
    EXPECT_EQ(mirrors, (std::vector<int32_t>{0, 0, 0, 2, 0, 2}));
    BgItem::clearMapItems();
    TileMap::mapId = 45;
    for (int i = 0; i < 6; ++i) BgItem::placeOnMap(0, i, 1, i);
    for (const auto& item : TileMap::sceneryItems) EXPECT_EQ(item->mirror, 0) << "never on map 45";
    BgItem::clearMapItems();
    TileMap::mapId = 55;
    // Uses the second template, which has the same image and layer, on a map inside the range 54
    // to 59.
    for (int i = 0; i < 6; ++i) BgItem::placeOnMap(1, i, 1, i);
    for (const auto& item : TileMap::sceneryItems) EXPECT_EQ(item->mirror, 0) << "never on maps 54 to 59";
}

TEST_F(SceneryItemsTest, ImagesNoItemUsesLeaveTheStoreAfterPlacing) {
    templates({{6, 1}, {7, 1}});
    BgItem::placeOnMap(0, 1, 1, 0);
    BgItem::placeOnMap(1, 2, 1, 1);
    // Trimming while both images are in use must keep them, along with the derived tinted keys.
    // Without this first pass the later absence of image 6 could also come from dropping too much.
    BgItem::dropUnusedImages();
    ASSERT_TRUE(BgItem::imageStore.get("6blend1"));
    BgItem::clearMapItems();
    // The new set of items uses template 1 alone, so image 7 stays while image 6 and its tinted
    // copy have to go together.
    BgItem::placeOnMap(1, 2, 1, 0);
    BgItem::dropUnusedImages();
    EXPECT_FALSE(BgItem::imageStore.get("6"));
    EXPECT_FALSE(BgItem::imageStore.get("6blend1"));
    EXPECT_TRUE(BgItem::imageStore.get("7"));
    EXPECT_EQ(BgItem::loadedImageIds.size(), 1);
}

TEST_F(SceneryItemsTest, ParallaxOfTheFrontLayerAndTheMirroredCopy) {
    // At zoom 1 the recorded positions are in the same units as posX and the camera, so the
    // expected numbers need no scaling.
    DrawContext::zoom = 1;
    mediatest::RecordingScope rec;
    DrawContext g;
    BgItem front;
    front.imageId = 8;
    front.layer = 4;
    front.posX = 400;
    front.posY = 10;
    BgItem::imageStore.put("8", solid(20, 20, 0xFFFFFF));
    GameScr::cameraX = 300;
    front.paintItem(g);
    auto drawn = blits(rec.rec());
    ASSERT_EQ(drawn.size(), 1u);
    // Map position 400 minus the shift of 50 gives 350. Had the camera been ignored, the image
    // would be drawn at 400.
    EXPECT_EQ(drawn[0].x, 400 - 50) << "50 pixels left of its map position at camera x 300";
    // On a mirroring map image 200 is also drawn mirrored, its right edge at pixelWidth - posX.
    rec.rec().clear();
    GameScr::cameraX = 0;
    TileMap::mapId = 45;
    BgItem tree;
    tree.imageId = 200;
    tree.layer = 2;
    tree.posX = 100;
    BgItem::imageStore.put("200", solid(20, 20, 0x00FF00));
    TileMap::pixelWidth = 480;
    tree.paintItem(g);
    drawn = blits(rec.rec());
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, 100);
    // A mirrored copy may be recorded with a negative width, so the larger of the two ends is
    // taken as its right edge. Both x 360 with width 20 and x 380 with width -20 give 380, which
    // is 480 - 100.
    EXPECT_EQ(std::max(drawn[1].x, drawn[1].x + drawn[1].w), 480 - 100) << "its right edge";
    EXPECT_EQ(std::abs(drawn[1].w), 20);
    // Nothing while a map loads.
    rec.rec().clear();
    // The same item drew two copies a moment ago, so an empty recording can be put down to this
    // flag.
    Char::mapLoading = true;
    tree.paintItem(g);
    EXPECT_TRUE(blits(rec.rec()).empty());
}

TEST_F(SceneryItemsTest, MapFortyEightRepeatsItsFarthestLayerAlongTheBottomAfterLayerThree) {
    DrawContext::zoom = 1;
    mediatest::RecordingScope rec;
    DrawContext g;
    GameCanvas::bgLayers = {solid(100, 30, 0x336699)};
    TileMap::mapId = 48;
    // The layer picture is 100 wide, so a map of 250 needs copies at 0, 100 and 200; the last one
    // runs past the map's edge.
    TileMap::pixelWidth = 250;
    GameScr::paintBlendLayer(g, 3);
    const auto drawn = blits(rec.rec());
    ASSERT_EQ(drawn.size(), 3u) << "x 0, 100 and 200";
    EXPECT_EQ(drawn[2].x, 200);
    // The map height of 400 from SetUp less the picture's height of 30 and a fixed 70 gives a top
    // edge at 300.
    EXPECT_EQ(drawn[0].y, 400 - 30 - 70);
    rec.rec().clear();
    // Two calls share one recording: the right map with the wrong layer, then the right layer on
    // the wrong map. Neither may draw.
    GameScr::paintBlendLayer(g, 2);
    TileMap::mapId = 47;
    GameScr::paintBlendLayer(g, 3);
    EXPECT_TRUE(blits(rec.rec()).empty());
    // The background layers are static and this fixture's TearDown does not touch them.
    GameCanvas::bgLayers.clear();
}
