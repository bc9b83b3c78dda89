// The monsters' and ground items' messages: the template table of the map set, the monsters and
// items of the test server's map change, the monster data reply with its frame table, each
// message on its monster, character or item, and broken messages that fail in the guard.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameCanvas.h"
#include "dispatch/DispatchFixture.h"
#include "dispatch/MapHandlers.h"
#include "dispatch/MobHandlers.h"
#include "dispatch/RecordHandlers.h"
#include "host/Resources.h"
#include "media/TextTable.h"
#include "net/Cmd.h"
#include "testserver/world/FightPart.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/RecordsPart.h"
#include "world/HitList.h"
#include "world/BigBoss.h"
#include "world/BigMob.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/EffectList.h"
#include "world/EffectMob.h"
#include "world/GroundItem.h"
#include "world/ItemTemplateTable.h"
#include "world/LeapMob.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/PopupBase.h"
#include "world/Projectile.h"
#include "world/TileMap.h"

using dispatchtest::dispatch;
using testserver::Body;
using testserver::ByteVec;
using testserver::FightPart;

namespace {

// Builds a DATA_SET message body: set number, version and entry count as one byte apiece, then for
// each entry its name and its length-prefixed bytes. The count has to fit in that single byte.
ByteVec setBody(int kind, int version, const std::vector<testserver::DataSetEntry>& entries) {
    Body b;
    b.i8(kind).i8(version).i8(int(entries.size()));
    for (const auto& e : entries) b.utf(e.name).bytes32(e.bytes);
    return b.bytes;
}

// A missing resource gives an empty vector instead of an error, so a wrong path shows up only
// later, in the expectations on the decoded data.
ByteVec fileBytes(const std::string& path) {
    const auto b = host::resources().readBytes(path);
    return b ? ByteVec(b->begin(), b->end()) : ByteVec{};
}

// The tests start with the map set and the item set already dispatched through the normal message
// road, with 101 as the own character's id. No map is entered yet; tests that need monsters call
// enterMap() themselves.
class MobHandlersTest : public dispatchtest::DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        TextTable::setLanguage(0);
        resetWorld();
        // The readers have to be in place before the two DATA_SET messages below, because it is
        // they that turn the sets' entries into the templates the tests look up.
        MapHandlers::installSetReaders();
        MobHandlers::installSetReaders();
        RecordHandlers::resetState();
        RecordHandlers::registerSetReaders();
        std::vector<testserver::DataSetEntry> map, items;
        testserver::MapPart().dataSetEntries(1, map);
        // Appends to the same vector as the map part, so the map's own entries and the monster
        // templates travel together as set 1.
        FightPart().dataSetEntries(1, map);
        testserver::RecordsPart().dataSetEntries(3, items);
        dispatch(Cmd::DATA_SET, setBody(1, 1, map));
        dispatch(Cmd::DATA_SET, setBody(3, 1, items));
        // Has to come after resetWorld(), which resets the own character. The message bodies below
        // name the own character by this id.
        Char::me()->charId = 101;
        GameScr::loadHudImages();
        // Hit animations, so the map effects a respawn starts exist.
        for (int32_t n = 1; n <= 100; ++n) {
            auto a = std::make_shared<HitList>();
            // Ids run from 1 to 100, which covers effect 60, the one the respawn case looks for.
            a->id = n;
            a->frames.assign(10, {HitEntry{}});
            GameScr::effectTable.push_back(a);
        }
    }
    // The world is static state that outlives the fixture, so it is cleared here as well as in
    // SetUp and nothing leaks into the next test.
    void TearDown() override {
        resetWorld();
        RecordHandlers::resetState();
        DispatchTest::TearDown();
    }
    static void resetWorld() {
        TileMap::resetState();
        GameCanvas::resetBackgroundState();
        GameScr::clearMapObjects();
        GameScr::clearInstance();
        GameScr::dartTemplates.clear();
        // The death case expects its damage text in slot 0, so it counts on no earlier text still
        // holding that slot.
        GameScr::flyTextState.fill(-1);
        GameCanvas::currentScreen.reset();
        Mob::resetState();
        GroundItem::resetState();
        ItemTemplateTable::resetState();
        // One test stores a table under "81" and another expects none there, so a leftover table
        // would make the result depend on the order of the tests.
        Controller::frameTables.clear();
        EffectList::effects.clear();
        Char::mapLoading = false;
        Char::resetMe();
    }
    void enterMap() { dispatch(Cmd::MAP_INFO, testserver::MapPart::mapChange().bytes); }
    // Lists the kinds asked for, in sending order, taken from the first payload byte. A request
    // with an empty payload is listed as -1, so it spoils the comparison instead of being read out
    // of bounds.
    std::vector<int> dataRequests() const {
        std::vector<int> out;
        for (const auto& s : sent)
            if (s.cmd == Cmd::MONSTER_DATA) out.push_back(s.bytes.empty() ? -1 : s.bytes[0]);
        return out;
    }
    // Looks up by list position, not by id. The two agree for the map's four monsters, but the
    // companion has the id 101 and must be found with GameScr::findMob.
    static std::shared_ptr<Mob> at(int32_t index) { return GameScr::mobs.get(index); }
};

}  // namespace

