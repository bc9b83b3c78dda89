// The view layout and the camera: sizes, the start position and its limits, the visible tile
// range (never past the grid), the touch buttons, the chat input line and the stored chat view;
// and the camera's easing step with its 1/16 pixel remainder.
#include "GameFixture.h"

using gametest::GameTest;
using gametest::setCanvas;

namespace {

// A map of w x h tiles (all empty).
void mapOf(int32_t w, int32_t h) { TileMap::setGrid(w, h, std::vector<int32_t>(size_t(w * h), 0)); }

void ownAt(int32_t x, int32_t y, int32_t facing) {
    auto& me = *Char::me();
    me.x = x;
    me.y = y;
    me.facing = facing;
}

TEST_F(GameTest, TheCameraStartsAtTheOwnCharacterWithinTheMapsLimits) {
    struct Case {
        const char* what;
        int32_t viewW, viewH, mapW, mapH;
        int32_t x, y, facing;
        int32_t argX, argY;
        int32_t cameraX, cameraY;
    };
    const Case cases[] = {
        // 30 - 80 - 240 = -290, limited to 24.
        // The map is lower than the view: y 27 is limited to 0, then to 24 x 13 - 320 = -8.
        {"near the left edge facing left", 480, 320, 64, 14, 30, 240, -1, -1, -1, 24, -8},
        // 24 x 9 - 480 = -264: the map is narrower than the view, the later limit wins.
        {"a map 10 tiles wide", 480, 320, 10, 14, 100, 240, 1, -1, -1, -264, -8},
        {"in the middle", 480, 320, 64, 30, 700, 500, 1, -1, -1, 700 + 80 - 240, 500 - 213},
        {"at the right edge", 480, 320, 64, 30, 64 * 24 - 10, 500, 1, -1, -1, 24 * 63 - 480, 500 - 213},
        {"below the map", 480, 320, 64, 14, 700, 2000, -1, -1, -1, 700 - 80 - 240, 24 * 13 - 320},
        // Given a point: x + sixth x facing - (view height - 120), and y - two thirds of the height.
        {"at a given point", 480, 320, 64, 30, 0, 0, 1, 600, 400, 600 + 80 - 200, 400 - 213},
    };
    for (const Case& c : cases) {
        gametest::resetGame();
        setCanvas(c.viewW, c.viewH);
        mapOf(c.mapW, c.mapH);
        ownAt(c.x, c.y, c.facing);
        GameScr::loadCamera(c.argX, c.argY);
        EXPECT_EQ(GameScr::cameraX, c.cameraX) << c.what;
        EXPECT_EQ(GameScr::cameraY, c.cameraY) << c.what;
        EXPECT_EQ(GameScr::cameraTargetX, GameScr::cameraX) << c.what;
        EXPECT_EQ(GameScr::cameraTargetY, GameScr::cameraY) << c.what;
        EXPECT_EQ(GameScr::cameraMaxX, 24 * (c.mapW - 1) - c.viewW) << c.what;
        EXPECT_EQ(GameScr::cameraMaxY, 24 * (c.mapH - 1) - c.viewH) << c.what;
    }
}

TEST_F(GameTest, TheViewSizesAndTheVisibleTileRangeFollowTheCanvasAndStayInTheGrid) {
    struct Case {
        int32_t w, h, tilesWide, tilesHigh;
    };
    for (const Case c : {Case{480, 320, 22, 15}, Case{500, 300, 23, 14}, Case{240, 320, 12, 15}}) {
        gametest::resetGame();
        setCanvas(c.w, c.h);
        mapOf(64, 30);
        ownAt(700, 400, 1);
        GameScr::loadCamera(-1, -1);
        EXPECT_EQ(GameScr::viewWidth, c.w);
        EXPECT_EQ(GameScr::viewHeight, c.h);
        EXPECT_EQ(GameScr::viewHalfWidth, c.w / 2);
        EXPECT_EQ(GameScr::viewHalfHeight, c.h / 2);
        EXPECT_EQ(GameScr::viewSixthWidth, c.w / 6);
        EXPECT_EQ(GameScr::viewTwoThirdsHeight, 2 * c.h / 3);
        EXPECT_EQ(GameScr::viewHeightLess120, c.h - 120);
        EXPECT_EQ(GameScr::hudBottomInset, 39);
        EXPECT_EQ(GameScr::viewTilesWide, c.tilesWide) << c.w;
        EXPECT_EQ(GameScr::viewTilesHigh, c.tilesHigh) << c.h;
        EXPECT_EQ(GameScr::firstTileCol, GameScr::cameraX / 24 - 1);
        EXPECT_EQ(GameScr::endTileCol, GameScr::firstTileCol + c.tilesWide);
        EXPECT_EQ(GameScr::firstTileRow, GameScr::cameraY / 24);
    }
    // At the right and bottom edges, and on a map narrower than the view: never past the grid.
    for (const auto& [mapW, mapH] : {std::pair{64, 14}, std::pair{10, 8}, std::pair{21, 12}}) {
        gametest::resetGame();
        setCanvas(480, 320);
        mapOf(mapW, mapH);
        ownAt(mapW * 24, mapH * 24, 1);
        GameScr::loadCamera(-1, -1);
        EXPECT_GE(GameScr::firstTileCol, 0);
        EXPECT_LE(GameScr::endTileCol, mapW) << mapW;
        EXPECT_EQ(GameScr::endTileCol, std::min(GameScr::firstTileCol + 22, mapW)) << mapW;
        EXPECT_LE(GameScr::endTileRow, mapH - 1) << mapH;
    }
}

TEST_F(GameTest, TheTouchButtonsTheChatLineAndTheStoredChatViewAreSetUp) {
    struct Case {
        int32_t w, h;
        int32_t chatX, chatY, menuX, menuY, attackX, attackY;
    };
    for (const Case c : {Case{480, 320, 440, 2, 433, 320 - 88 - 1 - 12, 415, 320 - 88 + 35 - 5},
                         Case{320, 240, 280, 2, 283, 240 - 88 - 1, 265, 240 - 88 + 35},
                         Case{240, 320, 205, 5, 203, 320 - 88 - 1, 185, 320 - 88 + 35}}) {
        gametest::resetGame();
        setCanvas(c.w, c.h);
        GameCanvas::isTouch = true;
        GameScr::loadCamera(-1, -1);
        EXPECT_EQ(GameScr::chatButtonsTop, c.h - 88) << c.w;
        EXPECT_EQ(GameScr::chatButtonX, c.chatX) << c.w;
        EXPECT_EQ(GameScr::chatButtonY, c.chatY) << c.w;
        EXPECT_EQ(GameScr::menuButtonX, c.menuX) << c.w;
        EXPECT_EQ(GameScr::menuButtonY, c.menuY) << c.w;
        EXPECT_EQ(GameScr::attackButtonX, c.attackX) << c.w;
        EXPECT_EQ(GameScr::attackButtonY, c.attackY) << c.w;
        EXPECT_EQ(GameScr::codePadKeySize, 40);
    }
    setCanvas(200, 160);
    GameScr::loadCamera(-1, -1);
    EXPECT_EQ(GameScr::codePadKeySize, 30);

    // The chat input line belongs to the game screen, above the soft keys.
    gametest::resetGame();
    setCanvas(480, 320);
    auto& screen = GameScr::getInstance();
    GameScr::loadCamera(-1, -1);
    auto& line = ChatTextField::getInstance();
    EXPECT_EQ(line.handler, &screen);
    EXPECT_EQ(line.field.y, 320 - line.field.h - 35);
    ASSERT_TRUE(line.sendCommand);
    // Without a game screen the line keeps its listener, and a cleared screen lets go of it.
    GameScr::clearInstance();
    EXPECT_EQ(line.handler, nullptr);
    GameScr::loadCamera(-1, -1);
    EXPECT_EQ(line.handler, nullptr);

    struct View {
        int32_t stored;
        bool on;
    };
    for (const View v : {View{-1, true}, View{1, true}, View{0, false}, View{2, false}}) {
        Rms::deleteFile("viewchat");
        if (v.stored != -1) Rms::saveInt("viewchat", v.stored);
        TabPanel::viewChat = !v.on;
        GameScr::loadCamera(-1, -1);
        EXPECT_EQ(TabPanel::viewChat, v.on) << v.stored;
    }
}

TEST_F(GameTest, TheCameraEasesAQuarterOfTheWayWithTheFractionCarried) {
    mapOf(200, 60);
    setCanvas(480, 320);
    GameScr::loadCamera(-1, -1);
    // A target 100 pixels to the right: 25 (remainder 0), then 18 (75 x 4 = 300: 18, remainder 12).
    GameScr::cameraX = 1000;
    GameScr::cameraY = 300;
    GameScr::cameraTargetX = 1100;
    GameScr::cameraTargetY = 300;
    GameScr::updateCamera();
    EXPECT_EQ(GameScr::cameraX, 1025);
    EXPECT_EQ(GameScr::cameraStepRemX, 0);
    EXPECT_EQ(GameScr::cameraSpeedX, 400);
    GameScr::updateCamera();
    EXPECT_EQ(GameScr::cameraX, 1043);
    EXPECT_EQ(GameScr::cameraStepRemX, 12);
    EXPECT_EQ(GameScr::cameraSpeedX, 300);
    EXPECT_EQ(GameScr::cameraY, 300);
    // The camera closes in and stops on the target.
    for (int i = 0; i < 60; ++i) GameScr::updateCamera();
    EXPECT_EQ(GameScr::cameraX, 1100);

    // One pixel to the left with no remainder: the step is -4, the camera moves -1, remainder 12.
    GameScr::cameraStepRemX = 0;
    GameScr::cameraTargetX = 1099;
    GameScr::updateCamera();
    EXPECT_EQ(GameScr::cameraX, 1099);
    EXPECT_EQ(GameScr::cameraStepRemX, 12);
    EXPECT_EQ(GameScr::cameraSpeedX, -4);

    // Upward with its own remainder.
    GameScr::cameraTargetY = 250;
    GameScr::updateCamera();
    EXPECT_EQ(GameScr::cameraY, 300 - 13);
    EXPECT_EQ(GameScr::cameraStepRemY, (-200) & 15);

    // The tile window follows the camera every tick.
    EXPECT_EQ(GameScr::firstTileCol, GameScr::cameraX / 24 - 1);
    EXPECT_EQ(GameScr::firstTileRow, GameScr::cameraY / 24);
}

TEST_F(GameTest, TheCameraStandsStillWhileAMapLoadsAndStopsAtTheMapsLimits) {
    mapOf(64, 30);
    setCanvas(480, 320);
    ownAt(700, 240, 1);
    GameScr::loadCamera(-1, -1);
    const int32_t x = GameScr::cameraX;
    GameScr::cameraTargetX = x + 200;
    GameScr::isLoadingMap = true;
    GameScr::updateCamera();
    EXPECT_EQ(GameScr::cameraX, x);
    GameScr::isLoadingMap = false;
    GameScr::updateCamera();
    EXPECT_EQ(GameScr::cameraX, x + 50);

    // A target past the right edge: the camera stops at the limit, the tile window at the grid.
    GameScr::cameraTargetX = 5000;
    GameScr::cameraTargetY = -300;
    for (int i = 0; i < 100; ++i) GameScr::updateCamera();
    EXPECT_EQ(GameScr::cameraX, GameScr::cameraMaxX);
    EXPECT_EQ(GameScr::cameraX, 24 * 63 - 480);
    EXPECT_EQ(GameScr::cameraY, 0);
    EXPECT_EQ(GameScr::endTileCol, 64);
    // And past the left edge: the camera stops at 24.
    GameScr::cameraTargetX = -500;
    for (int i = 0; i < 100; ++i) GameScr::updateCamera();
    EXPECT_EQ(GameScr::cameraX, 24);
    EXPECT_EQ(GameScr::firstTileCol, 0);
}

TEST_F(GameTest, TheScreensUpdateStepsTheCamera) {
    mapOf(64, 14);
    setCanvas(480, 320);
    ownAt(700, 240, 1);
    GameScr::loadCamera(-1, -1);
    auto& screen = GameScr::getInstance();
    // The camera's own target, not the one the own character's update would set.
    Char::me()->cameraFollows = false;
    GameScr::cameraTargetX = GameScr::cameraX + 40;
    screen.update();
    EXPECT_EQ(GameScr::cameraTargetX - GameScr::cameraX, 30);
}

}  // namespace
