// A plain monster's paint on recorded calls at zoom 1: the shadow kept off ledges, the frame or
// the small-image look, the blinking settled body, the displaced body and the focused HP bar with
// its draining trail.
#include <gtest/gtest.h>

#include <algorithm>

#include "media/ImageLoader.h"
#include "media/Small.h"
#include "world/MobFixture.h"

using maptest::Blit;
using maptest::blits;
using maptest::blitsOf;
using maptest::fills;
using maptest::textureOf;
using mobtest::MobTest;

namespace {

// Supplies kind 10, a ground kind with a 30 x 40 sheet, and the shadow and bar images. The tests
// set a monster's state by hand and never call its update, so what changes between two paints
// comes from the test or from paint itself.
class MobPaintTest : public MobTest {
protected:
    void SetUp() override {
        MobTest::SetUp();
        TileMap::shadowImage = Image::createImage(24, 8);
        // The base reset sets the bar images to null, and a monster picks its bar image when it is
        // built, so these must exist before the first mob call.
        GameScr::imgMarkRed = Image::createImage(40, 4);
        GameScr::imgMarkYellow = Image::createImage(40, 4);
        GameScr::imgMarkBlue = Image::createImage(40, 4);
        GameScr::imgMarkGrey = Image::createImage(40, 4);
        kind(10, Mob::MOB_TYPE_GROUND);
    }
    void TearDown() override {
        ImageLoader::bigImages.reset();
        ImageLoader::smallImages.clear();
        MobTest::TearDown();
    }
    std::vector<Blit> paint(Mob& m) {
        rec.rec().clear();
        DrawContext g;
        m.paint(g);
        return blits(rec.rec());
    }
    uint64_t shadow() const { return textureOf(TileMap::shadowImage); }
    // Looked up on each call because kind replaces the template together with its sheet. The
    // kind's data must be present.
    static uint64_t body() { return textureOf(Mob::templates[10]->data->image); }

    mediatest::RecordingScope rec;
};

}  // namespace

TEST_F(MobPaintTest, TheBodyStandsOnItsFeetOverItsShadowAndOnlyTheShadowShowsOffScreenOrWithoutData) {
    const auto m = mob(1, 10, 200, 240);
    // The shadow is centred on the feet: 200 - 12 = 188 and 240 - 4 = 236. The body stands on
    // them: 200 - 15 = 185 and 240 - 40 = 200.
    EXPECT_EQ(paint(*m), (std::vector<Blit>{{shadow(), 0, 0, 24, 8, 188, 236}, {body(), 0, 0, 30, 40, 185, 200}}))
        << "the frame's offset and the map offset cancel for layer 2";
    m->facing = -1;
    const auto mirrored = paint(*m);
    ASSERT_EQ(mirrored.size(), 2u);
    EXPECT_LT(mirrored[1].w, 0) << "mirrored when facing left";

    struct Case {
        const char* what;
        std::function<void(Mob&)> setUp;
    };
    const Case cases[] = {
        {"right of the view", [](Mob& x) { x.x = 481; }},
        {"below the view and its margin", [](Mob& x) { x.y = 320 + 31; }},
        {"a kind without data", [](Mob&) { Mob::templates[10]->data.reset(); }},
        {"a kind without a sheet", [](Mob&) { Mob::templates[10]->data->image.reset(); }},
    };
    for (const Case& c : cases) {
        // The last two cases strip the shared kind, so each round registers a fresh one before it
        // builds its monster.
        kind(10, Mob::MOB_TYPE_GROUND);
        const auto o = mob(2, 10, 200, 240);
        c.setUp(*o);
        o->shadowX = o->x;
        const auto drawn = paint(*o);
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        EXPECT_EQ(drawn[0].texture, shadow()) << c.what;
    }
    // Inside the edges of the view (bounds included) the body is drawn.
    kind(10, Mob::MOB_TYPE_GROUND);
    // The farthest point still drawn: x 480 is the view's width and y 350 its height plus a margin
    // of 30. The cases above lie one pixel beyond each.
    const auto edge = mob(3, 10, 480, 350);
    EXPECT_EQ(paint(*edge).size(), 2u);
    // Hidden or gone: nothing at all.
    edge->isHidden = true;
    EXPECT_TRUE(paint(*edge).empty());
    edge->isHidden = false;
    edge->status = Mob::MOB_GONE;
    EXPECT_TRUE(paint(*edge).empty());
}

TEST_F(MobPaintTest, ASettlingBodyBlinksEveryThirdTickAndADisplacedOneShowsAtItsPointAlone) {
    const auto m = mob(1, 10, 200, 240, Mob::MOB_DYING);
    m->p3 = 5;
    // Six ticks cover two blink periods: at 3 and 6 the shadow is alone, at the others the body is
    // drawn with it.
    for (int tick = 3; tick <= 8; ++tick) {
        GameCanvas::gameTick = tick;
        const auto drawn = paint(*m);
        EXPECT_EQ(drawn.size(), tick % 3 == 0 ? 1u : 2u) << tick;
    }
    m->p3 = 0;
    // At tick 6 a settled body would be hidden, so two blits show that a p3 of 0 turns the
    // blinking off.
    GameCanvas::gameTick = 6;
    EXPECT_EQ(paint(*m).size(), 2u) << "a falling body does not blink";

    m->isDisplaced = true;
    m->displayX = 900;
    m->displayY = 100;
    // A focused, standing monster would otherwise have its HP bar, so the bar's absence comes from
    // the displacement. The body lands at 900 - 15 = 885 and 100 - 40 - 12 = 48; in the usual
    // place that 12 is cancelled.
    Char::me()->focusMob = m;
    m->status = Mob::MOB_STAND;
    EXPECT_EQ(paint(*m), (std::vector<Blit>{{body(), 0, 0, 30, 40, 885, 48}}))
        << "off the view, without shadow or HP bar, the layer's correction kept";
}

