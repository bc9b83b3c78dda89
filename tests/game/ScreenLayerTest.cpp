// The game screen's screen layer on recorded calls: the characters' white flashes, the rows of clan
// members off screen with their limits, the soft-key bar's conditions, the battlefield bar (shown
// only on its map while not hidden, fills kept within the half width, the lives) and the new
// interface's stick.
#include <algorithm>
#include <functional>

#include "GameFixture.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "game/TimedBuff.h"
#include "game/VirtualJoystick.h"
#include "media/ClanRecord.h"
#include "media/Image.h"
#include "media/MediaTestUtil.h"
#include "ui2/IvraImages.h"
#include "world/BattlefieldInfo.h"
#include "world/EffectImage.h"
#include "world/GroundItem.h"
#include "world/MapFixture.h"

using gametest::GameTest;
using maptest::Blit;
using maptest::blits;
using maptest::blitsOf;
using maptest::Fill;
using maptest::fills;
using maptest::textureOf;

namespace {

// Paints single steps of the game screen into a recording and reads back the images and fills they
// produced, by texture, source row, place and size. The camera stands at 0 over a view of 480 by
// 320, so world coordinates equal screen coordinates and a character is off screen simply by its
// x. The paint helpers clear the recording before each call, so a count belongs to one paint. The
// battlefield fixture adds its images and a running battle to this setup, and the last test paints
// a whole frame and compares the positions of calls in the recording.
class ScreenLayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DrawContext::textureCache.clear();
        GameScr::cameraX = GameScr::cameraY = 0;
        GameScr::viewWidth = 480;
        GameScr::viewHeight = 320;
        savedPanel = GameCanvas::panel;
        GameCanvas::panel = std::make_shared<TabPanel>();
    }
    // Both popup pointers are static and are set by the soft-key test, so they are dropped here in
    // case it stops early.
    void TearDown() override {
        ChatPopup::current.reset();
        ChatPopup::serverPopup.reset();
        GameCanvas::panel = savedPanel;
        DrawContext::textureCache.clear();
        GameTest::TearDown();
    }
    static GameScr& screen() { return GameScr::getInstance(); }
    // The returned character is the one in the list, so a test can still change its clan or flash
    // after adding it.
    static std::shared_ptr<Char> player(int32_t id, int32_t x, int32_t y) {
        auto c = std::make_shared<Char>();
        c->charId = id;
        c->x = x;
        c->y = y;
        GameScr::players.add(c);
        return c;
    }
    // The white screen fills of one call of paint.
    template <typename Paint>
    size_t whiteFills(Paint paint) {
        rec.rec().clear();
        DrawContext g;
        paint(g);
        size_t n = 0;
        // The mask keeps the upper four bits of each channel, so a near white such as 0xF8F8F8
        // counts and 0xE0FFFF does not. Fills smaller than the canvas are ignored.
        for (const Fill& f : fills(rec.rec()))
            if ((f.colour & 0xF0F0F0) == 0xF0F0F0 && f.w == GameCanvas::width && f.h == GameCanvas::height) ++n;
        return n;
    }

    mediatest::RecordingScope rec;
    std::shared_ptr<TabPanel> savedPanel;
};

