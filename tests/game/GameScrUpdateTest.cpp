// The game screen's per-tick update: the splash, flying-text, gauge, digit-roll and banner steps,
// the touch skill bar's fold, the hold countdown, the once-only ticker log and the move marker.
#include "GameFixture.h"
#include "media/ImageLoader.h"

#include "host/testing/ManualClock.h"
#include "core/ChatPopup.h"
#include "game/InfoMessageBox.h"
#include "media/DrawContext.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/PopupBase.h"

using gametest::GameTest;

namespace {

// Fills a grid of w x h cells with tile 0 and sets the pixel size to match at 24 pixels a tile.
// The 40 x 20 map of the fixture becomes 960 x 480.
void mapOf(int32_t w, int32_t h) {
    TileMap::setGrid(w, h, std::vector<int32_t>(size_t(w * h), 0));
    TileMap::pixelWidth = w * 24;
    TileMap::pixelHeight = h * 24;
}

// Gives the tests a screen on an empty map and drives it through ticks().
class GameUpdateTest : public GameTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so the map, screen and effect table made afterwards are not
        // undone by it.
        GameTest::SetUp();
        mapOf(40, 20);
        game = &GameScr::getInstance();
        InfoMessageBox::getInstance().init();
        // The map effects the update starts play these animations.
        auto animation = std::make_shared<HitList>();
        // All 140 entries share one animation of four blank frames, which is enough for effect 134
        // to find an entry in the table.
        animation->frames.assign(4, HitEntry{});
        GameScr::effectTable.assign(140, animation);
    }
    // Counts the running map effects of one number; popups of other kinds in the same list fail
    // the cast and are passed over.
    static int32_t mapEffects(int32_t number) {
        int32_t n = 0;
        for (const auto& p : PopupBase::worldPopups)
            if (const auto e = std::dynamic_pointer_cast<MapEffect>(p); e && e->templateNo == number) ++n;
        return n;
    }
    // One tick of the canvas clock and of the update.
    void ticks(int n) {
        // The clock is moved on before each update because some steps depend on the tick number,
        // such as the dropping of small images.
        for (int i = 0; i < n; ++i) {
            ++GameCanvas::gameTick;
            game->update();
        }
    }
    // Points at the shared screen without owning it, so it is valid only while that instance
    // lives.
    GameScr* game = nullptr;
};

