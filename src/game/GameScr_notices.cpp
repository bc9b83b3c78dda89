// What the game screen tells the player: the scrolling banner, the big notice, the lucky-number
// reveal, server alerts, the timed rows and buff icons, flying texts and hit splashes, and the
// screen-wide effects (the power flash, the dragon) with the pick-up question.
#include <algorithm>
#include <cstdlib>

#include "auto/BossNotice.h"
#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "core/ChatPopup.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "game/TimedBuff.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int32_t bannerTextWidth(const std::string& text) { return FontStyle::orangeMedium->getWidth(text); }

}  // namespace

// ---------------------------------------------------------------- server notices

void GameScr::addBanner(const std::string& text) {
    std::string t = text;
    // Only an idle banner starts from the right edge. While another text is running, the new one
    // waits and is measured by updateBanner when its turn comes.
    if (!bannerActive) {
        bannerWidth = bannerTextWidth(t);
        bannerActive = true;
        bannerX = GameCanvas::width;
    }
    // The mark is cut off before queueing, so it is not displayed. bannerShown takes effect at
    // once, even behind other texts, and stays on until the queue has run empty.
    if (!t.empty() && t[0] == '!') {
        t.erase(0, 1);
        bannerShown = true;
    }
    bannerQueue.add(t);
    // Only the test uses the lower-case copy, so "BOSS" matches too; the notice is built from the
    // text as it came.
    const std::string lower = utf8::toLower(utf8::trim(t));
    if (contains(lower, "boss") && contains(lower, "xuất hiện")) {
        auto notice = std::make_shared<BossNotice>(t);
        if (notice->valid) {
            ModSettings::bossNoticeList.add(std::move(notice));
            // Keeps the five newest: a sixth entry pushes out the one at index 0.
            if (ModSettings::bossNoticeList.size() > 5) ModSettings::bossNoticeList.removeAt(0);
        }
    }
}

void GameScr::setBigNotice(const std::string& text) {
    bigNoticeText = text;
    // Wrapped once here, to 500 pixels, so the painter need not do it on each frame. An empty text
    // hides the notice.
    bigNoticeLines = FontStyle::blackSmall->splitToLineArray(text, 500);
}

// Sets up one roll entry per character; updateLuckyNumber then stops the digits from left to
// right.
void GameScr::startLuckyNumber(const std::string& digits, const std::string& text) {
    const size_t n = digits.size();
    countdownDigits.assign(n, 0);
    countdownShown.assign(n, 0);
    rollDelay.assign(n, 0);
    rollTicks.assign(n, 0);
    rollExtraDelay.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const char c = digits[i];
        // Characters from the first non-digit on keep the zeroes assigned above: with "12a4" the
        // last two places roll towards 0.
        if (c < '0' || c > '9') break;
        countdownDigits[i] = c - '0';
        countdownShown[i] = GameUtil::random(11);
        rollDelay[i] = 1;
        rollExtraDelay[i] = 0;
    }
    countdownText = text;
    countdownIndex = 0;
    // Serves both as the on switch, since 0 means nothing is shown, and as the number of updates
    // the finished number stays visible.
    countdownTicks = 100;
    rollSeconds = 0;
    rollSecondTime = rollStartTime = SystemUtil::currentTimeMillis();
}

void GameScr::showServerAlert(const std::string& text) {
    GameCanvas::endDialog();
    auto npc = std::make_shared<Npc>(-1, 0, 0, 0, 0, 1139);
    ChatPopup::showServer(text, 100000, npc);
    // The popup owns this command, so the command gets a plain pointer back to it; a shared
    // pointer there could make the two keep each other alive.
    if (const auto popup = ChatPopup::serverPopup)
        popup->closeCommand = std::make_shared<Command>("Đóng", popup.get(), 1001, std::any{},
                                                        GameCanvas::width / 2 - 35, GameCanvas::height - 35);
}

