// Skill effects: the layer lists, the banners, blasts and charge auras, the named images and their
// fallbacks, the beam, the volley and the whirlwind. Time is the canvas clock, moved by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "host/Log.h"
#include "media/NamedImageStore.h"
#include "world/EffectFixture.h"
#include "world/EffectImage.h"
#include "world/FlyingProjectile.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/SkillEffect.h"

using effecttest::EffectTest;

namespace {

using Targets = SkillEffect::Targets;

// Creates skill effects through GameScr or directly and steps them by hand, checking their motion,
// images, end conditions and effect on targets. Some effects count updates while others compare
// the canvas clock with a duration, so the tests control both: update moves the animation and
// clockAt moves the time. New effects land in one of four static layer lists, and some effects add
// further ones to those lists. The lists, the named images and the debug flag are put back after
// each test.
class SkillEffectTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        SkillEffectList::resetState();
        NamedImageStore::resetState();
        // Effects with a duration measure it on this clock, so it starts at the present time and
        // stands still until a test moves it.
        GameCanvas::clockMillis = SystemUtil::currentTimeMillis();
    }
    void TearDown() override {
        SkillEffectList::resetState();
        NamedImageStore::resetState();
        SystemUtil::isDebug = false;
        EffectTest::TearDown();
    }
    // The canvas clock ms past now.
    static void clockAt(int64_t ms) { GameCanvas::clockMillis = SystemUtil::currentTimeMillis() + ms; }
    // The caster is not added to the players list; the effect gets it directly.
    static std::shared_ptr<Char> casterAt(int32_t x, int32_t y, int32_t facing) {
        auto c = std::make_shared<Char>();
        c->x = x;
        c->y = y;
        c->facing = facing;
        c->charId = 77;
        return c;
    }
    // A projectile object used merely as a position, the form in which addSkillEffect takes a
    // target point.
    static std::shared_ptr<FlyingProjectile> point(int32_t x, int32_t y) {
        auto p = std::make_shared<FlyingProjectile>();
        p->x = x;
        p->y = y;
        return p;
    }
    // A target entry for the whirlwind: the flag tells characters from monsters, and the id is
    // looked up in the matching list, so the same number may occur in both.
    static std::shared_ptr<FlyingProjectile> record(bool isChar, int32_t id) {
        auto r = std::make_shared<FlyingProjectile>();
        r->isChar = isChar ? 1 : 0;
        r->targetId = id;
        return r;
    }
    // Returns the number of the update that ended the effect, counted from 1, or -1 if the limit
    // was reached first. The flag is read after updating, so an effect with nothing to play gives
    // 1.
    static int runUntilEnded(SkillEffect& e, int limit) {
        for (int n = 1; n <= limit; ++n) {
            e.update();
            if (e.ended) return n;
        }
        return -1;
    }
};

}  // namespace

TEST_F(SkillEffectTest, LayersRouteEffectsAndTheListsDropEndedOnes) {
    struct Case {
        int layer;
        SkillEffectList* list;
    };
    for (const Case c : {Case{0, &SkillEffectList::topLayer}, Case{1, &SkillEffectList::frontLayer},
                         Case{2, &SkillEffectList::middleLayer}, Case{3, &SkillEffectList::backLayer},
                         Case{5, &SkillEffectList::backLayer}, Case{-1, &SkillEffectList::backLayer}}) {
        const auto e = GameScr::addSkillEffect(SkillEffect::KIND_BLAST, 0, 1, 100, 100, c.layer, 0, -1, Targets{});
        EXPECT_TRUE(c.list->contains(e)) << c.layer;
    }
    // Layers 3, 5 and -1 all went to the back list, the one for numbers without a list of their
    // own.
    EXPECT_EQ(SkillEffectList::backLayer.size(), 3);
    // An ended effect leaves in the next pass; one ending in its own update leaves in that pass.
    SkillEffectList::backLayer.get(0)->ended = true;
    // One of the three was marked as ended and is dropped. The other two are still playing, so
    // removing an entry must not make the pass lose its neighbours.
    SkillEffectList::updateAll();
    EXPECT_EQ(SkillEffectList::backLayer.size(), 2);

    SkillEffectList::clearAll();
    for (auto* l : {&SkillEffectList::topLayer, &SkillEffectList::frontLayer, &SkillEffectList::middleLayer,
                    &SkillEffectList::backLayer})
        EXPECT_EQ(l->size(), 0);
    const auto after = GameScr::addSkillEffect(SkillEffect::KIND_BLAST, 0, 1, 10, 10, 1, 0, -1, Targets{}, 7);
    EXPECT_EQ(after->tag, 7);
    SkillEffectList::updateAll();
    // A first pass must not end a running blast, or it would vanish before being seen.
    EXPECT_FALSE(after->ended);
}