TEST_F(MobHandlersTest, TheMapSetsTemplateTableFillsTheKindsAndABrokenOneKeepsThem) {
    // An assertion, not an expectation, because the lines below index the table by kind number and
    // would run past the end of a short one.
    ASSERT_EQ(Mob::templates.size(), size_t(FightPart::kKinds));
    const auto thrower = Mob::templates[FightPart::kThrower];
    EXPECT_EQ(thrower->templateId, FightPart::kThrower);
    EXPECT_EQ(thrower->name, "Nấm Gai Đỏ");
    EXPECT_EQ(thrower->type, Mob::MOB_TYPE_STILL);
    EXPECT_EQ(thrower->hp, 1000);
    EXPECT_EQ(thrower->dartType, FightPart::kThornDart);
    EXPECT_EQ(Mob::templates[FightPart::kBat]->type, Mob::MOB_TYPE_FLY);
    EXPECT_EQ(Mob::templates[FightPart::kHare]->rangeMove, 12);
    EXPECT_EQ(Mob::templates[3]->name, "Quái số 3");
    EXPECT_TRUE(errors().empty()) << errorText();

    // A table whose count runs past its bytes is refused; the table read before stays.
    dispatch(Cmd::DATA_SET, setBody(1, 2, {{MobHandlers::kTemplateEntry, {100, 1, 0}}}));
    // Size and name are both checked, so a reader that emptied the table or overwrote its entries
    // before noticing the bad count would be caught.
    EXPECT_EQ(Mob::templates.size(), size_t(FightPart::kKinds));
    EXPECT_EQ(Mob::templates[FightPart::kThrower]->name, "Nấm Gai Đỏ");
}