TEST_F(ScreenLayerTest, ACharacterFlashIsWhiteEveryThirdTickAndEndsPastNinetyNineFrames) {
    auto me = Char::me();
    me->whiteFlash = true;
    // Each call paints one frame and so also advances the flash counters; the order and number of
    // calls matter below.
    const auto flashes = [&] { return whiteFills([&](DrawContext& g) { screen().paintCharacterFlashes(g); }); };
    GameCanvas::gameTick = 3;
    EXPECT_EQ(flashes(), 1u);
    GameCanvas::gameTick = 4;
    EXPECT_EQ(flashes(), 0u) << "white only on ticks that are multiples of 3";
    // The counter goes up on every painted frame, including the one that was not white.
    EXPECT_EQ(me->whiteFlashTicks, 2);
    // The next paint raises this to 100, past the limit: the flash is switched off and its counter
    // set back, yet tick 6 is a multiple of 3 and that frame is still painted white.
    me->whiteFlashTicks = 99;
    GameCanvas::gameTick = 6;
    EXPECT_EQ(flashes(), 1u) << "the hundredth frame is still white";
    EXPECT_FALSE(me->whiteFlash);
    EXPECT_EQ(me->whiteFlashTicks, 0);
    // The tick is still 6, so the missing fill comes from the ended flash and not from the rhythm.
    EXPECT_EQ(flashes(), 0u) << "over";

    // Other characters flash only while on screen.
    auto near = player(2, 100, 100), far = player(3, 5000, 100);
    // The own flash is over, so the single fill expected next can only come from the near
    // character. The far one at 5000 keeps both flag and counter until it comes into view.
    near->whiteFlash = far->whiteFlash = true;
    EXPECT_EQ(flashes(), 1u);
    EXPECT_EQ(near->whiteFlashTicks, 1);
    EXPECT_EQ(far->whiteFlashTicks, 0) << "an off-screen flash waits";
    EXPECT_TRUE(far->whiteFlash);
}

TEST_F(ScreenLayerTest, ClanMembersOffScreenGetRowsLeftAndRightWithinTheRowLimits) {
    struct Case {
        bool icons;  // the own character shows buff icons
        int32_t timedRows, left, right;
        size_t leftRows, rightRows;
        int32_t firstY;
    };
    // 320 high: (320 - 160) / 12 = 13, so rows 0 to 13; the timed rows shorten the left column
    // (and shift both) only while icons are shown.
    const Case cases[] = {
        {false, 0, 2, 1, 2, 1, 96},
        {false, 0, 20, 20, 14, 14, 96},
        {false, 3, 20, 20, 14, 14, 96},
        {true, 3, 20, 20, 11, 14, 36 + 96},
    };
    // A row is recognised by the dark red fill, 10 wide, at its column's x; the result holds the y
    // of each row in drawing order.
    const auto gauges = [&](int32_t x) {
        std::vector<int32_t> ys;
        for (const Fill& f : fills(rec.rec()))
            if (f.colour == 0x400000 && f.x == x && f.w == 10) ys.push_back(f.y);
        return ys;
    };
    for (const Case& c : cases) {
        // The three lists are static, so members and buffs of the previous case would add to the
        // counts.
        GameScr::players.clear();
        Char::timedBuffs.clear();
        GameScr::timedBuffs.clear();
        auto me = Char::me();
        me->x = 240;
        me->clan = std::make_shared<ClanRecord>();
        me->clan->id = 7;
        if (c.icons) Char::timedBuffs.add(std::make_shared<TimedBuff>(1, 60));
        // Three timed rows cost the left column three of its 14 places, leaving 11, and move the
        // first row down by 3 * 12 = 36. Without icons the same three rows change nothing.
        for (int32_t i = 0; i < c.timedRows; ++i) GameScr::timedBuffs.add(std::make_shared<TimedBuff>(2, 60));
        // At -50 and 900 they lie beyond the two edges of the 480 wide view. Twenty on a side is
        // more than the 14 rows, so the surplus is left out.
        for (int32_t i = 0; i < c.left; ++i) player(100 + i, -50, 100)->clanId = 7;
        for (int32_t i = 0; i < c.right; ++i) player(200 + i, 900, 100)->clanId = 7;
        // Not drawn: on screen, another clan.
        player(300, 200, 100)->clanId = 7;
        // Off screen like the drawn ones, so only the clan keeps it out.
        player(301, -50, 100)->clanId = 8;
        rec.rec().clear();
        DrawContext g;
        screen().paintClanMembersOffScreen(g);
        // The gauges are centred on their columns, half of 10 being 5: x 5 on the left and 460 on
        // the right.
        const auto left = gauges(10 - 5), right = gauges(480 - 15 - 5);
        EXPECT_EQ(left.size(), c.leftRows) << c.icons << " " << c.timedRows;
        EXPECT_EQ(right.size(), c.rightRows) << c.icons << " " << c.timedRows;
        ASSERT_FALSE(left.empty());
        EXPECT_EQ(left[0], c.firstY);
        // A second row is needed to measure the spacing of 12.
        if (left.size() > 1) {
            EXPECT_EQ(left[1] - left[0], 12);
        }
    }
    // Outside a clan nothing is drawn, and -1 is no clan.
    Char::me()->clan.reset();
    rec.rec().clear();
    DrawContext g;
    screen().paintClanMembersOffScreen(g);
    EXPECT_TRUE(gauges(5).empty());
    GameScr::players.clear();
    Char::me()->clan = std::make_shared<ClanRecord>();
    // The ids on both sides are equal here, so comparing them alone would wrongly draw the row.
    Char::me()->clan->id = -1;
    player(400, -50, 100)->clanId = -1;
    rec.rec().clear();
    screen().paintClanMembersOffScreen(g);
    EXPECT_TRUE(gauges(5).empty());
}