TEST_F(SkillEffectTest, BannerFallsToAThirdOfTheScreenAndEndsAfterItsLife) {
    const auto e = GameScr::addSkillEffect(SkillEffect::KIND_BANNER_0, -1, 0, 240, 160, 0, 0, -1, Targets{});
    ASSERT_TRUE(e->image);
    EXPECT_EQ(e->image->id, 4);
    std::vector<int> steps;
    int last = e->currentY;
    for (int i = 0; i < 7; ++i) {
        e->update();
        steps.push_back(e->currentY - last);
        last = e->currentY;
    }
    // The speed grows by 1 per update and stops at 15, so the banner has fallen 11 + 12 + 13 + 14
    // + 15 + 15 + 15 = 95 pixels after seven updates.
    EXPECT_EQ(steps, (std::vector<int>{11, 12, 13, 14, 15, 15, 15}));
    // Continues from the seven updates above to exactly 100, the last at which the banner is still
    // alive; the next one ends it.
    for (int i = 7; i < 100; ++i) e->update();
    // Integer division: 320 / 3 is 106, so the banner rests at 116.
    EXPECT_EQ(e->currentY, 320 / 3 + 10);
    EXPECT_EQ(e->x, 240);
    EXPECT_FALSE(e->ended);
    e->update();
    EXPECT_TRUE(e->ended);
    for (int k : {1, 2})
        EXPECT_EQ(SkillEffect(k, -1, 0, 0, 0, 0, 0, -1, Targets{}).image->id, 4 + k);
}

TEST_F(SkillEffectTest, BlastsEndByFramesOrByTheCanvasClock) {
    SkillEffect byFrames(SkillEffect::KIND_BLAST, 0, 1, 50, 50, 1, 0, -1, Targets{});
    ASSERT_EQ(byFrames.images.size(), 1u);
    const int frames = byFrames.images[0]->frameCount;
    ASSERT_GT(frames, 0);
    // Each frame is shown for four updates, so a picture of 5 frames would end at the 20th. The
    // frame count is read from the image, which keeps the test independent of the picture.
    EXPECT_EQ(runUntilEnded(byFrames, 500), frames * 4);

    SkillEffect timed(SkillEffect::KIND_MUZZLE, 0, 1, 50, 50, 2, 0, 500, Targets{});
    // Forty updates with a standing clock show that a duration of 500 is not counted in updates.
    // The checks at 499 and 500 then fix the limit itself as inclusive.
    for (int i = 0; i < 40; ++i) timed.update();
    EXPECT_FALSE(timed.ended);  // the canvas clock has not moved
    clockAt(499);
    timed.update();
    EXPECT_FALSE(timed.ended);
    clockAt(500);
    timed.update();
    EXPECT_TRUE(timed.ended);

    // A blast of another variant has no image and nothing to play.
    SkillEffect none(SkillEffect::KIND_BLAST, 4, 1, 50, 50, 1, 0, -1, Targets{});
    EXPECT_TRUE(none.images.empty());
    // With no image there are no frames to wait for, so the effect is over at its first update
    // instead of staying in its layer.
    EXPECT_EQ(runUntilEnded(none, 3), 1);
}

