// The effects' messages: the map's "eff" entries (the test server's own map change and a table of
// values), the effect-data reply filling the cache, and a character's attached effects; broken
// messages fail their guard and change nothing.
#include <memory>
#include <string>
#include <vector>

#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "dispatch/DispatchFixture.h"
#include "dispatch/EffectHandlers.h"
#include "dispatch/MapHandlers.h"
#include "host/Codec.h"
#include "media/TextTable.h"
#include "net/Cmd.h"
#include "panel/TabPanel.h"
#include "testserver/world/EffectsPart.h"
#include "testserver/world/MapPart.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/PopupBase.h"
#include "world/ShipEffect.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

using dispatchtest::dispatch;
using testserver::Body;
using testserver::ByteVec;
using testserver::EffectsPart;

namespace {

// Dispatches map, effect-data and character-effect bodies and checks the static stores they leave
// behind. Setup clears the world and sends the test server's data set 1 first, so the map changes
// that follow find their data in place. The helpers write bodies field by field in wire order, so
// a change in a message layout has to be repeated in them. A map's "eff" strings fill the effect
// list and record point-effect ids, missing data is requested, and the reply completes it.
// Character effects go into the character's own list instead.
class EffectHandlersTest : public dispatchtest::DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        TextTable::setLanguage(0);
        // The readers have to be in place before the DATA_SET message at the end of this method,
        // whose entries they read.
        MapHandlers::installSetReaders();
        resetWorld();
        std::vector<testserver::DataSetEntry> entries;
        testserver::MapPart().dataSetEntries(1, entries);
        Body set;
        // The entry count goes out as a single byte, ahead of the name and length-prefixed bytes
        // of each entry.
        set.i8(1).i8(1).i8(int(entries.size()));
        for (const auto& e : entries) set.utf(e.name).bytes32(e.bytes);
        dispatch(Cmd::DATA_SET, set.bytes);
    }
    void TearDown() override {
        // Undoes the setup in reverse: the world is cleared while the base fixture is still up.
        resetWorld();
        DispatchTest::TearDown();
    }
    // These stores are static and outlive a test object, so anything left in them would reach the
    // next test. Running this both before and after a test keeps the order of tests irrelevant.
    static void resetWorld() {
        TileMap::resetState();
        GameCanvas::resetBackgroundState();
        GameScr::mobs.clear();
        GameScr::npcs.clear();
        GameScr::groundItems.clear();
        GameScr::players.clear();
        GameScr::clearInstance();
        GameCanvas::currentScreen.reset();
        // The grammar test changes this flag and the graphics level below; left as that test sets
        // them, either could keep later maps from getting effects.
        GameCanvas::lowGraphics = false;
        TabPanel::graphicsLevel = 0;
        ShipEffect::ships.clear();
        Effect::resetState();
        EffectList::resetState();
        PopupBase::resetState();
        WorldPopup::popups.clear();
        BgItem::clearMapItems();
        NoticeBox::close();
        Char::mapLoading = false;
        Char::resetMe();
    }
    // A map change of the meadow map whose effects section holds these entries.
    static ByteVec mapWith(const std::vector<std::pair<std::string, std::string>>& entries) {
        Body b;
        b.i8(5).i8(0).i8(1).i8(0).i8(0).utf("Đồng Cỏ Sương").i8(0);
        b.i16(300).i16(240);
        b.i8(0).i8(0).i8(0).i8(0).i16(0);
        // The count is 16 bits wide and is followed by key and value strings in pairs. An empty
        // vector writes 0 and no strings, which gives a map without effects.
        b.i16(int(entries.size()));
        for (const auto& [k, v] : entries) b.utf(k).utf(v);
        b.i8(0).i8(0).i8(0);
        return b.bytes;
    }
    // For action 0 the fields are id, layer, loops, passes per loop, the paint-in-any-state flag
    // and the two offsets. They are indexed unchecked, so the caller passes seven values, or five
    // when withOffsets is false. Action 1 takes just the id, and other actions end after the
    // action byte.
    static ByteVec charEffect(int32_t charId, int action, std::vector<int> fields, bool withOffsets = true) {
        Body b;
        b.i32(charId).i8(action);
        if (action == 0) {
            b.i16(fields[0]).i8(fields[1]).i8(fields[2]).i16(fields[3]).i8(fields[4]);
            if (withOffsets) b.i8(fields[5]).i8(fields[6]);
        } else if (action == 1) {
            b.i16(fields[0]);
        }
        return b.bytes;
    }
};

}  // namespace