TEST_F(ScreenLayerTest, TheSoftKeyBarIsLeftOutUnderAPanelADialogOrAPopup) {
    GroundItem::flareImage = Image::createImage(8, 8);
    screen().cmdMenu = std::make_shared<Command>("Menu", nullptr, 11000, std::any{}, 20, 280);
    ScreenBase::focusedSoftKey = 1;
    // The flare stands for the whole bar: it is drawn with the bar when the menu key has the
    // focus, so its blits tell whether the bar was painted.
    const auto flares = [&] {
        rec.rec().clear();
        DrawContext g;
        screen().paintSoftKeyBar(g);
        return blitsOf(blits(rec.rec()), textureOf(GroundItem::flareImage));
    };
    GameCanvas::currentScreen.reset();
    EXPECT_TRUE(flares().empty()) << "another screen is current";
    GameCanvas::currentScreen = GameScr::instance;
    auto shown = flares();
    ASSERT_EQ(shown.size(), 1u);
    // The 8 by 8 flare is centred on a point 7 right of and 15 below the command's corner: x 20 +
    // 7 - 4 = 23, y 280 + 15 - 4 = 291.
    EXPECT_EQ(shown[0].x, 20 + 7 - 4);
    EXPECT_EQ(shown[0].y, 280 + 15 - 4);
    ScreenBase::focusedSoftKey = 5;
    EXPECT_TRUE(flares().empty()) << "the flare marks the menu key only";
    ScreenBase::focusedSoftKey = 1;

    struct Cover {
        const char* what;
        std::function<void(bool)> set;
    };
    // One function switches each cover on and off, so the bar can be seen to return and the covers
    // do not add up.
    const Cover covers[] = {
        {"panel", [](bool on) { GameCanvas::panel->isShown = on; }},
        {"dialog", [](bool on) { screen().dialogOpen = on; }},
        {"talk popup", [](bool on) { ChatPopup::current = on ? std::make_shared<ChatPopup>() : nullptr; }},
        {"menu popup", [](bool on) { ChatPopup::serverPopup = on ? std::make_shared<ChatPopup>() : nullptr; }},
    };
    for (const Cover& c : covers) {
        c.set(true);
        EXPECT_TRUE(flares().empty()) << c.what;
        c.set(false);
        EXPECT_EQ(flares().size(), 1u) << c.what;
    }
}

