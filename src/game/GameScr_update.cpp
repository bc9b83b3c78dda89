// The game screen's per-tick update: the automation's steps, the focus keys, the periodic work,
// then everything that lives on the map and the head-up display's small animations inside one
// guard, and the image purge and skill effects after it.
#include <algorithm>
#include <exception>

#include "auto/AutoAttack.h"
#include "auto/AutoPlay.h"
#include "auto/XmapChat.h"
#include "auto/ModSettings.h"
#include "base/DebugLog.h"
#include "base/Guard.h"
#include "base/MathUtil.h"
#include "base/SystemUtil.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "game/TimedInvite.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "media/NamedImageStore.h"
#include "panel/TabPanel.h"
#include "ui2/IvraMode.h"
#include "ui2/NewsTicker.h"
#include "world/SkillEffect.h"
#include "world/BgEffect.h"
#include "world/Char.h"
#include "world/EffectList.h"
#include "world/GroundItem.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/ShipEffect.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

// Runs fn on every element the list held when the step began (an object may take itself off the
// list while it updates). One buffer per element type keeps its room from tick to tick.
template <class T, class F>
void eachOf(const ObjectList<std::shared_ptr<T>>& list, F&& fn) {
    static std::vector<std::shared_ptr<T>> buffer;
    buffer.assign(list.begin(), list.end());
    for (const auto& e : buffer)
        if (e) fn(e);
    buffer.clear();
}

}  // namespace

void GameScr::update() {
    const int32_t tick = GameCanvas::gameTick;
    // 1. The news ticker of the new interface; its failure is logged once.
    if (IvraMode::isNewInterface()) {
        try {
            NewsTicker::getInstance().update(Char::me());
        } catch (const std::exception& e) {
            if (!tickerFailureLogged) {
                tickerFailureLogged = true;
                DebugLog::log(std::string("GameScr update ticker: ") + e.what());
            }
        }
    }
    // 2, 3. The automation's per-frame steps: the travel and the tick once a map has loaded, the
    // automatic play and attack while the travel does not run.
    guard::run("GameScr update automation", [] {
        if (ModSettings::getInstance().modsReady) {
            XmapChat::update();
            ModSettings::getInstance().tick();
        }
        if (!XmapChat::running) {
            AutoPlay::update();
            AutoAttack::frameStep();
        }
    });
    // 4 to 6. The focus keys: Tab, the right soft key, q.
    auto& pressed = GameCanvas::keysPressed;
    if (pressed[16]) {
        pressed[16] = false;
        Char::me()->nextFocus();
    }
    if (pressed[13] && !(GameCanvas::panel && GameCanvas::panel->isShown)) {
        pressed[13] = false;
        Char::me()->nextFocus();
    }
    if (pressed[17]) {
        pressed[17] = false;
        Char::me()->focusNearestGroundItem();
        if (Char::me()->focusItem) pickUpFocusedItem();
    }
    // 7. Map 137 shakes every 100 ticks.
    if (tick % 100 == 0 && TileMap::mapId == 137) shakeFrames = 30;
    // 8. The auto-fight step.
    if (tick % 20 == 0 && !AutoAttack::isActive() && keepAttacking)
        guard::run("GameScr auto fight", [&] { autoFightStep(); });
    // 9. The digit roll.
    updateLuckyNumber();
    // 10. The small-image cache drops its images every 1000 ticks (its own test of the tick).
    ImageLoader::update();
    // 12. The world and the head-up display, one guard: a failure ends the rest of it for this tick.
    guard::run("GameScr update world", [&] { updateWorld(); });
    // 13. Named images not used for 10 minutes.
    if (tick % 4000 == 1000) NamedImageStore::checkDelHash(NamedImageStore::entries, 10, false);
    // 14. The skill effects of the four layers.
    guard::run("GameScr update skill effects", [] { SkillEffectList::updateAll(); });
}