TEST_F(EffectHandlersTest, TheTestServersMapBringsItsPointEffectsAndAsksForTheMissingData) {
    dispatch(Cmd::MAP_INFO, testserver::MapPart::mapChange().bytes);
    EXPECT_TRUE(errors().empty()) << errorText();
    ASSERT_EQ(EffectList::effects.size(), 6);
    struct Want {
        EffectsPart::PointEffect e;
        int kind;
    };
    // Rows stand in the order the effects are expected in the list, since both are read by the
    // same index. The looping effect expects kind 0, while the others get 1.
    const Want wants[] = {{EffectsPart::kLayer1, 1},     {EffectsPart::kLayer2, 1},     {EffectsPart::kLayer3, 1},
                          {EffectsPart::kBackground, 1}, {EffectsPart::kServerOnly, 1}, {EffectsPart::kLooping, 0}};
    for (int i = 0; i < 6; ++i) {
        const auto e = EffectList::effects.get(i);
        const Want& w = wants[i];
        EXPECT_EQ(e->id, w.e.id);
        EXPECT_EQ(e->layer, w.e.layer) << e->id;
        EXPECT_EQ(e->x, w.e.x) << e->id;
        EXPECT_EQ(e->y, w.e.y) << e->id;
        EXPECT_EQ(e->kind, w.kind) << e->id;
        EXPECT_EQ(e->loops, -1) << "permanent";
        EXPECT_EQ(e->passesPerLoop, 1);
    }
    EXPECT_EQ(EffectList::effects.get(5)->loopFrom, EffectsPart::kLoopFrom);
    EXPECT_EQ(EffectList::effects.get(5)->loopTo, EffectsPart::kLoopTo);
    // Only the data the resources lack is asked for.
    ASSERT_EQ(sentCount(Cmd::EFFECT_DATA), 1u);
    // The request is the id as a big-endian 16-bit number. The expected high byte of 0 therefore
    // fits only ids below 256.
    for (const auto& s : sent)
        if (s.cmd == Cmd::EFFECT_DATA) {
            EXPECT_EQ(s.bytes, (std::vector<int8_t>{0, int8_t(EffectsPart::kServerOnly.id)}));
        }
    // The record holds all six point effects, not just the one whose data had to be requested.
    EXPECT_EQ(Effect::pointDataIds.size(), 6);
    // The exit's label is laid out inside the map, above the exit.
    ASSERT_EQ(WorldPopup::popups.size(), 1);
    EXPECT_GT(WorldPopup::popups.get(0)->y, 0);

    // The reply: the test server's own bytes fill the entry with its image.
    Body reply;
    // Wire order is id, length-prefixed effect data, one format byte, then the length-prefixed
    // image.
    reply.i16(EffectsPart::kServerOnly.id)
        .bytes32(EffectsPart::serverOnlyData())
        .i8(EffectsPart::kServerFormat)
        .bytes32(EffectsPart::serverOnlyImage(1));
    dispatch(Cmd::EFFECT_DATA, reply.bytes);
    const auto data = Effect::findData(EffectsPart::kServerOnly.id);
    // These two assertions end the test on a missing entry or image, before the lines below
    // dereference them.
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->image);
    EXPECT_EQ(data->frames.size(), 6u);
    EXPECT_EQ(data->pieces[5].x, 100);
    EXPECT_EQ(data->image->getWidth(), 120);

    // The next map replaces the effects and the record of point-effect ids, and labels with exits.
    dispatch(Cmd::MAP_INFO, mapWith({}));
    EXPECT_EQ(EffectList::effects.size(), 0);
    EXPECT_EQ(Effect::pointDataIds.size(), 0);
    EXPECT_EQ(WorldPopup::popups.size(), 0);
}

