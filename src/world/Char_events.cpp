// What the server's character events change: hits with their flying numbers, revival, teleport
// orders, fusion, the ends of the status effects, the activity progress bar, speech bubbles and the
// own character's reaction to a new task step. The per-tick update plays their consequences.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "base/GameUtil.h"
#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "base/VargoUtil.h"
#include "core/ChatPopup.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "game/InfoMessageList.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/MapEffect.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"

namespace {

// The range test comes before the subtraction, because signed overflow is undefined. A negative b
// can push the result past the top and a positive b past the bottom. With b = -10, an a above max
// - 10 gives max.
int64_t subtractClamped(int64_t a, int64_t b) {
    if (b < 0 && a > std::numeric_limits<int64_t>::max() + b) return std::numeric_limits<int64_t>::max();
    if (b > 0 && a < std::numeric_limits<int64_t>::min() + b) return std::numeric_limits<int64_t>::min();
    return a - b;
}

void closeClassicPanels() {
    if (GameCanvas::panel) GameCanvas::panel->close();
    if (GameCanvas::panel2) GameCanvas::panel2->close();
}

}  // namespace

// A loss of 0 shows the miss text. A negative hpLoss adds hp and shows neither number nor recoil.
// With pkMode 4 or hitShowMode -100 the text is left out unless forceShow is set, but a real loss
// still sets recoilTicks.
void Char::takeHit(int64_t hpLoss, int32_t mpLoss, bool critical, bool forceShow) {
    pendingHitForceShow = forceShow;
    pendingHitCritical = critical;
    mp = std::max<int64_t>(0, subtractClamped(mp, mpLoss));
    hp = std::max<int64_t>(0, subtractClamped(hp, hpLoss));
    if (forceShow || (pkMode != 4 && hitShowMode != -100)) {
        if (hpLoss > 0) {
            GameScr::addFlyText("-" + VargoUtil::dottedAmount(hpLoss), x, y - height, 0, -1,
                                critical ? GameScr::FLY_TEXT_CRITICAL : GameScr::FLY_TEXT_HIT);
            recoilTicks = 6;
        } else if (hpLoss == 0) {
            GameScr::addFlyText("Hụt", x, y - height, 0, -1,
                                isMe ? GameScr::FLY_TEXT_OWN_MISS : GameScr::FLY_TEXT_OTHER_MISS);
        }
    } else if (hpLoss > 0) {
        recoilTicks = 6;
    }
    MapEffect::addOnChar(80, weak_from_this().lock(), 1);
    // The lethalHit mark is used up here, so it starts one death. The body falls at shadowX and
    // groundY, not at x and y.
    if (lethalHit) {
        lethalHit = false;
        inputLocked = false;
        startDie(static_cast<int16_t>(shadowX), static_cast<int16_t>(groundY));
    }
}

void Char::revive() {
    hp = hpFull;
    mp = mpFull;
    stateCounterA = stateCounterB = stateCounterC = 0;
    state = STATE_STAND;
    MapEffect::addOnChar(109, weak_from_this().lock(), 2);
    if (GameScr::instance) GameScr::instance->cmdCenter.reset();
    GameScr::taskDisplay = true;
}

void Char::setPendingDeathPos(int16_t deathX, int16_t deathY) {
    pendingDeathX = deathX;
    pendingDeathY = deathY;
}

void Char::startTeleport(int16_t toX, int16_t toY, int8_t kind) {
    isOffstage = true;
    teleportX = toX;
    teleportY = toY;
    teleportKind = kind;
    teleportTicks = 0;
    if (isMe) closeClassicPanels();
}

