#include "game/GameScr.h"

#include <algorithm>
#include <exception>

#include "auto/ModSettings.h"
#include "base/DebugLog.h"
#include "base/ResourceData.h"
#include "base/Rms.h"
#include "core/CreateChar.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "start/LoginScr.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/TileMap.h"

GameScr& GameScr::getInstance() {
    if (!instance) instance = std::make_shared<GameScr>();
    return *instance;
}

void GameScr::clearMapObjects() {
    npcs.clear();
    PopupBase::worldPopups.clear();
    PopupBase::frontPopups.clear();
}

std::shared_ptr<Npc> GameScr::findNpcByTemplate(int32_t templateId) {
    for (const auto& npc : npcs)
        if (npc && npc->templateId == templateId) return npc;
    return nullptr;
}

bool GameScr::isBlockedAbove(const std::shared_ptr<MapObject>& /*object*/) { return false; }

void GameScr::moveToPoint(int32_t x, int32_t y) {
    Char& me = *Char::me();
    me.moveTarget = IntRect(x, y);
    me.facing = me.x - x < 1 ? 1 : -1;
    me.pendingCommand.reset();
}

void GameScr::loadHudImages() {
    modButtonX = GameCanvas::isNewInterface ? 138 : 180;
    modButtonY = GameCanvas::isNewInterface ? 0 : 15;
    softKeyImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbtnl.png");
    softKeyFocusImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbtnlf.png");
    menuButtonImage = GameCanvas::loadImageX4("/mainImage/myTexture2dmenu.png");
    if (GameCanvas::isTouch) modButtonImage = GameCanvas::loadImageX4("/mainImage/imgModFuc.png");
    arrowImage = GameCanvas::loadImageX4("/mainImage/myTexture2darrow3.png");
    buttonImage = GameCanvas::loadImageX4("/mainImage/myTexture2dnut.png");
    buttonPressedImage = GameCanvas::loadImageX4("/mainImage/myTexture2dnutF.png");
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
    // Back on a home cliff map after creating the character: the creation is over.
    if ((TileMap::mapId == 39 || TileMap::mapId == 40 || TileMap::mapId == 41) && CreateChar::creationPending) {
        CreateChar::creationPending = false;
        cmdRight.reset();
    }
}

void GameScr::readPart() {
    const auto stored = Rms::loadBytes("AM_part");
    if (!stored) return;
    try {
        ResourceData r(*stored);
        const int32_t count = r.readShort();
        if (count < 0) throw ReadError("negative part count");
        // Every record takes at least 1 + 3 x 4 bytes: a count beyond the data is refused before it
        // sizes the table.
        if (int64_t(count) * 13 > r.remaining()) throw ReadError("part count beyond the data");
        partTable.assign(size_t(count), nullptr);
        for (int32_t i = 0; i < count; ++i) {
            auto part = std::make_shared<BodyPart>(r.readByte());
            if (part->images.empty()) throw ReadError("part kind outside 0..3");
            for (auto& image : part->images) {
                image.imageId = r.readShort();
                image.dx = r.readByte();
                image.dy = r.readByte();
            }
            partTable[size_t(i)] = std::move(part);
        }
    } catch (const std::exception& e) {
        DebugLog::log(std::string("LOI TAI readPart ") + e.what());
    }
    partsLoaded = true;
}

void GameScr::loadPartsAndImages() {
    readPart();
    ImageLoader::reload();
}

std::shared_ptr<BodyPart> GameScr::partById(int32_t id) {
    if (id < 0 || size_t(id) >= partTable.size()) return nullptr;
    return partTable[size_t(id)];
}

void GameScr::positionDialog(int32_t w, int32_t h) {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    if (W == 128 || H <= 208) {
        w = 126;
        h = 160;
    }
    dialogWidth = w;
    dialogHeight = h;
    dialogY = H / 2 - h / 2;
    dialogX = W / 2 - w / 2;
    if (GameCanvas::isTouch) {
        if (H <= 240) dialogY -= 10;
        if (W >= 320 && instance && GameCanvas::currentScreen == instance) {
            dialogWidth = 310;
            dialogX = W / 2 - 155;
        }
    }
    dialogY = std::max(dialogY, H > 208 ? 0 : H == 208 ? 10 : -10);
}

void GameScr::performAction(int32_t actionId, const std::any& argument) {
    // The automation sees every action first; the screen's own actions are completed later.
    ModSettings::getInstance().onAction(actionId, argument);
}

void GameScr::resetState() {
    instance = {};
    softKeyImage = {};
    softKeyFocusImage = {};
    menuButtonImage = {};
    modButtonImage = {};
    modButtonX = 180;
    modButtonY = 15;
    modButtonDragging = false;
    modButtonGrab = {0, 0};
    dataVersion = 0;
    mapVersion = 0;
    skillVersion = 0;
    itemVersion = 0;
    serverDataVersion = 0;
    serverMapVersion = 0;
    serverSkillVersion = 0;
    serverItemVersion = 0;
    firstSceneActive = true;
    promptOpen = false;
    serverNoticesOn = true;
    interfaceFlag = false;
    isLoadingMap = false;
    cameraX = 0;
    cameraY = 0;
    viewWidth = 0;
    viewHeight = 0;
    cameraMargin = 0;
    flyTextList = {};
    flyTextX = {};
    flyTextY = {};
    flyTextState = {-1, -1, -1, -1, -1};
    flyTextColor = {};
    infoBox = {};
    chatBox = {};
    joystickOn = false;
    arrowImage = {};
    buttonImage = {};
    buttonPressedImage = {};
    partTable = {};
    partsLoaded = false;
    skillAnimations = {};
    cameraMaxX = 0;
    dialogX = 0;
    dialogY = 0;
    dialogWidth = 0;
    dialogHeight = 0;
    npcs = {};
}