TEST_F(SkillEffectTest, ChargeAurasPlayTheirSequenceAndStandApartForTheOutfit) {
    const auto caster = casterAt(200, 150, 1);
    const auto once = GameScr::addSkillEffect(SkillEffect::KIND_CHARGE_BACK_24, 1, 1, caster, nullptr, 3, -1, 0, 0);
    EXPECT_EQ(once->frameSeq.size(), 12u);
    // The sequence has 12 entries, one per update, and the update after the last entry ends the
    // effect.
    EXPECT_EQ(runUntilEnded(*once, 50), 13);
    EXPECT_EQ(once->y, 163);

    const auto held = GameScr::addSkillEffect(SkillEffect::KIND_CHARGE_BACK_24, 1, 1, caster, nullptr, 3, 1000, 0, 0);
    // Thirty updates are more than two rounds of the 12 entries, so with a duration the sequence
    // repeats until the clock runs out.
    for (int i = 0; i < 30; ++i) held->update();
    EXPECT_FALSE(held->ended);
    clockAt(1000);
    held->update();
    EXPECT_TRUE(held->ended);

    // The copy is fixed at creation: the caster's later moves do not move the aura.
    const auto front = GameScr::addSkillEffect(SkillEffect::KIND_CHARGE_FRONT_25, 0, 1, caster, nullptr, 1, 5000, 0, 0);
    // Moved after creation: the aura has to stay at 200 + 20 = 220 and must not follow to 420.
    caster->x = 400;
    front->update();
    EXPECT_EQ(front->x, 220);
    EXPECT_EQ(front->y, 146);

    auto outfit = std::make_shared<Item>();
    outfit->template_ = std::make_shared<ItemTemplate>();
    // The outfit is recognised by the template id of an item the caster wears, and has to be worn
    // before the effects are created.
    outfit->template_->templateId = SkillEffect::OFFSET_OUTFIT;
    const auto left = casterAt(200, 150, -1);
    left->worn.push_back(outfit);
    const auto behind = GameScr::addSkillEffect(SkillEffect::KIND_CHARGE_BACK_25, 0, 1, left, nullptr, 3, 900, 0, 0);
    const auto glow = GameScr::addSkillEffect(SkillEffect::KIND_CHARGE_FRONT_24, 0, 1, left, nullptr, 1, 900, 0, 0);
    EXPECT_EQ(behind->x, 215);
    // The shift of 10 pixels is applied to the effect's own copy of the caster, giving 190. The
    // check on left at the end makes sure that the real character still stands at 200.
    EXPECT_EQ(glow->caster->x, 190);
    EXPECT_EQ(glow->x, 193);  // 3 pixels toward its back from the shifted copy
    EXPECT_EQ(behind->transform, 2);
    EXPECT_EQ(left->x, 200);
}

TEST_F(SkillEffectTest, NamedImagesReplaceTheFallbacksOnlyWhenAvailableAtCreation) {
    SkillEffect early(SkillEffect::KIND_BEAM, 0, 3, 100, 100, 1, 1, 500, Targets{});
    ASSERT_EQ(early.images.size(), 3u);
    EXPECT_TRUE(early.usedFallback);
    EXPECT_EQ(early.images[0]->id, 11);
    EXPECT_EQ(early.images[1]->id, 12);
    EXPECT_EQ(early.images[2]->id, 13);

    // The picture is 60 high with 2 frames, hence the frame height of 30 below. It arrives after
    // the first beam was built, and that beam must keep its fallbacks so that its pictures do not
    // change in mid-flight.
    NamedImageStore::put("Skills_24_3_2", Image::createImage(30, 60), 2);
    // Still the fallbacks while the effect lives.
    early.update();
    EXPECT_EQ(early.images[0]->id, 11);
    SkillEffect later(SkillEffect::KIND_BEAM, 0, 3, 100, 100, 1, 1, 500, Targets{});
    // Id -1 marks an image taken from the named store. The choice is made per picture: the first
    // is replaced while the second still uses fallback 12.
    EXPECT_EQ(later.images[0]->id, -1);
    EXPECT_EQ(later.images[0]->frameHeight, 30);
    EXPECT_EQ(later.images[1]->id, 12);

    struct Case {
        int kind, variant;
        std::vector<int> fallbacks;
    };
    // The rows list kind, variant and the expected fallback ids in the order in which the images
    // are loaded. Kind 26 with variant 9, which has no picture of its own, uses 0 for the first
    // image and keeps 24 for the second.
    for (const Case& c : {Case{16, 0, {28}}, Case{16, 1, {23}}, Case{17, 0, {16}}, Case{20, 0, {21}},
                          Case{23, 0, {22}}, Case{25, 0, {17, 18, 19, 20}}, Case{26, 2, {27, 24}},
                          Case{26, 9, {0, 24}}}) {
        SkillEffect e(c.kind, c.variant, 1, 0, 0, 1, 0, -1, Targets{});
        std::vector<int> ids;
        for (const auto& img : e.images) ids.push_back(img->id);
        EXPECT_EQ(ids, c.fallbacks) << c.kind << "/" << c.variant;
    }
}

