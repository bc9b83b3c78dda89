// The head-up display and the controls on recorded calls: the bar arithmetic, the bars that skip a
// maximum of 0, the KI stub's own rule, the classic bar's empty slots, the bean cooldown, the
// cached icon miss; and the frame's order in a normal frame, a map-change frame and a flash frame.
#include <algorithm>
#include <limits>

#include "GameFixture.h"
#include "panel/TabPanel.h"
#include "world/TileMap.h"
#include "world/EffectList.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "testserver/world/RecordsPart.h"
#include "world/GroundItem.h"
#include "world/Mob.h"
#include "world/MapFixture.h"

using gametest::GameTest;
using maptest::Blit;
using maptest::blits;
using maptest::blitsOf;
using maptest::fills;
using maptest::textureOf;

namespace {

class HudPaintTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DrawContext::textureCache.clear();
        GameScr::imgPanel = Image::createImage(150, 40);
        GameScr::imgHp = Image::createImage(66, 10);
        GameScr::imgHpLost = Image::createImage(66, 10);
        GameScr::imgMp = Image::createImage(59, 6);
        GameScr::imgMpLost = Image::createImage(59, 6);
        GameScr::imgSkillSlot = Image::createImage(28, 28);
        GameScr::imgSkillSlot2 = Image::createImage(28, 28);
        GameScr::hpBarWidth = 66;
        GameScr::kiBarWidth = 59;
        GameCanvas::gameTick = 1;
    }
    void TearDown() override {
        DrawContext::textureCache.clear();
        GameTest::TearDown();
    }
    std::vector<Blit> paintBox(const std::shared_ptr<Char>& c) {
        rec.rec().clear();
        DrawContext g;
        screen().paintCharBox(g, true, c);
        return blits(rec.rec());
    }
    std::vector<Blit> paintBar() {
        rec.rec().clear();
        DrawContext g;
        screen().paintSkillBar(g);
        return blits(rec.rec());
    }
    static GameScr& screen() { return GameScr::getInstance(); }
    // Three learned skills, the controls on and a slot bar of ten slots 30 apart at y 280 from x 10,
    // its slots empty.
    std::shared_ptr<Char> slotBarOfThreeSkills() {
        learnSkills({1, 2, 3});
        auto me = Char::me();
        me->taskStep = 1;
        GameScr::controlsEnabled = true;
        GameScr::skillSlotX = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270};
        GameScr::skillSlotY = std::vector<int32_t>(10, 280);
        GameScr::skillBarLeft = 10;
        GameScr::keySkills = {};
        return me;
    }
    static size_t count(const std::vector<Blit>& all, const std::shared_ptr<Image>& img) {
        return blitsOf(all, textureOf(img)).size();
    }

    mediatest::RecordingScope rec;
};

TEST_F(HudPaintTest, BarWidthIsTheClampedRatioRoundedHalfToEven) {
    struct Case {
        int64_t value, max;
        int32_t width, expected;
    };
    const Case cases[] = {
        {50, 100, 66, 33}, {1, 3, 10, 3},   {1, 4, 10, 2},  {3, 4, 10, 8},  {15, 10, 5, 5},
        {-1, 10, 5, 0},    {5, 0, 66, 0},   {5, -3, 66, 0}, {5, 10, 0, 0},  {100, 100, 59, 59},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameScr::barWidth(c.value, c.max, c.width), c.expected)
            << c.value << "/" << c.max << " of " << c.width;
}

// The protocol's HP and KI are 64-bit: the own character's information with values near the limit
// fills its bars exactly on the first frame, and the frame paints whole.
TEST_F(HudPaintTest, OwnInformationNearThe64BitLimitFillsTheBarsExactly) {
    constexpr int64_t k62 = int64_t(1) << 62, kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t hp, hpFull, mp, mpFull;
        int32_t hpWidth, kiWidth;
    };
    const Case cases[] = {
        {k62, k62, k62, k62, 66, 59},
        {kMax, kMax, kMax / 2, kMax, 66, 29},
        {k62 / 2, k62, 1, kMax, 33, 0},
    };
    // The test server's own record, its four HP and KI fields replaced.
    const size_t at = testserver::Body().i32(1).utf(testserver::RecordsPart::ownName(1)).i8(0).i32(-1).i8(0).i8(0).i8(5)
                          .bytes.size();
    for (const Case& c : cases) {
        auto body = testserver::RecordsPart::ownInfo(1);
        const auto fields = testserver::Body().i64(c.hp).i64(c.hpFull).i64(c.mp).i64(c.mpFull).bytes;
        std::copy(fields.begin(), fields.end(), body.bytes.begin() + ptrdiff_t(at));
        gametest::dispatch(Cmd::OWN_INFO, body);
        auto me = Char::me();
        ASSERT_EQ(me->hp, c.hp);
        ASSERT_EQ(me->mpFull, c.mpFull);
        screen().shownHp = me->hp;
        screen().shownKi = me->mp;
        const auto drawn = paintBox(me);
        const auto hp = blitsOf(drawn, textureOf(GameScr::imgHp));
        ASSERT_EQ(hp.size(), 1u) << c.hp;
        EXPECT_EQ(hp[0].w, c.hpWidth) << c.hp << "/" << c.hpFull;
        const auto ki = blitsOf(drawn, textureOf(GameScr::imgMp));
        EXPECT_EQ(ki.empty() ? 0 : ki[0].w, c.kiWidth) << c.mp << "/" << c.mpFull;
        rec.rec().clear();
        DrawContext g;
        screen().paint(g);
        EXPECT_FALSE(rec.rec().calls().empty());
    }
}

