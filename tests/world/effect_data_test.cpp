// Effect data: its three layouts with the slot form and broken data, the resources and the cache
// by effect id, the server's reply, the reload of data the cache dropped, and the painting of a
// frame in its four flips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DataReader.h"
#include "base/LogCapture.h"
#include "base/SystemUtil.h"
#include "host/Codec.h"
#include "net/Cmd.h"
#include "world/EffectFixture.h"

using effecttest::Blit;
using effecttest::blits;
using effecttest::DataSpec;
using effecttest::EffectTest;
using effecttest::textureOf;
using Seq = std::vector<int16_t>;

namespace {

class EffectDataTest : public EffectTest {
protected:
    static EffectData sequenced(int32_t id, const DataSpec& spec) {
        EffectData d;
        d.id = id;
        d.fromBytes(spec.bytes());
        return d;
    }
    static DataSpec withSequence(std::vector<int> values) {
        DataSpec d = effecttest::framesOfOnePiece(6);
        d.sequence = std::move(values);
        return d;
    }
};

}  // namespace

TEST_F(EffectDataTest, TheSlotFormNamesRunsByTheirMarkersAboveId200Only) {
    const std::vector<int> values{0, 1, -500, 2, 3, -502, 4};
    const EffectData slots = sequenced(250, withSequence(values));
    EXPECT_EQ(slots.sequence, (Seq{0, 1, -500, 2, 3, -502, 4})) << "every value as read";
    ASSERT_TRUE(slots.sequenceSlots[0] && slots.sequenceSlots[2]);
    EXPECT_EQ(*slots.sequenceSlots[0], (Seq{0, 1}));
    EXPECT_EQ(*slots.sequenceSlots[2], (Seq{2, 3})) << "the trailing 4 is in no slot";
    for (int s : {1, 3, 9, 15}) EXPECT_EQ(slots.sequenceSlots[size_t(s)], slots.sequenceSlots[2]) << "slot 2's array, slot " << s;
    EXPECT_EQ(*slots.getSequenceSlot(20), (Seq{0, 1})) << "past 15: slot 0";

    // Id 200 (sequenced) and id 150 (plain) read one sequence of seven frame numbers.
    const EffectData at200 = sequenced(200, withSequence(values));
    EffectData plain;
    plain.id = 150;
    DataReader r(withSequence(values).bytes());
    plain.readPlain(r);
    for (const EffectData* d : {&at200, static_cast<const EffectData*>(&plain)}) {
        EXPECT_EQ(d->sequence.size(), 7u);
        for (const auto& s : d->sequenceSlots) EXPECT_FALSE(s);
    }

    // Markers only: the named slots empty, the others unset, slot 0 empty.
    const EffectData markers = sequenced(250, withSequence({-501, -503}));
    ASSERT_TRUE(markers.sequenceSlots[0] && markers.sequenceSlots[1] && markers.sequenceSlots[3]);
    EXPECT_TRUE(markers.sequenceSlots[0]->empty());
    EXPECT_TRUE(markers.sequenceSlots[1]->empty());
    EXPECT_TRUE(markers.sequenceSlots[3]->empty());
    EXPECT_FALSE(markers.sequenceSlots[2]);
    EXPECT_FALSE(markers.sequenceSlots[4]);
    // An unset slot hands out frame 0 alone.
    EXPECT_EQ(*markers.getSequenceSlot(4), (Seq{0}));
}

TEST_F(EffectDataTest, FrameZeroGivesTheBoxFromTheTablePositionOfItsPieces) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 3>> frame0;
        int width, height;
    };
    // Piece 0 is 10 x 10, piece 1 20 x 5 (its id 7 is not its position).
    const Case cases[] = {
        {"positive offsets start the box at 0", {{4, 6, 0}, {30, 2, 1}}, 50, 16},
        {"negative offsets widen it", {{-8, -12, 0}, {0, 0, 1}}, 28, 17},
        {"a position past the table adds nothing", {{2, 3, 0}, {100, 100, 5}}, 12, 13},
        {"empty", {}, 0, 0},
    };
    for (const Case& c : cases) {
        DataSpec spec;
        spec.pieces = {{3, 0, 0, 10, 10}, {7, 10, 0, 20, 5}};
        spec.frames = {c.frame0, {{500, 500, 0}}};
        spec.sequence = {0, 1};
        const EffectData d = sequenced(10, spec);
        EXPECT_EQ(d.width, c.width) << c.what;
        EXPECT_EQ(d.height, c.height) << c.what;
        EXPECT_EQ(d.frames.size(), 2u) << c.what;
    }
}

