// Running effects: the passes and loops of each kind tick by tick, the owner-following kinds, the
// blinkers, the effect list's layers and removals.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui2/GameSettings.h"
#include "world/EffectFixture.h"

using effecttest::Blit;
using effecttest::blits;
using effecttest::DataSpec;
using effecttest::EffectTest;

namespace {

class RunningEffectTest : public EffectTest {
protected:
    // Effect id with n frames of one piece; sequence 0 .. n - 1 (frame k shows piece k).
    static void frames(int32_t id, int n) { cache(id, effecttest::framesOfOnePiece(n)); }
    static std::shared_ptr<Effect> listed(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loops, int32_t passes) {
        auto e = std::make_shared<Effect>(id, x, y, layer, loops, passes);
        EffectList::add(e);
        return e;
    }
    struct Tick {
        int32_t cursor;
        bool visible, listed;
    };
    static Tick tick(const std::shared_ptr<Effect>& e) {
        EffectList::updateAll();
        return {e->cursor, e->visible, EffectList::effects.contains(e)};
    }
};

}  // namespace

TEST_F(RunningEffectTest, APointEffectPlaysItsPassesAndLeavesTheList) {
    frames(500, 6);
    // Once, out at the end of the pass: positions 1 to 4 shown, gone on the fifth tick.
    const auto once = listed(500, 0, 0, 2, 1, -1);
    for (int32_t k = 1; k <= 4; ++k) {
        const Tick t = tick(once);
        EXPECT_EQ(t.cursor, k);
        EXPECT_EQ(once->frame, k);
        EXPECT_TRUE(t.visible && t.listed);
    }
    const Tick gone = tick(once);
    EXPECT_FALSE(gone.listed);
    EXPECT_FALSE(gone.visible) << "not drawn again";

    // Twice: the first pass ends visible, the second hidden and out.
    const auto twice = listed(500, 0, 0, 2, 2, 1);
    for (int k = 0; k < 5; ++k) tick(twice);
    EXPECT_TRUE(twice->visible);
    EXPECT_EQ(twice->loops, 1);
    EXPECT_EQ(twice->cursor, 0);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(tick(twice).listed);
    const Tick end = tick(twice);
    EXPECT_FALSE(end.visible);
    EXPECT_FALSE(end.listed);

    // Endless: plays on until it is removed.
    const auto endless = listed(500, 0, 0, 2, -1, 1);
    for (int k = 0; k < 40; ++k) tick(endless);
    EXPECT_TRUE(EffectList::effects.contains(endless));
    EXPECT_EQ(endless->loops, -1);
}

TEST_F(RunningEffectTest, KindZeroLoopsBetweenItsPositionsUntilTheOwnCharacterComesNear) {
    frames(501, 8);
    const auto e = listed(501, 400, 200, 2, -1, 1);
    e->kind = 0;
    e->loopFrom = 2;
    e->loopTo = 5;
    auto me = Char::me();
    me->x = 100;
    me->y = 200;
    // The first tick starts somewhere in 2 .. 4, then the loop 2, 3, 4.
    std::vector<int32_t> seen;
    for (int k = 0; k < 9; ++k) seen.push_back(tick(e).cursor);
    for (int32_t c : seen) {
        EXPECT_GE(c, 2);
        EXPECT_LE(c, 4);
    }
    for (size_t k = 1; k < seen.size(); ++k) EXPECT_EQ(seen[k], seen[k - 1] == 4 ? 2 : seen[k - 1] + 1);
    while (e->cursor != 3) tick(e);

    // Within 50 pixels (edges included) at position 3: it runs on to the end.
    me->x = 450;
    me->y = 250;
    EXPECT_EQ(tick(e).cursor, 6);
    EXPECT_TRUE(e->skipToEnd);
    const Tick last = tick(e);
    EXPECT_EQ(last.cursor, 0);
    EXPECT_FALSE(last.visible) << "hidden for the tick that ends the pass";
    EXPECT_TRUE(last.listed);
    EXPECT_EQ(e->frame, 7);
    me->x = 1000;
    for (int32_t want : {1, 2, 3, 4, 2}) EXPECT_EQ(tick(e).cursor, want);
    EXPECT_TRUE(e->visible);
}

