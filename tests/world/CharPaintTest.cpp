// A character's paint on recorded calls at zoom 1: the body from its parts, mirrored when it
// faces left, with missing parts left out; the layers a hidden or teleporting character keeps; the
// auras with low graphics; the level aura by level; the name markers; the companion overlay's
// easing and frames; an NPC without a template.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "media/ClanIconTemplate.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "media/NamedImageStore.h"
#include "media/Small.h"
#include "world/BodyPart.h"
#include "world/CharOverlay.h"
#include "world/MobFixture.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"

using maptest::Blit;
using maptest::blits;
using maptest::textureOf;
using mobtest::MobTest;

namespace {

// Indexes into GameScr::partTable. They have to stay below the 20 slots that SetUp() gives the
// table, and slot 19 has to stay unused because a test relies on it being empty.
constexpr int32_t kHead = 10, kLeg = 11, kBody = 12, kShortBody = 13;

// Fixture whose tests paint through record() and then look for pictures by texture. part() and
// small() give each small image id a picture of its own, so find() can tell from a blit's texture
// which image of which part was drawn. The character c is not the own character, which the tests
// reach through Char::me().
class CharPaintTest : public MobTest {
protected:
    void SetUp() override {
        MobTest::SetUp();
        FontStyle::loadStyles();
        ImageLoader::bigImages.emplace();
        // The highest small image id used below is 7678, so 8000 entries cover them all.
        ImageLoader::announceSmallImages(std::vector<int8_t>(8000, 0));
        // This gives three ways for a part to be missing: an id of 20 or more, a negative id, or a
        // slot that is still null.
        GameScr::partTable.assign(20, nullptr);
        // The image bases are 100 apart, so the image ids of two parts do not overlap and a
        // texture names exactly one part.
        part(kHead, 0, 1000);
        part(kLeg, 2, 1100);
        part(kBody, 1, 1200);
        // A kind-3 part worn as a body: two images only.
        part(kShortBody, 3, 1300);
        // With the camera at the origin and zoom 1, map positions and recorded positions are the
        // same numbers, so the expected values below need no conversion.
        GameScr::cameraX = GameScr::cameraY = 0;
        c = std::make_shared<Char>();
        c->charId = 5;
        c->x = 200;
        c->y = 240;
        c->headId = kHead;
        c->legId = kLeg;
        c->bodyId = kBody;
        c->clanIconId = -1;
        c->state = Char::STATE_IDLE;
    }
    // Most of what a test sets up here is static and would leak into the next test: images, parts,
    // templates, task, graphics switch. It is cleared before the base class takes down its own
    // part.
    void TearDown() override {
        ImageLoader::bigImages.reset();
        ImageLoader::smallImages.clear();
        GameScr::partTable.clear();
        NamedImageStore::resetState();
        ClanIconTemplate::resetState();
        Npc::resetState();
        GameScr::taskStepNpcIds.clear();
        GameScr::imgArrow3.reset();
        Char::guideHandImage.reset();
        Char::me()->task.reset();
        GameCanvas::lowGraphics = false;
        MobTest::TearDown();
    }
    // A part whose image k is small image base + k, each a distinct picture with offsets (k, -k).
    void part(int32_t id, int32_t kind, int32_t base) {
        // The kind decides how many images the part has, so the loop runs over what the
        // constructor made. Image 2 of base 1000, for example, gets id 1002, offsets (2, -2) and a
        // width of 12, so a wrong image index shows in the position as well as in the texture.
        auto p = std::make_shared<BodyPart>(kind);
        for (size_t k = 0; k < p->images.size(); ++k) {
            p->images[k].imageId = int16_t(base + int32_t(k));
            p->images[k].dx = int8_t(k);
            p->images[k].dy = int8_t(-int32_t(k));
            small(base + int32_t(k), 10 + int32_t(k % 3), 12);
        }
        GameScr::partTable[size_t(id)] = p;
    }
    // Registers one picture twice: with the loader, where the paint code finds it, and in
    // pictures, where tex() finds it. A second call with the same id replaces the first picture in
    // both.
    std::shared_ptr<Image> small(int32_t id, int32_t w, int32_t h) {
        auto img = Image::createImage(w, h);
        ImageLoader::smallImages[size_t(id)] = std::make_shared<Small>(img, id);
        pictures[id] = img;
        return img;
    }
    // The id must have gone through small() first. The map's operator[] adds an empty entry for an
    // unknown id instead of failing.
    uint64_t tex(int32_t id) { return textureOf(pictures[id]); }
    // Clears the recorder first, so the result holds just what fn drew. The raw calls stay in the
    // recorder until the next clear, which lets a test look afterwards for calls that are not
    // blits. Some tests call this for the side effects of painting and ignore the result.
    std::vector<Blit> record(const std::function<void(DrawContext&)>& fn) {
        rec.rec().clear();
        DrawContext g;
        fn(g);
        return blits(rec.rec());
    }
    // The blit of that small image, or none.
    std::optional<Blit> find(const std::vector<Blit>& all, int32_t id) {
        // Returns the first match in drawing order; a picture drawn twice is not noticed here, so
        // tests that care also check the number of blits.
        for (const Blit& b : all)
            if (b.texture == tex(id)) return b;
        return std::nullopt;
    }
    // Image id that a part shows in frame f. Slot 0 is the head, 1 the leg and 2 the body; the
    // first number of the table entry is the index into the part's images. Nothing is checked, so
    // the part must exist and have that many images.
    int32_t partImageId(int32_t partId, int32_t slot, int32_t f) {
        const auto& s = Char::FRAME_TABLE[size_t(f)][size_t(slot)];
        return GameScr::partTable[size_t(partId)]->images[size_t(s[0])].imageId;
    }

