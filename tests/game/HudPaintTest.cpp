// The head-up display and the controls on recorded calls: the bar arithmetic, the bars that skip a
// maximum of 0, the KI stub's own rule, the classic bar's empty slots, the bean cooldown, the
// cached icon miss; and the frame's order in a normal frame, a map-change frame and a flash frame.
#include <algorithm>
#include <limits>

#include "GameFixture.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "net/Cmd.h"
#include "testserver/world/RecordsPart.h"
#include "world/GroundItem.h"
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
    learnSkills({1, 2, 3});
    auto me = Char::me();
    me->taskStep = 1;
    GameScr::controlsEnabled = true;
    GameScr::skillSlotX = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270};
    GameScr::skillSlotY = std::vector<int32_t>(10, 280);
    GameScr::skillBarLeft = 10;
    GameScr::keySkills = {};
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

}  // namespace