TEST_F(HudPaintTest, TheCharacterBoxSkipsBarsWhoseMaximumIsZeroAndClipsTheOthers) {
    auto me = Char::me();
    me->hp = 50;
    me->hpFull = 100;
    me->mp = 30;
    me->mpFull = 60;
    screen().shownHp = 100;
    screen().shownKi = 30;
    auto drawn = paintBox(me);
    EXPECT_EQ(count(drawn, GameScr::imgPanel), 1u);
    EXPECT_EQ(count(drawn, GameScr::imgHp), 1u);
    EXPECT_EQ(count(drawn, GameScr::imgHpLost), 1u);
    EXPECT_EQ(count(drawn, GameScr::imgMp), 1u);
    // The HP bar is clipped to 66 x 50 / 100 = 33 pixels from x 83.
    EXPECT_EQ(blitsOf(drawn, textureOf(GameScr::imgHp))[0], (Blit{textureOf(GameScr::imgHp), 0, 0, 33, 10, 83, 5}));
    EXPECT_EQ(blitsOf(drawn, textureOf(GameScr::imgMp))[0].w, 29) << "59 x 30 / 60, cut";

    for (auto [hpFull, mpFull] : {std::pair<int64_t, int64_t>{0, 60}, {100, 0}, {-5, -5}}) {
        me->hpFull = hpFull;
        me->mpFull = mpFull;
        drawn = paintBox(me);
        EXPECT_EQ(count(drawn, GameScr::imgPanel), 1u);
        EXPECT_EQ(count(drawn, GameScr::imgHp) + count(drawn, GameScr::imgHpLost), hpFull > 0 ? 2u : 0u) << hpFull;
        EXPECT_EQ(count(drawn, GameScr::imgMp), mpFull > 0 ? 1u : 0u) << mpFull;
    }
    EXPECT_TRUE(paintBox(nullptr).empty());
}

TEST_F(HudPaintTest, TheKiStubBlinksOnlyWhenTheOwnKiIsExactlyZero) {
    auto me = Char::me();
    me->hp = me->hpFull = 100;
    me->mpFull = 100;
    screen().shownKi = 0;
    struct Case {
        int64_t ki;
        int32_t tick;
        size_t stubs;
    };
    for (const Case& c : {Case{0, 6, 1}, Case{0, 9, 1}, Case{0, 5, 0}, Case{0, 10, 0}, Case{1, 6, 0}}) {
        me->mp = c.ki;
        GameCanvas::gameTick = c.tick;
        EXPECT_EQ(count(paintBox(me), GameScr::imgMpLost), c.stubs) << "KI " << c.ki << " tick " << c.tick;
    }
    // The stub keeps its rule without a KI maximum.
    me->mp = 0;
    me->mpFull = 0;
    GameCanvas::gameTick = 7;
    EXPECT_EQ(count(paintBox(me), GameScr::imgMpLost), 1u);
}

TEST_F(HudPaintTest, AnEmptyClassicSlotDrawsNoFrameButKeepsItsPlace) {
    const auto me = slotBarOfThreeSkills();
    GameScr::keySkills[0] = me->skills.get(0);
    GameScr::keySkills[2] = me->skills.get(2);
    me->currentSkill = me->skills.get(2);
    const auto drawn = paintBar();
    const auto plain = blitsOf(drawn, textureOf(GameScr::imgSkillSlot));
    const auto current = blitsOf(drawn, textureOf(GameScr::imgSkillSlot2));
    // The bean button's frame is the first plain one (the bar's button at 0, 0).
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].x, 10 + 60 - 1) << "the third slot, not moved into the empty second";
    EXPECT_TRUE(std::any_of(plain.begin(), plain.end(), [](const Blit& b) { return b.x == 10 - 1 && b.y == 279; }));
    EXPECT_FALSE(std::any_of(plain.begin(), plain.end(), [](const Blit& b) { return b.x == 10 + 30 - 1; }));
}

