// The game screen's part of a map entry, driven by the test server's own map change: the body
// parts read again (unless the world map is open), the camera at the own character, the own focus
// and walk target dropped, the head-up display set up, the screen shown and the ready request sent
// only while no map change is under way.
#include "GameFixture.h"
#include "game/InfoMessageBox.h"
#include "net/Cmd.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/TablesPart.h"
#include "world/Mob.h"

using gametest::GameTest;
using testserver::MapPart;
using testserver::TablesPart;

namespace {

TEST_F(GameTest, EnteringAMapSetsTheScreenUpInOrderAndSendsTheReadyRequest) {
    InfoMessageBox::getInstance().init();
    Rms::saveBytes("AM_part", gametest::signedBytes(TablesPart::parts()));
    auto& me = *Char::me();
    me.hp = 1200;
    me.mp = 300;
    me.focusMob = std::make_shared<Mob>();
    me.moveTarget = IntRect(10, 20);
    auto& screen = GameScr::getInstance();
    screen.autoActionDelay = 7;
    GameScr::holdCountdown = 4;
    GameScr::infoBox->shown = false;

    gametest::dispatch(-24, MapPart::mapChange());
    EXPECT_EQ(GameScr::partTable.size(), size_t(TablesPart::kParts)) << "the parts are read again";
    EXPECT_EQ(screen.autoActionDelay, 0);
    EXPECT_EQ(GameScr::holdCountdown, 0);
    EXPECT_FALSE(me.focusMob);
    EXPECT_FALSE(me.moveTarget);
    EXPECT_EQ(screen.shownHp, 1200);
    EXPECT_EQ(screen.shownKi, 300);
    EXPECT_EQ(screen.targetBoxWidth, 84);
    EXPECT_EQ(GameScr::splashFrame[0], -1);
    EXPECT_TRUE(GameScr::infoBox->shown) << "hidden for the entry, shown again by show";
    EXPECT_TRUE(GameScr::mapJustEntered);
    EXPECT_TRUE(GameScr::controlsEnabled);
    EXPECT_EQ(GameCanvas::currentScreen, GameScr::instance);
    EXPECT_EQ(GameScr::cameraX, MapPart::kStartX + 480 / 6 - 240);
    EXPECT_EQ(GameScr::cameraMaxX, 24 * 63 - 480);
    // The screen's show and the automation's end of the map load each send one.
    ASSERT_EQ(sentOf(Cmd::MAP_READY).size(), 2u);

    // Entered again while the world map's picture is loaded: the parts stay as they are.
    GameScr::partTable.resize(3);
    TileMap::worldMapPlanet = 1;
    recorder.sent.clear();
    gametest::dispatch(-24, MapPart::mapChange());
    EXPECT_EQ(GameScr::partTable.size(), 3u);
    EXPECT_EQ(sentOf(Cmd::MAP_READY).size(), 2u);

    // A map change still under way (a teleport asked for another map): no ready request from the
    // screen's show, only the automation's.
    TileMap::worldMapPlanet = 255;
    GameScr::isLoadingMap = true;
    recorder.sent.clear();
    gametest::dispatch(-24, MapPart::mapChange());
    EXPECT_EQ(sentOf(Cmd::MAP_READY).size(), 1u);
    EXPECT_FALSE(GameScr::isLoadingMap);
    EXPECT_EQ(GameScr::partTable.size(), size_t(TablesPart::kParts));
}

}  // namespace