// Supplies images of known size in place of the game's own, so the expected places can be worked
// out. The battle is set on map 5, the current map, which makes the bar visible at the start of
// each test; the tests then take away one condition at a time.
class BattlefieldBarTest : public ScreenLayerTest {
protected:
    void SetUp() override {
        ScreenLayerTest::SetUp();
        // 90 high in frames of 15 gives six frames, 0 to 5: the tests look for the ends in 0 and 1
        // and the fills in 3 and 5.
        GameScr::imgPveBar0 = std::make_shared<EffectImage>(Image::createImage(6, 90), 6, 15);
        // Two frames of 21, one for the running countdown and one for when it is over.
        GameScr::imgPveBar1 = std::make_shared<EffectImage>(Image::createImage(38, 42), 38, 21);
        GameScr::imgVs = Image::createImage(24, 14);
        GameScr::imgCharLife = Image::createImage(9, 18);
        GameScr::imgFrame = Image::createImage(84, 26);
        GameScr::pveBarShown = 1;
        TileMap::mapId = 5;
        GameScr::battlefield = std::make_shared<BattlefieldInfo>(0, 5, "Đội Mây", "Đội Gió", 100, 120);
    }
    void TearDown() override {
        GameScr::battlefield.reset();
        ScreenLayerTest::TearDown();
    }
    std::vector<Blit> paintBar() {
        rec.rec().clear();
        DrawContext g;
        // Centre 240, top 0 and full width 200, so each team has 100 pixels on its side.
        GameScr::paintBattlefieldBar(g, 240, 0, 200);
        return blits(rec.rec());
    }
    // The blits of one frame of the bar pieces (15 high each).
    static std::vector<Blit> pieces(const std::vector<Blit>& all, int32_t frame) {
        std::vector<Blit> out;
        // The frame is told by its source row: frame 5 begins at 5 * 15 = 75.
        for (const Blit& b : blitsOf(all, textureOf(GameScr::imgPveBar0->image)))
            if (b.sy == frame * 15) out.push_back(b);
        return out;
    }
    // A fill consists of pieces at most 6 wide, so its length is the sum of their widths. A length
    // of 20 needs a cut piece, as whole ones give only 18 or 24.
    static int32_t widthOf(const std::vector<Blit>& tiles) {
        int32_t w = 0;
        for (const Blit& b : tiles) w += b.w;
        return w;
    }
};

TEST_F(BattlefieldBarTest, TheBarShowsOnlyOnItsMapWhileNotHidden) {
    EXPECT_EQ(blitsOf(paintBar(), textureOf(GameScr::imgVs)).size(), 1u);
    // Each condition is set alone and put back before the next, so every empty paint has a single
    // cause.
    GameScr::battlefield->hidden = 1;
    EXPECT_FALSE(GameScr::isBattlefieldShown());
    EXPECT_TRUE(paintBar().empty()) << "hidden";
    GameScr::battlefield->hidden = 0;
    TileMap::mapId = 6;
    EXPECT_TRUE(paintBar().empty()) << "another map";
    TileMap::mapId = 5;
    GameScr::isLoadingMap = true;
    EXPECT_TRUE(paintBar().empty()) << "a map change";
    GameScr::isLoadingMap = false;
    // This is the fixture's own panel, which TearDown replaces, so it need not be hidden again.
    GameCanvas::panel->isShown = true;
    EXPECT_TRUE(paintBar().empty()) << "under the classic panel";
}

TEST_F(BattlefieldBarTest, TheFillsAreTheScoresOverTheTotalWithinTheHalfWidth) {
    struct Case {
        int32_t left, right, total, leftWidth, rightWidth;
    };
    // Half width 100 around x 240: from 140 to 340.
    const Case cases[] = {
        {30, 20, 100, 30, 20}, {500, -5, 100, 100, 0}, {1, 1, 1, 100, 100}, {7, 3, 0, 100, 100}, {0, 0, 100, 0, 0},
    };
    // A fill is score * 100 / total, held within 0 to 100: 30 of 100 gives 30, 500 is cut to 100
    // and -5 gives 0. With a total of 0 both halves are full for the scores 7 and 3.
    for (const Case& c : cases) {
        GameScr::battlefield->setScores(0, c.left, c.right);
        GameScr::battlefield->total = c.total;
        const auto drawn = paintBar();
        // The left team (colour style 4) fills in frame 5, the right one in frame 3.
        const auto left = pieces(drawn, 5), right = pieces(drawn, 3);
        EXPECT_EQ(widthOf(left), c.leftWidth) << c.left << "/" << c.total;
        EXPECT_EQ(widthOf(right), c.rightWidth) << c.right << "/" << c.total;
        // The sums alone would miss a fill that starts in the wrong place, so each piece must also
        // lie within its own half.
        for (const Blit& b : left) EXPECT_TRUE(b.x >= 140 && b.x + b.w <= 240) << b.x;
        for (const Blit& b : right) EXPECT_TRUE(b.x >= 240 && b.x + b.w <= 340) << b.x;
    }
    // The scores are still 0 and 0 from the last case; the ends are drawn even without any fill.
    const auto drawn = paintBar();
    ASSERT_EQ(pieces(drawn, 0).size(), 1u);
    EXPECT_EQ(pieces(drawn, 0)[0].x, 140) << "the left end";
    // The right end is 6 wide and closes at 340, so it starts at 334.
    EXPECT_EQ(pieces(drawn, 1)[0].x, 340 - 6) << "the right end";
}