// Takes map coordinates, edges included. The lower margin is half as large again: marginY 20
// allows 20 pixels above the view and 30 below it.
bool GameScr::isPointVisible(int32_t x, int32_t y, int32_t marginX, int32_t marginY) {
    return cameraX - marginX <= x && x <= cameraX + GameCanvas::width + marginX && cameraY - marginY <= y &&
           y <= cameraY + GameCanvas::height + marginY * 3 / 2;
}

std::shared_ptr<Npc> GameScr::findTaskNpc() {
    const auto me = Char::me();
    if (!me || !me->task) return nullptr;
    const int32_t step = me->task->stepIndex;
    // The server's step index may lie outside the list; such a step simply has no NPC, and the
    // caller gets null.
    if (step < 0 || size_t(step) >= taskStepNpcIds.size()) return nullptr;
    return findNpcByTemplate(taskStepNpcIds[size_t(step)]);
}

// ---------------------------------------------------------------- flying texts and splashes

void GameScr::addFlyText(const std::string& text, int32_t x, int32_t y, int32_t dx, int32_t direction,
                         int32_t style) {
    for (size_t i = 0; i < size_t(kFlyTextSlots); ++i) {
        // Takes the first free slot. When none is free the loop ends and the text is dropped.
        if (flyTextState[i] != -1) continue;
        flyTextList[i] = text;
        flyTextX[i] = x;
        flyTextY[i] = y;
        flyTextVX[i] = dx;
        // Only a negative direction rises; 0 falls like a positive one.
        flyTextVY[i] = direction < 0 ? -5 : 5;
        flyTextState[i] = 0;
        flyTextAge[i] = 0;
        // Life is a distance, not a time. State grows by 5 per update and the text moves until
        // state exceeds life: 5, 10, 15, so three moves of 5 pixels.
        flyTextLife[i] = 10;
        flyTextColor[i] = style;
        // Stacked rising texts travel further so they do not overlap.
        for (size_t j = 0; j < size_t(kFlyTextSlots); ++j) {
            if (j == i || flyTextState[j] == -1) continue;
            // Lives 10 and 20 in slots 0 and 1, both within 20 pixels sideways, take a new text in
            // slot 2 from 10 to 20 and then to 30, which gives it seven moves. Falling texts are
            // not spread.
            if (flyTextVY[i] < 0 && std::abs(flyTextX[i] - flyTextX[j]) <= 20 && flyTextLife[i] == flyTextLife[j])
                flyTextLife[i] += 10;
        }
        return;
    }
}

bool GameScr::startSplash(int32_t x, int32_t y, int32_t direction) {
    // Tries slot 0, then slot 1. With both busy the result is false and nothing changes.
    const size_t slot = splashFrame[0] != -1 ? 1 : 0;
    if (splashFrame[slot] != -1) return false;
    splashFrame[slot] = 0;
    splashMode[slot] = direction;
    splashX[slot] = x;
    splashY[slot] = y;
    splashKind[slot] = 0;
    return true;
}

void GameScr::updateFlyTexts() {
    for (size_t i = 0; i < size_t(kFlyTextSlots); ++i) {
        if (flyTextState[i] == -1) continue;
        if (flyTextLife[i] < flyTextState[i]) {
            // After its last move the text stands still. The old value is compared, so the slot is
            // freed on the 25th update of waiting.
            if (flyTextAge[i]++ >= 24) {
                flyTextAge[i] = 0;
                flyTextState[i] = -1;
                flyTextLife[i] = 0;
                flyTextVX[i] = 0;
                flyTextX[i] = 0;
            }
        } else {
            flyTextState[i] += std::abs(flyTextVY[i]);
            flyTextX[i] += flyTextVX[i];
            flyTextY[i] += flyTextVY[i];
        }
    }
}

void GameScr::updateSplashes() {
    for (size_t i = 0; i < size_t(kSplashSlots); ++i) {
        if (splashFrame[i] == -1) continue;
        ++splashFrame[i];
        splashX[i] += 4 * splashMode[i];
        splashY[i] -= 1;
        // Frame 0 is the start, frames 1 to 5 are shown and the 6th update frees the slot.
        if (splashFrame[i] > 5) splashFrame[i] = -1;
        else splashKind[i] = (splashFrame[i] / 2) % 3;
    }
}