TEST_F(SkillEffectTest, BeamGrowsToTheTargetPointThenClosesAfterItsDuration) {
    const auto caster = casterAt(100, 200, 1);
    const auto beam = GameScr::addSkillEffect(SkillEffect::KIND_BEAM, 0, 1, caster, point(400, 200), 1, 200, 0, 0);
    ASSERT_FALSE(beam->ended);
    // The horizontal distance from the caster at 100 to the point at 400.
    EXPECT_EQ(beam->reach, 300);
    // The beam starts at the width of its first image and grows by 20 per update. A width of 40
    // would give 60, then 80, and so on up to 300, which is why the expected values below are
    // capped.
    const int start = beam->images[0]->frameWidth;
    std::vector<int> lengths;
    for (int i = 0; i < 20; ++i) {
        beam->update();
        lengths.push_back(beam->beamLength);
    }
    EXPECT_EQ(lengths[0], std::min(300, start + 20));
    EXPECT_EQ(lengths[1], std::min(300, start + 40));
    EXPECT_EQ(lengths.back(), 300);
    EXPECT_EQ(beam->x, 110);
    EXPECT_EQ(beam->y, 197);
    // Reaching full length does not start the closing. The beam stays open until the clock passes
    // its duration of 200, and then takes six more updates to end.
    EXPECT_FALSE(beam->latched);
    clockAt(200);
    beam->update();
    EXPECT_TRUE(beam->latched);
    EXPECT_EQ(runUntilEnded(*beam, 10), 6);

    // Facing left the beam's left end moves away from the caster.
    const auto left = GameScr::addSkillEffect(SkillEffect::KIND_BEAM, 0, 1, casterAt(300, 200, -1), point(100, 200), 1,
                                              200, 0, 0);
    left->update();
    // The beam is drawn from its left end, so facing left that end moves with the length. With a
    // length of 60 it lies at 300 - 60 - 10 = 230.
    EXPECT_EQ(left->x, 300 - left->beamLength - 10);
}

TEST_F(SkillEffectTest, BeamWithoutTargetPointLogsAndEnds) {
    // Debug mode is on so that the error line reaches the log.
    SystemUtil::isDebug = true;
    std::vector<std::string> lines;
    const auto previous = host::Log::setSink([&](host::LogLevel, const std::string& l) {
        if (l.find("ERR ") != std::string::npos) lines.push_back(l);
    });
    const auto beam = GameScr::addSkillEffect(SkillEffect::KIND_BEAM, 0, 1, casterAt(100, 200, 1), nullptr, 1, 200, 0, 0);
    // The sink holds a reference to the local list, so the previous one is restored before the
    // checks, which may leave the test early.
    host::Log::setSink(previous);
    EXPECT_TRUE(beam->ended);
    ASSERT_EQ(lines.size(), 1u);
    // A search backwards from position 0 can match at the start alone, so this tests for the
    // prefix.
    EXPECT_EQ(lines[0].rfind("ERR create_Effect: ", 0), 0u) << lines[0];
    // The failed effect was still added to its layer, already marked as ended, and the next pass
    // removes it.
    SkillEffectList::updateAll();
    EXPECT_EQ(SkillEffectList::frontLayer.size(), 0);

    // A volley without a target point ends quietly before its first paint.
    const auto volley = GameScr::addSkillEffect(SkillEffect::KIND_VOLLEY, 0, 1, casterAt(100, 200, 1), nullptr, 1,
                                                1500, 0, 0);
    EXPECT_TRUE(volley->ended);
    EXPECT_EQ(volley->pieces.size(), 0);
}