TEST_F(EffectDataTest, BrokenDataStopsTheReaderWhichKeepsWhatItRead) {
    const std::vector<int8_t> whole = effecttest::framesOfOnePiece(3).bytes();
    struct Case {
        const char* what;
        std::vector<int8_t> bytes;
        size_t pieces, frames, sequence;
    };
    std::vector<int8_t> negativeFrames = whole;
    negativeFrames[1 + 3 * 5] = -1;
    negativeFrames[1 + 3 * 5 + 1] = -1;
    std::vector<int8_t> negativePieces = whole;
    negativePieces[0] = -2;
    std::vector<int8_t> badSlot = withSequence({0, 1, -516, 2}).bytes();
    const Case cases[] = {
        {"empty", {}, 0, 0, 0},
        {"cut inside the pieces", std::vector<int8_t>(whole.begin(), whole.begin() + 8), 1, 0, 0},
        {"cut inside the second frame", std::vector<int8_t>(whole.begin(), whole.begin() + 16 + 2 + 6 + 3), 3, 1, 0},
        {"cut inside the sequence", std::vector<int8_t>(whole.begin(), whole.end() - 3), 3, 3, 1},
        {"a negative frame count", negativeFrames, 3, 0, 0},
        {"a negative piece count", negativePieces, 0, 0, 0},
        {"a slot above 15", badSlot, 6, 6, 3},
    };
    for (const Case& c : cases) {
        EffectData d;
        d.id = 250;
        // A reader replaces what was there.
        d.pieces.push_back({});
        d.fromBytes(c.bytes);
        EXPECT_EQ(d.pieces.size(), c.pieces) << c.what;
        EXPECT_EQ(d.frames.size(), c.frames) << c.what;
        EXPECT_EQ(d.sequence.size(), c.sequence) << c.what;
    }
    // The plain reader logs the piece count, and "1" when it breaks.
    SystemUtil::isDebug = true;
    LogCapture log;
    EffectData plain;
    DataReader r(negativeFrames);
    plain.readPlain(r);
    SystemUtil::isDebug = false;
    EXPECT_TRUE(log.contains(host::LogLevel::Info, "size IMG==========3"));
    EXPECT_TRUE(log.contains(host::LogLevel::Info, "1"));
}

TEST_F(EffectDataTest, TheSizedLayoutReadsWidePiecePositionsForFormatsOtherThanOne) {
    DataSpec spec;
    spec.pieces = {{1, 200, 3, 12, 14}, {2, 250, 0, 5, 5}};
    spec.frames = {{{0, 0, 1}}};
    spec.sequence = {0};
    EffectData narrow, wide;
    narrow.fromBytesSized(spec.bytes(1), 1);
    spec.pieces[1] = {2, 700, 300, 5, 5};
    wide.fromBytesSized(spec.bytes(2), 2);
    ASSERT_EQ(narrow.pieces.size(), 2u);
    ASSERT_EQ(wide.pieces.size(), 2u);
    EXPECT_EQ(narrow.pieces[1].x, 250);
    EXPECT_EQ(wide.pieces[1].x, 700);
    EXPECT_EQ(wide.pieces[1].y, 300);
    EXPECT_EQ(wide.pieces[0].w, 12);
    EXPECT_EQ(wide.findPiece(2), &wide.pieces[1]);
    EXPECT_EQ(wide.findPiece(9), nullptr);
}