// ---------------------------------------------------------------- per-tick steps

void GameScr::updateLuckyNumber() {
    // Each position slows down and stops in turn, while those to its right still roll fast. A time
    // limit ends the roll if that takes too long.
    if (countdownTicks == 0) return;
    const int64_t now = SystemUtil::currentTimeMillis();
    if (now - rollSecondTime > 1000) {
        rollSecondTime = now;
        ++rollSeconds;
    }
    // Counts down once per call and acts only on reaching 0, so the finished digits stay up for
    // 100 updates before the text goes to the info box.
    const auto finish = [&] {
        if (--countdownTicks != 0) return;
        bigNoticeText.clear();
        bigNoticeLines.clear();
        if (infoBox) infoBox->addInfo(countdownText, 0);
    };
    // Past 20 counted seconds all digits jump to their targets, but the closing countdown still
    // runs in full.
    if (rollSeconds > 20) {
        countdownShown = countdownDigits;
        finish();
        if (countdownTicks == 0) rollSeconds = 0;
        return;
    }
    const int32_t n = int32_t(countdownDigits.size());
    if (countdownIndex >= n) {
        finish();
        return;
    }
    const size_t k = size_t(countdownIndex);
    // The current digit's delay climbs from 1 to 15, one step every fifth game tick. Only at 15
    // may it stop, and this test comes before the rolling below, so a digit that has reached its
    // target is frozen before it can move on.
    if (rollDelay[k] == 15) {
        // One short of the target the digit waits longer: it changes after 26 updates instead of
        // 16. A target of 0 gets no such pause, since it is reached from 9.
        if (countdownDigits[k] == countdownShown[k] + 1) rollExtraDelay[k] = 10;
        if (countdownShown[k] == countdownDigits[k]) {
            rollDelay[k] = -1;
            ++countdownIndex;
        }
    } else if (GameCanvas::gameTick % 5 == 0) {
        ++rollDelay[k];
    }
    for (size_t i = 0; i < size_t(n); ++i) {
        if (rollDelay[i] == -1) continue;
        // With delay 1 and no extra the digit changes every second update.
        if (++rollTicks[i] > rollDelay[i] + rollExtraDelay[i]) {
            rollTicks[i] = 0;
            if (++countdownShown[i] > 9) countdownShown[i] = 0;
        }
    }
}

void GameScr::updateBanner() {
    if (!bannerActive) return;
    bannerX -= 2;
    // The text must leave the screen completely: with a screen 320 wide and a text of 100, the
    // 211th update brings x to -102 and ends it.
    if (bannerX >= -bannerWidth) return;
    bannerX = GameCanvas::width;
    bannerQueue.removeAt(0);
    if (bannerQueue.size() > 0) {
        bannerWidth = bannerTextWidth(bannerQueue.get(0));
    } else {
        bannerActive = false;
        bannerShown = false;
    }
}

// Two separate lists: the character's buffs are painted as icons, the screen's own as text rows.
void GameScr::updateTimedBuffs() {
    TimedBuff::updateAll(Char::timedBuffs);
    TimedBuff::updateAll(timedBuffs);
}

void GameScr::updateMessageBoxes() {
    if (infoBox) guard::run("InfoMessageBox update", [] { infoBox->update(); });
    if (chatBox) guard::run("InfoMessageBox update", [] { chatBox->update(); });
}

// ---------------------------------------------------------------- painters

void GameScr::paintBanner(DrawContext& g) {
    // Switching the notices off only hides the banner; updateBanner goes on scrolling and emptying
    // the queue.
    if (bannerQueue.size() == 0 || !serverNoticesOn) return;
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    g.setClip(0, H - 13, W, 15);
    g.fillRectAlpha(0, H - 13, W, 15, 0x000000, 90.f / 255.f);
    FontStyle::orangeMedium->drawStringShadowed(g, bannerQueue.get(0), bannerX, H - 13, FontStyle::LEFT,
                                                *FontStyle::brownMedium);
    // Back to the whole screen, so this has to be called while drawing in screen coordinates.
    g.setClip(0, 0, W, H);
}

