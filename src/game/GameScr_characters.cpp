// The game screen's side of the characters: the floating texts they start and the state they
// share with the screen.
#include <cstdlib>

#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/NoticeBox.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/PopupBase.h"

void GameScr::addFlyText(const std::string& text, int32_t x, int32_t y, int32_t /*dx*/, int32_t /*direction*/,
                         int32_t style) {
    for (int i = 0; i < kFlyTextSlots; ++i) {
        if (flyTextState[size_t(i)] != -1) continue;
        flyTextList[size_t(i)] = text;
        flyTextX[size_t(i)] = x;
        flyTextY[size_t(i)] = y;
        flyTextState[size_t(i)] = 0;
        flyTextColor[size_t(i)] = style;
        return;
    }
}

void GameScr::resetCharacterState() {
    freezeOthers = false;
    moveCounter = 0;
    taskDisplay = false;
    taskMode = -1;
    flyTextList.fill({});
    flyTextX.fill(0);
    flyTextY.fill(0);
    flyTextState.fill(-1);
    flyTextColor.fill(0);
}