TEST_F(SkillEffectTest, BeamPaintsOnlyWithinItsGrowingClip) {
    mediatest::RecordingScope rec;
    const auto beam = GameScr::addSkillEffect(SkillEffect::KIND_BEAM, 0, 1, casterAt(100, 200, 1), point(400, 200), 1,
                                              5000, 0, 0);
    // Thirty updates at 20 pixels each exceed the reach of 300, so the beam is painted at full
    // length, while the long duration keeps it from closing.
    for (int i = 0; i < 30; ++i) beam->update();
    DrawContext g;
    rec.rec().clear();
    beam->paint(g);
    EXPECT_FALSE(effecttest::blits(rec.rec()).empty());
    // Reach 0: no middle pieces, only the two ends.
    const auto zero = GameScr::addSkillEffect(SkillEffect::KIND_BEAM, 0, 1, casterAt(100, 200, 1), point(100, 200), 1,
                                              5000, 0, 0);
    zero->update();
    EXPECT_EQ(zero->beamLength, 0);
    rec.rec().clear();
    zero->paint(g);
    EXPECT_LE(effecttest::blits(rec.rec()).size(), 2u);
}

TEST_F(SkillEffectTest, VolleyLaunchesFifteenShotsByTheClockWithMuzzleFlashes) {
    const auto caster = casterAt(100, 200, 1);
    const auto volley = GameScr::addSkillEffect(SkillEffect::KIND_VOLLEY, 0, 1, caster, point(300, 190), 1, 1500, 30, 4);
    ASSERT_EQ(volley->pieces.size(), 15);
    // The duration of 1500 is shared among 15 shots, one every 100 ms.
    EXPECT_EQ(volley->stagger, 100);
    EXPECT_EQ(volley->x, 120);
    for (int i = 0; i < 14; ++i) {
        const auto s = volley->pieces.get(i);
        // A scatter of 30 moves the goal by at most 29 pixels either way. The loop leaves out the
        // last shot, which is expected to fly exactly to the point at speed 9.
        EXPECT_LE(std::abs(s->destX - 300), 29);
        EXPECT_LE(std::abs(s->destY - 190), 29);
        EXPECT_GE(s->speed, 9);
        EXPECT_LE(s->speed, 11);
    }
    EXPECT_EQ(volley->pieces.get(14)->destX, 300);
    EXPECT_EQ(volley->pieces.get(14)->destY, 190);
    EXPECT_EQ(volley->pieces.get(14)->speed, 9);

    int muzzles = 0;
    for (int t = 0; t <= 6000 && !volley->ended; t += 20) {
        // Integer division lets the clock advance on every fifth pass: t 100 to 180 all give 100.
        // The updates in between see the same time and must not launch a shot twice.
        clockAt(t / 100 * 100);  // the canvas clock moves in steps
        volley->update();
        for (int i = 0; i < SkillEffectList::middleLayer.size(); ++i) {
            const auto m = SkillEffectList::middleLayer.get(i);
            EXPECT_EQ(m->kind, SkillEffect::KIND_MUZZLE);
            EXPECT_EQ(m->tag, 4);
            EXPECT_EQ(m->y, 197);
            ++muzzles;
        }
        // Emptied after every update, so each muzzle flash is counted once and the total equals
        // the number of shots.
        SkillEffectList::middleLayer.clear();
    }
    EXPECT_EQ(muzzles, 15);
    EXPECT_TRUE(volley->ended);

    // Scatter 0: every shot flies to the point.
    const auto tight = GameScr::addSkillEffect(SkillEffect::KIND_VOLLEY, 0, 1, caster, point(300, 190), 1, 1500, 0, 0);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(tight->pieces.get(i)->destX, 300);
}