TEST_F(BattlefieldBarTest, LivesShowWhileTheCountdownRunsAndScoresOnceItIsOver) {
    auto& b = *GameScr::battlefield;
    // Three lives for each team, of which the left one has 2 and the right one 1: six images in
    // all.
    b.markKind = 3;
    b.setMarks(0, 2, 1);
    auto lives = blitsOf(paintBar(), textureOf(GameScr::imgCharLife));
    ASSERT_EQ(lives.size(), 6u);
    // Left of x - 13 going left, right of x + 13 going right; upper half a life left.
    const std::vector<std::pair<int, int>> expected = {{217, 0}, {207, 0}, {197, 9}, {253, 0}, {263, 9}, {273, 9}};
    // The left team comes first. Its row starts at 240 - 13 - 10 = 217 and goes down by 10, the
    // right one starts at 253 and goes up by 10. A source row of 0 is a life left, 9 a lost one.
    for (size_t i = 0; i < lives.size(); ++i) {
        EXPECT_EQ(lives[i].x, expected[i].first) << i;
        EXPECT_EQ(lives[i].sy, expected[i].second) << i;
        EXPECT_EQ(lives[i].h, 9) << "half the image";
        EXPECT_EQ(lives[i].y, 22);
    }
    // A server byte beyond reason is bounded; more lives left than in all show as all full.
    b.markKind = 120;
    b.setMarks(0, 500, -3);
    lives = blitsOf(paintBar(), textureOf(GameScr::imgCharLife));
    // Lives are held at 20 a team. The 500 left over fill all 20 on the left and the -3 counts as
    // none on the right, so exactly 20 of the 40 are full.
    EXPECT_EQ(lives.size(), 40u);
    EXPECT_EQ(std::count_if(lives.begin(), lives.end(), [](const Blit& l) { return l.sy == 0; }), 20);

    // Time over: no lives, the middle piece's second frame.
    b.setTimer(0, 0);
    const auto drawn = paintBar();
    EXPECT_TRUE(blitsOf(drawn, textureOf(GameScr::imgCharLife)).empty());
    const auto middle = blitsOf(drawn, textureOf(GameScr::imgPveBar1->image));
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_EQ(middle[0].sy, 21);
    // The middle piece is 38 wide and centred on 240, so it starts at 221.
    EXPECT_EQ(middle[0].x, 240 - 19);
}

