// The popups over the map: hit displays, map effects and footprints with their lifetimes, the
// shared count of painted effects at zoom 1, the footprints' clip by the tiles, and the game
// screen's passes over the popup lists.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/EffectFixture.h"
#include "world/HitDisplay.h"
#include "world/MapEffect.h"

using effecttest::blits;
using effecttest::EffectTest;
using host::testing::DrawCall;

namespace {

class MapPopupsTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        smallImages(8);
        // Three frames of images 1, 2, 3 around the anchor.
        animation(5, {{0, -10, 1}, {4, -12, 2}, {-4, -14, 3}});
    }
    static int drawn(host::testing::RecordingSurface& rec, const std::function<void(DrawContext&)>& paint) {
        rec.clear();
        DrawContext g;
        paint(g);
        return int(blits(rec).size());
    }
    template <class T>
    static int playsUntilGone(const std::shared_ptr<T>& p, PopupBase::List& list) {
        int ticks = 0;
        while (list.contains(p) && ticks < 100) {
            p->update();
            ++ticks;
        }
        return ticks;
    }
};

}  // namespace

TEST_F(MapPopupsTest, HitDisplaysAndMapEffectsPlayTheirLoopsAndLeaveTheirList) {
    struct Case {
        int16_t loops;
        int ticks;
    };
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{2, 6}, Case{3, 9}}) {
        const auto hit = HitDisplay::create(5, 50, 50, c.loops);
        ASSERT_TRUE(hit);
        EXPECT_EQ(playsUntilGone(hit, PopupBase::panelOverlays), c.ticks) << "hit display, loops " << c.loops;
        const auto map = MapEffect::addAt(5, 50, 50, c.loops);
        ASSERT_TRUE(map);
        EXPECT_EQ(playsUntilGone(map, PopupBase::worldPopups), c.ticks) << "map effect, loops " << c.loops;
    }
    // Numbers outside the table make nothing.
    for (int32_t n : {0, -1, 6, 99}) {
        EXPECT_FALSE(HitDisplay::create(n, 0, 0, 1)) << n;
        EXPECT_FALSE(MapEffect::addAt(n, 0, 0, 1)) << n;
    }
    GameScr::effectTable[0] = nullptr;
    EXPECT_FALSE(MapEffect::addAt(1, 0, 0, 1)) << "an empty slot of the table";
    EXPECT_EQ(PopupBase::worldPopups.size(), 0);
    EXPECT_EQ(PopupBase::panelOverlays.size(), 0);
}

TEST_F(MapPopupsTest, AtZoomOneOnlyEightCountedEffectsDrawPerPaint) {
    mediatest::RecordingScope rec;
    smallImages(8);
    for (int i = 0; i < 12; ++i) MapEffect::addAt(5, 100 + 10 * i, 100, 1);
    const auto paintAll = [](DrawContext& g) {
        GameScr::paintedEffectCount = 0;
        PopupBase::paintList(g, PopupBase::worldPopups);
    };
    EXPECT_EQ(drawn(rec.rec(), paintAll), 8);
    // Hit displays count first: fewer map effects then.
    for (int i = 0; i < 3; ++i) HitDisplay::create(5, 10, 10, 1);
    const auto both = [](DrawContext& g) {
        GameScr::paintedEffectCount = 0;
        PopupBase::paintList(g, PopupBase::panelOverlays);
        PopupBase::paintList(g, PopupBase::worldPopups);
    };
    EXPECT_EQ(drawn(rec.rec(), both), 8);
    EXPECT_EQ(GameScr::paintedEffectCount, 15);
    // Above zoom 1 nothing is counted.
    DrawContext::zoom = 2;
    EXPECT_EQ(drawn(rec.rec(), paintAll), 12);
    EXPECT_EQ(GameScr::paintedEffectCount, 0);
    // Every one still advances.
    DrawContext::zoom = 1;
    PopupBase::updateLists();
    for (const auto& p : PopupBase::worldPopups) EXPECT_EQ(std::static_pointer_cast<MapEffect>(p)->frameIndex, 1);
}

TEST_F(MapPopupsTest, AMapEffectDrawsOnlyInTheViewAndFollowsItsCharacterUntilItLeavesTheMap) {
    mediatest::RecordingScope rec;
    smallImages(8);
    GameScr::cameraX = 100;
    GameScr::cameraY = 50;
    // Frame 0 is 10 above the anchor: in view up to 30 pixels below the view's bottom.
    const int bottom = 50 + 320;
    const auto inside = MapEffect::addAt(5, 200, bottom + 40, 3);
    const auto below = MapEffect::addAt(5, 200, bottom + 41, 3);
    const auto left = MapEffect::addAt(5, 99, 200, 3);
    DrawContext g;
    GameScr::paintedEffectCount = 0;
    inside->paint(g);
    EXPECT_EQ(blits(rec.rec()).size(), 1u);
    rec.rec().clear();
    below->paint(g);
    left->paint(g);
    EXPECT_TRUE(blits(rec.rec()).empty());
    below->update();
    EXPECT_EQ(below->frameIndex, 1) << "it still advances";

    // On a character: drawn at its feet lowered by the map offset, gone at the next tick divisible
    // by 11 once the character has left the map; on the own character it stays.
    auto other = std::make_shared<Char>();
    other->x = 300;
    other->y = 200;
    GameScr::players.add(other);
    const auto onOther = MapEffect::addOnChar(5, other, 100);
    const auto onMe = MapEffect::addOnChar(5, Char::me(), 100);
    rec.rec().clear();
    onOther->paint(g);
    ASSERT_EQ(blits(rec.rec()).size(), 1u);
    EXPECT_EQ(onOther->x, 300);
    EXPECT_EQ(onOther->y, 200 + GameCanvas::mapOffsetY);
    GameScr::players.clear();
    for (GameCanvas::gameTick = 1; GameCanvas::gameTick < 11; ++GameCanvas::gameTick) onOther->update();
    EXPECT_TRUE(PopupBase::worldPopups.contains(onOther)) << "not before tick 11";
    onOther->update();
    EXPECT_FALSE(PopupBase::worldPopups.contains(onOther));
    for (GameCanvas::gameTick = 0; GameCanvas::gameTick < 50; ++GameCanvas::gameTick) onMe->update();
    EXPECT_TRUE(PopupBase::worldPopups.contains(onMe));

    // A character or monster that is no more takes its effect with it at once.
    auto gone = std::make_shared<Char>();
    const auto onGone = MapEffect::addOnChar(5, gone, 100);
    gone.reset();
    GameCanvas::gameTick = 3;
    onGone->update();
    EXPECT_FALSE(PopupBase::worldPopups.contains(onGone));
}