TEST_F(HudPaintTest, TheNewInterfacesRoundSlotsStandInForTheSlotBarAndTheCodePadIsDrawnInsteadOfBoth) {
    const auto me = slotBarOfThreeSkills();
    GameScr::screenSkills = {};
    for (int i = 0; i < 3; ++i) GameScr::keySkills[size_t(i)] = GameScr::screenSkills[size_t(i)] = me->skills.get(i);
    GameScr::attackButtonX = 435;
    GameScr::attackButtonY = 275;
    struct Case {
        bool newInterface;
        int32_t stick;
        size_t slotFrames;  // frames of the classic bar's slots
    };
    for (const Case c : {Case{false, 0, 3}, Case{true, 0, 3}, Case{true, 1, 0}}) {
        GameCanvas::isNewInterface = c.newInterface;
        GameScr::joystickOn = c.stick;
        const auto drawn = paintBar();
        size_t frames = 0;
        for (const auto& b : blitsOf(drawn, textureOf(GameScr::imgSkillSlot))) frames += b.y == 279;
        for (const auto& b : blitsOf(drawn, textureOf(GameScr::imgSkillSlot2))) frames += b.y == 279;
        EXPECT_EQ(frames, c.slotFrames) << c.newInterface << " stick " << c.stick;
    }
    // With the code pad up, its keys are drawn in place of the controls (on touch screens).
    GameCanvas::isNewInterface = false;
    GameScr::joystickOn = 0;
    GameCanvas::isTouch = true;
    GameScr::imgNut = Image::createImage(20, 20);
    GameScr::imgNutF = Image::createImage(20, 20);
    auto& screen = GameScr::getInstance();
    screen.codePadMarker = std::make_shared<Mob>();
    screen.codePadLetters = "QWERT";
    const auto pad = paintBar();
    EXPECT_EQ(count(pad, GameScr::imgNut) + count(pad, GameScr::imgNutF), 5u) << "one key per letter";
    EXPECT_EQ(count(pad, GameScr::imgSkillSlot) + count(pad, GameScr::imgSkillSlot2), 0u);
    screen.codePadMarker.reset();
}

TEST_F(HudPaintTest, ADragonFlashEndsWithTheDragonShownOrGoneAndMap120PlaysItsEventInFrames) {
    const auto paintFrame = [&] {
        DrawContext g;
        screen().paint(g);
    };
    // The end of the arrival flash shows the dragon at its place; the end of the leaving one hides it.
    for (const bool appearing : {true, false}) {
        screen().dragonFlashPending = true;
        screen().dragonAppearing = appearing;
        screen().dragonShown = !appearing;
        screen().paintCounter = 51;
        paintFrame();
        EXPECT_FALSE(screen().dragonFlashPending);
        EXPECT_EQ(screen().dragonShown, appearing) << appearing;
    }
    screen().hideDragon();

    // Map 120's event: sparks every third frame tick, its white burst at frame 100, its end at 110.
    TileMap::mapId = 120;
    TileMap::pixelWidth = 960;
    EffectList::effects.clear();
    screen().eventFlag = true;
    screen().eventTicks = 0;
    for (int32_t f = 1; f <= 99; ++f) {
        GameCanvas::gameTick = f;
        paintFrame();
    }
    EXPECT_EQ(screen().eventTicks, 99);
    EXPECT_GE(EffectList::effects.size(), 33);
    EXPECT_FALSE(screen().powerEffectOn);
    paintFrame();
    EXPECT_TRUE(screen().powerEffectOn) << "the burst at frame 100";
    for (int32_t f = 101; f <= 110; ++f) paintFrame();
    EXPECT_FALSE(screen().eventFlag);
    EXPECT_EQ(screen().eventTicks, 0);
    screen().powerEffectOn = false;
    EffectList::effects.clear();
    TileMap::mapId = 0;
}