    std::shared_ptr<Char> c;
    std::map<int32_t, std::shared_ptr<Image>> pictures;
    mediatest::RecordingScope rec;
};

}  // namespace

// Facing right, a part's left edge lies at x plus the table offset plus the image's own offset.
// Facing left, its right edge lies at x minus the same sum. With a sum of 5 and x 200 the edges
// are 205 and 195.
TEST_F(CharPaintTest, ThePartsArePlacedByTheFrameTableAndMirroredOnTheRightEdgeWhenFacingLeft) {
    const int32_t f = 0;
    const auto right = record([&](DrawContext& g) { c->paintBody(g, 200, 240, 1, f, true); });
    const auto left = record([&](DrawContext& g) { c->paintBody(g, 200, 240, -1, f, true); });
    for (const auto& [partId, slot] : {std::pair{kHead, 0}, std::pair{kLeg, 1}, std::pair{kBody, 2}}) {
        const auto& s = Char::FRAME_TABLE[size_t(f)][size_t(slot)];
        const auto& img = GameScr::partTable[size_t(partId)]->images[size_t(s[0])];
        const auto r = find(right, img.imageId), l = find(left, img.imageId);
        ASSERT_TRUE(r && l) << partId;
        // A mirrored blit has a negative width and its x is then the right edge. Taking the
        // smaller or larger of x and x + w gives the true edge in either case.
        EXPECT_EQ(std::min(r->x, r->x + r->w), 200 + s[1] + img.dx) << partId;
        EXPECT_EQ(std::min(r->y, r->y + r->h), 240 + img.dy - s[2]) << partId;
        EXPECT_EQ(std::max(l->x, l->x + l->w), 200 - (s[1] + img.dx)) << "right edge, facing left " << partId;
        EXPECT_LT(l->w, 0) << "mirrored " << partId;
    }
    // The body covers head and leg: drawn in that order.
    ASSERT_EQ(right.size(), 3u);
    EXPECT_EQ(right[0].texture, tex(partImageId(kHead, 0, f)));
    EXPECT_EQ(right[2].texture, tex(partImageId(kBody, 2, f)));
    // Painting also leaves the part it found for the head in headPart.
    EXPECT_EQ(c->headPart, GameScr::partTable[size_t(kHead)]);
}

