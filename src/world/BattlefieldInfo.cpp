/*
 * Keeps the battlefield's state, where each setter replaces the hidden flag along with its own
 * group of values and leaves the other groups alone.
 */
#include "world/BattlefieldInfo.h"

#include "base/SystemUtil.h"

BattlefieldInfo::BattlefieldInfo(int32_t hiddenFlag, int16_t map, std::string left, std::string right, int32_t score,
                                 int16_t countdown)
    : hidden(hiddenFlag), total(score < 2 ? 1 : score), leftName(std::move(left)), rightName(std::move(right)),
      mapId(map), seconds(countdown), startTime(SystemUtil::currentTimeMillis()) {}

void BattlefieldInfo::setTimer(int32_t hiddenFlag, int16_t countdown) {
    hidden = hiddenFlag;
    seconds = countdown;
    // The countdown is stored beside a fresh millisecond stamp; changing seconds without it would
    // measure the new time from the old start.
    startTime = SystemUtil::currentTimeMillis();
}

void BattlefieldInfo::setScores(int32_t hiddenFlag, int32_t left, int32_t right) {
    hidden = hiddenFlag;
    leftScore = left;
    rightScore = right;
}

void BattlefieldInfo::setMarks(int32_t hiddenFlag, int32_t left, int32_t right) {
    hidden = hiddenFlag;
    leftMark = left;
    rightMark = right;
}
