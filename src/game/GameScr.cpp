#include "game/GameScr.h"

#include <algorithm>
#include <exception>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "base/DebugLog.h"
#include "base/ResourceData.h"
#include "base/Rms.h"
#include "core/ChatPopup.h"
#include "core/CreateChar.h"
#include "core/GameCanvas.h"
#include "media/DrawContext.h"
#include "media/ImageLoader.h"
#include "start/LoginScr.h"
#include "dispatch/SkillClass.h"
#include "world/BgItem.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/EffectList.h"
#include "world/FlagImage.h"
#include "world/GroundItem.h"
#include "world/ItemOptionTemplate.h"
#include "world/Mob.h"
#include "world/SkillOptionTemplate.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/ShipEffect.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"
#include "game/TimedInvite.h"

namespace {

// Runs fn on every element the list held when the step began: an object may take itself (or
// others) off the list while it updates. The buffer keeps its room from tick to tick and lets go
// of the objects at the end.
template <class T, class F>
void forEachOf(const ObjectList<std::shared_ptr<T>>& list, F&& fn) {
    static std::vector<std::shared_ptr<T>> buffer;
    buffer.assign(list.begin(), list.end());
    for (const auto& e : buffer)
        if (e) fn(e);
    buffer.clear();
}

// The world popups but the speech bubbles, which the canvas paints over everything.
void paintWorldPopups(DrawContext& g) {
    for (int32_t i = 0; i < PopupBase::worldPopups.size(); ++i) {
        const auto p = PopupBase::worldPopups.get(i);
        if (p && !dynamic_cast<ChatPopup*>(p.get())) p->paint(g);
    }
}

}  // namespace

GameScr& GameScr::getInstance() {
    if (!instance) instance = std::make_shared<GameScr>();
    return *instance;
}

void GameScr::clearMapObjects() {
    ShipEffect::ships.clear();
    groundItems.clear();
    PopupBase::clearMapLists();
    mobs.clear();
    npcs.clear();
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
    Char::loadImages();
    imgMarkRed = GameCanvas::loadImageX4("/mainImage/tm-do.png");
    imgMarkYellow = GameCanvas::loadImageX4("/mainImage/tm-vang.png");
    imgMarkGrey = GameCanvas::loadImageX4("/mainImage/tm-xam.png");
    imgMarkBlue = GameCanvas::loadImageX4("/mainImage/tm-xanh.png");
    Mob::loadImages();
    GroundItem::loadImages();
}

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
    // Each limit in turn; on a map smaller than the view the later one wins.
    if (cameraX <= 23) cameraX = 24;
    if (cameraX > cameraMaxX) cameraX = cameraMaxX;
    if (cameraY < 0) cameraY = 0;
    if (cameraY > cameraMaxY) cameraY = cameraMaxY;
    cameraTargetX = cameraX;
    cameraTargetY = cameraY;
    updateTileWindow();
    layoutSkillBar();
}

void GameScr::updateTileWindow() {
    const int32_t tile = TileMap::tileSize;
    firstTileCol = std::max(0, cameraX / tile - 1);
    // Never past the last column, so a narrow map or the right edge shows no cell of the next row.
    endTileCol = std::min(firstTileCol + viewTilesWide, TileMap::width);
    firstTileRow = std::max(0, cameraY / tile);
    endTileRow = std::min(firstTileRow + viewTilesHigh, TileMap::height - 1);
}

void GameScr::paintBlendLayer(DrawContext& g, int32_t layer) {
    for (const auto& item : TileMap::sceneryItems)
        if (item && item->imageId != -1 && item->layer == layer) item->paintItem(g);
}

void GameScr::paint(DrawContext& g) {
    paintedEffectCount = 0;
    GameCanvas::paintBackground(g);
    GameCanvas::resetDrawContext(g);
    g.translate(-cameraX, -cameraY);
    guard::run("GameScr paint effects 1", [&] { EffectList::paintLayer1(g); });
    guard::run("GameScr paint tiles", [&] { TileMap::paintTiles(g); });
    guard::run("GameScr paint water", [&] { TileMap::paintWater(g); });
    guard::run("GameScr paint ground markers", [&] { PopupBase::paintList(g, PopupBase::groundMarkers); });
    // Shifted down by the map offset: effects of layer 2, the monsters, the other characters, the
    // own character and the items on the ground.
    g.translate(0, GameCanvas::mapOffsetY);
    guard::run("GameScr paint effects 2", [&] { EffectList::paintLayer2(g); });
    for (const auto& m : mobs)
        if (m) guard::run("Mob paint", [&] { m->paint(g); });
    for (const auto& c : players)
        if (c) guard::run("Char paint", [&] { c->paint(g); });
    guard::run("Char paint", [&] { Char::me()->paint(g); });
    for (const auto& item : groundItems)
        if (item) guard::run("GroundItem paint", [&] { item->paint(g); });
    g.translate(0, -GameCanvas::mapOffsetY);
    guard::run("GameScr paint world popups", [&] { paintWorldPopups(g); });
    if (!GameCanvas::lowGraphics)
        guard::run("GameScr paint detail popups", [&] { PopupBase::paintList(g, PopupBase::detailPopups); });
    guard::run("GameScr paint front popups", [&] { PopupBase::paintList(g, PopupBase::frontPopups); });
    guard::run("GameScr paint effects 3", [&] { EffectList::paintLayer3(g); });
    guard::run("GameScr paint labels", [&] { WorldPopup::paintAll(g); });
    GameCanvas::resetDrawContext(g);
}