TEST_F(RunningEffectTest, OwnerEffectsFollowTheirCharacterAndGoWithIt) {
    frames(78, 4);
    frames(502, 4);
    auto owner = std::make_shared<Char>();
    owner->x = 300;
    owner->y = 200;
    owner->facing = -1;
    GameScr::players.add(owner);

    // Id 78 follows with facing: mirrored, 15 to the right of the owner facing left, 25 above.
    auto wing = std::make_shared<Effect>(78, owner, 2, -1, 1, 1);
    EXPECT_EQ(wing->kind, 5);
    wing->update();
    EXPECT_EQ(wing->flip, 1);
    EXPECT_EQ(wing->x, 315);
    EXPECT_EQ(wing->y, 175);
    owner->facing = 1;
    owner->formType = 2;
    wing->update();
    EXPECT_EQ(wing->flip, 0);
    EXPECT_EQ(wing->x, 285);
    EXPECT_EQ(wing->y, 165);

    // Kind 4 in the owner's list: at the owner, and out of it when its loops end.
    auto ring = std::make_shared<Effect>(502, owner, 1, 1, 1, 1);
    owner->addEffect(ring);
    ring->update();
    EXPECT_EQ(ring->x, 300);
    EXPECT_EQ(ring->y, 200);
    for (int k = 0; k < 4 && owner->findEffect(502); ++k) ring->update();
    EXPECT_FALSE(owner->findEffect(502));

    // In the effect list: out when the owner leaves the map, or is no more.
    auto onList = std::make_shared<Effect>(502, owner, 2, -1, 1, 1);
    EffectList::add(onList);
    EffectList::updateAll();
    EXPECT_TRUE(EffectList::effects.contains(onList));
    GameScr::players.clear();
    EffectList::updateAll();
    EXPECT_FALSE(EffectList::effects.contains(onList)) << "left the map";
    auto stranger = std::make_shared<Char>();
    auto orphan = std::make_shared<Effect>(502, stranger, 2, -1, 1, 1);
    EffectList::add(orphan);
    stranger.reset();
    owner.reset();
    orphan->update();
    EXPECT_FALSE(EffectList::effects.contains(orphan)) << "a failing tick takes it out";
    // The own character counts as on the map.
    auto mine = std::make_shared<Effect>(502, Char::me(), 2, -1, 1, 1);
    EffectList::add(mine);
    for (int k = 0; k < 10; ++k) EffectList::updateAll();
    EXPECT_TRUE(EffectList::effects.contains(mine));
}

TEST_F(RunningEffectTest, TheBlinkersStepTheirTablesForeverWithoutData) {
    auto e = std::make_shared<Effect>(43, 0, 0, 3, 1, -1);
    EffectList::add(e);
    Effect::resetState();
    std::vector<int32_t> shown;
    for (int k = 0; k < 20; ++k) {
        EffectList::updateAll();
        shown.push_back(e->frame);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}));
    EXPECT_TRUE(EffectList::effects.contains(e)) << "no end, no removal by loops";
}

TEST_F(RunningEffectTest, KindTwoRestartsAtOnceAndKindThreeHidesAtEveryPassEnd) {
    frames(503, 3);
    const auto restart = listed(503, 0, 0, 2, 1, 2);
    restart->kind = 2;
    const auto hiding = listed(503, 0, 0, 2, -1, 1);
    hiding->kind = 3;
    int hiddenTicks = 0;
    for (int k = 0; k < 30; ++k) {
        EffectList::updateAll();
        EXPECT_TRUE(restart->visible) << "kind 2 never hides";
        EXPECT_TRUE(restart->flip == -1 || restart->flip == 0 || restart->flip == 1);
        if (!hiding->visible) ++hiddenTicks;
    }
    EXPECT_TRUE(EffectList::effects.contains(restart)) << "kind 2 ignores its loops";
    EXPECT_NE(restart->flip, -1) << "chosen every passesPerLoop ticks";
    EXPECT_GE(hiddenTicks, 14);
    EXPECT_LE(hiddenTicks, 15);
}