void GameScr::updateWorld() {
    // 1. The dispatcher's hold ends with the countdown.
    if (holdCountdown > 0) {
        --holdCountdown;
        if (holdCountdown == 0) Controller::holdMessages = false;
    }
    updateCamera();
    ChatTextField::getInstance().update();
    // 4 to 9. The map's objects; each one's failure is its own.
    if (!freezeOthers)
        eachOf(players, [](const auto& c) { guard::run("Char update", [&] { c->update(); }); });
    eachOf(ShipEffect::ships, [](const auto& s) { guard::run("ShipEffect update", [&] { s->update(); }); });
    guard::run("Char update", [] { Char::me()->update(); });
    if (auto invite = timedInvite) guard::run("GameScr update invite", [&] { invite->update(); });
    guard::run("GameScr update effects", [] { EffectList::updateAll(); });
    eachOf(mobs, [](const auto& m) { guard::run("Mob update", [&] { m->update(); }); });
    eachOf(npcs, [](const auto& n) { guard::run("Npc update", [&] { n->update(); }); });
    // 10. The touch skill bar leaves the screen while it holds one skill.
    lastScreenSkillSlot = 0;
    for (int i = kSkillSlots - 1; i >= 0; --i)
        if (screenSkills[size_t(i)]) {
            lastScreenSkillSlot = i + 1;
            break;
        }
    if (lastScreenSkillSlot == 1 && GameCanvas::isTouch) skillBarLeft = -200;
    else if (skillBarLeft < 0) layoutSkillBar();
    GameCanvas::updateEdgeMarkers();
    updateFlyTexts();
    WorldPopup::updateAll();
    updateSplashes();
    updateMoveMarker();
    eachOf(groundItems, [](const auto& item) { guard::run("GroundItem update", [&] { item->update(); }); });
    PopupBase::updateLists();
    BgEffect::updateAll();
    if (infoBox) infoBox->update();
    if (chatBox) chatBox->update();
    if (secondChar && secondChar != Char::me()) secondChar->update();
    updateTimedBuffs();
    updateGauges();
    if (npcTalkCooldown > 0) --npcTalkCooldown;
    if (dragonActive)
        while (cameraY > dragonY - 100) --cameraY;
    updateBanner();
}

void GameScr::updateGauges() {
    const Char& me = *Char::me();
    if (hpGaugeHold) {
        if (++hpGaugeHoldTicks >= 20) {
            hpGaugeHold = false;
            hpGaugeHoldTicks = 0;
        }
    } else {
        shownHp = MathUtil::gaugeStep(shownHp, me.hp);
    }
    if (kiGaugeHold) {
        if (++kiGaugeHoldTicks >= 20) {
            kiGaugeHold = false;
            kiGaugeHoldTicks = 0;
        }
    } else {
        shownKi = MathUtil::gaugeStep(shownKi, me.mp);
    }
}

void GameScr::updateMoveMarker() {
    if (targetTapCooldown > 0) --targetTapCooldown;
    if (!moveMarkerShown) return;
    moveMarkerShown = false;
    const auto hit = hitTest(moveMarkerX, moveMarkerY);
    const auto npcFocus = Char::me()->focusNpc;
    if (!hit || (TileMap::mapId == 51 && npcFocus && hit == std::static_pointer_cast<MapObject>(npcFocus)))
        MapEffect::addAt(134, moveMarkerX, moveMarkerY + GameCanvas::mapOffsetY / 2, 3);
}

void GameScr::paintOverlays(DrawContext& g) {
    for (int32_t i = 0; i < PopupBase::worldPopups.size(); ++i) {
        const auto p = PopupBase::worldPopups.get(i);
        if (p && !dynamic_cast<ChatPopup*>(p.get())) guard::run("Popup paint", [&] { p->paint(g); });
    }
    PopupBase::paintList(g, PopupBase::frontPopups);
}

void GameScr::paintDim(DrawContext& g) {
    if (GameCanvas::lowGraphics || !imgTransparent) return;
    g.drawImageOnScreen(imgTransparent, 0, 0, GameCanvas::width, GameCanvas::height);
}

void GameScr::resetUpdateState() {
    hpGaugeHold = kiGaugeHold = false;
    hpGaugeHoldTicks = kiGaugeHoldTicks = 0;
    lastScreenSkillSlot = 0;
    keepAttacking = false;
    autoFightAllowed = false;
    autoFunctionsOn = false;
}