TEST_F(MobPaintTest, TheImageLookIsTheSmallImageNinePixelsUpAndShiftedMirroredWhenFacingLeft) {
    ImageLoader::bigImages.emplace();
    ImageLoader::announceSmallImages(std::vector<int8_t>(10, 0));
    const auto look = Image::createImage(16, 12);
    ImageLoader::smallImages[5] = std::make_shared<Small>(look, 5);
    const auto m = mob(1, 10, 200, 240);
    m->setImageLook(5);
    m->bobOffset = 2;
    // The look is centred on x, 200 - 8 = 192, and its top comes to 240 + 2 - 9 = 233, the 2 being
    // the bob.
    EXPECT_EQ(blitsOf(paint(*m), textureOf(look)), (std::vector<Blit>{{textureOf(look), 0, 0, 16, 12, 192, 240 + 2 - 9 + 12 - 12}}));
    m->facing = -1;
    const auto mirrored = blitsOf(paint(*m), textureOf(look));
    ASSERT_EQ(mirrored.size(), 1u);
    EXPECT_LT(mirrored[0].w, 0);
    m->clearImageLook();
    EXPECT_TRUE(blitsOf(paint(*m), textureOf(look)).empty());
}

TEST_F(MobPaintTest, TheFocusedMonstersBarShowsItsFillAndAWhiteTrailThatDrainsToIt) {
    const auto m = mob(1, 10, 200, 240);
    EXPECT_EQ(blitsOf(paint(*m), textureOf(GameScr::imgMarkGrey)).size(), 0u) << "not focused: no bar";
    Char::me()->focusMob = m;
    m->setHp(40, std::nullopt);
    // The hit of 60 started the hurt state; this puts the monster back to standing for the paints
    // below.
    m->status = Mob::MOB_STAND;
    ASSERT_EQ(m->hpBarImage, GameScr::imgMarkYellow);

    const int left = m->x - 20;  // the hit pushed it back
    std::vector<int> trail;
    for (int frame = 1; frame <= 60; ++frame) {
        GameCanvas::gameTick = frame;
        const auto drawn = paint(*m);
        const auto grey = blitsOf(drawn, textureOf(GameScr::imgMarkGrey));
        // The fill has its final width from the first frame, 40 percent of 40 pixels = 16; only
        // the white trail changes.
        const auto fill = blitsOf(drawn, textureOf(GameScr::imgMarkYellow));
        ASSERT_EQ(grey, (std::vector<Blit>{{textureOf(GameScr::imgMarkGrey), 0, 0, 40, 4, left, 195}})) << frame;
        ASSERT_EQ(fill, (std::vector<Blit>{{textureOf(GameScr::imgMarkYellow), 0, 0, 16, 4, left, 195}})) << frame;
        const auto white = fills(rec.rec());
        ASSERT_EQ(white.size(), 1u) << frame;
        // The mask drops the lowest bit of each channel, so 254 and 255 both count as white.
        EXPECT_EQ(white[0].colour & 0xFEFEFE, 0xFEFEFE) << "white (each channel as 255/256)";
        EXPECT_EQ(white[0].h, 2);
        trail.push_back(white[0].w);
        EXPECT_LE(m->hpBarStep, 3);
    }
    EXPECT_EQ(trail.front(), 40) << "the trail starts where the HP stood";
    EXPECT_TRUE(std::is_sorted(trail.rbegin(), trail.rend())) << "it only shrinks";
    EXPECT_LE(trail.back(), 16) << "until it meets the fill (a trail shorter than the fill lies under it)";
    EXPECT_EQ(m->shownHpPercent, 40);
    // 3 percent of 40 pixels is 1.2, which whole-pixel widths can turn into 2: 70 percent is 28
    // wide and 67 percent 26.
    for (size_t i = 1; i < trail.size(); ++i) EXPECT_LE(trail[i - 1] - trail[i], 2) << "at most 3 percent of 40 a frame";

    // Dying or without HP: no bar.
    m->status = Mob::MOB_DYING;
    EXPECT_TRUE(blitsOf(paint(*m), textureOf(GameScr::imgMarkGrey)).empty());
    m->status = Mob::MOB_STAND;
    // Set directly instead of through setHp, so the status stays standing and the zero HP alone
    // hides the bar.
    m->hp = 0;
    EXPECT_TRUE(blitsOf(paint(*m), textureOf(GameScr::imgMarkGrey)).empty());
}

TEST_F(MobPaintTest, TheShadowIsClippedAtALedgeAndTheClipReturnsToTheView) {
    // A ledge: ground at row 10 only from column 10 on; the shadow stands at its left end.
    for (int c = 0; c < 10; ++c) TileMap::types[size_t(10 * 40 + c)] = 0;
    // Column 10 starts at x 240, so the monster stands on the first ground cell while its uncut
    // shadow, from 233 to 257, would reach over the edge.
    const auto m = mob(1, 10, 245, 240);
    m->shadowX = 245;
    m->shadowY = 240;
    // The cell left of the shadow is empty: the shadow is cut at its own cell's left edge (240),
    // then the clip is the view's again and the body is whole.
    EXPECT_EQ(paint(*m), (std::vector<Blit>{{shadow(), 7, 0, 17, 8, 240, 236}, {body(), 0, 0, 30, 40, 230, 200}}));
    // On full ground nothing is cut.
    for (int c = 0; c < 10; ++c) TileMap::types[size_t(10 * 40 + c)] = TileMap::TILE_GROUND;
    EXPECT_EQ(paint(*m).front(), (Blit{shadow(), 0, 0, 24, 8, 233, 236}));
}