TEST_F(RunningEffectTest, EffectsWithoutDataWaitAndTheSoundEffectsPlayAtHalfTheirSequence) {
    // No data yet: neither advance nor draw.
    const auto waiting = listed(504, 0, 0, 2, 1, -1);
    for (int k = 0; k < 5; ++k) EffectList::updateAll();
    EXPECT_EQ(waiting->cursor, 0);
    EXPECT_TRUE(EffectList::effects.contains(waiting));

    frames(62, 6);
    const auto loud = listed(62, 0, 0, 2, 1, -1);
    auto& sound = GameSettings::getInstance();
    const int32_t before = sound.cueCount;
    for (int k = 0; k < 3; ++k) EffectList::updateAll();
    EXPECT_EQ(sound.cueCount, before + 1) << "at cursor 3";
    EXPECT_EQ(sound.lastCue, 30);
    for (int k = 0; k < 3; ++k) EffectList::updateAll();
    EXPECT_EQ(sound.cueCount, before + 1) << "once per pass";
}

TEST_F(RunningEffectTest, TheListPaintsEachLayerAndTheBackgroundLayersByTheirIndex) {
    mediatest::RecordingScope rec;
    auto d = cache(505, effecttest::framesOfOnePiece(2));
    d->image = Image::createImage(20, 10);
    const uint64_t tex = effecttest::textureOf(d->image);
    for (int32_t layer : {1, 2, 3, 4, 0, -2}) listed(505, 100 + layer, 50, layer, -1, 1);
    const auto xsOf = [&](auto paint) {
        rec.rec().clear();
        DrawContext g;
        paint(g);
        std::vector<int> xs;
        for (const Blit& b : blits(rec.rec()))
            if (b.texture == tex) xs.push_back(b.x);
        return xs;
    };
    EXPECT_EQ(xsOf([](DrawContext& g) { EffectList::paintLayer1(g); }), std::vector<int>{101});
    EXPECT_EQ(xsOf([](DrawContext& g) { EffectList::paintLayer3(g); }), std::vector<int>{103});
    EXPECT_EQ(xsOf([](DrawContext& g) { EffectList::paintLayer4(g); }), std::vector<int>{104});
    // Background layer 2 draws layer -2 at its offsets; layer 0 goes with background layer 0.
    EXPECT_EQ(xsOf([](DrawContext& g) { EffectList::paintBackgroundLayer(g, 7, 0, 2); }), std::vector<int>{105});
    EXPECT_EQ(xsOf([](DrawContext& g) { EffectList::paintBackgroundLayer(g, 0, 0, 0); }), std::vector<int>{100});
    EXPECT_TRUE(xsOf([](DrawContext& g) { EffectList::paintBackgroundLayer(g, 0, 0, 1); }).empty());

    // The game screen's own paint draws the world layers, never the screen layer.
    GameScr::cameraX = GameScr::cameraY = 0;
    const auto world = xsOf([](DrawContext& g) { GameScr::getInstance().paint(g); });
    EXPECT_EQ(world, (std::vector<int>{101, 102, 103}));

    // A hidden effect draws nothing.
    for (const auto& e : EffectList::effects) e->visible = false;
    EXPECT_TRUE(xsOf([](DrawContext& g) { EffectList::paintLayer1(g); }).empty());
}

TEST_F(RunningEffectTest, RemovingByIdTakesTheFirstOfThatId) {
    const auto first = listed(17, 0, 0, 2, -1, 1);
    const auto second = listed(17, 5, 5, 2, -1, 1);
    EXPECT_EQ(EffectList::findById(17), first);
    EffectList::removeById(17);
    ASSERT_EQ(EffectList::effects.size(), 1);
    EXPECT_EQ(EffectList::effects.get(0), second);
    EffectList::removeById(99);
    EXPECT_EQ(EffectList::effects.size(), 1);
}