TEST_F(CharPaintTest, AMissingPartOrAnImageIndexBeyondThePartIsLeftOutAndTheRestIsDrawn) {
    // A frame whose body slot reaches beyond the two images of a kind-3 part.
    int32_t f = -1;
    // Searches the table for a suitable frame instead of naming one, so the test survives changes
    // to the table. The short body has images 0 and 1, hence an index of 2 or more. If no frame
    // qualifies, f stays -1 and the assertion below stops the test before f is used as an index.
    for (int32_t k = 0; k < Char::kFrames && f < 0; ++k)
        if (Char::FRAME_TABLE[size_t(k)][2][0] >= 2) f = k;
    ASSERT_GE(f, 0);
    c->bodyId = kShortBody;
    auto drawn = record([&](DrawContext& g) { c->paintBody(g, 200, 240, 1, f, true); });
    EXPECT_EQ(drawn.size(), 2u) << "head and leg";
    EXPECT_TRUE(find(drawn, partImageId(kHead, 0, f)));

    // Each row breaks one or more part ids; expected is the three parts less the broken ones.
    struct Case {
        const char* what;
        int32_t head, leg, body;
        size_t expected;
    };
    const Case cases[] = {
        {"a leg id past the table", kHead, 500, kBody, 2},
        {"a negative head id", -3, kLeg, kBody, 2},
        {"an empty slot of the table", kHead, kLeg, 19, 2},
        {"no part at all", 400, 401, 402, 0},
    };
    for (const Case& k : cases) {
        c->headId = k.head;
        c->legId = k.leg;
        c->bodyId = k.body;
        drawn = record([&](DrawContext& g) { c->paintBody(g, 200, 240, 1, 0, true); });
        EXPECT_EQ(drawn.size(), k.expected) << k.what;
    }
    // A frame outside the table draws nothing and fails nothing.
    c->headId = kHead;
    // The head id is valid again here, while leg and body still hold 401 and 402. A drawn head
    // would therefore show up, and the empty result comes from frame number 40 alone.
    EXPECT_TRUE(record([&](DrawContext& g) { c->paintBody(g, 200, 240, 1, 40, true); }).empty());
}

TEST_F(CharPaintTest, AHiddenOrTeleportingCharacterShowsOnlyTheLayersUpToTheAfterImage) {
    c->ghostX = 300;
    c->ghostY = 240;
    c->ghostTicks = 8;
    GameCanvas::gameTick = 10;
    // Counts the blits whose left edge is less than 20 pixels from bx. A complete body counts as
    // 3. The character at 200 and its after-image at 300 are far enough apart not to be counted
    // for each other.
    const auto bodyAt = [&](const std::vector<Blit>& all, int32_t bx) {
        int n = 0;
        for (const Blit& b : all) n += std::abs(std::min(b.x, b.x + b.w) - bx) < 20;
        return n;
    };
    const auto normal = record([&](DrawContext& g) { c->paint(g); });
    EXPECT_EQ(bodyAt(normal, 300), 3) << "the after-image, frame 25";
    EXPECT_EQ(bodyAt(normal, 200), 3) << "the body";

    c->state = Char::STATE_HIDDEN;
    auto drawn = record([&](DrawContext& g) { c->paint(g); });
    EXPECT_EQ(bodyAt(drawn, 300), 3);
    EXPECT_EQ(bodyAt(drawn, 200), 0);

    c->state = Char::STATE_IDLE;
    // The first of the three numbers is the counter that hides the body. The case below with 0
    // shows that a stored order alone is not enough to hide it.
    c->pendingTeleport = std::array<int16_t, 3>{1, 0, 0};
    drawn = record([&](DrawContext& g) { c->paint(g); });
    EXPECT_EQ(bodyAt(drawn, 200), 0) << "a pending teleport counter of 1";
    c->pendingTeleport = std::array<int16_t, 3>{0, 0, 0};
    EXPECT_EQ(bodyAt(record([&](DrawContext& g) { c->paint(g); }), 200), 3) << "a counter of 0 shows the body";

    // On odd ticks the after-image shows frame 7 only while more than 5 ticks remain.
    GameCanvas::gameTick = 11;
    // Tick 11 is odd and 5 is the first count that fails the condition, so the after-image is gone
    // although its ticks have not run out.
    c->ghostTicks = 5;
    EXPECT_EQ(bodyAt(record([&](DrawContext& g) { c->paint(g); }), 300), 0);
}