TEST_F(SkillEffectTest, WhirlwindHoldsItsTargetsOnAShrinkingCircleThenHidesAndFreesThem) {
    auto me = Char::me();
    me->charId = 5;
    auto other = std::make_shared<Char>();
    other->charId = 6;
    GameScr::players.add(other);
    auto mob = std::make_shared<Mob>();
    mob->mobId = 9;
    GameScr::mobs.add(mob);
    // Two characters, one monster and one id that matches nobody. The last still takes up a place
    // on the circle, so four entries stand 360 / 4 = 90 degrees apart.
    const Targets targets{record(true, 5), record(true, 6), record(false, 9), record(false, 404)};
    const auto w = GameScr::addSkillEffect(SkillEffect::KIND_WHIRLWIND, 0, 1, 240, 200, 1, 0, 100, targets, 3);
    EXPECT_EQ(w->anchorY, 212);
    EXPECT_EQ(w->angleStep, 90);
    // The opening blast goes to the front layer beside the whirlwind.
    EXPECT_EQ(SkillEffectList::frontLayer.size(), 2);

    // The column appears at the 14th update and the targets are seized at the 15th, so the single
    // update after this loop is the first that holds them.
    for (int i = 0; i < 14; ++i) w->update();
    EXPECT_EQ(SkillEffectList::backLayer.size(), 1);  // the column, at tick 14
    EXPECT_EQ(SkillEffectList::backLayer.get(0)->durationMs, 2945);
    w->update();
    EXPECT_TRUE(me->isHeld);
    EXPECT_TRUE(other->isHeld);
    EXPECT_TRUE(mob->isDisplaced);
    // Four targets, 90 degrees apart: opposite points are symmetric about the centre.
    EXPECT_EQ(w->heldXs[0] + w->heldXs[2], 2 * w->x);
    EXPECT_EQ(w->heldYs[1] + w->heldYs[3], 2 * w->y);
    EXPECT_EQ(me->heldX, w->heldXs[0]);
    EXPECT_EQ(mob->displayX, w->heldXs[2]);
    // With the 15 updates so far this makes 104. The circle has then shrunk to its centre, and the
    // 105th update hides the targets and begins phase 1.
    for (int i = 0; i < 89; ++i) w->update();
    EXPECT_EQ(w->phase, 0);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(w->heldXs[i], w->x);
        EXPECT_EQ(w->heldYs[i], w->y);
    }
    w->update();
    EXPECT_EQ(w->phase, 1);
    EXPECT_TRUE(me->skipPaint);
    EXPECT_TRUE(mob->isHidden);

    // The monster leaves the map: it is skipped from now on. The duration (100 ms) is long past:
    // the effect still plays to phase 4 and ends at its first update there.
    GameScr::mobs.clear();
    // Makes sure the flag is set after the monster has left the list, so that the last check can
    // tell whether the effect touched it again.
    mob->isHidden = true;
    clockAt(100);
    int n = 0;
    // The bound keeps a phase that does not advance from hanging the test; the assertion after the
    // loop then reports it.
    while (w->phase < 4 && n < 2000) {
        w->update();
        ++n;
    }
    ASSERT_EQ(w->phase, 4);
    EXPECT_FALSE(w->ended);
    w->update();
    EXPECT_TRUE(w->ended);
    // Characters still on the map are released and painted again, so neither stays frozen or
    // invisible after the effect.
    EXPECT_FALSE(me->isHeld);
    EXPECT_FALSE(me->skipPaint);
    EXPECT_FALSE(other->skipPaint);
    EXPECT_TRUE(mob->isHidden);  // gone from the map: left alone
}

TEST_F(SkillEffectTest, WhirlwindWithoutTargetsStillSpins) {
    const auto w = GameScr::addSkillEffect(SkillEffect::KIND_WHIRLWIND, 1, 1, 240, 200, 1, 0, 100, Targets{}, 0);
    // An empty target list counts as one, which keeps the division for the angle valid: 360 / 1 =
    // 360.
    EXPECT_EQ(w->targetCount, 1);
    EXPECT_EQ(w->angleStep, 360);
    EXPECT_EQ(w->liftHeight, 21);
    // One update past the 105 that bring phase 1 in the test with targets, so the timing does not
    // depend on having any.
    for (int i = 0; i < 106; ++i) w->update();
    EXPECT_EQ(w->phase, 1);
    mediatest::RecordingScope rec;
    DrawContext g;
    w->update();
    w->paint(g);
    EXPECT_EQ(effecttest::blits(rec.rec()).size(), 2u);
}
