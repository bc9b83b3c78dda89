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
#include "world/SkillEffect.h"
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
    guard::run("GameScr paint skill effects back", [&] { SkillEffectList::backLayer.paint(g); });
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
    guard::run("GameScr paint skill effects", [&] {
        SkillEffectList::middleLayer.paint(g);
        SkillEffectList::frontLayer.paint(g);
    });
    guard::run("GameScr paint labels", [&] { WorldPopup::paintAll(g); });
    GameCanvas::resetDrawContext(g);
    guard::run("GameScr paint skill effects top", [&] { SkillEffectList::topLayer.paint(g); });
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
    guard::run("GameScr update skill effects", [] { SkillEffectList::updateAll(); });
    guard::run("GameScr update camera", [&] { updateCamera(); });
}

void GameScr::resetClip(DrawContext& g) {
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.setClip(0, -200, GameCanvas::width, GameCanvas::height + 200);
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

// ---- the monsters, the items on the ground and the darts ----

std::shared_ptr<Mob> GameScr::findMob(int32_t mobId) {
    for (const auto& m : mobs)
        if (m && m->mobId == mobId) return m;
    return nullptr;
}