TEST_F(CharPaintTest, WithLowGraphicsTheAuraFrontIsNotDrawnAndNoBurstHappensWhileTheBackStillIs) {
    const auto back = Image::createImage(30, 20), front = Image::createImage(30, 20);
    // The name is built from the aura id, with suffix 0 for the picture behind the character and 1
    // for the one in front. The last argument is the number of frames in the picture, here a
    // single one.
    NamedImageStore::put("aura_3_0", back, 1);
    NamedImageStore::put("aura_3_1", front, 1);
    c->auraId = 3;
    c->state = Char::STATE_STAND;
    // Auras appear once this time has passed, so 10 ms in the past makes them visible at the first
    // paint.
    c->auraShowTime = clock().wallMillisUtc() - 10;
    c->burstPending1 = c->burstPending2 = true;

    GameCanvas::lowGraphics = true;
    auto drawn = record([&](DrawContext& g) { c->paint(g); });
    EXPECT_EQ(maptest::blitsOf(drawn, textureOf(back)).size(), 1u);
    EXPECT_TRUE(maptest::blitsOf(drawn, textureOf(front)).empty());
    // With low graphics the bursts stay pending instead of being dropped. They happen at the first
    // paint with full graphics, which the second half of the test checks.
    EXPECT_TRUE(c->burstPending1 && c->burstPending2) << "no burst";

    GameCanvas::lowGraphics = false;
    drawn = record([&](DrawContext& g) { c->paint(g); });
    EXPECT_EQ(maptest::blitsOf(drawn, textureOf(front)).size(), 1u);
    EXPECT_FALSE(c->burstPending1 || c->burstPending2);

    // Leaving the settled states re-arms both bursts and hides the auras for 1.5 s.
    c->state = Char::STATE_RUN;
    // Painting itself does the re-arming, so the frame is painted for its effect on the character
    // and its blits are ignored.
    record([&](DrawContext& g) { c->paint(g); });
    EXPECT_TRUE(c->burstPending1 && c->burstPending2);
    // The exact comparison relies on the test clock standing still during the paint.
    EXPECT_EQ(c->auraShowTime, clock().wallMillisUtc() + 1500);
}

TEST_F(CharPaintTest, AChangedAuraIdDrawsTheNewAurasImages) {
    const auto three = Image::createImage(30, 20), four = Image::createImage(30, 20);
    NamedImageStore::put("aura_3_0", three, 1);
    NamedImageStore::put("aura_4_0", four, 1);
    c->state = Char::STATE_STAND;
    c->auraShowTime = clock().wallMillisUtc() - 10;
    // Going back to 3 matters: a paint that kept the pictures of the previous aura would fail on
    // the second or third pass.
    for (int16_t id : {3, 4, 3}) {
        c->auraId = id;
        const auto drawn = record([&](DrawContext& g) { c->paint(g); });
        EXPECT_EQ(maptest::blitsOf(drawn, textureOf(three)).size(), id == 3 ? 1u : 0u) << id;
        EXPECT_EQ(maptest::blitsOf(drawn, textureOf(four)).size(), id == 4 ? 1u : 0u) << id;
    }
}

TEST_F(CharPaintTest, TheLevelAuraPicksItsImageByLevelAndDrawsNothingInFrontFromLevel22) {
    // Each picture is 80 high and holds four frames one above the other, so one frame is 20 high.
    for (int32_t id : {7598, 7676, 7677, 7678, 7599}) small(id, 40, 80);
    c->auraShowTime = clock().wallMillisUtc() - 10;
    struct Case {
        int32_t level, backId;
        bool front;
    };
    // The rows sit on the borders: 15 is the last level without an aura, 21 the last with a front
    // picture and 22 the first without. A backId of -1 means that no picture is expected behind
    // the character.
    for (const Case& k : {Case{15, -1, false}, Case{16, 7598, true}, Case{21, 7676, true}, Case{22, 7677, false},
                          Case{30, 7678, false}}) {
        c->powerLevel = k.level;
        const auto drawn = record([&](DrawContext& g) { c->paint(g); });
        // Looks for all four back pictures at each level, so a wrong picture drawn in addition to
        // the right one fails too.
        for (int32_t id : {7598, 7676, 7677, 7678})
            EXPECT_EQ(find(drawn, id).has_value(), id == k.backId) << k.level << " " << id;
        const auto f = find(drawn, 7599);
        EXPECT_EQ(f.has_value(), k.front) << k.level;
        // The lookup is skipped for -1, because no picture was registered under that id.
        if (const auto b = k.backId > 0 ? find(drawn, k.backId) : std::nullopt) {
            EXPECT_EQ(b->h, 20) << "one of four frames";
        }
    }
}