TEST_F(MapPopupsTest, FootprintsLastTheirTimeAndAreClippedBesideLedgesAndWalls) {
    const auto marker = MoveMarker::create(100, 100, 2, 600, true);
    ASSERT_TRUE(MoveMarker::primaryImage && MoveMarker::secondaryImage);
    EXPECT_TRUE(PopupBase::groundMarkers.contains(marker));
    later(600);
    PopupBase::updateLists();
    EXPECT_TRUE(PopupBase::groundMarkers.contains(marker)) << "until now is past the end";
    later(1);
    PopupBase::updateLists();
    EXPECT_FALSE(PopupBase::groundMarkers.contains(marker));
    const auto instant = MoveMarker::create(100, 100, 0, 0, false);
    PopupBase::updateLists();
    EXPECT_TRUE(PopupBase::groundMarkers.contains(instant));
    later(1);
    PopupBase::updateLists();
    EXPECT_FALSE(PopupBase::groundMarkers.contains(instant));

    // Clips on a small grid: ground in row 5 from column 2 to 7, a wall face at column 8 row 4. A
    // picture 200 wide shows the clip band it is cut to.
    std::vector<int32_t> tiles(12 * 8, 0);
    for (int c = 2; c <= 7; ++c) tiles[size_t(5 * 12 + c)] = 1;
    tiles[size_t(4 * 12 + 8)] = 2;
    TileMap::setGrid(12, 8, tiles);
    TileMap::setTileTypes({{TileMap::TILE_GROUND, TileMap::TILE_WALL_LEFT}}, {{{1}, {2}}});
    TileMap::applyTileTypes(1);
    mediatest::RecordingScope rec;
    MoveMarker::primaryImage = Image::createImage(200, 20);
    struct Case {
        const char* what;
        int32_t x, y;
        int band;  // 0: no clip
    };
    const Case cases[] = {
        {"fully on the ground", 4 * 24 + 12, 5 * 24 - 1, 0},
        {"its left half over nothing", 2 * 24 + 5, 5 * 24 - 1, 100},
        {"its right half over nothing", 7 * 24 + 18, 5 * 24 - 1, 24},
        {"a wall face on its right", 7 * 24 + 14, 4 * 24 + 10, 24},
    };
    for (const Case& c : cases) {
        rec.rec().clear();
        MoveMarker m;
        m.x = c.x;
        m.y = c.y;
        DrawContext g;
        m.paint(g);
        const auto drawn = blits(rec.rec());
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        EXPECT_EQ(drawn[0].x, c.band == 0 ? c.x - 100 : c.x - c.x % 24) << c.what;
        EXPECT_EQ(drawn[0].w, c.band == 0 ? 200 : c.band) << c.what;
        EXPECT_EQ(drawn[0].y, c.y - 20) << c.what;
        // The clip goes back to the game view, lifted by the map offset.
        EXPECT_EQ(g.clipY, -GameCanvas::mapOffsetY) << c.what;
        EXPECT_EQ(g.clipHeight, 320 + 2 * GameCanvas::mapOffsetY) << c.what;
    }
}

TEST_F(MapPopupsTest, TheGameScreenTakesOutPendingRemovalsFirstAndEmptiesTheListsOnAMapChange) {
    struct Counter : PopupBase {
        int ticks = 0;
        void update() override { ++ticks; }
    };
    auto kept = std::make_shared<Counter>(), dropped = std::make_shared<Counter>();
    auto front = std::make_shared<Counter>(), detail = std::make_shared<Counter>();
    PopupBase::worldPopups.add(kept);
    PopupBase::worldPopups.add(dropped);
    PopupBase::frontPopups.add(front);
    PopupBase::detailPopups.add(detail);
    PopupBase::pendingRemovals.add(dropped);
    GameScr::getInstance().update();
    EXPECT_EQ(kept->ticks, 1);
    EXPECT_EQ(dropped->ticks, 0) << "taken out before the updates";
    EXPECT_EQ(front->ticks, 1);
    EXPECT_EQ(detail->ticks, 1);
    EXPECT_EQ(PopupBase::pendingRemovals.size(), 0);

    PopupBase::pendingRemovals.add(kept);
    MoveMarker::create(1, 1, 0, 100, true);
    HitDisplay::create(5, 1, 1, 1);
    GameScr::clearMapObjects();
    for (const auto* list : {&PopupBase::worldPopups, &PopupBase::frontPopups, &PopupBase::detailPopups,
                             &PopupBase::groundMarkers, &PopupBase::panelOverlays})
        EXPECT_EQ(list->size(), 0);
    EXPECT_EQ(PopupBase::pendingRemovals.size(), 1) << "not emptied by a map change";
}