TEST_F(ScreenLayerTest, TheNewInterfacesStickDrawsItsTwoImagesAtTheBaseAndTheKnob) {
    const auto base = IvraImages::getImage("31.png"), knob = IvraImages::getImage("30.png");
    // The sizes of both images are read below, so the test stops here if one is missing.
    ASSERT_TRUE(base && knob);
    VirtualJoystick stick;
    stick.baseX = 60;
    stick.baseY = 250;
    stick.knobX = 75;
    stick.knobY = 240;
    rec.rec().clear();
    DrawContext g;
    stick.paintNew(g, "31.png", "30.png");
    const auto drawn = blits(rec.rec());
    // The order counts as well: the base is drawn first, so the knob lies over it.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].texture, textureOf(base));
    // Both positions are centres, so half the image size is taken off.
    EXPECT_EQ(drawn[0].x, 60 - base->getWidth() / 2);
    EXPECT_EQ(drawn[0].y, 250 - base->getHeight() / 2);
    EXPECT_EQ(drawn[1].texture, textureOf(knob));
    EXPECT_EQ(drawn[1].x, 75 - knob->getWidth() / 2);
    // Missing images draw nothing.
    rec.rec().clear();
    stick.paintNew(g, "nosuch.png", "nosuch2.png");
    EXPECT_TRUE(blits(rec.rec()).empty());
}

// Where the new steps stand in a whole frame: the flash after the experience bar and before the
// controls, the soft-key bar after the controls, the battlefield bar after the screen layer.
TEST_F(BattlefieldBarTest, TheScreenLayersStepsKeepTheirPlaceInTheFrame) {
    learnSkills({1});
    auto me = Char::me();
    me->taskStep = 1;
    me->hpFull = me->mpFull = 100;
    me->hp = me->mp = 100;
    me->whiteFlash = true;
    GameScr::controlsEnabled = true;
    GameScr::imgSkillSlot = Image::createImage(28, 28);
    GameScr::skillSlotX = std::vector<int32_t>(10, 0);
    GameScr::skillSlotY = std::vector<int32_t>(10, 200);
    GameScr::keySkills = {};
    // Puts the learned skill in the first slot, so that the controls draw the slot image looked
    // for below.
    GameScr::keySkills[0] = me->skills.get(0);
    GroundItem::flareImage = Image::createImage(8, 8);
    screen().cmdMenu = std::make_shared<Command>("Menu", nullptr, 11000, std::any{}, 20, 280);
    ScreenBase::focusedSoftKey = 1;
    GameCanvas::currentScreen = GameScr::instance;
    // A multiple of 3, as the flash is white only on such ticks.
    GameCanvas::gameTick = 3;
    rec.rec().clear();
    DrawContext g;
    screen().paint(g);
    const auto& calls = rec.rec().calls();
    // Gives the index of the first matching call, or -1 if there is none. A lower index means
    // drawn earlier and so lying underneath.
    const auto first = [&](const std::function<bool(const host::testing::DrawCall&)>& is) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (is(calls[i])) return int(i);
        return -1;
    };
    const auto of = [&](const std::shared_ptr<Image>& img) {
        const uint64_t t = textureOf(img);
        return first([t](const host::testing::DrawCall& c) { return c.textureId == t; });
    };
    // Recognised by shape, having no image of its own: a texture 1 wide stretched to 480 by 2.
    const int expBar = first([](const host::testing::DrawCall& c) {
        return c.texW == 1 && int(c.dst.h) == 2 && int(c.dst.w) == 480;
    });
    // The backdrop fills the screen too: the flash is the last full-screen fill.
    int flash = -1;
    // Runs to the end without stopping, so the last match wins, unlike the search above.
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].texW == 1 && int(calls[i].dst.w) == 480 && int(calls[i].dst.h) == 320) flash = int(i);
    const int slot = of(GameScr::imgSkillSlot), flare = of(GroundItem::flareImage), vs = of(GameScr::imgVs);
    // These checks must come before the comparisons: a step that was not drawn has index -1 and
    // would pass as the earliest one.
    ASSERT_GE(expBar, 0);
    ASSERT_GE(flash, 0);
    ASSERT_GE(slot, 0);
    ASSERT_GE(flare, 0);
    ASSERT_GE(vs, 0);
    EXPECT_LT(expBar, flash);
    EXPECT_LT(flash, slot) << "the flash under the controls";
    EXPECT_LT(slot, flare) << "the soft keys over the controls";
    EXPECT_LT(flare, vs) << "the battlefield bar after the screen layer";
}

}  // namespace