// A marker is cut from the stored name and remembered in a flag, one marker per paint. After the
// first paint of "#$Gió Lốc" the $ is still part of the name and its flag is still off.
TEST_F(CharPaintTest, ANameMarkerIsTakenOnceAndTheNameIsDrawnInItsStyle) {
    c->name = "#$Gió Lốc";
    c->pkMode = 3;
    record([&](DrawContext& g) { c->paintNameAndTags(g); });
    EXPECT_EQ(c->name, "$Gió Lốc") << "only the leading #";
    EXPECT_TRUE(c->markedHash);
    EXPECT_FALSE(c->markedDollar);
    c->name = "$Sấm";
    c->markedHash = false;
    record([&](DrawContext& g) { c->paintNameAndTags(g); });
    EXPECT_EQ(c->name, "Sấm");
    EXPECT_TRUE(c->markedDollar);
    bool drawnName = false;
    // record() returns blits, and text is not among them, so the label is looked for in the raw
    // calls left by the last paint.
    for (const auto& call : rec.rec().calls()) drawnName |= call.op == host::testing::DrawCall::Op::DrawLabel && call.text == "Sấm";
    EXPECT_TRUE(drawnName);
}

TEST_F(CharPaintTest, AnHpBarOfZeroFullHpDrawsNothingAndLowHpBlinksRed) {
    c->pkMode = 3;
    c->hp = 20;
    // There is no ratio to show when the full amount is 0, so the bar is left out even though hp
    // is above 0.
    c->hpFull = 0;
    EXPECT_TRUE(record([&](DrawContext& g) { c->paintHpBar(g, 200, 200); }).empty());
    c->hpFull = 100;
    c->hp = 25;
    GameCanvas::gameTick = 0;
    record([&](DrawContext& g) { c->paintHpBar(g, 200, 200); });
    // The chosen picture stays in hpBarImage after painting, so the test can check the choice
    // without searching the blits.
    EXPECT_EQ(c->hpBarImage, GameScr::imgMarkRed);
    c->hp = 19;
    int shown = 0;
    // Six consecutive ticks are sampled because the blink depends on the tick number. At 19 of 100
    // the bar blinks; at 25 it is already red.
    for (int t = 0; t < 6; ++t) {
        GameCanvas::gameTick = t;
        shown += int(maptest::blitsOf(record([&](DrawContext& g) { c->paintHpBar(g, 200, 200); }),
                                      textureOf(GameScr::imgMarkRed))
                         .size());
    }
    // If the red picture is not loaded there is nothing to find, and the expected count drops to
    // 0.
    EXPECT_EQ(shown, GameScr::imgMarkRed ? 3 : 0) << "on three ticks of six";
}

// A server's HP past the full amount, or below none, keeps the bar within its width.
TEST_F(CharPaintTest, TheHpBarStaysWithinItsWidthForAnyServerHp) {
    c->pkMode = 3;
    struct Case {
        int64_t hp, hpFull;
        int32_t fill;
    };
    // The full bar is 24 wide, so 50 of 100 fills 12. 150 of 100 stops at 24 and -30 at 0. The row
    // with 2^62 guards the arithmetic: multiplied by 24 it would no longer fit into 64 bits.
    for (const Case k : {Case{50, 100, 12}, Case{100, 100, 24}, Case{150, 100, 24}, Case{int64_t(1) << 62, 1, 24},
                         Case{-30, 100, 0}}) {
        c->hp = k.hp;
        c->hpFull = k.hpFull;
        const auto drawn = record([&](DrawContext& g) { c->paintHpBar(g, 200, 200); });
        EXPECT_EQ(c->hpBarFill, k.fill) << k.hp << "/" << k.hpFull;
        // The fill above is checked without the picture; the width of the drawn bar can be checked
        // only when the picture is there.
        if (!GameScr::imgMarkRed) continue;
        for (const Blit& b : maptest::blitsOf(drawn, textureOf(c->hpBarImage)))
            EXPECT_LE(b.w, GameScr::imgMarkRed->getWidth() * DrawContext::zoom) << k.hp << "/" << k.hpFull;
    }
}

