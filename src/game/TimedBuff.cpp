/*
 * Counts timed effects down and draws them as icons, text rows or one progress bar. A constructor,
 * setRow or setTime starts the clock, and update then takes off seconds and removes the entry from
 * the list that inRowList selects. The time is kept twice: minutes and seconds serve the texts and
 * the expiry test, remainingSeconds serves the bar.
 */
#include "game/TimedBuff.h"

#include <vector>

#include "base/Checked.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/ImageLoader.h"
#include "world/Char.h"

namespace {

// Returns the first match in list order, skips null entries, and gives null when the id is absent.
std::shared_ptr<TimedBuff> findIn(const ObjectList<std::shared_ptr<TimedBuff>>& list, int32_t id) {
    for (const auto& b : list)
        if (b && b->id == id) return b;
    return nullptr;
}

}  // namespace

TimedBuff::TimedBuff(int16_t iconId, int32_t secs) : id(iconId) {
    totalSeconds = remainingSeconds = secs;
    splitTime(secs);
    lastUpdateTime = lastSecondTime = SystemUtil::currentTimeMillis();
    isProgressBar = id == kProgressBarId;
}

// 125 gives 2 and 5; the endless value -1 gives 0 and -1.
void TimedBuff::splitTime(int32_t secs) {
    // Both truncated toward zero, as C++ division is.
    minutes = secs / 60;
    seconds = secs % 60;
}

void TimedBuff::setRow(int16_t rowId, const std::string& rowLabel, int32_t secs) {
    label = rowLabel;
    inRowList = true;
    totalSeconds = remainingSeconds = secs;
    id = rowId;
    endless = secs == -1;
    splitTime(secs);
    lastUpdateTime = lastSecondTime = SystemUtil::currentTimeMillis();
    isProgressBar = id == kProgressBarId;
}

// Leaves id, label and endless as they were.
void TimedBuff::setTime(int32_t secs, bool rows) {
    inRowList = rows;
    totalSeconds = remainingSeconds = secs;
    splitTime(secs);
    lastUpdateTime = lastSecondTime = SystemUtil::currentTimeMillis();
}

void TimedBuff::restart(int32_t secs) {
    remainingSeconds = secs;
    splitTime(secs);
    lastUpdateTime = lastSecondTime = SystemUtil::currentTimeMillis();
}

void TimedBuff::update() {
    const int64_t now = SystemUtil::currentTimeMillis();
    lastUpdateTime = now;
    // Counts one second per call at most, however long the gap was.
    if (now - lastSecondTime >= 1000) {
        lastSecondTime = now;
        const int32_t before = seconds;
        --seconds;
        --remainingSeconds;
        // A minute runs from 60 down to 1. From 2:01 the next step is 1:60, and from 0:01 it is
        // -1:60, which marks the end.
        if (before <= 1) {
            seconds = 60;
            --minutes;
        }
        // The test keeps an endless row, whose total is -1, at its present percent.
        if (totalSeconds > 0) percent = partOfWidth(remainingSeconds, totalSeconds, 100);
    }
    if (minutes >= 0) return;
    // Holds the entry alive while the list drops its own reference. It requires that a shared_ptr
    // owns the entry.
    const auto self = shared_from_this();
    if (!inRowList) Char::timedBuffs.remove(self);
    else if (!endless) GameScr::timedBuffs.remove(self);
}

std::string TimedBuff::iconTimeText() const {
    return minutes == 0 ? std::to_string(seconds) + "s" : std::to_string(minutes) + "'";
}

// Unlike the icon text, this stays empty for endless and expired rows, whose counters keep
// running.
std::string TimedBuff::rowTimeText() const {
    if (endless || minutes < 0) return "";
    return minutes < 1 ? std::to_string(seconds) + "s" : std::to_string(minutes) + "'";
}

void TimedBuff::paintIcon(DrawContext& g, int32_t x, int32_t y) const {
    ImageLoader::drawSmallImage(g, id, x, y, 0, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    FontStyle::whiteMedium->drawStringBordered(g, iconTimeText(), x, y + 15, FontStyle::CENTER, *FontStyle::brownMedium);
}

void TimedBuff::paintRow(DrawContext& g, int32_t x, int32_t y) const {
    if (!isProgressBar) {
        FontStyle::whiteMedium->drawStringBordered(g, label + " " + rowTimeText(), x, y, FontStyle::LEFT,
                                                   *FontStyle::brownMedium);
        return;
    }
    // The bar ignores x and y and sits centred near the bottom. At 50 percent, 40 of its 80 pixels
    // are white.
    if (!Char::me()) return;
    const int32_t bx = GameCanvas::width / 2 - 40, by = GameCanvas::height - 80;
    g.setColor(0x808080);
    g.fillRect(bx, by, 80, 2);
    if (percent > 0) {
        g.setColor(0xFFFFFF);
        g.fillRect(bx, by, partOfWidth(percent, 100, 80), 2);
    }
}

std::shared_ptr<TimedBuff> TimedBuff::findIcon(int32_t iconId) { return findIn(Char::timedBuffs, iconId); }

std::shared_ptr<TimedBuff> TimedBuff::findRow(int32_t rowId) { return findIn(GameScr::timedBuffs, rowId); }

void TimedBuff::updateAll(ObjectList<std::shared_ptr<TimedBuff>>& list) {
    // Over a snapshot: an entry may take itself off the list while it updates.
    const std::vector<std::shared_ptr<TimedBuff>> snapshot(list.begin(), list.end());
    for (const auto& b : snapshot)
        if (b) b->update();
}