// Kinds 4 and 5 show effect 34 and, for the own character, send a request; kind 6 shows effect 38
// and sends nothing. inputLocked is set for the own character and stays set until endFusion.
void Char::startFusion(int32_t kind) {
    fusionTicks = 0;
    if (kind == 4 || kind == 5) {
        if (isMe) RequestSender::getInstance().fusion(static_cast<int8_t>(kind));
        EffectList::add(std::make_shared<Effect>(34, x, y + 12, 3, 1, 1));
    } else if (kind == 6) {
        EffectList::add(std::make_shared<Effect>(38, x, y + 12, 3, 1, 1));
    }
    if (isMe) {
        if (GameCanvas::panel) GameCanvas::panel->close();
        inputLocked = true;
    }
    isFusing = true;
    glowing = kind != 1;
}

void Char::endFusion() {
    isFusing = false;
    fusionTicks = 0;
    inputLocked = false;
}

void Char::endShield() {
    shieldEffect.reset();
    hasShield = false;
}

void Char::endStun() { isStunned = false; }

void Char::endHypnosis() { isHypnotized = false; }

void Char::clearFlash() { flashPending = false; }

void Char::applyTaskStep(bool showText) {
    if (!task) return;
    TaskRecord& t = *task;
    if (!t.stepTexts.empty()) {
        const int32_t last = static_cast<int32_t>(t.stepTexts.size()) - 1;
        // An index past the last text is corrected in the record itself, so the tests on
        // t.stepIndex further down see the new value: with 3 texts an index of 7 becomes 2.
        if (t.stepIndex > last) t.stepIndex = last;
        // Because one branch is a temporary, the whole expression yields a string copy, which the
        // reference keeps alive to the end of the block. A negative index reads as empty text and
        // shows nothing.
        const std::string& text = t.stepIndex >= 0 ? t.stepTexts[size_t(t.stepIndex)] : std::string();
        // A text starting with '#' is spoken in a popup by a temporary Npc with the character's
        // avatar, whatever showText says, but not when another screen is current.
        if (!text.empty() && text.front() == '#') {
            if (GameScr::instance && GameCanvas::currentScreen == GameScr::instance) {
                auto speaker = std::make_shared<Npc>(5, 0, -100, -100, 5, avatarId());
                speaker->charId = 5;
                ChatPopup::create(GameUtil::replaceAll(text, "#", ""), 1000, speaker);
            }
        } else if (!text.empty() && showText && GameScr::infoBox) {
            GameScr::infoBox->addInfo(text, 0);
        }
    }
    GameScr::taskDisplay = true;
    GameUtil::debugLog("TASKx " + std::to_string(t.taskId));
    flightCostsKi = t.taskId > 2;
    const auto screen = GameScr::instance;
    if (screen) screen->cmdLeft.reset();
    // Task 0 reverses the taskDisplay set above and leaves both soft keys empty until stepIndex
    // passes 4, when the right one gets the focus command.
    if (t.taskId == 0) {
        if (screen) screen->cmdRight.reset();
        GameScr::taskDisplay = false;
        if (t.stepIndex <= 3) GameScr::taskMode = -1;
        else if (t.stepIndex == 4) GameScr::taskMode = 1;
        else if (screen) screen->cmdRight = screen->cmdFocus;
    }
    if (t.taskId == 1) GameScr::taskDisplay = true;
    // Past the first task the soft keys open the panel's main menu and change the focus.
    if (t.taskId > 0 && screen) {
        screen->cmdRight = screen->cmdFocus;
        screen->cmdLeft = screen->cmdMenu;
    }
    if (t.taskId > 10) Rms::saveText("fake", "aa");
}

void Char::setProgress(const std::string& label, int16_t value, int16_t max, int16_t ticks) {
    progressLabel = label;
    progressValue = value;
    progressMax = max;
    // A negative count would never reach 0.
    progressTicks = std::max<int16_t>(ticks, 0);
    progressStart = progressLast = SystemUtil::currentTimeMillis();
}

void Char::addBubble(const std::string& text) {
    if (!bubbles) bubbles = std::make_shared<InfoMessageList>();
    bubbles->addMessage(text, 0);
}