TEST_F(CharPaintTest, TheOverlayEasesAQuarterPerTickAndItsDefaultSequenceStepsEveryThirdTick) {
    CharOverlay o;
    o.targetX = 100;
    std::vector<int32_t> xs;
    for (int i = 0; i < 3; ++i) {
        // The tick number stays the same on purpose: the easing counts calls of update(), while
        // the frames further down depend on the tick number.
        GameCanvas::gameTick = 1;
        o.update();
        xs.push_back(o.x);
    }
    // The fractions are carried over, not lost. A quarter of 100 is 25. A quarter of the remaining
    // 75 is 18 with 3 left over. The next step is a quarter of 57 + 3, which is 15, giving 58.
    // Plain rounding down would give 57.
    EXPECT_EQ(xs, (std::vector<int32_t>{25, 43, 58}));
    EXPECT_LE(o.x, 100);

    CharOverlay seq;
    std::vector<int32_t> frames;
    for (int t = 1; t <= 15; ++t) {
        GameCanvas::gameTick = t;
        seq.update();
        if (t % 3 == 0) frames.push_back(seq.frame);
    }
    // Sampled at ticks 3, 6, 9, 12 and 15. The sequence runs up to 2, back down through 1 and then
    // begins again at 0.
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 1, 0}));
    // Frame count 0 keeps the default look; the default look bobs one pixel on late ticks.
    seq.setFrames(0, {5}, 10, 10);
    // -1 stands for the default look, so a frame count of 0 ends up as -1 and is not stored as it
    // came.
    EXPECT_EQ(seq.frameCount, -1);
}

TEST_F(CharPaintTest, AnNpcWithoutATemplatePaintsAndNamesNothingAndAMissingMarkerAnimationShowsNone) {
    Npc orphan(-1, 0, 200, 240, 0, -1);
    // Checked first because the rest of this part means nothing if the NPC found a template after
    // all.
    EXPECT_FALSE(orphan.template_);
    EXPECT_TRUE(record([&](DrawContext& g) {
                    orphan.paint(g);
                    orphan.paintName(g);
                }).empty());
    EXPECT_NO_THROW(orphan.update());

    Npc::templates = {std::make_shared<NpcTemplate>()};
    Npc::templates[0]->headId = kHead;
    Npc::templates[0]->legId = kLeg;
    Npc::templates[0]->bodyId = kBody;
    Char::me()->task = std::make_shared<TaskRecord>();
    // Names this NPC as the one of the task's step, so update() does look for the marker. Only the
    // emptied effect table then keeps it from being shown, and the body must still be painted.
    GameScr::taskStepNpcIds = {0};
    GameScr::effectTable.clear();
    Npc npc(1, 0, 200, 240, 0, -1);
    npc.update();
    EXPECT_FALSE(npc.extraFxB) << "marker 99 is not in the table";
    const auto drawn = record([&](DrawContext& g) { npc.paint(g); });
    EXPECT_TRUE(find(drawn, partImageId(kBody, 2, npc.frame)));
    Char::me()->task.reset();
}

