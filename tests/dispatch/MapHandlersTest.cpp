// The map's messages: the map change read whole, section by section, with its after-load step;
// broken map changes failing their guard at the section that breaks; the server's map template;
// the background reset; and the map data set's readers, fed with the test server's own entries.
#include <string>
#include <vector>

#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/MessageDialog.h"
#include "core/NoticeBox.h"
#include "dispatch/DispatchFixture.h"
#include "dispatch/MapHandlers.h"
#include "media/FontStyle.h"
#include "media/TextTable.h"
#include "net/Cmd.h"
#include "panel/TabPanel.h"
#include "testserver/World.h"
#include "testserver/world/MapPart.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/GroundItem.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/ShipEffect.h"
#include "world/TileMap.h"

using dispatchtest::dispatch;
using testserver::Body;
using testserver::ByteVec;

namespace {

ByteVec setBody(int kind, int version, const std::vector<testserver::DataSetEntry>& entries) {
    Body b;
    b.i8(kind).i8(version).i8(int(entries.size()));
    for (const auto& e : entries) b.utf(e.name).bytes32(e.bytes);
    return b.bytes;
}

// A map change of the generated meadow map with every section filled.
struct MapChange {
    int mapId = 5, tileSet = 1, bgType = 0, zone = 3;
    int ownX = 300, ownY = 240;
    int arrival = 0;
    ByteVec build() const {
        Body b;
        b.i8(mapId).i8(2).i8(tileSet).i8(bgType).i8(9).utf("Đồng Cỏ Sương").i8(zone);
        b.i16(ownX).i16(ownY);
        b.i8(1).i16(1488).i16(0).i16(1535).i16(240).flag(false).flag(false).utf("Đèo Mây Tím");
        // Two monsters (8-byte amounts).
        b.i8(2);
        for (int i = 0; i < 2; ++i) {
            b.flag(false).flag(i == 1).flag(false).flag(false).flag(false).i8(7 + i).i8(1).i64(500 + i).i8(12).i64(900);
            b.i16(100 + 50 * i).i16(240).i8(2).i8(0).flag(i == 1);
        }
        // One NPC.
        b.i8(1).i8(1).i16(400).i16(237).i8(13).i16(4321);
        // Three ground items: a second record of map id 11 is not added again; owner -2 has a radius.
        b.i8(3);
        b.i16(11).i16(70).i16(120).i16(240).i32(-1);
        b.i16(11).i16(71).i16(130).i16(240).i32(-1);
        b.i16(12).i16(72).i16(140).i16(240).i32(-2).i16(30);
        // Two scenery records, one of a template that does not exist.
        b.i16(2).i16(0).i16(3).i16(9).i16(55).i16(1).i16(1);
        // Effect entries: a point effect, one that is no number, a background effect, another key.
        b.i16(4).utf("eff").utf("41.1.100.200.3.2").utf("eff").utf("41.x.1.2").utf("beff").utf("4").utf("seed").utf("1");
        b.i8(1).i8(arrival);
        b.i8(1);  // black backdrop
        return b.bytes;
    }
};

class MapHandlersTest : public dispatchtest::DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        TextTable::setLanguage(0);
        MapHandlers::installSetReaders();
        resetMap();
        // The test server's map data set.
        std::vector<testserver::DataSetEntry> entries;
        testserver::MapPart().dataSetEntries(1, entries);
        dispatch(Cmd::DATA_SET, setBody(1, 1, entries));
        auto tmpl = std::make_shared<BgItem>();
        tmpl->templateId = 0;
        tmpl->imageId = 200;
        tmpl->layer = 2;
        TileMap::sceneryTemplates.add(tmpl);
    }
    void TearDown() override {
        resetMap();
        DispatchTest::TearDown();
    }
    static void resetMap() {
        TileMap::resetState();
        GameCanvas::resetBackgroundState();
        GameScr::mobs.clear();
        GameScr::npcs.clear();
        GameScr::groundItems.clear();
        GameScr::clearInstance();
        GameCanvas::currentScreen.reset();
        GameCanvas::lowGraphics = false;
        TabPanel::graphicsLevel = 0;
        ShipEffect::ships.clear();
        EffectList::effects.clear();
        BgItem::clearMapItems();
        NoticeBox::close();
        Char::mapLoading = false;
        Char::resetMe();
    }
    // An error line from the mark-th on says the map change failed at that step.
    bool failedAt(const std::string& step, size_t mark) const {
        const auto lines = errors();
        for (size_t i = mark; i < lines.size(); ++i)
            if (lines[i].find("MAP_INFO failed at " + step + ":") != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(MapHandlersTest, TheMapDataSetFillsTheMapNamesAndTheTileTypeTable) {
    ASSERT_EQ(TileMap::mapNames.size(), 11u);
    EXPECT_EQ(TileMap::mapNames[5], "Đồng Cỏ Sương");
    ASSERT_EQ(TileMap::tileTypeBits.size(), 3u) << "one entry per tile set of the generated maps";
    ASSERT_EQ(TileMap::tileTypeTiles.size(), 3u);
    EXPECT_EQ(TileMap::tileTypeBits[0].size(), TileMap::tileTypeTiles[0].size());
    EXPECT_EQ(TileMap::tileTypeBits[0][0], TileMap::TILE_GROUND);
    EXPECT_EQ(TileMap::tileTypeTiles[0][0], (std::vector<int32_t>{1, 3, 4, 7, 15, 17}));
    EXPECT_TRUE(errors().empty()) << errorText();

    // A table whose counts run past its bytes is refused and the set is moved aside.
    dispatch(Cmd::DATA_SET, setBody(1, 2, {{"AMtileTypes", {2, 1, 0, 0, 0, 2, 5}}}));
    EXPECT_FALSE(DataSets::loadSet(DataSets::MAP));
    EXPECT_EQ(TileMap::tileTypeBits.size(), 3u) << "the table read before stays";
}

TEST_F(MapHandlersTest, AMapChangeIsReadWholeAndShowsTheMapOnTheGameScreen) {
    TabPanel::graphicsLevel = 0;
    dispatch(Cmd::MAP_INFO, MapChange().build());
    EXPECT_TRUE(errors().empty()) << errorText();
    // Identity and grid.
    EXPECT_EQ(TileMap::mapId, 5);
    EXPECT_EQ(TileMap::planetId, 2);
    EXPECT_EQ(TileMap::mapName, "Đồng Cỏ Sương");
    EXPECT_EQ(TileMap::zoneId, 3);
    EXPECT_EQ(TileMap::width, 64);
    EXPECT_EQ(TileMap::height, 14);
    // The tile types of set 1 are applied: grass is ground, the pillar's faces are walls.
    EXPECT_TRUE(TileMap::hasType(5, 240, TileMap::TILE_GROUND));
    EXPECT_EQ(TileMap::typeAtTile(18, 9), TileMap::TILE_WALL_LEFT);
    EXPECT_EQ(TileMap::typeAtTile(24, 10), TileMap::TILE_WATER);
    EXPECT_EQ(TileMap::pixelWidth, 64 * 24);
    EXPECT_EQ(TileMap::loadedTileSetId, 1);
    // The sections.
    EXPECT_EQ(Char::me()->x, 300);
    EXPECT_EQ(Char::me()->y, 240);
    EXPECT_EQ(TileMap::waypoints.size(), 1);
    ASSERT_EQ(GameScr::mobs.size(), 2);
    const auto mob = GameScr::mobs.get(1);
    EXPECT_EQ(mob->mobId, 1);
    EXPECT_EQ(mob->templateId, 8);
    EXPECT_EQ(mob->hp, 501);
    EXPECT_EQ(mob->maxHp, 900);
    EXPECT_EQ(mob->x, 170) << "a big monster stands 20 pixels right of its record";
    EXPECT_TRUE(mob->isBig);
    ASSERT_EQ(GameScr::npcs.size(), 1);
    EXPECT_EQ(GameScr::npcs.get(0)->y, 240) << "three below the sent y";
    EXPECT_EQ(GameScr::npcs.get(0)->avatarId(), 4321);
    ASSERT_EQ(GameScr::groundItems.size(), 2);
    EXPECT_EQ(GameScr::groundItems.get(0)->templateId, 70);
    EXPECT_EQ(GameScr::groundItems.get(1)->radius, 30);
    ASSERT_EQ(TileMap::sceneryItems.size(), 1);
    EXPECT_EQ(TileMap::sceneryItems.get(0)->posX, 72);
    EXPECT_EQ(TileMap::sceneryItems.get(0)->posY, 216);
    EXPECT_TRUE(BgItem::isImageInUse("200"));
    ASSERT_EQ(EffectList::effects.size(), 1) << "the entry that is no number is skipped";
    const auto effect = EffectList::effects.get(0);
    EXPECT_EQ(effect->id, 41);
    EXPECT_EQ(effect->layer, 1);
    EXPECT_EQ(effect->x, 100);
    EXPECT_EQ(effect->y, 200);
    EXPECT_EQ(effect->loops, 3);
    EXPECT_EQ(effect->passesPerLoop, 2);
    EXPECT_EQ(TileMap::bgVariant, 1);
    EXPECT_TRUE(TileMap::blackBackdrop);
    EXPECT_FALSE(Char::mapLoading);
    // The after-load step: the game screen with its camera, the background, the notice.
    ASSERT_TRUE(GameScr::instance);
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_EQ(GameScr::cameraTargetX, GameScr::cameraX);
    EXPECT_GT(GameScr::endTileCol, GameScr::firstTileCol);
    EXPECT_EQ(GameCanvas::bgType, 0);
    EXPECT_EQ(TileMap::lastBgVariant, 1);
    EXPECT_TRUE(TileMap::waterfallImage) << "the map set-up loads the water";
    EXPECT_TRUE(NoticeBox::showing);
    EXPECT_EQ(NoticeBox::text, "Đồng Cỏ Sương");
    EXPECT_EQ(NoticeBox::subText, "Khu vực 3");
    EXPECT_EQ(NoticeBox::ticksLeft, 30);
    EXPECT_TRUE(ShipEffect::ships.size() == 0) << "arrival kind 0 brings no ship";

    // The next map change replaces the exits: the list is the current map's.
    const auto exit = TileMap::waypoints.get(0);
    dispatch(Cmd::MAP_INFO, MapChange().build());
    ASSERT_EQ(TileMap::waypoints.size(), 1);
    EXPECT_NE(TileMap::waypoints.get(0), exit);
}

TEST_F(MapHandlersTest, TheNextMapStartsWithoutTheObjectsOfTheMapLeftBehind) {
    dispatch(Cmd::MAP_INFO, MapChange().build());
    // What the first map gathered: another player, a popup, a ship, an effect on the own character.
    auto other = std::make_shared<Char>();
    other->charId = 77;
    GameScr::players.add(other);
    PopupBase::worldPopups.add(std::make_shared<PopupBase>());
    PopupBase::groundMarkers.add(std::make_shared<PopupBase>());
    ShipEffect::ships.add(std::make_shared<ShipEffect>(100, 100, -1, 1, 0, false, 0));
    Char::me()->effects.add(std::make_shared<Effect>(41, 0, 0, 1, 1, 1));
    const auto oldMob = GameScr::mobs.get(0);

    dispatch(Cmd::MAP_INFO, MapChange().build());
    EXPECT_TRUE(errors().empty()) << errorText();
    EXPECT_EQ(GameScr::mobs.size(), 2) << "only the new map's monsters";
    EXPECT_FALSE(GameScr::mobs.contains(oldMob));
    EXPECT_EQ(GameScr::npcs.size(), 1);
    EXPECT_EQ(GameScr::groundItems.size(), 2);
    EXPECT_EQ(GameScr::players.size(), 0);
    EXPECT_EQ(PopupBase::worldPopups.size(), 0);
    EXPECT_EQ(PopupBase::groundMarkers.size(), 0);
    EXPECT_EQ(ShipEffect::ships.size(), 0);
    EXPECT_EQ(Char::me()->effects.size(), 0);
}

TEST_F(MapHandlersTest, AnArrivalAtTheTopOfTheMapComesByShip) {
    struct Case {
        int arrival, ownY;
        bool ship;
        int kind;
    };
    Char::me()->race = 2;
    for (const Case c : {Case{1, 5, true, 2}, Case{4, 10, true, 4}, Case{2, 5, false, 0}, Case{1, 11, false, 0}}) {
        ShipEffect::ships.clear();
        Char::me()->inTransport = false;
        MapChange m;
        m.arrival = c.arrival;
        m.ownY = c.ownY;
        dispatch(Cmd::MAP_INFO, m.build());
        ASSERT_EQ(ShipEffect::ships.size(), c.ship ? 1 : 0) << c.arrival << " at " << c.ownY;
        EXPECT_EQ(Char::me()->inTransport, c.ship);
        if (c.ship) {
            EXPECT_EQ(ShipEffect::ships.get(0)->kind, c.kind);
            EXPECT_TRUE(ShipEffect::ships.get(0)->carriesOwnChar);
        }
    }
}

TEST_F(MapHandlersTest, LowGraphicsDropsTheSceneryAndEffectsExceptOnArenaAndSkyMaps) {
    Body records;
    records.i16(1).i16(0).i16(1).i16(1);
    Body entries;
    entries.i16(1).utf("eff").utf("5.1.10.10");
    struct Case {
        int map;
        bool low, kept;
    };
    for (const Case c : {Case{5, false, true}, Case{5, true, false}, Case{51, true, true}, Case{46, true, true}}) {
        TileMap::mapId = c.map;
        GameCanvas::lowGraphics = c.low;
        Message scenery = dispatchtest::message(Cmd::MAP_INFO, records.bytes);
        MapHandlers::readSceneryItems(scenery);
        Message effects = dispatchtest::message(Cmd::MAP_INFO, entries.bytes);
        MapHandlers::readEffectEntries(effects);
        EXPECT_EQ(TileMap::sceneryItems.size(), c.kept ? 1 : 0) << c.map << (c.low ? " low" : "");
        EXPECT_EQ(EffectList::effects.size(), c.kept ? 1 : 0) << c.map << (c.low ? " low" : "");
        EXPECT_EQ(scenery.reader().available(), 0) << "read whole either way";
    }
    // The classic panel's graphics level gates the entries too.
    GameCanvas::lowGraphics = false;
    TabPanel::graphicsLevel = 1;
    Message effects = dispatchtest::message(Cmd::MAP_INFO, entries.bytes);
    MapHandlers::readEffectEntries(effects);
    EXPECT_EQ(EffectList::effects.size(), 0);
}

TEST_F(MapHandlersTest, ABrokenMapChangeFailsItsGuardAtTheSectionThatBreaks) {
    const ByteVec whole = MapChange().build();
    struct Case {
        ByteVec body;
        const char* step;
    };
    // The byte offsets of the sections in MapChange's body.
    const size_t name = 5 + 2 + std::string("Đồng Cỏ Sương").size();
    const size_t afterIdentity = name + 1;
    const auto cut = [&](size_t n) { return ByteVec(whole.begin(), whole.begin() + long(n)); };
    ByteVec manyMonsters = cut(afterIdentity + 4 + 1 + 8 + 2 + 2 + std::string("Đèo Mây Tím").size());
    manyMonsters.push_back(200);
    ByteVec noFile = whole;
    noFile[0] = 99;
    const Case cases[] = {
        {cut(3), "map identity"},
        {noFile, "map file"},
        {cut(afterIdentity + 2), "own position"},
        {cut(afterIdentity + 4 + 3), "exits"},
        {manyMonsters, "monsters"},
        {cut(whole.size() - 1), "black backdrop"},
    };
    for (const Case& c : cases) {
        resetMap();
        const size_t mark = errors().size();
        dispatch(Cmd::MAP_INFO, c.body);
        EXPECT_TRUE(failedAt(c.step, mark)) << c.step << ": " << errorText();
    }
    // A map change that fails before its information is read shows no map.
    resetMap();
    dispatch(Cmd::MAP_INFO, manyMonsters);
    EXPECT_FALSE(GameScr::instance);
    // A failure after the after-load step keeps the map shown.
    dispatch(Cmd::MAP_INFO, cut(whole.size() - 1));
    EXPECT_TRUE(GameScr::instance);
    EXPECT_EQ(TileMap::width, 64);
}

// The exit comes after the player has read why: the dialog's one command is the application's
// exit (8885); the map sent again meanwhile logs nothing more and asks nothing more.
TEST_F(MapHandlersTest, AMapWhoseTileSetHasNoTypesTellsThePlayerWhyBeforeTheExitAndLogsOnce) {
    FontStyle::loadStyles();
    GameCanvas::width = 480;  // the dialog's lines as on a phone screen
    if (!GameCanvas::messageDialog) GameCanvas::messageDialog = std::make_shared<MessageDialog>();
    MapChange m;
    m.tileSet = 4;  // the data set has tile sets 1 to 3
    for (int i = 0; i < 2; ++i) {
        dispatch(Cmd::MAP_INFO, m.build());
        GameCanvas::currentDialog.reset();
    }
    size_t reported = 0;
    for (const auto& e : errors()) reported += e == "Error Load Map: no tile types for the set (map 5, tile set 4)";
    EXPECT_EQ(reported, 1u) << errorText();
    EXPECT_EQ(TileMap::typeAtTile(0, 10), 0) << "no cell is typed";
    const auto& dialog = *GameCanvas::messageDialog;
    std::string text;
    for (const auto& line : dialog.lines) text += (text.empty() ? "" : " ") + line;
    EXPECT_EQ(text, TileMap::brokenMapText);
    ASSERT_TRUE(dialog.cmdCenter);
    EXPECT_EQ(dialog.cmdCenter->actionId, 8885);
    EXPECT_FALSE(dialog.cmdLeft || dialog.cmdRight) << "no way on in the broken map";
}

TEST_F(MapHandlersTest, TheServersMapTemplateReplacesTheGridAndAShortOneLeavesIt) {
    dispatch(Cmd::MAP_TEMPLATE, Body().i8(3).i8(2).i8(1).i8(2).i8(0xFF).i8(4).i8(5).i8(6).bytes);
    EXPECT_TRUE(errors().empty()) << errorText();
    EXPECT_EQ(TileMap::width, 3);
    EXPECT_EQ(TileMap::height, 2);
    EXPECT_EQ(TileMap::tiles, (std::vector<int32_t>{1, 2, 255, 4, 5, 6})) << "read unsigned";
    EXPECT_EQ(TileMap::types, std::vector<int32_t>(6, 0));
    EXPECT_FALSE(Char::mapLoading);

    dispatch(Cmd::MAP_TEMPLATE, Body().i8(10).i8(10).i8(1).bytes);
    EXPECT_FALSE(errors().empty());
    EXPECT_EQ(TileMap::width, 3);
    EXPECT_EQ(TileMap::tiles.size(), 6u);
    EXPECT_FALSE(Char::mapLoading);

    // The background reset changes nothing.
    GameCanvas::bgType = 4;
    dispatch(Cmd::BG_RESET, Body().i8(1).bytes);
    EXPECT_EQ(GameCanvas::bgType, 4);
}
