// The automation's per-frame step: each feature runs no more often than its own interval, kept in
// its own wall-clock stamp, so that the frame rate never changes how often the server is asked.
#include <cstdlib>

#include "auto/AutoPickup.h"
#include "auto/AutoPlay.h"
#include "auto/ModSettings.h"
#include "auto/XmapController.h"
#include "auto/XmapData.h"
#include "base/SystemUtil.h"
#include "game/GameScr.h"
#include "game/TimedBuff.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

constexpr int64_t kItemsDelayMs = 10000;

bool below(int64_t value, int64_t full, int32_t percent) { return value < full * percent / 100; }

// The maps where neither automatic items nor the zone refresh run: the homes and their cliffs.
bool quietMap() { return TileMap::isHomeArea(); }

}  // namespace

int64_t ModSettings::now() { return SystemUtil::currentTimeMillis(); }

void ModSettings::tick() {
    const int64_t t = now();
    Char& me = *Char::me();
    // 1. The buttons around the joystick and the menu button.
    touchStep();
    // 2 to 4. The inner power, the buying and the stat raise.
    if (innerPowerTarget != -1 && t - innerPowerTime > 500) {
        innerPowerStep();
        innerPowerTime = t;
    }
    if (buyItem && t - buyTime > 20) {
        buyStep();
        buyTime = t;
    }
    if (statIndex != -1 && statTarget > 0 && t - statTime >= 1000) {
        statStep();
        statTime = t;
    }
    // 5. Go back after death: only with its switch on; switched off, the saved spot is gone.
    if (goBackWasOn && !AutoPlay::goBackOn) AutoPlay::goBackMap = AutoPlay::goBackZone = -1;
    goBackWasOn = AutoPlay::goBackOn;
    if (AutoPlay::goBackOn && !AutoPlay::goBackRunning() && AutoPlay::goBackMap != -1 && AutoPlay::goBackZone != -1 &&
        t - goBackCheckTime >= 3000 && XmapData::isOwnDead()) {
        goBackCheckTime = t;
        XmapController::stop();
        RequestSender::getInstance().requestReturnHome();
        AutoPlay::startGoBack();
    }
    AutoPlay::goBackStep();
    // 6. The own bean.
    if (autoBean && t - beanTime >= 1000 && !me.isHeld &&
        (below(me.hp, me.hpFull, beanHpPercent) || below(me.mp, me.mpFull, beanMpPercent))) {
        GameScr::getInstance().eatBean();
        beanTime = t;
    }
    // 7. The pet's bean, on the same stamp. The check itself stamps too, so that the pet data is
    // asked for every 3 s and not every frame.
    if (petBean && t - beanTime >= 3000) {
        const auto pet = Char::pet();
        if (!me.hasPet || !pet) {
            petBean = false;
            notice("Bạn không có đệ tử");
        } else {
            if (!petInfo) RequestSender::getInstance().requestPetInfo();
            if (!pet->isHeld && (pet->stamina <= pet->staminaMax * 3 / 10 || below(pet->hp, pet->hpFull, 30) ||
                                 below(pet->mp, pet->mpFull, 30)))
                GameScr::getInstance().eatBean();
            beanTime = t;
        }
    }
    // 8. The crystallise target's stars, every frame.
    currentStars = autoCrystallize && crystallizeTarget ? starCount(bagItemAt(crystallizeTarget->inventoryIndex)) : -1;
    crystallizeStep();
    // 9, 10. The automatic chats.
    if (autoChat && t - chatTime >= 4000) {
        sendAutoChat();
        chatTime = t;
    }
    if (autoWorldChat && t - worldChatTime >= 30000) {
        sendAutoWorldChat();
        worldChatTime = t;
    }
    // 11. Items and the zone list (which then only refreshes the zone data).
    if (!quietMap() && t - itemsTime >= 1000) {
        useAutoItems();
        if (autoZoneRefresh) RequestSender::getInstance().requestZoneList();
        itemsTime = t;
    }
    // 12. The lucky wheel.
    if (autoLuckyWheel && t - wheelTickTime > 1000) {
        luckyWheelStep();
        wheelTickTime = t;
    }
    // 13. Revive.
    if (autoRevive && t - reviveTime >= 1000) {
        if (me.hp <= 0 || me.state == Char::STATE_DEAD) RequestSender::getInstance().requestReviveWithGem();
        reviveTime = t;
    }
    // 14. Boss focus.
    if (focusBoss && t - focusBossTime >= 500) {
        for (const auto& c : GameScr::players) {
            if (!c || c->charId >= 0 || c->pkMode != 5 || c->name.rfind("Đ", 0) == 0) continue;
            me.setFocus(c);
            break;
        }
        focusBossTime = t;
    }
    // 15, 16.
    if (autoAttack) attackStep();
    bannerStep();
}

void ModSettings::useAutoItems() {
    const int64_t t = now();
    // One 10-second delay from the first call; the login screen clears both flags.
    if (!itemsReady) {
        if (!itemsDelayStarted) {
            itemsDelayStarted = true;
            itemsDelayAt = t;
        } else if (t - itemsDelayAt >= kItemsDelayMs) {
            itemsReady = true;
        }
        if (!itemsReady) return;
    }
    if (autoItems.size() == 0) return;
    for (const auto& item : Char::me()->bag) {
        if (!item || !item->template_) continue;
        const ItemTemplate& tpl = *item->template_;
        for (const ItemAuto& wanted : autoItems) {
            if (wanted.iconID != tpl.iconId || wanted.id != tpl.templateId) continue;
            if (!TimedBuff::hasIcon(tpl.iconId))
                RequestSender::getInstance().useItem(0, 1, int8_t(bagIndexOf(tpl.templateId)), -1);
            break;
        }
    }
}

void ModSettings::attackStep() {
    Char& me = *Char::me();
    const std::shared_ptr<Skill> skill = me.currentSkill;
    const auto tpl = skill ? skill->getTemplate() : nullptr;
    if (Char::isChangingMap || me.actionLocked || me.hp <= 0 || me.state == Char::STATE_DYING ||
        me.state == Char::STATE_DEAD || !tpl || !tpl->isKind1() || tpl->type == 10 || tpl->type == 11 ||
        !AutoPickup::isSkillReady(skill))
        return;
    const int64_t t = now();
    if (t - attackTime <= 500) return;
    const int64_t reach = 2 * int64_t(skill->rangeX);
    if (me.focusMob && GameScr::canAttackMob(me.focusMob) && std::abs(int64_t(me.focusMob->x) - me.x) < reach) {
        attackMob(me.focusMob);
        markSkillUsed(skill);
    } else if (me.focusChar && me.canAttackChar(me.focusChar) && std::abs(int64_t(me.focusChar->x) - me.x) < reach) {
        attackFocusedChar();
        markSkillUsed(skill);
    }
    attackTime = t;
}

void ModSettings::resetRoutines() {
    innerPowerTime = buyTime = statTime = beanTime = chatTime = worldChatTime = itemsTime = wheelTime = reviveTime =
        focusBossTime = attackTime = 0;
    itemsDelayStarted = false;
    itemsDelayAt = 0;
    goBackWasOn = false;
    crystallizeState = 0;
    crystallizeRunning = false;
    crystallizeNextAt = 0;
    crystallizePhase = 0;
    combineSends = 0;
    wheelStep = 0;
    wheelStepTime = wheelTickTime = 0;
    innerPowerTarget = -1;
    innerStep = 0;
    buyCount = buyRemaining = 20;
    joystickX = joystickY = 0;
}