TEST_F(CharPaintTest, AnImageMountDrawsItsNamedFramesBehindAndInFrontAdvancingEveryTwoMountTicks) {
    const auto back = Image::createImage(40, 60), front = Image::createImage(40, 60);
    NamedImageStore::put("mount_5_0", back, 2);
    NamedImageStore::put("mount_5_1", front, 2);
    // The mount id 30005 leads to the pictures named mount_5, so the name uses the id less 30000.
    c->mountImageId = 30005;
    c->mountX = 200;
    c->mountY = 240;
    std::vector<int> tops;
    for (int t : {0, 1, 2, 3}) {
        c->mountTick = t;
        const auto drawn = record([&](DrawContext& g) {
            c->paintMountBack(g);
            c->paintMountFront(g);
        });
        ASSERT_EQ(maptest::blitsOf(drawn, textureOf(back)).size(), 1u);
        const auto f = maptest::blitsOf(drawn, textureOf(front));
        ASSERT_EQ(f.size(), 1u);
        tops.push_back(f[0].sy);
        EXPECT_EQ(std::min(f[0].x, f[0].x + f[0].w), 200 - 20) << "centred on the mount point";
    }
    // Two frames in a picture 60 high are 30 each. The frame is the mount tick halved: ticks 0 and
    // 1 read from the top, 2 and 3 from row 30.
    EXPECT_EQ(tops, (std::vector<int>{0, 0, 30, 30}));
    // Outside the view, or the own character's mount at rest: nothing.
    c->mountX = GameScr::cameraX;
    // The mount point lies exactly on the camera's left edge, which already counts as outside.
    EXPECT_TRUE(record([&](DrawContext& g) { c->paintMountBack(g); }).empty());
    const auto me = Char::me();
    me->mountImageId = 30005;
    me->mountX = 200;
    EXPECT_TRUE(record([&](DrawContext& g) { me->paintMountFront(g); }).empty());
    // The own character's mount is drawn only while it is ridden. The same call drew nothing a
    // moment ago, so this flag alone makes the difference.
    me->mountRiding = true;
    EXPECT_EQ(record([&](DrawContext& g) { me->paintMountFront(g); }).size(), 1u);
}

TEST_F(CharPaintTest, TheGuidePointerShowsAMirroredArrowForAFarPointAndTheBlinkingHandForANearOne) {
    GameScr::imgArrow3 = Image::createImage(13, 16);
    Char::guideHandImage = Image::createImage(20, 20);
    // 120 pixels to the left counts as far and gives the arrow; the 60 pixels used further down
    // count as near and give the hand.
    c->guidePointX = int16_t(c->x - 120);
    c->guidePointY = int16_t(c->y);
    GameCanvas::gameTick = 5;
    auto drawn = record([&](DrawContext& g) { c->paintGuidePointer(g); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture, textureOf(GameScr::imgArrow3));
    EXPECT_LT(drawn[0].w, 0) << "mirrored";
    // The arrow is centred 30 pixels from the character towards the point. Half of its 13 pixels
    // is 6 in whole numbers, so with x 200 its left edge is at 164.
    EXPECT_EQ(std::min(drawn[0].x, drawn[0].x + drawn[0].w), c->x - 30 - 6);
    c->guidePointX = int16_t(c->x - 60);
    int shown = 0;
    // Runs through one whole blink cycle of ten ticks, so the count does not depend on which half
    // comes first.
    for (int t = 0; t < 10; ++t) {
        GameCanvas::gameTick = t;
        drawn = record([&](DrawContext& g) { c->paintGuidePointer(g); });
        shown += int(drawn.size());
        if (!drawn.empty()) {
            EXPECT_EQ(drawn[0].texture, textureOf(Char::guideHandImage));
        }
    }
    EXPECT_EQ(shown, 5) << "five ticks on, five off";
    GameScr::imgArrow3.reset();
}

TEST_F(CharPaintTest, AShadowAtALedgeWithNothingToItsLeftIsClippedFromItsTilesLeftEdge) {
    TileMap::shadowImage = Image::createImage(24, 8);
    // The map is 40 tiles wide, so this is row 10, column 4: the tile to the left of the one under
    // the shadow. The shadow's x of 126 lies in column 5, and a groundY of 239 is the pixel row
    // just above tile row 10.
    TileMap::types[size_t(10 * 40 + 4)] = 0;
    c->shadowX = 5 * 24 + 6;
    c->groundY = 10 * 24 - 1;
    rec.rec().clear();
    {
        DrawContext g;
        c->paintShadow(g);
    }
    // The shadow (24 wide, centred on x 126) is cut at its tile's left edge, x 120.
    const auto drawn = maptest::blitsOf(blits(rec.rec()), textureOf(TileMap::shadowImage));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, 5 * 24);
    // Uncut, the shadow would reach from 114 to 138. Cut at 120, 18 of its 24 pixels remain.
    EXPECT_EQ(drawn[0].w, 126 + 12 - 5 * 24);
    TileMap::types[size_t(10 * 40 + 4)] = TileMap::TILE_GROUND;
    const auto whole = maptest::blitsOf(record([&](DrawContext& g) { c->paintShadow(g); }), textureOf(TileMap::shadowImage));
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].w, 24) << "ground on both sides: no cut";
    // Hidden characters and those without a shadow draw none.
    c->noShadow = true;
    EXPECT_TRUE(record([&](DrawContext& g) { c->paintShadow(g); }).empty());
}