// In mode -1 the splash moves 4 pixels left and 1 up per tick, so five ticks take it from 100,50
// to 80,45. Its kind is half its frame number: frames 0 to 5 give 0, 0, 1, 1, 2, 2, and the sixth
// tick frees the slot.
TEST_F(GameUpdateTest, ASplashLivesSixTicksDriftingAlongItsDirection) {
    GameScr::splashFrame[0] = 0;
    GameScr::splashKind[0] = 0;
    GameScr::splashX[0] = 100;
    GameScr::splashY[0] = 50;
    GameScr::splashMode[0] = -1;
    std::vector<int32_t> kinds{GameScr::splashKind[0]};
    for (int i = 0; i < 5; ++i) {
        ticks(1);
        kinds.push_back(GameScr::splashKind[0]);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(GameScr::splashX[0], 100 - 4 * 5);
    EXPECT_EQ(GameScr::splashY[0], 50 - 5);
    ticks(1);
    EXPECT_EQ(GameScr::splashFrame[0], -1) << "the slot is free";
    EXPECT_EQ(GameScr::splashFrame[1], -1) << "the other slot never started";
}

// The state doubles as the distance travelled: 0, 5, 10, 15. At 10 it has not yet passed the life
// of 10, so a third step follows and the text stops at 100 - 15 = 85. It rests there until the
// 28th tick, which frees the slot and clears x.
TEST_F(GameUpdateTest, AFlyingTextTravelsItsDistanceStaysStillThenFreesItsSlot) {
    GameScr::flyTextState[2] = 0;
    GameScr::flyTextLife[2] = 10;
    GameScr::flyTextVY[2] = -5;
    GameScr::flyTextVX[2] = 1;
    GameScr::flyTextY[2] = 100;
    ticks(3);
    EXPECT_EQ(GameScr::flyTextY[2], 85) << "5 pixels per tick until past its life distance";
    EXPECT_EQ(GameScr::flyTextX[2], 3);
    ticks(24);
    EXPECT_EQ(GameScr::flyTextY[2], 85) << "still";
    EXPECT_EQ(GameScr::flyTextState[2], 15);
    ticks(1);
    EXPECT_EQ(GameScr::flyTextState[2], -1);
    EXPECT_EQ(GameScr::flyTextX[2], 0);
}

TEST_F(GameUpdateTest, TheHpGaugeFallsByHalvesRisesAtOnceAndHoldsFor20Ticks) {
    auto& me = *Char::me();
    me.hp = me.hpFull = 1000;
    me.mpFull = 1000;
    ticks(1);
    EXPECT_EQ(game->shownHp, 1000);
    me.hp = 200;
    std::vector<int64_t> shown;
    for (int i = 0; i < 12; ++i) {
        ticks(1);
        shown.push_back(game->shownHp);
    }
    // Each tick takes off half the gap: 1000 - 800 / 2 = 600, then 600 - 400 / 2 = 400. Half of a
    // gap of 1 is 0 in whole numbers, so without a minimum step the gauge would never reach 200.
    EXPECT_EQ(std::vector<int64_t>(shown.begin(), shown.begin() + 5), (std::vector<int64_t>{600, 400, 300, 250, 225}));
    EXPECT_EQ(shown.back(), 200) << "at least 1 per tick, then there";
    me.hp = 900;
    ticks(1);
    EXPECT_EQ(game->shownHp, 900);
    me.mp = 50;
    game->shownKi = 500;
    GameScr::kiGaugeHold = true;
    ticks(19);
    EXPECT_EQ(game->shownKi, 500) << "held";
    // The twentieth tick only lifts the hold. The fall starts on the next one: 500 - 450 / 2 =
    // 275.
    ticks(1);
    EXPECT_FALSE(GameScr::kiGaugeHold);
    ticks(1);
    EXPECT_EQ(game->shownKi, 275);
    // Server values at the ends of their range: the gap passes int64's, the fall is still half.
    me.hp = INT64_MIN + 1;
    game->shownHp = INT64_MAX;
    ticks(1);
    // The gap is 2^64 - 2, too large for a signed 64-bit subtraction. Half of it equals INT64_MAX,
    // so the gauge lands exactly on 0; the next half step is 2^62 - 1, which gives INT64_MIN / 2 +
    // 1.
    EXPECT_EQ(game->shownHp, 0);
    ticks(1);
    EXPECT_EQ(game->shownHp, INT64_MIN / 2 + 1);
}

TEST_F(GameUpdateTest, ATouchBarWithOneSkillLeavesTheScreenAndComesBackWithASecond) {
    GameCanvas::isTouch = true;
    // Learning the skills does not fill the bar; the test places them in the slots itself, one at
    // a time.
    learnSkills({0, 1});
    GameScr::screenSkills[0] = Char::me()->skills.get(0);
    ticks(1);
    // Despite the name this is one past the last filled slot: 1 with only slot 0 filled, 2 once
    // slot 1 is filled as well.
    EXPECT_EQ(GameScr::lastScreenSkillSlot, 1);
    EXPECT_EQ(GameScr::skillBarLeft, -200);
    GameScr::screenSkills[1] = Char::me()->skills.get(1);
    ticks(1);
    EXPECT_EQ(GameScr::lastScreenSkillSlot, 2);
    EXPECT_GE(GameScr::skillBarLeft, 0) << "laid out again";
}

TEST_F(GameUpdateTest, EveryThousandthTickWithLowGraphicsTheSmallImagesAreDropped) {
    const auto held = std::make_shared<Small>(nullptr, 1);
    for (const auto& [tick, low, dropped] : std::vector<std::tuple<int32_t, bool, bool>>{
             {1000, true, true}, {1001, true, false}, {2000, false, false}}) {
        ImageLoader::smallImageCount = 300;
        ImageLoader::smallImages.assign(300, held);
        GameCanvas::lowGraphics = low;
        // Set directly and followed by a plain update(), because ticks() would first move the
        // clock on to 1001 and miss the thousandth tick.
        GameCanvas::gameTick = tick;
        game->update();
        EXPECT_EQ(ImageLoader::smallImages[0] == nullptr, dropped) << tick << " low " << low;
    }
    // These are static fields, so they are put back for whatever runs next.
    GameCanvas::lowGraphics = false;
    ImageLoader::smallImages.clear();
    ImageLoader::smallImageCount = 0;
}

// The hold stays while the count goes 3, 2, 1 and is released on the tick that reaches 0.
TEST_F(GameUpdateTest, TheHoldCountdownReleasesTheDispatchersHold) {
    Controller::holdMessages = true;
    GameScr::holdCountdown = 3;
    ticks(2);
    EXPECT_TRUE(Controller::holdMessages.load());
    ticks(1);
    EXPECT_FALSE(Controller::holdMessages.load());
    EXPECT_EQ(GameScr::holdCountdown, 0);
}

TEST_F(GameUpdateTest, ADigitRollUnsettledAfter20SecondsShowsTheNumberAndEnds100TicksLater) {
    GameScr::getInstance().countdownDigits = {4, 7, 1};
    GameScr::getInstance().countdownShown = {0, 0, 0};
    GameScr::getInstance().rollDelay = {1, 1, 1};
    GameScr::getInstance().rollTicks = {0, 0, 0};
    GameScr::getInstance().rollExtraDelay = {0, 0, 0};
    GameScr::getInstance().countdownIndex = 0;
    GameScr::getInstance().countdownTicks = 100;
    GameScr::getInstance().countdownText = "Con số may mắn: 471";
    game->bigNoticeText = "Quay số";
    // The roll measures seconds by wall time from here. Each step of 1001 ms passes one full
    // second, so 21 ticks count 21 seconds and go beyond the limit of 20.
    GameScr::rollSecondTime = harness.clock().wallMillisUtc();
    // The digits roll but do not settle in time.
    for (int s = 0; s < 21; ++s) {
        harness.clock().advanceMs(1001);
        ticks(1);
    }
    EXPECT_EQ(GameScr::getInstance().rollSeconds, 21);
    EXPECT_EQ(GameScr::getInstance().countdownShown, GameScr::getInstance().countdownDigits) << "the final number at once";
    // The closing countdown begins in the same tick that shows the number, so 99 are left; 98 more
    // leave 1, and the last one clears the notice, logs the text and resets the seconds.
    EXPECT_EQ(GameScr::getInstance().countdownTicks, 99);
    ticks(98);
    EXPECT_EQ(GameScr::getInstance().countdownTicks, 1);
    EXPECT_EQ(game->bigNoticeText, "Quay số");
    ticks(1);
    EXPECT_EQ(GameScr::getInstance().countdownTicks, 0);
    EXPECT_EQ(game->bigNoticeText, "");
    EXPECT_EQ(GameScr::getInstance().rollSeconds, 0);
    // Guards the index below, which would be -1 on an empty list.
    ASSERT_GT(GameScr::infoBox->list->messages.size(), 0);
    EXPECT_EQ(GameScr::infoBox->list->messages.get(GameScr::infoBox->list->messages.size() - 1)->text,
              "Con số may mắn: 471");
    ticks(5);
    EXPECT_EQ(GameScr::getInstance().countdownTicks, 0) << "no roll runs any more";
}

TEST_F(GameUpdateTest, TwoQueuedBannersScrollOneAfterTheOther) {
    GameScr::bannerQueue.add("Một");
    GameScr::bannerQueue.add("Hai");
    GameScr::getInstance().bannerActive = true;
    game->bannerShown = true;
    GameScr::getInstance().bannerX = 10;
    GameScr::getInstance().bannerWidth = 4;
    ticks(1);
    EXPECT_EQ(GameScr::getInstance().bannerX, 8) << "2 pixels per tick";
    // Eight ticks in all: after seven the banner is at 10 - 14 = -4, exactly its width past the
    // edge and still running; at -6 it is gone and the next one takes over.
    ticks(7);
    EXPECT_EQ(GameScr::getInstance().bannerX, GameCanvas::width) << "off the left edge: the next from the right edge";
    ASSERT_EQ(GameScr::bannerQueue.size(), 1);
    EXPECT_EQ(GameScr::bannerQueue.get(0), "Hai");
    EXPECT_GT(GameScr::getInstance().bannerWidth, 0);
    // From the right edge x has to fall below minus the width, which takes more than (screen width
    // + banner width) / 2 ticks at 2 pixels each, hence the extra one.
    ticks((GameCanvas::width + GameScr::getInstance().bannerWidth) / 2 + 1);
    EXPECT_FALSE(GameScr::getInstance().bannerActive);
    EXPECT_FALSE(game->bannerShown);
    EXPECT_EQ(GameScr::bannerQueue.size(), 0);
}

TEST_F(GameUpdateTest, TheMoveMarkerShowsItsEffectOnlyWhereNoObjectStands) {
    game->moveMarkerShown = true;
    game->moveMarkerX = 300;
    game->moveMarkerY = 200;
    ticks(1);
    EXPECT_FALSE(game->moveMarkerShown);
    EXPECT_EQ(mapEffects(134), 1) << "effect 134 at the marker";
    auto mob = std::make_shared<Mob>();
    // Placed exactly on the marker, so this time the marker hits an object.
    mob->x = 300;
    mob->y = 200;
    mob->width = 20;
    mob->height = 20;
    mob->status = Mob::MOB_STAND;
    GameScr::mobs.add(mob);
    game->moveMarkerShown = true;
    ticks(1);
    // At most 1, because the effect from the first marker may still be playing; a second one would
    // make it 2.
    EXPECT_LE(mapEffects(134), 1) << "a monster stands there: no new effect";
}

// A second character whose update fails.
struct FailingChar : Char {
    void update() override { throw std::runtime_error("hỏng"); }
};

// The second character is updated after the hold countdown and the splashes but before the gauges
// and the talk cooldown. Its exception therefore splits the tick, and update() must swallow it.
TEST_F(GameUpdateTest, AFailureInsideTheGuardedPartEndsItForTheTickOnly) {
    auto& me = *Char::me();
    me.hp = me.hpFull = 1000;
    ticks(1);
    me.hp = 200;
    game->npcTalkCooldown = 5;
    GameScr::holdCountdown = 10;
    GameScr::splashFrame[0] = 0;
    GameScr::secondChar = std::make_shared<FailingChar>();
    EXPECT_NO_THROW(ticks(1));
    EXPECT_EQ(GameScr::holdCountdown, 9) << "the steps before the failure ran";
    EXPECT_EQ(GameScr::splashFrame[0], 1);
    EXPECT_EQ(game->shownHp, 1000) << "the gauges after it did not";
    EXPECT_EQ(game->npcTalkCooldown, 5);
    GameScr::secondChar.reset();
    ticks(1);
    // 600 is a single half step from 1000, so the broken tick is not made up for later.
    EXPECT_EQ(game->shownHp, 600) << "the next tick runs whole";
    EXPECT_EQ(game->npcTalkCooldown, 4);
}

// Popups that count their paints.
struct CountingPopup : PopupBase {
    // Points at a counter in the test body, which must outlive the popup.
    int* painted;
    explicit CountingPopup(int* n) : painted(n) {}
    void paint(DrawContext& /*g*/) override { ++*painted; }
};
// Counts just as the popup above does, so the base class is the difference the painter can act on.
struct CountingChatPopup : ChatPopup {
    int* painted;
    explicit CountingChatPopup(int* n) : painted(n) {}
    void paint(DrawContext& /*g*/) override { ++*painted; }
};

TEST_F(GameUpdateTest, TheOverlayPainterLeavesTheChatPopupsToTheCanvas) {
    int overlays = 0, chats = 0, front = 0;
    PopupBase::worldPopups.add(std::make_shared<CountingPopup>(&overlays));
    // Put in the same list as the plain popup, so it is left out because of its type and not
    // because of where it is stored.
    PopupBase::worldPopups.add(std::make_shared<CountingChatPopup>(&chats));
    PopupBase::frontPopups.add(std::make_shared<CountingPopup>(&front));
    DrawContext g;
    GameScr::paintOverlays(g);
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(chats, 0);
    EXPECT_EQ(front, 1);
    // The lists are static and hold popups pointing at the local counters, so they are emptied
    // before those go out of scope.
    PopupBase::resetState();
}

}  // namespace