void GameScr::update() {
    // ---- the world, in the update order (the other steps come later) ----
    if (!freezeOthers) {
        // By index: a failing update must not stop the others.
        for (int32_t i = 0; i < players.size(); ++i)
            if (const auto c = players.get(i)) guard::run("Char update", [&] { c->update(); });
    }
    guard::run("Char update", [] { Char::me()->update(); });
    if (auto invite = timedInvite) guard::run("GameScr update invite", [&] { invite->update(); });
    guard::run("GameScr update effects", [&] { EffectList::updateAll(); });
    forEachOf(mobs, [](const auto& m) { guard::run("Mob update", [&] { m->update(); }); });
    guard::run("GameScr update labels", [&] { WorldPopup::updateAll(); });
    forEachOf(groundItems, [](const auto& item) { guard::run("GroundItem update", [&] { item->update(); }); });
    guard::run("GameScr update popups", [&] { PopupBase::updateLists(); });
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

// ---- the tables the character records read ----

void GameScr::setSkillData(int8_t firstByte, std::vector<std::shared_ptr<SkillOptionTemplate>> options,
                           std::vector<std::shared_ptr<SkillClass>> classes) {
    skillDataByte = firstByte;
    skillOptionTemplates = std::move(options);
    skillClasses = std::move(classes);
}

void GameScr::setItemOptionTemplates(std::vector<std::shared_ptr<ItemOptionTemplate>> options) {
    itemOptionTemplates = std::move(options);
}

void GameScr::setPowerLevels(std::vector<int64_t> thresholds) { powerLevels = std::move(thresholds); }

void GameScr::setFlagIcons(std::vector<std::shared_ptr<FlagImage>> icons) {
    flagIcons = std::move(icons);
    for (size_t i = 0; i < flagIcons.size(); ++i) {
        const auto& f = flagIcons[i];
        if (!f) continue;
        GameUtil::debugLog("i: " + std::to_string(i) + "  cflag: " + std::to_string(f->cflag) +
                           "   IDimageFlag: " + std::to_string(f->IDimageFlag));
        Char::applyFlagIcon(f->cflag, f->IDimageFlag);
    }
}

std::shared_ptr<SkillClass> GameScr::skillClassAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= skillClasses.size()) return nullptr;
    return skillClasses[static_cast<size_t>(index)];
}

void GameScr::resetRecordTables() {
    players.clear();
    itemOptionTemplates.clear();
    skillOptionTemplates.clear();
    skillClasses.clear();
    skillDataByte = 0;
    powerLevels.clear();
    flagIcons.clear();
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
    viewHalfWidth = 0;
    viewHalfHeight = 0;
    viewSixthWidth = 0;
    viewTwoThirdsHeight = 0;
    viewHeightLess120 = 0;
    hudBottomInset = 39;
    viewTilesWide = 0;
    viewTilesHigh = 0;
    cameraMaxY = 0;
    cameraTargetX = 0;
    cameraTargetY = 0;
    firstTileCol = 0;
    endTileCol = 0;
    firstTileRow = 0;
    endTileRow = 0;
    mobs = {};
    groundItems = {};
    battlefield = {};
    paintedEffectCount = 0;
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
    effectTable = {};
    arrowTemplates = {};
    dartTemplates = {};
    cameraMaxX = 0;
    dialogX = 0;
    dialogY = 0;
    dialogWidth = 0;
    dialogHeight = 0;
    npcs = {};
    players = {};
    itemOptionTemplates = {};
    skillOptionTemplates = {};
    skillClasses = {};
    skillDataByte = 0;
    powerLevels = {};
    flagIcons = {};
    freezeOthers = false;
    moveCounter = 0;
    taskDisplay = false;
    taskMode = -1;
    imgMarkRed = {};
    imgMarkYellow = {};
    imgMarkGrey = {};
    imgMarkBlue = {};
    shakeFrames = 0;
}

// ---- the monsters, the items on the ground and the darts ----

std::shared_ptr<Mob> GameScr::findMob(int32_t mobId) {
    for (const auto& m : mobs)
        if (m && m->mobId == mobId) return m;
    return nullptr;
}

std::shared_ptr<Char> GameScr::findPlayer(int32_t charId) {
    for (const auto& c : players)
        if (c && c->charId == charId) return c;
    return nullptr;
}