TEST_F(HudPaintTest, AnOpenShopHidesTheOtherCharacters) {
    const auto saved = GameCanvas::panel;
    GameCanvas::panel.reset();
    EXPECT_FALSE(GameScr::shopHidesPlayers()) << "no panel";
    GameCanvas::panel = std::make_shared<TabPanel>();
    for (const auto& [type, shown, hidden] : std::vector<std::tuple<int32_t, bool, bool>>{
             {TabPanel::SHOP, true, true}, {TabPanel::SHOP, false, false}, {TabPanel::CHEST, true, false}}) {
        GameCanvas::panel->panelType = type;
        GameCanvas::panel->isShown = shown;
        EXPECT_EQ(GameScr::shopHidesPlayers(), hidden) << type << " shown " << shown;
    }
    GameCanvas::panel = saved;
}

TEST_F(HudPaintTest, TheBeanCooldownLastsTenSecondsAndASkillIconMissIsCached) {
    GameScr::lastBeanTime = 1'000'000;
    struct Case {
        int64_t after;
        int32_t fill;
    };
    for (const Case c : {Case{0, 0}, Case{5000, 10}, Case{9999, 19}, Case{10000, 0}, Case{-1, 0}})
        EXPECT_EQ(GameScr::beanFill(GameScr::lastBeanTime + c.after), c.fill) << c.after;

    learnSkills({7});
    const auto skill = Char::me()->skills.get(0);
    skill->getTemplate()->iconId = 31999;
    EXPECT_EQ(GameScr::skillIcon(skill), nullptr);
    ASSERT_EQ(GameScr::iconCache.count(31999), 1u) << "the miss is kept";
    // A kept entry is returned without looking for the file again.
    const auto stand = Image::createImage(4, 4);
    GameScr::iconCache[31999] = stand;
    EXPECT_EQ(GameScr::skillIcon(skill), stand);
    EXPECT_EQ(GameScr::skillIcon(nullptr), nullptr);
}

// The frame's order: the world, then the experience bar, then the controls; a map-change frame
// keeps the world and the experience bar but has no controls; a white flash frame is one fill.
TEST_F(HudPaintTest, TheFrameOrderOfANormalAMapChangeAndAFlashFrame) {
    learnSkills({1});
    auto me = Char::me();
    me->taskStep = 1;
    GameScr::controlsEnabled = true;
    GameScr::skillSlotX = std::vector<int32_t>(10, 0);
    GameScr::skillSlotY = std::vector<int32_t>(10, 200);
    GameScr::keySkills = {};
    GameScr::keySkills[0] = me->skills.get(0);
    GameScr::pveBarShown = 1;
    me->hpFull = me->mpFull = 100;
    me->hp = me->mp = 100;
    const auto frame = [&] {
        rec.rec().clear();
        DrawContext g;
        screen().paint(g);
        return rec.rec().calls();
    };
    const auto indexOf = [](const std::vector<host::testing::DrawCall>& calls, uint64_t tex) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].textureId == tex && tex != 0) return int(i);
        return -1;
    };
    const auto expBar = [&](const std::vector<host::testing::DrawCall>& calls) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].texW == 1 && int(calls[i].dst.h) == 2 && int(calls[i].dst.w) == 480) return int(i);
        return -1;
    };

    auto calls = frame();
    const int bar = expBar(calls), panel = indexOf(calls, textureOf(GameScr::imgPanel)),
              slot = indexOf(calls, textureOf(GameScr::imgSkillSlot));
    ASSERT_GE(bar, 0);
    ASSERT_GE(panel, 0);
    ASSERT_GE(slot, 0);
    EXPECT_LT(panel, bar) << "the information box before the experience bar";
    EXPECT_LT(bar, slot) << "the controls after the experience bar";

    GameScr::isLoadingMap = true;
    calls = frame();
    EXPECT_GE(expBar(calls), 0);
    EXPECT_EQ(indexOf(calls, textureOf(GameScr::imgSkillSlot)), -1) << "no controls while the map changes";
    EXPECT_EQ(indexOf(calls, textureOf(GameScr::imgPanel)), -1) << "no information box while the map changes";
    GameScr::isLoadingMap = false;

    screen().blindFlash = true;
    screen().paintCounter = 0;
    GameCanvas::gameTick = 3;  // counter 1: white when the tick is a multiple of 4
    calls = frame();
    EXPECT_GE(expBar(calls), 0) << "not white: a normal frame";
    GameCanvas::gameTick = 4;
    rec.rec().clear();
    calls = frame();
    const auto white = fills(rec.rec());
    ASSERT_EQ(white.size(), 1u);
    EXPECT_EQ(white[0].colour & 0xF0F0F0, 0xF0F0F0) << "white";
    EXPECT_EQ((maptest::Fill{0, white[0].x, white[0].y, white[0].w, white[0].h}), (maptest::Fill{0, 0, 0, 480, 320}));
    // Past 50 frames: the white, then the box and the skill bar over it.
    screen().paintCounter = 60;
    calls = frame();
    EXPECT_GE(indexOf(calls, textureOf(GameScr::imgPanel)), 0);
    EXPECT_GE(indexOf(calls, textureOf(GameScr::imgSkillSlot)), 0);
    EXPECT_EQ(expBar(calls), -1);

    screen().blindFlash = false;
    GameScr::paintEnabled = false;
    EXPECT_TRUE(frame().empty());
}