void GameScr::paintLuckyNumber(DrawContext& g) {
    if (countdownTicks == 0) return;
    WorldPopup::paintFrame(g, 20, 45, 95, 35, 0xFFFFFF, false);
    FontStyle::brownMedium->drawString(g, "Con số may mắn", 68, 50, FontStyle::CENTER);
    std::string digits;
    for (int32_t d : countdownShown) digits += std::to_string(d) + " ";
    FontStyle::brownMedium->drawString(g, digits, 68, 65, FontStyle::CENTER);
}

void GameScr::paintBigNotice(DrawContext& g) {
    if (bigNoticeText.empty()) return;
    for (size_t i = 0; i < bigNoticeLines.size(); ++i)
        FontStyle::whiteMedium->drawStringShadowed(g, bigNoticeLines[i], 5, 85 + 18 * int32_t(i), FontStyle::LEFT,
                                                   *FontStyle::brownMedium);
}

void GameScr::paintBuffIcons(DrawContext& g) {
    const int32_t x0 = instance && instance->cmdMenu ? instance->cmdMenu->x : 0;
    // Icons stand 24 pixels apart, so with x0 at 0 the third is at 32 + 48 = 80. A null entry
    // leaves its place empty.
    for (int32_t i = 0; i < Char::timedBuffs.size(); ++i)
        if (const auto b = Char::timedBuffs.get(i)) b->paintIcon(g, x0 + 32 + 24 * i, 55);
}

void GameScr::paintTimedRows(DrawContext& g) {
    const bool noIcons = Char::timedBuffs.size() == 0;
    const int32_t x0 = (instance && instance->cmdMenu ? instance->cmdMenu->x : 0) + (noIcons ? 25 : 5);
    // Without buff icons the rows move into their place: the first row goes from y 90 to 45, and
    // all of them 20 pixels to the right.
    for (int32_t i = 0; i < timedBuffs.size(); ++i)
        if (const auto b = timedBuffs.get(i)) b->paintRow(g, x0, 90 + 12 * i - (noIcons ? 45 : 0));
}