TEST_F(EffectHandlersTest, EffectEntriesFollowTheirGrammarWithItsDefaults) {
    // When made is false the loop stops after the size check, so the numbers in such a row are
    // never compared.
    struct Case {
        const char* value;
        bool made;
        int loops, passes, kind, from, to;
    };
    // The grammar is id.layer.x.y, then optionally loops.passes, then kind, then from.to.
    // "9.2.100.200.-1.1.0.2.5" gives id 9, layer 2, position 100, 200, endless loops, one pass,
    // kind 0 and the range 2 to 5. Loops count only together with passes, so the lone 3 in the
    // five-part row is ignored and loops stay -1. Three parts, ten parts or a non-number make no
    // effect. Without a kind, id 7 gets 1 and id 78 gets 5.
    const Case cases[] = {
        {"7.2.100.200", true, -1, 1, 1, -1, -1},
        {"7.2.100.200.3.2", true, 3, 2, 1, -1, -1},
        {"7.2.100.200.3", true, -1, 1, 1, -1, -1},
        {"7.2.100.200.-1.1.3", true, -1, 1, 3, -1, -1},
        {"9.2.100.200.-1.1.0.2.5", true, -1, 1, 0, 2, 5},
        {"78.2.100.200", true, -1, 1, 5, -1, -1},
        {"7.2.100", false, 0, 0, 0, 0, 0},
        {"7.2.100.200.1.1.1.1.1.1", false, 0, 0, 0, 0, 0},
        {"7.2.1x.200", false, 0, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        dispatch(Cmd::MAP_INFO, mapWith({{"eff", c.value}}));
        // Each map replaces the previous effects, so the size is 1 or 0 and never adds up over the
        // rows.
        ASSERT_EQ(EffectList::effects.size(), c.made ? 1 : 0) << c.value;
        if (!c.made) continue;
        const auto e = EffectList::effects.get(0);
        EXPECT_EQ(e->loops, c.loops) << c.value;
        EXPECT_EQ(e->passesPerLoop, c.passes) << c.value;
        EXPECT_EQ(e->kind, c.kind) << c.value;
        EXPECT_EQ(e->loopFrom, c.from) << c.value;
        EXPECT_EQ(e->loopTo, c.to) << c.value;
    }
    // A malformed value loses its own entry without an error line, unlike a message whose bytes
    // run out.
    EXPECT_TRUE(errors().empty()) << errorText();

    // Only while the graphics level is below 1, and never with low graphics on an ordinary map.
    TabPanel::graphicsLevel = 1;
    // The same value made an effect in the first row, so only the graphics setting can explain the
    // empty list.
    dispatch(Cmd::MAP_INFO, mapWith({{"eff", "7.2.100.200"}}));
    EXPECT_EQ(EffectList::effects.size(), 0);
    // Put back to 0 first, so that the next map is stopped by low graphics alone.
    TabPanel::graphicsLevel = 0;
    GameCanvas::lowGraphics = true;
    dispatch(Cmd::MAP_INFO, mapWith({{"eff", "7.2.100.200"}}));
    EXPECT_EQ(EffectList::effects.size(), 0);
}

TEST_F(EffectHandlersTest, ACharactersEffectsAreAttachedRemovedByIdOrAllAndOthersSkipped) {
    // The player's own character is not added to the players list, so ids 77 and 88 cover both
    // places where a target can be found.
    auto me = Char::me();
    me->charId = 77;
    auto other = std::make_shared<Char>();
    other->charId = 88;
    GameScr::players.add(other);

    dispatch(Cmd::CHAR_EFFECT, charEffect(77, 0, {21, 1, -1, 1, 1, 4, -6}));
    // Five fields and no offsets: the message may end after the flag.
    dispatch(Cmd::CHAR_EFFECT, charEffect(77, 0, {250, 2, 3, 10, 0}, false));
    dispatch(Cmd::CHAR_EFFECT, charEffect(88, 0, {21, 3, 2, 5, 0, 0, 0}));
    EXPECT_TRUE(errors().empty()) << errorText();
    ASSERT_EQ(me->effects.size(), 2);
    const auto ring = me->findEffect(21);
    ASSERT_TRUE(ring);
    // The kind is not part of the message; an effect attached to a character gets 4.
    EXPECT_EQ(ring->kind, 4);
    // The owner is a weak pointer, so the effect does not keep its character alive.
    EXPECT_EQ(ring->owner.lock(), me);
    EXPECT_EQ(ring->layer, 1);
    EXPECT_EQ(ring->loops, -1);
    EXPECT_EQ(ring->passesPerLoop, 1);
    EXPECT_TRUE(ring->paintInAnyState);
    EXPECT_EQ(ring->offsetX, 4);
    EXPECT_EQ(ring->offsetY, -6);
    const auto pennant = me->findEffect(250);
    ASSERT_TRUE(pennant);
    EXPECT_EQ(pennant->offsetX, 0) << "absent offsets are 0";
    EXPECT_FALSE(pennant->paintInAnyState);
    ASSERT_EQ(other->effects.size(), 1);

    // The same id again replaces the attached one.
    dispatch(Cmd::CHAR_EFFECT, charEffect(77, 0, {21, 2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(me->effects.size(), 2);
    EXPECT_EQ(me->findEffect(21)->layer, 2);

    dispatch(Cmd::CHAR_EFFECT, charEffect(77, 1, {21}));
    EXPECT_FALSE(me->findEffect(21));
    EXPECT_TRUE(me->findEffect(250));
    dispatch(Cmd::CHAR_EFFECT, charEffect(77, 2, {}));
    // Action 2 carries no id and empties the whole list, including 250, which the removal by id
    // had left.
    EXPECT_EQ(me->effects.size(), 0);
    EXPECT_EQ(other->effects.size(), 1) << "another character's effects stay";

    // A character not on the map, and an action without a meaning, change nothing.
    dispatch(Cmd::CHAR_EFFECT, charEffect(99, 0, {21, 1, -1, 1, 1, 0, 0}));
    dispatch(Cmd::CHAR_EFFECT, charEffect(88, 7, {}));
    EXPECT_EQ(other->effects.size(), 1);
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(EffectHandlersTest, BrokenMessagesFailTheirGuardAndChangeNothing) {
    const ByteVec data = EffectsPart::serverOnlyData();
    struct Case {
        const char* what;
        int cmd;
        ByteVec body;
    };
    Body hugeLength;
    // Claims 2147483632 bytes while none follow.
    hugeLength.i16(60).i32(0x7FFFFFF0);
    Body negativeLength;
    negativeLength.i16(60).i32(-5);
    Body noFormat;
    // The data itself is complete, so reading fails only at the format byte. The check on id 60 at
    // the end then shows that nothing is stored from a half-read reply.
    noFormat.i16(60).bytes32(data);
    Body shortEffect;
    // Ends after the layer, where the loop count should come.
    shortEffect.i32(77).i8(0).i16(21).i8(1);
    const Case cases[] = {
        {"an effect-data length past the message", Cmd::EFFECT_DATA, hugeLength.bytes},
        {"a negative effect-data length", Cmd::EFFECT_DATA, negativeLength.bytes},
        {"an effect-data reply cut after its data", Cmd::EFFECT_DATA, noFormat.bytes},
        {"an empty character effect", Cmd::CHAR_EFFECT, {}},
        {"a character effect cut inside its fields", Cmd::CHAR_EFFECT, shortEffect.bytes},
    };
    // Gives the cut effect a character that exists, so it cannot pass as a message for an unknown
    // one.
    Char::me()->charId = 77;
    for (const Case& c : cases) {
        const size_t before = errors().size();
        dispatch(c.cmd, c.body);
        // Exactly one more line per message: a failure is neither silent nor reported twice.
        EXPECT_EQ(errors().size(), before + 1) << c.what;
    }
    EXPECT_FALSE(Effect::findData(60));
    EXPECT_EQ(Char::me()->effects.size(), 0);
}