TEST_F(GameTest, TheStatusPanelHoldsTheTargetLineOnAPlateAndTheBeanButtonFramesItsMeter) {
    GameCanvas::isTouch = true;
    GameScr::loadHudImages();
    // The texel at the centre of a logical pixel (the images are drawn for the zoom).
    const auto texel = [](const std::shared_ptr<Image>& img, int32_t x, int32_t y) {
        const auto px = img->getPixels();
        const int32_t z = std::max(1, img->getRawWidth() / std::max(1, img->getWidth()));
        const int32_t rx = x * z + z / 2, ry = y * z + z / 2;
        const size_t i = size_t(img->getRawHeight() - 1 - ry) * size_t(img->getRawWidth()) + size_t(rx);
        return i < px.size() ? px[i] : host::Rgba{0, 0, 0, 0};
    };
    const auto alphaAt = [&](const std::shared_ptr<Image>& img, int32_t x, int32_t y) { return texel(img, x, y).a; };
    const auto lightAt = [&](const std::shared_ptr<Image>& img, int32_t x, int32_t y) {
        const auto c = texel(img, x, y);
        return c.a > 0.9f && c.r > 0.8f && c.g > 0.7f;
    };
    // The name and HP of the target line (centred at x 42, at y 9 and 22) stand on a light plate
    // as wide as the box; the special bar's place (from (58, 29)) is left open.
    const auto& panel = GameScr::imgPanel;
    ASSERT_TRUE(panel);
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{4, 12}, {42, 12}, {80, 12}, {42, 26}})
        EXPECT_TRUE(lightAt(panel, x, y)) << x << "," << y;
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{60, 32}, {115, 35}, {150, 42}})
        EXPECT_EQ(alphaAt(panel, x, y), 0.f) << x << "," << y;
    // The bean button covers the meter's rectangle (9, 10, 22 x 20) with a frame and leaves the
    // rectangle itself open, so no corner of the meter shows beside it.
    for (const auto* pea : {&GameScr::imgPea0, &GameScr::imgPea1}) {
        ASSERT_TRUE(*pea);
        ASSERT_GE((*pea)->getWidth(), 31);
        ASSERT_GE((*pea)->getHeight(), 30);
        for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{9, 10}, {30, 10}, {20, 20}, {30, 29}})
            EXPECT_EQ(alphaAt(*pea, x, y), 0.f) << x << "," << y;
        for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{7, 8}, {32, 8}, {32, 31}, {20, 31}})
            EXPECT_GT(alphaAt(*pea, x, y), 0.5f) << x << "," << y;
    }
}

}  // namespace

// A view under opaque tiles in place is promised to the surface before anything is drawn, so the
// frame's clear can be left out; a shaking view or a tile missing keeps the clear.
TEST_F(HudPaintTest, AViewUnderOpaqueTilesPromisesItsCoverBeforeTheFirstDraw) {
    TileMap::tileImages.clear();
    auto tile = Image::createImage(24, 24);
    std::fill(tile->texture->pixels().px.begin(), tile->texture->pixels().px.end(), host::Rgba8{40, 90, 20, 255});
    tile->texture->commit();
    TileMap::tileImages.push_back(tile);
    TileMap::setGrid(60, 30, std::vector<int32_t>(60 * 30, 1));
    Char::me()->placeOnMap(700, 400);
    GameScr::loadCamera(-1, -1);
    const auto promised = [&] {
        rec.rec().clear();
        DrawContext g;
        screen().paint(g);
        const auto& calls = rec.rec().calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].op == host::testing::DrawCall::Op::CoverScreen) return i == 0 ? 1 : -1;  // -1: late
        }
        return 0;
    };
    EXPECT_EQ(promised(), 1);
    screen().shakeFrames = 3;
    EXPECT_EQ(promised(), 0) << "a shaking view shows past the tiles' edges";
    screen().shakeFrames = 0;
    TileMap::tiles[size_t(GameScr::cameraX / 24 + 2 + (GameScr::cameraY / 24 + 1) * 60)] = 0;
    EXPECT_EQ(promised(), 0) << "an empty cell in view";
}