void GameScr::paintSplashes(DrawContext& g) {
    for (size_t i = 0; i < size_t(kSplashSlots); ++i) {
        if (splashFrame[i] == -1) continue;
        // Clamped because the kind is used as an index into three pictures.
        const auto& img = splashImages[size_t(std::clamp(splashKind[i], 0, 2))];
        if (!img) continue;
        g.drawRegion(img, 0, 0, DrawContext::imageWidth(img), DrawContext::imageHeight(img), splashMode[i] == 1 ? 0 : 2,
                     splashX[i], splashY[i], DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
}

// The flash advances here, once per paint and not per game update. The step grows ever faster (5,
// 15, 30, 50) and the screen is white until it has passed both the start point and the map width;
// then it counts down from -1 and draws nothing.
void GameScr::paintPowerEffect(DrawContext& g) {
    if (!powerEffectOn) return;
    powerEffectSpeed += 5;
    if (powerEffectStep >= 0) powerEffectStep += powerEffectSpeed;
    const int32_t s = powerEffectStep;
    if (s < 0) {
        --powerEffectStep;
        // With a map 1000 wide and a start point inside it, 19 paints are white, the 20th sets -1
        // and the 39th ends the effect. Until then startPowerEffect ignores new requests.
        if (s == -19) {
            powerEffectStep = powerEffectSpeed = 0;
            powerEffectOn = false;
        }
    } else if (s >= powerEffectX && s >= TileMap::pixelWidth) {
        powerEffectStep = -1;
    } else {
        g.setColor(0xFFFFFF);
        g.fillRect(0, 0, GameCanvas::width, GameCanvas::height);
    }
}

void GameScr::paintNotices(DrawContext& g) {
    // A notice that began with "!" and the dragon darken the map.
    if ((dragonShown || bannerShown) && !GameCanvas::lowGraphics && imgTransparent)
        g.drawImageStretched(imgTransparent, 0, 0, GameCanvas::width, GameCanvas::height, 0);
    // Later calls paint over earlier ones: the white flash covers the map and the banner, while
    // icons, rows and both number and notice texts stay readable on top.
    guard::run("GameScr paint banner", [&] { paintBanner(g); });
    guard::run("GameScr paint power effect", [&] { paintPowerEffect(g); });
    guard::run("GameScr paint buff icons", [&] { paintBuffIcons(g); });
    guard::run("GameScr paint timed rows", [&] { paintTimedRows(g); });
    guard::run("GameScr paint lucky number", [&] { paintLuckyNumber(g); });
    guard::run("GameScr paint big notice", [&] { paintBigNotice(g); });
}

// ---------------------------------------------------------------- screen-wide effects

void GameScr::startPowerEffect(int32_t x, int32_t y) {
    if (powerEffectOn) return;
    GameSettings::getInstance().playBigExplode();
    powerEffectSpeed = 0;
    powerEffectStep = 0;
    powerEffectOn = true;
    powerEffectX = x - cameraX;
    powerEffectY = y - cameraY;
}

// Without the effect only the flags change, and the player's character is not needed; with it, the
// character must exist.
void GameScr::startDragonAppear(bool withEffect) {
    dragonAppearing = dragonActive = dragonFlashPending = true;
    if (!withEffect) return;
    const auto me = Char::me();
    EffectList::add(std::make_shared<Effect>(kDragonArrivalEffect, me->x, me->y - 77, 2, 8, 1));
}

void GameScr::startDragonLeave() {
    dragonAppearing = false;
    dragonActive = false;
    dragonFlashPending = true;
}

void GameScr::showDragon() {
    dragonShown = true;
    const auto& tops = GameCanvas::bgTopColors;
    const int32_t c = tops.empty() ? GameCanvas::bgSkyColor : tops.back();
    // Mixes the topmost listed background colour, or the sky colour if the list is empty, with
    // black channel by channel and packs the results into one value again.
    dragonColor = DrawContext::blendChannel(0.4f, 0, c >> 16) << 16 | DrawContext::blendChannel(0.4f, 0, c >> 8) << 8 |
                  DrawContext::blendChannel(0.4f, 0, c);
}

void GameScr::placeDragon(int32_t x, int32_t y) {
    showDragon();
    dragonX = x;
    dragonY = y;
    // dragonBig has to be set before this call, as it picks the effect, and must stay unchanged
    // until hideDragon, which removes the big effect only while the flag is set.
    EffectList::add(std::make_shared<Effect>(dragonBig ? kBigDragonEffect : kSmallDragonEffect, x, y - 77, 2, -1, 1));
}

void GameScr::hideDragon() {
    dragonShown = false;
    EffectList::removeById(kSmallDragonEffect);
    if (dragonBig) {
        dragonBig = false;
        EffectList::removeById(kBigDragonEffect);
    }
}

void GameScr::askPickUpSpecial() {
    const auto me = Char::me();
    // The race picks a row of the head table, so it is limited to 0 to 2; with no character row 0
    // is used, and with no info box the avatar is 0.
    const int32_t row = me ? std::clamp<int32_t>(me->race, 0, 2) : 0;
    const int32_t avatar = infoBox ? infoBox->headTable[size_t(row)][2] : 0;
    auto npc = std::make_shared<Npc>(5, 0, -100, 100, 5, avatar);
    // The menu's answer confirms the pick-up of this item kind.
    npc->confirmId = kSpecialPickUpItem;
    openNpcMenu({"Có", "Không"}, npc);
    ChatPopup::create("Bạn có chắc muốn nhặt vật phẩm này không ?", 100000, npc);
}

void GameScr::resetNotices() {
    bannerQueue.clear();
    taskStepNpcIds.clear();
    rollSecondTime = rollStartTime = 0;
}
