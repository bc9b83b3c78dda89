// The game screen's view layout and camera: the sizes of the view, the camera's start and limits,
// the visible tile range, the chat input line, the touch buttons, and the camera's step per tick.
#include <algorithm>

#include "base/Rms.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace {

// The camera's limits, each in turn (on a map smaller than the view the later one wins).
void limitCamera(int32_t& x, int32_t& y) {
    if (x <= 23) x = 24;
    if (x > GameScr::cameraMaxX) x = GameScr::cameraMaxX;
    if (y < 0) y = 0;
    if (y > GameScr::cameraMaxY) y = GameScr::cameraMaxY;
}

// One axis of the camera's step: a quarter of the distance in 1/16 pixel with the fraction carried;
// the shift rounds toward minus infinity.
void stepAxis(int32_t& camera, int32_t target, int32_t& remainder, int32_t& speed) {
    const int32_t distance4 = (target - camera) * 4;
    speed = distance4;
    const int32_t step = remainder + distance4;
    camera += step >> 4;
    remainder = step & 15;
}

}  // namespace

void GameScr::loadCamera(int32_t x, int32_t y) {
    const int32_t tile = TileMap::tileSize;
    viewWidth = GameCanvas::width;
    viewHeight = GameCanvas::height;
    hudBottomInset = 39;
    viewHalfWidth = viewWidth / 2;
    viewHalfHeight = viewHeight / 2;
    viewSixthWidth = viewWidth / 6;
    viewTwoThirdsHeight = (2 * viewHeight) / 3;
    viewHeightLess120 = viewHeight - 120;
    viewTilesWide = viewWidth / tile + (viewWidth % tile == 0 ? 2 : 3);
    viewTilesHigh = viewHeight / tile + 2;
    cameraMaxX = tile * (TileMap::width - 1) - viewWidth;
    cameraMaxY = tile * (TileMap::height - 1) - viewHeight;

    const Char& me = *Char::me();
    if (x == -1 && y == -1) {
        cameraX = me.x + viewSixthWidth * me.facing - viewHalfWidth;
        y = me.y;
    } else {
        cameraX = x + viewSixthWidth * me.facing - viewHeightLess120;
    }
    cameraY = y - viewTwoThirdsHeight;
    limitCamera(cameraX, cameraY);
    cameraTargetX = cameraX;
    cameraTargetY = cameraY;
    updateTileWindow();

    // The chat input line belongs to the game screen while one exists (the start screens set their
    // own listener when they open the line).
    auto& line = ChatTextField::getInstance();
    if (instance) line.handler = instance.get();
    line.field.y = GameCanvas::height - line.field.h - 35;
    line.setUpCommands();

    if (GameCanvas::isTouch) {
        chatButtonsTop = viewHeight - 88;
        const bool narrow = GameCanvas::width <= 240;
        chatButtonX = viewWidth - (narrow ? 35 : 40);
        chatButtonY = narrow ? 5 : 2;
        menuButtonX = viewWidth - 37;
        menuButtonY = chatButtonsTop - 1;
        attackButtonX = viewWidth - 55;
        attackButtonY = chatButtonsTop + 35;
        if (GameCanvas::width > 449) {
            attackButtonX -= 10;
            attackButtonY -= 5;
            menuButtonX -= 10;
            menuButtonY -= 12;
        }
    }
    layoutSkillBar();
    codePadKeySize = GameCanvas::width < 201 ? 30 : 40;
    const int32_t viewChat = Rms::loadInt("viewchat");
    TabPanel::viewChat = viewChat == -1 || viewChat == 1;
}

void GameScr::updateTileWindow() {
    const int32_t tile = TileMap::tileSize;
    firstTileCol = std::max(0, cameraX / tile - 1);
    // Never past the last column, so a narrow map or the right edge shows no cell of the next row.
    endTileCol = std::min(firstTileCol + viewTilesWide, TileMap::width);
    firstTileRow = std::max(0, cameraY / tile);
    endTileRow = std::min(firstTileRow + viewTilesHigh, TileMap::height - 1);
}

void GameScr::updateCamera() {
    if (isLoadingMap) return;
    if (cameraX != cameraTargetX || cameraY != cameraTargetY) {
        stepAxis(cameraX, cameraTargetX, cameraStepRemX, cameraSpeedX);
        stepAxis(cameraY, cameraTargetY, cameraStepRemY, cameraSpeedY);
        limitCamera(cameraX, cameraY);
    }
    updateTileWindow();
    zoneListScroll.updateMotion();
    dialogScroll.updateMotion();
}
