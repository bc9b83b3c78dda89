// The game screen's side of the characters: the state they share with the screen.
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