TEST_F(EffectDataTest, EffectIdsLoadTheirResourcesInTheLayoutOfTheirDataId) {
    SystemUtil::isDebug = true;
    LogCapture log;
    // 150: plain (the reader logs); 7 and 250: sequenced (250 in slots); 43: the data of 106.
    for (int id : {150, 7, 250, 43}) EXPECT_TRUE(Effect::loadData(id)) << id;
    SystemUtil::isDebug = false;
    EXPECT_FALSE(Effect::loadData(7)) << "cached already";
    EXPECT_TRUE(log.contains(host::LogLevel::Info, "size IMG==========3"));
    const auto flies = Effect::findData(150), star = Effect::findData(7), pennant = Effect::findData(250);
    const auto blinker = Effect::findData(43);
    ASSERT_TRUE(flies && star && pennant && blinker);
    EXPECT_TRUE(flies->image && star->image && pennant->image && blinker->image);
    EXPECT_EQ(flies->frames.size(), 4u);
    EXPECT_EQ(star->sequence, (Seq{0, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(pennant->sequenceSlots[1]);
    EXPECT_EQ(*pennant->sequenceSlots[1], (Seq{2, 3}));
    EXPECT_EQ(blinker->id, 43) << "cached under its own id";
    EXPECT_EQ(blinker->frames.size(), 10u) << "the data of 106";
    EXPECT_FALSE(Effect::findData(106));
    EXPECT_TRUE(sentOf(Cmd::EFFECT_DATA).empty()) << "all of them local";

    // The broken resources keep what could be read.
    Effect::loadData(97);
    Effect::loadData(98);
    EXPECT_EQ(Effect::findData(97)->frames.size(), 1u);
    EXPECT_EQ(Effect::findData(98)->pieces.size(), 4u);
    EXPECT_TRUE(Effect::findData(98)->frames.empty());
}

TEST_F(EffectDataTest, DataTheResourcesLackIsAskedOfTheServerOncePerDataId) {
    Effect::loadData(60);
    Effect::loadData(61);
    const auto data = Effect::findData(60);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->image) << "waits for the reply";
    const auto sent = sentOf(Cmd::EFFECT_DATA);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].bytes, (std::vector<int8_t>{0, 60}));
    EXPECT_EQ(sent[1].bytes, (std::vector<int8_t>{0, 61}));
    EXPECT_TRUE(Effect::isRequestPending(60));

    // Evicted while the request is out: the effect comes back empty, and asks nothing more.
    Effect::evictData(60);
    Effect e(60, 10, 10, 2, -1, 1);
    EXPECT_TRUE(Effect::findData(60));
    EXPECT_EQ(sentOf(Cmd::EFFECT_DATA).size(), 2u) << "no second request while one is outstanding";
}

TEST_F(EffectDataTest, TheReplyFillsEveryEntryWaitingForItsDataIdAndBringsBackDroppedOnes) {
    const DataSpec spec = effecttest::framesOfOnePiece(4);
    const auto png = host::encodePng(host::PixelBuffer(40, 10)).value_or(host::Bytes{});
    const std::vector<int8_t> image(png.begin(), png.end());

    // Nothing waits for it: the reply makes its own entry.
    Effect::receiveData(106, spec.bytes(), 0, image);
    ASSERT_TRUE(Effect::findData(106));
    Effect::resetState();

    Effect::loadData(60);
    Effect::evictData(60);
    EXPECT_FALSE(Effect::findData(60));
    Effect::receiveData(60, spec.bytes(2), 2, image);
    const auto back = Effect::findData(60);
    ASSERT_TRUE(back) << "dropped meanwhile: the reply brings it back";
    EXPECT_EQ(back->frames.size(), 4u);
    ASSERT_TRUE(back->image);
    EXPECT_EQ(back->image->getWidth(), 40);
    EXPECT_FALSE(Effect::isRequestPending(60));

    // An entry cached under its own id whose data id is 106: filled by the reply for 106.
    auto waiting = std::make_shared<EffectData>();
    waiting->id = 44;
    Effect::cacheData(waiting);
    Effect::receiveData(106, spec.bytes(), 0, image);
    EXPECT_EQ(waiting->frames.size(), 4u);
    EXPECT_TRUE(waiting->image);

    // A reply whose image does not decode leaves the data without an image: it never draws.
    Effect::receiveData(61, spec.bytes(), 0, {1, 2, 3});
    ASSERT_TRUE(Effect::findData(61));
    EXPECT_FALSE(Effect::findData(61)->image);
}

TEST_F(EffectDataTest, TheCacheKeepsTenEntriesOutsideMap130AndPointEffectsTheirLast21Ids) {
    for (int id = 300; id < 310; ++id) Effect::cacheData(std::make_shared<EffectData>());
    EXPECT_EQ(Effect::dataCache.size(), 10);
    Effect::cacheData(std::make_shared<EffectData>());
    EXPECT_EQ(Effect::dataCache.size(), 6) << "the five oldest dropped";

    Effect::resetState();
    TileMap::mapId = 130;
    for (int i = 0; i < 30; ++i) Effect::cacheData(std::make_shared<EffectData>());
    EXPECT_EQ(Effect::dataCache.size(), 30) << "map 130 keeps every entry";

    // Point effects record the ids they loaded; past 21 the oldest id's data is evicted (on map 130,
    // so that the cache's own bound stays out of the way).
    Effect::resetState();
    for (int id = 1000; id < 1021; ++id) EffectList::add(std::make_shared<Effect>(id, 0, 0, 2, -1, 1));
    EXPECT_EQ(Effect::pointDataIds.size(), 21);
    EXPECT_TRUE(Effect::findData(1000));
    EffectList::add(std::make_shared<Effect>(1021, 0, 0, 2, -1, 1));
    EXPECT_EQ(Effect::pointDataIds.size(), 21);
    EXPECT_EQ(Effect::pointDataIds.get(0), "1001");
    EXPECT_FALSE(Effect::findData(1000));
    // A second effect of a cached id loads nothing and records nothing.
    EffectList::add(std::make_shared<Effect>(1021, 5, 5, 2, -1, 1));
    EXPECT_EQ(Effect::pointDataIds.size(), 21);
}

