// The combine's result scene on the canvas's tick counter: the ring of each kind, its contractions,
// the flashes of kind 3, the success and failure lines of the combining NPC, the end with the bag
// beside the panel where two panels fit, an empty list without a ring, and the result message that
// starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "game/GameScr.h"
#include "game/InfoMessage.h"
#include "game/InfoMessageList.h"
#include "net/Cmd.h"
#include "testserver/world/PanelPart.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/Npc.h"

using gametest::dispatch;
using paneltest::PanelModel;
using testserver::PanelPart;

namespace {

// Given both to the NPC on the map and to the ring's npcTemplateId; the two must agree, or the
// scene would not find the NPC that speaks its lines.
constexpr int32_t kNpcTemplate = 9;

// Runs the scene without a game loop: a test fills the list, calls start() and advances the
// counter itself. The NPC list, effect list, camera and tick are statics, so SetUp and TearDown
// both put them back.
class CombineEffect : public PanelModel {
protected:
    void SetUp() override {
        PanelModel::SetUp();
        EffectList::resetState();
        GameScr::npcs.clear();
        npc = std::make_shared<Npc>(1, 0, 300, 200, kNpcTemplate, -1);
        GameScr::npcs.add(npc);
        GameScr::cameraX = 100;
        GameScr::cameraY = 50;
        // A known first tick matters because the scene's timing depends on the counter's value:
        // the first tick() runs the update at 2.
        GameCanvas::gameTick = 1;
    }
    void TearDown() override {
        GameScr::npcs.clear();
        EffectList::resetState();
        GameScr::cameraX = GameScr::cameraY = 0;
        PanelModel::TearDown();
    }
    // The combine list of the first panel: items of the template types given, icons 500 on.
    void combineList(const std::vector<int8_t>& types) {
        auto list = paneltest::items(int(types.size()));
        for (size_t i = 0; i < types.size(); ++i) {
            list[i]->template_->type = types[i];
            list[i]->template_->iconId = int16_t(500 + i);
            panel().combineItems.add(list[i]);
        }
    }
    // State 0 plays a success and 1 a failure; it goes into combineStep before the start and stays
    // there until the end sets -1. The centre is the NPC's place less the camera: 300 - 100 = 200
    // and 200 - 50 = 150.
    void start(int32_t kind, int32_t state) {
        auto& p = panel();
        p.combineStep = state;
        p.combineRing.npcTemplateId = kNpcTemplate;
        p.combineRing.centreX = 200;
        p.combineRing.centreY = 150;
        p.startCombineEffect(kind);
    }
    // One canvas tick of the effect.
    void tick() {
        // The counter moves before the update, so after tick() gameTick is the number the update
        // has just worked with.
        ++GameCanvas::gameTick;
        panel().updateCombineEffect();
    }
    // Ticks until the scene ends (at most limit); the ticks it took.
    int32_t playToEnd(int32_t limit = 2000) {
        // A scene that never ends returns the limit instead of hanging, so a result below the
        // limit proves that it ended.
        int32_t n = 0;
        while (!panel().combineRing.ended && n < limit) {
            tick();
            ++n;
        }
        return n;
    }
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        if (npc->bubbles)
            for (const auto& m : npc->bubbles->messages) out.push_back(m->text);
        return out;
    }
    static int32_t effectsOf(int32_t id) {
        int32_t n = 0;
        // Null entries in the list are passed over; a match adds 1.
        for (const auto& e : EffectList::effects) n += e && e->id == id;
        return n;
    }
    std::shared_ptr<Npc> npc;
};

}  // namespace

