#include "game/GameScr.h"

#include "auto/ModSettings.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "start/LoginScr.h"
#include "world/Char.h"
#include "world/PopupBase.h"

GameScr& GameScr::getInstance() {
    if (!instance) instance = std::make_shared<GameScr>();
    return *instance;
}

void GameScr::clearMapObjects() {
    PopupBase::worldPopups.clear();
    PopupBase::frontPopups.clear();
}

void GameScr::loadHudImages() {
    modButtonX = GameCanvas::isNewInterface ? 138 : 180;
    modButtonY = GameCanvas::isNewInterface ? 0 : 15;
    softKeyImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbtnl.png");
    softKeyFocusImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbtnlf.png");
    menuButtonImage = GameCanvas::loadImageX4("/mainImage/myTexture2dmenu.png");
    if (GameCanvas::isTouch) modButtonImage = GameCanvas::loadImageX4("/mainImage/imgModFuc.png");
}

void GameScr::loadCamera(int32_t /*x*/, int32_t /*y*/) {
    viewWidth = GameCanvas::width;
    viewHeight = GameCanvas::height;
}

void GameScr::resetClip(DrawContext& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, -200, GameCanvas::width, GameCanvas::height + 200);
}

void GameScr::show() {
    ScreenBase::show();
    Char::waitingForServer = false;
    LoginScr::waitingForServer = false;
    // The ready request that follows unless isLoadingMap is set comes with the game screen.
    isLoadingMap = false;
}

void GameScr::performAction(int32_t actionId, const std::any& argument) {
    // The automation sees every action first; the screen's own actions are completed later.
    ModSettings::getInstance().onAction(actionId, argument);
}