TEST_F(MobHandlersTest, TheMapsMonstersAreBuiltAndSpreadAndTheItemsPlacedOnce) {
    enterMap();
    EXPECT_TRUE(errors().empty()) << errorText();
    ASSERT_EQ(GameScr::mobs.size(), 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(at(i)->mobId, i);
    // The moving kinds are spread: index 0 faces left and moves 10 right, index 1 moves 9.
    EXPECT_EQ(at(FightPart::kWalkerIndex)->x, 590);
    EXPECT_EQ(at(FightPart::kWalkerIndex)->facing, -1);
    // Only the standing place is shifted: 580 + 10 = 590 for x, while homeX keeps the 580 of the
    // record.
    EXPECT_EQ(at(FightPart::kWalkerIndex)->homeX, 580) << "home stays where the record put it";
    // The shift shrinks by one per index, so the flier at index 1 moves 9 and its 520 comes from a
    // record at 511.
    EXPECT_EQ(at(FightPart::kFlierIndex)->x, 520);
    EXPECT_EQ(at(FightPart::kFlierIndex)->facing, 1);
    EXPECT_EQ(at(FightPart::kFlierIndex)->eliteLevel, 1);
    EXPECT_EQ(at(FightPart::kThrowerIndex)->x, 856) << "a still kind is not spread";
    EXPECT_EQ(at(FightPart::kThrowerIndex)->hp, 1000);
    EXPECT_EQ(at(FightPart::kThrowerIndex)->width, 32) << "its data came from the resources";
    EXPECT_EQ(at(FightPart::kJellyIndex)->width, 0) << "the server's kind waits for its data";
    // A single request for four monsters: only the jelly's kind has to be fetched from the server.
    EXPECT_EQ(dataRequests(), std::vector<int>{FightPart::kJelly});
    EXPECT_EQ(Mob::mapTemplates.size(), 4);
    // Kinds are noted by their number as text; "81" is the jelly's.
    EXPECT_TRUE(Mob::isMapTemplate("81"));

    ASSERT_EQ(GameScr::groundItems.size(), 2);
    const auto sparkle = GameScr::groundItems.get(0);
    EXPECT_EQ(sparkle->itemMapId, 30);
    EXPECT_EQ(sparkle->type(), GroundItem::TYPE_SPARKLE);
    EXPECT_EQ(sparkle->ownerId, -2);
    // A ground item record carries the extra 16-bit radius only when its owner is -2, as here.
    // With owner -1 the record ends at the owner.
    EXPECT_EQ(sparkle->radius, 30);
    EXPECT_TRUE(sparkle->circleBuilt);
    // State 1 is an item lying in its place. The message test below expects 0 for an item still
    // dropping and 2 for one being picked up.
    EXPECT_EQ(GameScr::groundItems.get(1)->state, 1);

    // The same map again: the items already listed are not added twice; the kinds of the map
    // are noted afresh.
    Mob::mapTemplates.add("99");
    enterMap();
    EXPECT_EQ(GameScr::groundItems.size(), 2);
    EXPECT_FALSE(Mob::isMapTemplate("99"));
    // The second map change builds a new jelly, but its kind has already been asked for and the
    // reply is outstanding, so the list still holds one request.
    EXPECT_EQ(dataRequests(), std::vector<int>{FightPart::kJelly}) << "still awaited";
}

// Calls the builder directly, without a map message, so class, position and flags can be checked
// for one kind at a time.
TEST_F(MobHandlersTest, TheBigKindsAreBuiltFromTheRecordTwentyPixelsToTheRight) {
    struct Case {
        int8_t templateId;
        bool isBig;
        std::function<bool(const Mob&)> isKind;
        int32_t x;
    };
    // With the big flag off, kinds 70, 71 and 72 become their own special classes. Kind 40 shows
    // the flag at work: set, it gives a BigMob moved to 220; clear, it gives an ordinary monster
    // left at the record's 200.
    const Case cases[] = {
        {70, false, [](const Mob& m) { return dynamic_cast<const BigBoss*>(&m) != nullptr; }, 220},
        {71, false, [](const Mob& m) { return dynamic_cast<const EffectMob*>(&m) != nullptr; }, 220},
        {72, false, [](const Mob& m) { return dynamic_cast<const LeapMob*>(&m) != nullptr; }, 220},
        {40, true, [](const Mob& m) { return dynamic_cast<const BigMob*>(&m) != nullptr; }, 220},
        {40, false, [](const Mob& m) { return !m.isSpecialKind(); }, 200},
    };
    for (const Case& c : cases) {
        const auto m = MobHandlers::monsterOfMap(3, false, false, false, false, false, c.templateId, 0, 500, 1, 900, 200,
                                                 240, int8_t(Mob::MOB_STAND), 0, c.isBig);
        EXPECT_TRUE(c.isKind(*m)) << int(c.templateId);
        // Index 3 of a moving kind: 7 to the right (the test server's kind 72 stands still).
        const int spread = Mob::templates[size_t(c.templateId)]->type != Mob::MOB_TYPE_STILL ? 7 : 0;
        // The two shifts add up. From a record at 200, a moving special kind ends at 200 + 20 + 7
        // = 227, the still kind 72 at 220, and an ordinary moving kind at 207.
        EXPECT_EQ(m->x, c.x + spread) << int(c.templateId);
        EXPECT_EQ(m->isBig, c.isBig);
        EXPECT_EQ(m->hp, 500);
        EXPECT_EQ(m->maxHp, 900);
        EXPECT_EQ(m->mobId, 3);
    }
    // The builder only returns the monster; putting it in the list is the caller's job. The
    // lookups below search the list, so the monsters of the loop above are not found by them.
    GameScr::mobs.add(MobHandlers::monsterOfMap(0, false, false, false, false, false, 72, 0, 1, 1, 1, 0, 0, 2, 0, false));
    GameScr::mobs.add(MobHandlers::monsterOfMap(1, false, false, false, false, false, 40, 0, 1, 1, 1, 0, 0, 2, 0, true));
    EXPECT_EQ(Mob::findLeapMob(), GameScr::mobs.get(0));
    // Neither listed monster is of the boss class, so the search comes back empty instead of
    // settling for another special kind.
    EXPECT_FALSE(Mob::findBigBoss());
    EXPECT_EQ(Mob::bigMobAt(1), GameScr::mobs.get(1));
    // Position 0 holds a monster, but of the leaping class, and position 5 is past the end of the
    // list. Both give null.
    EXPECT_FALSE(Mob::bigMobAt(0));
    EXPECT_FALSE(Mob::bigMobAt(5));
}

TEST_F(MobHandlersTest, TheMonsterDataReplyFillsTheKindWithItsImageAndFrameTable) {
    enterMap();
    // The jelly already stands on the map with width 0, so this also shows that a late reply
    // reaches monsters built before it came.
    dispatch(Cmd::MONSTER_DATA, FightPart::jellyData(1).bytes);
    EXPECT_TRUE(errors().empty()) << errorText();
    const auto t = Mob::templates[FightPart::kJelly];
    ASSERT_TRUE(t->data);
    EXPECT_EQ(t->data->frames.size(), 8u);
    ASSERT_TRUE(t->data->image);
    EXPECT_EQ(t->data->image->getWidth(), 4 * 28);
    EXPECT_EQ(t->dataFormat, 2);
    // Back to 0 once the reply is in: the kind no longer counts as asked for.
    EXPECT_EQ(t->requestTime, 0);
    const auto jelly = at(FightPart::kJellyIndex);
    // The size changes from 0 to 28 by 30 on the monster already in the list, without another map
    // change.
    EXPECT_EQ(jelly->width, 28);
    EXPECT_EQ(jelly->height, 30);
    ASSERT_TRUE(Controller::frameTables.get("81"));
    EXPECT_EQ(Controller::frameTables.get("81")->size(), 6u);
    // The frame lists are read after an update, not straight after the reply.
    jelly->update();
    EXPECT_EQ(jelly->standFrames, (std::vector<int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(jelly->hurtFrames, (std::vector<int32_t>{7, 1}));

    // The generated frame-table kind, in the sized layout with 16-bit piece positions.
    Body reply;
    reply.i8(FightPart::kJelly).bytes32(fileBytes("res/testdata/mobtable/data")).i8(2);
    // Data and image carry a length, but the frame table is written raw and so must come last. It
    // starts with its row count, and its rows bring their own lengths.
    reply.bytes32(fileBytes("res/testdata/mobtable/img.png")).raw(fileBytes("res/testdata/mobtable/frames"));
    dispatch(Cmd::MONSTER_DATA, reply.bytes);
    EXPECT_TRUE(errors().empty()) << errorText();
    ASSERT_EQ(t->data->pieces.size(), 8u);
    // The sheet is four pieces wide, so piece 5 is column 1 of row 1: x = 1 * 28 and y = 1 * 30.
    EXPECT_EQ(t->data->pieces[5].x, 28);
    EXPECT_EQ(t->data->pieces[5].y, 30);
    EXPECT_EQ(t->data->image->getWidth(), 4 * 28 * 4) << "drawn for zoom 4";

    // A reply without a frame table keeps the table stored before; one for a kind the table
    // lacks fails in the guard.
    Body plain;
    // Kind 74's reply stops right after the image, whose length is 0. With no bytes left there is
    // no frame table to read.
    plain.i8(FightPart::kThrower).bytes32(fileBytes("res/Mob/74/data")).i8(0).bytes32({});
    dispatch(Cmd::MONSTER_DATA, plain.bytes);
    EXPECT_FALSE(Controller::frameTables.get("74"));
    // The 12 frames come from the data block, which is taken although the image is empty.
    EXPECT_EQ(Mob::templates[FightPart::kThrower]->data->frames.size(), 12u);
    Body unknown;
    unknown.i8(120).bytes32({}).i8(0).bytes32({});
    dispatch(Cmd::MONSTER_DATA, unknown.bytes);
    // The count covers the whole test, so it also shows that the reply without a frame table
    // logged nothing.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("MONSTER_DATA"), std::string::npos) << errors()[0];
}

TEST_F(MobHandlersTest, EachMonsterMessageChangesItsMonsterAndAnUnknownOneChangesNothing) {
    enterMap();
    GameScr::mobs.get(FightPart::kThrowerIndex)->update();
    const auto me = Char::me();
    // Several numbers below derive from this position: the companion appears at x 500 + 40 = 540,
    // the dart starts at y 240 + 10 = 250, and a picked-up item flies to y 240 - 10 = 230.
    me->x = 500;
    me->y = 240;
    const auto dartKind = std::make_shared<DartTemplate>();
    dartKind->id = 29;
    dartKind->trailLength = 1;
    // The table was emptied in resetWorld(), so this is the one dart kind that the visual dart
    // case can find.
    GameScr::dartTemplates.push_back(dartKind);
    const int thrower = FightPart::kThrowerIndex, walker = FightPart::kWalkerIndex;

    struct Case {
        const char* what;
        int cmd;
        Body body;
        std::function<bool()> holds;
    };
    // The cases run in order and build on one another: the companion must exist before it attacks,
    // the thrower must be dying before it respawns, and item 40 must drop before it is picked up.
    // Keep the order when adding one. The first two also show that the maximum is optional in
    // MOB_HP: 400 of the known 1000 gives 40 percent, while 100 with a sent maximum of 1000 gives
    // 10.
    const Case cases[] = {
        {"hp", Cmd::MOB_HP, Body().i8(thrower).i64(400),
         [&] { return at(thrower)->hp == 400 && at(thrower)->hpPercent == 40 && at(thrower)->status == Mob::MOB_INJURED; }},
        {"hp and max hp", Cmd::MOB_HP, Body().i8(walker).i64(100).i64(1000),
         [&] { return at(walker)->maxHp == 1000 && at(walker)->hpPercent == 10; }},
        {"an attack on the own character", Cmd::MOB_ATTACK_CHAR, Body().i8(walker).i32(101).i64(120).i32(3),
         [&] {
             const auto m = at(walker);
             // The monster holds its target weakly, so the pointer is locked before it is
             // compared.
             return m->status == Mob::MOB_ATTACK && m->targetChar.lock() == me && m->attackDamage == 120 &&
                    m->attackMpLoss == 3 && m->p3 == 1;
         }},
        {"the own companion", Cmd::OWN_COMPANION, Body().i8(FightPart::kHare).i64(500),
         [&] {
             // A companion's monster id is its owner's character id, which is why 101 finds it.
             const auto c = GameScr::findMob(101);
             return c && c->isCompanion && c->ownerId == 101 && c->status == Mob::MOB_REST && c->x == 540 &&
                    c->y == 240 && c->maxHp == 500 && c->attribute == 1 && me->ownMob == c && me->ownMobTicks == 30;
         }},
        {"a second companion replaces the first", Cmd::OWN_COMPANION, Body().i8(FightPart::kHare).i64(700),
         [&] {
             // Counts the whole list, since findMob returns a single monster and would hide a
             // first companion left behind.
             int n = 0;
             for (const auto& m : GameScr::mobs) n += m->mobId == 101;
             return n == 1 && GameScr::findMob(101)->hp == 700;
         }},
        {"the companion attacks a monster", Cmd::MOB_ATTACKED, Body().i32(101).i8(walker),
         [&] { return GameScr::findMob(101)->targetMob.lock() == at(walker); }},
        {"a look", Cmd::MOB_LOOK, Body().i8(walker).flag(true).i16(77),
         [&] { return at(walker)->hasImageLook && at(walker)->imageLookId == 77; }},
        {"the look cleared", Cmd::MOB_LOOK, Body().i8(walker).flag(false), [&] { return !at(walker)->hasImageLook; }},
        {"held", Cmd::SKILL_EFFECT, Body().i8(32).i8(1).i8(walker).flag(true), [&] { return at(walker)->holdEffectId == 32; }},
        {"let go", Cmd::SKILL_EFFECT, Body().i8(32).i8(1).i8(walker).flag(false), [&] { return at(walker)->holdEffectId == 0; }},
        {"stunned", Cmd::SKILL_EFFECT, Body().i8(40).i8(1).i8(walker).flag(true), [&] { return at(walker)->isStunned; }},
        {"marked", Cmd::SKILL_EFFECT, Body().i8(41).i8(1).i8(walker).flag(true), [&] { return at(walker)->hasMark; }},
        {"paralysed", Cmd::SKILL_EFFECT, Body().i8(44).i8(1).i8(walker).flag(true).i16(5),
         [&] { return at(walker)->isParalysed && at(walker)->paralysisSeconds == 5; }},
        {"a character's mark is not the monsters'", Cmd::SKILL_EFFECT, Body().i8(40).i8(0).i32(101).flag(false),
         [&] { return at(walker)->isStunned; }},
        {"death", Cmd::MOB_DIE, Body().i8(thrower).i64(1234).flag(true),
         [&] {
             // The message carries the damage, 1234, not the remaining hp. The hp drops to 0
             // whatever the amount, and the text shows the damage with a dot between the
             // thousands.
             return at(thrower)->status == Mob::MOB_DYING && at(thrower)->hp == 0 && GameScr::flyTextList[0] == "-1.234" &&
                    GameScr::flyTextColor[0] == 1;
         }},
        {"a respawn of a dying monster", Cmd::MOB_RESPAWN, Body().i8(thrower).i8(2).i8(0).i64(900),
         [&] {
             // The effect is searched for among the world popups, where a respawn adds it, and
             // told from other popups by its class and its number.
             bool effect = false;
             for (const auto& p : PopupBase::worldPopups)
                 if (const auto e = std::dynamic_pointer_cast<MapEffect>(p)) effect = effect || e->templateNo == 60;
             // The 900 comes from the message and 856 is the thrower's place on the map. The next
             // case leans on this state: the monster now lives, so a respawn with 5 hp must be
             // ignored.
             return at(thrower)->status == Mob::MOB_WALK && at(thrower)->hp == 900 && at(thrower)->x == 856 && effect;
         }},
        {"no respawn of a living one", Cmd::MOB_RESPAWN, Body().i8(thrower).i8(0).i8(0).i64(5),
         [&] { return at(thrower)->hp == 900; }},
        {"a visual dart", Cmd::DART, Body().i32(101).i32(101),
         [&] {
             // The first projectile found decides the result, so this case needs the list to hold
             // no other one before it.
             for (const auto& p : PopupBase::worldPopups)
                 if (const auto d = std::dynamic_pointer_cast<Projectile>(p))
                     return d->dart == dartKind && d->y == 250 && d->damage == -1 && d->secondValue == -1;
             return false;
         }},
        {"a drop", Cmd::ITEM_DROP, Body().i16(40).i16(7).i16(856).i16(66).i16(840).i16(96).i32(-1),
         [&] {
             const auto g = MobHandlers::findGroundItem(40);
             // The item takes its final x, 840, at once and keeps the starting y of 66; only the
             // fall to 96 is left to play out.
             return g && g->state == 0 && g->x == 840 && g->y == 66 && g->targetY == 96 && g->ownerId == -1;
         }},
        {"a pick-up", Cmd::ITEM_PICK, Body().i16(40).i32(101),
         [&] {
             const auto g = MobHandlers::findGroundItem(40);
             // A picked-up item stays in the list while it flies to the character. In the next
             // case the picker, 555, is not on the map, so there is nowhere to fly and item 31 is
             // removed at once.
             return g && g->state == 2 && g->targetX == 500 && g->targetY == 230;
         }},
        {"a pick-up by nobody on the map", Cmd::ITEM_PICK, Body().i16(31).i32(555),
         [&] { return !MobHandlers::findGroundItem(31); }},
        {"an item placed", Cmd::ITEM_PLACE, Body().i32(-2).i16(41).i16(FightPart::kSparkleKind).i16(100).i16(240).i16(18),
         [&] {
             const auto g = MobHandlers::findGroundItem(41);
             // Owner -2 makes the last number of the message, 18, the radius. The next case sends
             // id 41 again with x 300, and the item must stay at 100.
             return g && g->radius == 18 && g->state == 1 && g->circleBuilt;
         }},
        {"an item placed twice stays one", Cmd::ITEM_PLACE, Body().i32(-1).i16(41).i16(5).i16(300).i16(240),
         [&] { return MobHandlers::findGroundItem(41)->x == 100; }},
        {"an item removed", Cmd::ITEM_REMOVE, Body().i16(41), [&] { return !MobHandlers::findGroundItem(41); }},
    };
    for (const Case& c : cases) {
        dispatch(c.cmd, c.body.bytes);
        // An expectation lets the loop go on after a failure. As later cases need the state left
        // by earlier ones, look at the first name reported.
        EXPECT_TRUE(c.holds()) << c.what;
    }
    EXPECT_TRUE(errors().empty()) << errorText();

    // Messages that name no monster, character or item on the map change nothing, quietly.
    const auto before = at(walker)->hp;
    // Ids 555 and 999 belong to nothing on this map, and the byte 200 matches no monster whether
    // it is read as 200 or as -56.
    for (const auto& [cmd, body] : std::vector<std::pair<int, Body>>{
             {Cmd::MOB_HP, Body().i8(200).i64(1)},
             {Cmd::MOB_ATTACK_CHAR, Body().i8(walker).i32(555).i64(1).i32(0)},
             {Cmd::MOB_DIE, Body().i8(200).i64(1).flag(false)},
             {Cmd::MOB_RESPAWN, Body().i8(200).i8(0).i8(0).i64(1)},
             {Cmd::MOB_LOOK, Body().i8(200).flag(false)},
             {Cmd::MOB_ATTACKED, Body().i32(555).i8(walker)},
             {Cmd::SKILL_EFFECT, Body().i8(40).i8(1).i8(200).flag(true)},
             {Cmd::DART, Body().i32(555).i32(101)},
             {Cmd::ITEM_PICK, Body().i16(999).i32(101)},
             {Cmd::ITEM_REMOVE, Body().i16(999)},
         }) {
        dispatch(cmd, body.bytes);
    }
    EXPECT_EQ(at(walker)->hp, before);
    // These messages are complete, so an unknown target is no error and must log nothing, unlike
    // the cut messages of the next test.
    EXPECT_TRUE(errors().empty()) << errorText();
}

TEST_F(MobHandlersTest, BrokenMessagesFailInTheGuardAndChangeNothing) {
    enterMap();
    const int walker = FightPart::kWalkerIndex;
    // Taken after the map is entered, so the comparison at the end covers the broken messages
    // alone.
    const auto hpBefore = at(walker)->hp;
    struct Case {
        int cmd;
        Body body;
    };
    // Most bodies name something that exists, such as the walker, character 101 or item 30, and
    // then stop short: MOB_HP brings 4 of its 8 bytes, and ITEM_PLACE has owner -2 but no radius.
    // A handler that applied fields while still reading would therefore leave a visible change.
    const Case cases[] = {
        {Cmd::MONSTER_DATA, Body().i8(81).i32(1000).i8(1)},                             // data longer than the message
        {Cmd::MONSTER_DATA, Body().i8(81).i32(-1)},                                     // negative length
        {Cmd::MONSTER_DATA, Body().i8(81).bytes32({}).i8(0).bytes32({}).i8(100).i8(1)},  // rows past the bytes
        {Cmd::MONSTER_DATA, Body().i8(81).bytes32({}).i8(0).bytes32({}).i8(1).i8(-3)},   // a negative row length
        {Cmd::MOB_HP, Body().i8(walker).i32(7)},
        {Cmd::MOB_ATTACK_CHAR, Body().i8(walker).i32(101)},
        {Cmd::MOB_DIE, Body().i8(walker)},
        {Cmd::MOB_RESPAWN, Body().i8(walker).i8(0)},
        {Cmd::OWN_COMPANION, Body().i8(12)},
        {Cmd::MOB_LOOK, Body().i8(walker).flag(true)},
        {Cmd::SKILL_EFFECT, Body().i8(44).i8(1).i8(walker).flag(true)},
        {Cmd::DART, Body().i32(101)},
        {Cmd::ITEM_DROP, Body().i16(50).i16(7).i16(1)},
        {Cmd::ITEM_PICK, Body().i16(30)},
        {Cmd::ITEM_PLACE, Body().i32(-2).i16(51).i16(15).i16(1).i16(2)},
        {Cmd::ITEM_REMOVE, Body().i8(1)},
    };
    size_t errorsBefore = 0;
    for (const Case& c : cases) {
        dispatch(c.cmd, c.body.bytes);
        const auto e = errors();
        // The error log grows through the test, so the step from one message to the next is
        // checked: exactly one line, neither silence nor a second report.
        EXPECT_EQ(e.size(), errorsBefore + 1) << "code " << c.cmd;
        // Takes the real size, not the expected one, so one miscounted message does not fail all
        // those after it.
        errorsBefore = e.size();
    }
    EXPECT_EQ(at(walker)->hp, hpBefore);
    // The cut attack and death messages would have left the walker attacking or dying had they
    // been half applied.
    EXPECT_EQ(at(walker)->status, Mob::MOB_WALK);
    // The paralysis message is cut after its flag, so the seconds must be read before the monster
    // is marked.
    EXPECT_FALSE(at(walker)->isParalysed);
    EXPECT_FALSE(Controller::frameTables.get("81"));
    // Item 30 is still listed after its cut pick-up, and neither the dropped item 50 nor the
    // placed item 51 was added.
    EXPECT_EQ(GameScr::groundItems.size(), 2);
    EXPECT_FALSE(GameScr::findMob(101)) << "no companion from half a message";
}
