#pragma once
// An effect with a limited life and its remaining time: an icon under the head-up display
// (Char::timedBuffs, the buff icons) or a text row of a server timer (GameScr::timedBuffs). Each
// entry counts itself down by wall-clock time and leaves its list when it runs out. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "base/ObjectList.h"

class DrawContext;

class TimedBuff : public std::enable_shared_from_this<TimedBuff> {
public:
    // The row drawn as a progress bar.
    static constexpr int16_t kProgressBarId = 14;

    // An empty entry (filled by setRow).
    TimedBuff() = default;
    // An icon entry: the id is also the small image of the icon.
    TimedBuff(int16_t id, int32_t seconds);

    int16_t id = 0;
    int32_t seconds = 0;
    // Below 0: expired.
    int32_t minutes = 0;
    int64_t lastUpdateTime = 0, lastSecondTime = 0;
    bool inRowList = false;
    // Started with -1 seconds: never expires, shows no time.
    bool endless = false;
    std::string label;
    bool isProgressBar = false;
    int32_t totalSeconds = 0, remainingSeconds = 0;
    int32_t percent = 100;

    void setRow(int16_t rowId, const std::string& rowLabel, int32_t secs);
    void setTime(int32_t secs, bool rows);
    // A new remaining time; the total stays.
    void restart(int32_t secs);

    // One step per tick: a second is counted per 1000 ms of wall clock; an expired entry leaves
    // its list.
    void update();
    void paintIcon(DrawContext& g, int32_t x, int32_t y) const;
    void paintRow(DrawContext& g, int32_t x, int32_t y) const;
    // The time shown beside an icon ("2'" or "45s") and after a row's label ("" when endless or
    // expired).
    std::string iconTimeText() const;
    std::string rowTimeText() const;

    static bool hasIcon(int32_t iconId) { return findIcon(iconId) != nullptr; }
    static std::shared_ptr<TimedBuff> findIcon(int32_t iconId);
    static bool hasRow(int32_t rowId) { return findRow(rowId) != nullptr; }
    static std::shared_ptr<TimedBuff> findRow(int32_t rowId);
    // Updates every entry of the list; an entry that leaves while the list is walked neither
    // makes the walk skip the next one nor is touched after it left.
    static void updateAll(ObjectList<std::shared_ptr<TimedBuff>>& list);

private:
    void splitTime(int32_t secs);
};