TEST_F(CharPaintTest, AMissingClanIconIsAskedForOnceAndAnInvisibleOwnCharacterShowsItsMarker) {
    c->clanIconId = 9;
    record([&](DrawContext& g) { c->paint(g); });
    // The second paint finds the placeholder left by the first one. Without it each paint would
    // add another.
    record([&](DrawContext& g) { c->paint(g); });
    int found = 0;
    for (const auto& t : ClanIconTemplate::templates) found += t && t->id == 9;
    EXPECT_EQ(found, 1) << "one placeholder, one request";

    small(1195, 16, 16);
    small(1196, 16, 16);
    const auto me = Char::me();
    me->headId = kHead;
    me->legId = kLeg;
    me->bodyId = kBody;
    me->isInvisible = true;
    // Two marker pictures are registered above; at tick 3 it is the first of them that is drawn.
    GameCanvas::gameTick = 3;
    auto drawn = record([&](DrawContext& g) { me->paintBodyOnly(g); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture, tex(1195));
    // The marker is centred 18 pixels above the character's y, and 8 is half of its height.
    EXPECT_EQ(drawn[0].y, me->y - 18 - 8);
    c->isInvisible = true;
    EXPECT_TRUE(record([&](DrawContext& g) { c->paintBodyOnly(g); }).empty()) << "another player shows no body";
}

TEST_F(CharPaintTest, TheNpcOfTheTasksStepWearsMarker99SixtyFivePixelsUpAndItStepsOnEvenTicks) {
    Npc::templates = {std::make_shared<NpcTemplate>()};
    Npc::templates[0]->headId = kHead;
    Npc::templates[0]->legId = kLeg;
    Npc::templates[0]->bodyId = kBody;
    const auto marker = GameScr::effectByNumber(99);
    ASSERT_TRUE(marker);
    // Replaces the frames of the entry in the shared table, which is the same object the NPC will
    // point to. The third number of a frame is the small image id.
    marker->frames = {{0, 0, 3500}, {2, -1, 3501}};
    small(3500, 8, 8);
    small(3501, 8, 8);
    Char::me()->task = std::make_shared<TaskRecord>();
    // The list is indexed by the task's step. Step 1 names NPC 0, which is the one built below,
    // and step 0 names NPC 7, which is not on the map.
    GameScr::taskStepNpcIds = {7, 0};
    Char::me()->task->stepIndex = 1;
    Npc npc(1, 0, 200, 240, 0, -1);
    npc.update();
    ASSERT_EQ(npc.extraFxB, marker);
    GameCanvas::gameTick = 2;
    auto drawn = record([&](DrawContext& g) { npc.paint(g); });
    const auto first = find(drawn, 3500);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->y, 240 - 65 - 4) << "centred 65 pixels above the feet";
    GameCanvas::gameTick = 3;
    // Painting moves the animation on, after drawing. The paint at tick 2 shows the first frame
    // and then steps, so the paint at tick 3 shows the second.
    drawn = record([&](DrawContext& g) { npc.paint(g); });
    EXPECT_TRUE(find(drawn, 3501)) << "advanced on the even tick before";
    EXPECT_FALSE(find(drawn, 3500));
    // A task of another NPC's step: no marker.
    Npc other(2, 0, 300, 240, 0, -1);
    Char::me()->task->stepIndex = 0;
    other.update();
    EXPECT_FALSE(other.extraFxB);
    Char::me()->task.reset();
}