TEST_F(CombineEffect, EachKindPutsItsIconsOnItsRing) {
    struct Case {
        int32_t kind;
        std::vector<int8_t> types;
        int32_t icons, cycles, angle, first, second;
    };
    // Icons follow the list order from 500. In the first row the items of type 14 are the stones:
    // the last one is at index 2, hence 502 as second icon, and the last other item is at index 3,
    // hence 503 as first. -1 means that the kind has no such icon.
    const Case cases[] = {
        {0, {14, 3, 14, 5}, 5, 2, 90, 503, 502},  // the last stone and the last other item
        {1, {1, 2, 3}, 2, 1, 0, 500, 502},
        {2, {1, 2, 3}, 7, 1, 25, 502, -1},
        {3, {1, 2}, 1, 4, 1, 501, -1},
        {4, {1, 2, 3}, 3, 1, 25, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // combineList() appends, so without this the items of the previous kind would still count.
        panel().combineItems.clear();
        combineList(c.types);
        start(c.kind, 0);
        const auto& e = panel().combineRing;
        EXPECT_EQ(e.iconCount, c.icons);
        EXPECT_EQ(e.cycles, c.cycles);
        EXPECT_EQ(e.startAngle, c.angle);
        // Whole degrees: seven icons stand 360 / 7 = 51 apart, which leaves the last gap 3 degrees
        // wider.
        EXPECT_EQ(e.stepAngle, 360 / c.icons);
        EXPECT_EQ(e.firstIcon, c.first);
        EXPECT_EQ(e.secondIcon, c.second);
        EXPECT_EQ(e.radius, 90);
        EXPECT_TRUE(e.spinning);
        ASSERT_EQ(e.iconX.size(), size_t(c.icons));
        if (c.kind == 4) EXPECT_EQ(e.icons, (std::vector<int32_t>{500, 501, 502}));
        // Every icon on the ring of radius 90 round the centre (the fixed-point offsets truncate).
        for (size_t i = 0; i < e.iconX.size(); ++i) {
            const int32_t dx = e.iconX[i] - e.centreX, dy = e.iconY[i] - e.centreY;
            // The tolerance is on the squared distance: 4 * 90 = 360 lets an icon lie about 2
            // pixels off the radius, since 88 * 88 is 356 below 8100.
            EXPECT_NEAR(dx * dx + dy * dy, 90 * 90, 4 * 90) << "icon " << i;
        }
        // start() had put the centre at x 200, so this shows that the kind replaces the centre it
        // was given.
        if (c.kind == 3) EXPECT_EQ(e.centreX, GameCanvas::width / 2) << "kind 3 is at the middle of the screen";
    }
}

TEST_F(CombineEffect, TheUpgradeContractsTwiceThenShowsTheResultAndEnds) {
    combineList({14, 3});
    start(0, 0);
    auto& e = panel().combineRing;
    EXPECT_EQ(said(), (std::vector<std::string>{"Úm ba la xì bùa..."}));
    for (int i = 0; i < 9; ++i) tick();
    EXPECT_EQ(e.radius, 90);
    EXPECT_EQ(e.startAngle, 90) << "the first nine ticks do nothing";
    std::vector<int32_t> radii;
    // Starts at 9 for the ticks already played. The first radius recorded below therefore belongs
    // to tick 10, and radii[i] to tick i + 10.
    int32_t contractions = 0, ticks = 9;
    bool wasContracting = true;
    while (e.spinning && ticks < 1000) {
        tick();
        ++ticks;
        radii.push_back(e.radius);
        // Counted on the tick where contracting turns from true to false, so the length of a
        // contraction does not matter.
        if (wasContracting && !e.contracting) ++contractions;
        wasContracting = e.contracting;
    }
    EXPECT_EQ(contractions, 2);
    // The ring closes completely and opens again to its first radius, never beyond it.
    EXPECT_EQ(*std::min_element(radii.begin(), radii.end()), 0);
    EXPECT_EQ(*std::max_element(radii.begin(), radii.end()), 90);
    // Held 30 ticks from the start, then 5 pixels a tick.
    EXPECT_EQ(radii[19], 90) << "tick 29";
    EXPECT_EQ(radii[20], 85) << "tick 30";
    EXPECT_EQ(radii[21], 80);
    EXPECT_EQ(GameCanvas::gameTick % 20, 1) << "the result follows the tick divisible by 20 that ends the turning";
    EXPECT_EQ(said().back(), "Chúc mừng con nhé");
    EXPECT_EQ(panel().combineStep, 0) << "the result is shown for 60 ticks";
    // Counted from the tick that stopped the turning, which the loop above has already played.
    EXPECT_EQ(playToEnd(), 60);
    EXPECT_EQ(panel().combineStep, -1);
    EXPECT_FALSE(GameCanvas::panel2) << "480 wide: two panels do not fit";
}

TEST_F(CombineEffect, TheBagOpensBesideThePanelOnlyWhereTwoPanelsFit) {
    struct Case {
        int32_t width, kind, state;
        bool bag;
    };
    // The state varies too: a failure opens the bag just as a success does, if the width allows
    // it.
    const Case cases[] = {
        {1024, 0, 0, true}, {1024, 2, 0, true}, {1024, 3, 1, true}, {480, 1, 1, false},
        {1024, 4, 0, false},  // the list kind hides the panel instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " kind " + std::to_string(c.kind));
        gametest::setCanvas(c.width, 600);
        GameCanvas::panel2.reset();
        panel().combineItems.clear();
        panel().openCombine();
        panel().show();
        settle(panel(), 25);
        // Dropped again after the opening, so that a second panel found at the end can only come
        // from the scene.
        GameCanvas::panel2.reset();
        combineList({1, 2});
        start(c.kind, c.state);
        playToEnd();
        EXPECT_TRUE(panel().combineRing.ended);
        EXPECT_EQ(panel().combineStep, -1);
        EXPECT_EQ(bool(GameCanvas::panel2), c.bag);
        if (c.bag) EXPECT_EQ(GameCanvas::panel2->panelType, TabPanel::BAG_RIGHT);
        // Hiding may still be under way when the scene ends, so a pending request counts as well
        // as a panel already gone.
        if (c.kind == 4) EXPECT_TRUE(panel().closeRequested || !panel().isShown) << "kind 4 hides the main panel";
    }
}

TEST_F(CombineEffect, KindThreeFlashesFourTimesTenTicksApartWithoutMovingTheRing) {
    combineList({1});
    start(3, 0);
    auto& e = panel().combineRing;
    std::vector<int32_t> flashTicks;
    for (int i = 0; i < 200 && !e.finished; ++i) {
        const int32_t before = effectsOf(21);
        tick();
        // A flash is recognised by a rise in the number of effects 21 across one tick, so earlier
        // flashes still in the list do not disturb the count.
        if (effectsOf(21) > before) flashTicks.push_back(GameCanvas::gameTick);
        EXPECT_EQ(e.radius, 90);
    }
    ASSERT_EQ(flashTicks.size(), 4u);
    for (size_t i = 1; i < flashTicks.size(); ++i) EXPECT_EQ(flashTicks[i] - flashTicks[i - 1], 10);
    EXPECT_TRUE(said().empty() || said() == std::vector<std::string>{}) << "kind 3 has no NPC lines";
}

TEST_F(CombineEffect, AFailureFliesTheRingApartAndConsolesOnce) {
    combineList({14, 3});
    start(0, 1);
    auto& e = panel().combineRing;
    int32_t maxRadius = 0;
    // Bounded by the counter itself, which SetUp put at 1; the check after the loop tells an ended
    // scene from one cut off here.
    while (!e.ended && GameCanvas::gameTick < 2000) {
        tick();
        maxRadius = std::max(maxRadius, e.radius);
    }
    EXPECT_TRUE(e.ended);
    // The ring starts at 90, so reaching 300 shows that it opened outward instead of only
    // returning from a contraction.
    EXPECT_GE(maxRadius, 300);
    EXPECT_TRUE(e.spinning) << "no result icon after a failure";
    const auto lines = said();
    // The failing part lasts many ticks, so an exact count catches a line that is said again on
    // each of them.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Chúc con may mắn lần sau"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Chúc mừng con nhé"), 0);
    EXPECT_EQ(effectsOf(22), 1) << "one failure flash";
}

TEST_F(CombineEffect, AnEmptyListSkipsTheRingAndStillPlaysToTheEnd) {
    // Nothing was put in the list. The step angle is 360 divided by the number of icons, so zero
    // icons need a case of their own: the step stays 0 and no division takes place.
    start(4, 0);
    auto& e = panel().combineRing;
    EXPECT_EQ(e.iconCount, 0);
    EXPECT_EQ(e.stepAngle, 0);
    EXPECT_TRUE(e.iconX.empty());
    EXPECT_LT(playToEnd(), 2000);
    EXPECT_EQ(panel().combineStep, -1);
}

TEST_F(CombineEffect, TheResultMessageSetsTheStateIconNpcAndCentre) {
    struct Case {
        int8_t sub;
        int32_t kind, state, resultIcon;
    };
    // The world's answer with icon 4100 (sub 6 also carries 4101, its result).
    const Case cases[] = {{2, 0, 0, -1}, {3, 0, 1, -1}, {4, 1, 0, 4100}, {5, 2, 0, 4100},
                          {6, 3, 0, 4101},  {7, 4, 0, 4100}, {8, 4, 1, -1}};
    // Subs 2 and 3 are the success and failure of kind 0, and 7 and 8 those of kind 4; 4, 5 and 6
    // start kinds 1, 2 and 3 as successes. A result icon of -1 means none. For sub 6 the 4100
    // becomes the first icon and 4101 the result.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sub));
        panel().combineItems.clear();
        combineList({1, 2});
        dispatch(Cmd::COMBINE, PanelPart::combineResult(c.sub, 4100));
        const auto& e = panel().combineRing;
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(panel().combineStep, c.state);
        EXPECT_EQ(e.resultIcon, c.resultIcon);
        EXPECT_EQ(e.npcTemplateId, PanelPart::kNpcTemplate);
        if (c.kind == 3) {
            EXPECT_EQ(e.firstIcon, 4100);
            EXPECT_EQ(e.centreX, GameCanvas::width / 2);
        } else {
            // The camera of SetUp is at 100, 50 and the NPC at 300, 200, so the ring is kept in
            // screen coordinates.
            EXPECT_EQ(e.centreX, 300 - 100) << "the NPC's place less the camera";
            EXPECT_EQ(e.centreY, 200 - 50);
        }
    }
    // Without that NPC on the map: the message's place less the camera.
    GameScr::npcs.clear();
    dispatch(Cmd::COMBINE, PanelPart::combineResult(2, -1));
    EXPECT_EQ(panel().combineRing.centreX, PanelPart::kNpcX - 100);
    EXPECT_EQ(panel().combineRing.centreY, PanelPart::kNpcY - 50);
}