TEST_F(EffectDataTest, DroppedDataIsLoadedAgainWhenAnEffectNeedsItAtMostOncePerInterval) {
    auto e = std::make_shared<Effect>(7, 100, 100, 2, -1, 1);
    EffectList::add(e);
    EffectList::updateAll();
    const int32_t before = e->cursor;

    // A busy map pushed the data out: the next update loads it again and the effect goes on.
    Effect::evictData(7);
    EffectList::updateAll();
    ASSERT_TRUE(Effect::findData(7));
    EXPECT_TRUE(Effect::findData(7)->image);
    EXPECT_NE(e->cursor, before) << "it advanced";

    // Dropped again at once: no second load within the interval; the effect waits.
    Effect::evictData(7);
    for (int i = 0; i < 5; ++i) EffectList::updateAll();
    EXPECT_FALSE(Effect::findData(7));
    later(Effect::kReloadIntervalMs);
    EffectList::updateAll();
    EXPECT_TRUE(Effect::findData(7)) << "the interval has passed";

    // A paint finds it missing too.
    later(Effect::kReloadIntervalMs);
    Effect::evictData(7);
    DrawContext g;
    e->paint(g);
    EXPECT_TRUE(Effect::findData(7));
}

TEST_F(EffectDataTest, APaintPlacesEachPieceByTheFlipAndLiftsTheWorldLayers) {
    mediatest::RecordingScope rec;
    EffectData d;
    DataSpec spec;
    spec.pieces = {{0, 0, 0, 10, 6}, {1, 10, 0, 4, 8}};
    spec.frames = {{{5, -20, 0}, {-3, 2, 1}, {0, 0, 9}}};
    spec.sequence = {0};
    d.fromBytes(spec.bytes());
    d.image = Image::createImage(14, 8);
    const uint64_t tex = textureOf(d.image);
    struct Case {
        int flip, layer;
        std::vector<Blit> want;
    };
    const int x = 100, y = 50, lift = GameCanvas::mapOffsetY;
    const Case cases[] = {
        // As drawn: top-left at (x + dx, y + dy - lift).
        {0, 2, {{tex, 0, 0, 10, 6, 105, 30 - lift}, {tex, 10, 0, 4, 8, 97, 52 - lift}}},
        // Mirrored: right edge on x - dx (a negative width from the right edge).
        {1, 3, {{tex, 0, 0, -10, 6, 95, 30 - lift}, {tex, 10, 0, -4, 8, 103, 52 - lift}}},
        // No lift outside the world layers, none for flip -1.
        {0, 4, {{tex, 0, 0, 10, 6, 105, 30}, {tex, 10, 0, 4, 8, 97, 52}}},
        {-1, 1, {{tex, 0, 0, 10, 6, 105, 30}, {tex, 10, 0, 4, 8, 97, 52}}},
    };
    for (const Case& c : cases) {
        rec.rec().clear();
        DrawContext g;
        d.paintFrame(g, 0, x, y, c.flip, c.layer);
        EXPECT_EQ(blits(rec.rec()), c.want) << "flip " << c.flip << " layer " << c.layer;
    }
    // Flip 2 turns each piece about its centre at x - dx.
    rec.rec().clear();
    {
        DrawContext g;
        d.paintFrame(g, 0, x, y, 2, 0);
    }
    EXPECT_EQ(rec.rec().callsOf(host::testing::DrawCall::Op::DrawTextureRegion).size(), 2u);
    EXPECT_FALSE(rec.rec().callsOf(host::testing::DrawCall::Op::SetMatrix).empty());

    // Nothing for another flip, a frame number outside the frames, or without an image.
    for (const auto& [frame, flip] : {std::pair{0, 3}, std::pair{1, 0}, std::pair{-1, 0}, std::pair{32767, 1}}) {
        rec.rec().clear();
        DrawContext g;
        d.paintFrame(g, frame, x, y, flip, 2);
        EXPECT_TRUE(blits(rec.rec()).empty()) << frame << " " << flip;
    }
    d.image.reset();
    rec.rec().clear();
    DrawContext g;
    d.paintFrame(g, 0, x, y, 0, 2);
    EXPECT_TRUE(blits(rec.rec()).empty());
}
