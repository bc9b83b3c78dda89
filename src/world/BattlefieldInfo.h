#pragma once
// The state of a two-team battlefield event on one map: team names, scores, a countdown and two
// marks. The game screen draws it as a bar while hidden is 0 and the map is the battlefield's.
#include <cstdint>
#include <string>

class BattlefieldInfo {
public:
    BattlefieldInfo() = default;
    BattlefieldInfo(int32_t hidden, int16_t mapId, std::string leftName, std::string rightName, int32_t total,
                    int16_t seconds);

    int32_t hidden = 0;
    // Score that fills a bar; values below 2 become 1.
    int32_t total = 1;
    int32_t leftScore = 0, rightScore = 0;
    int32_t leftStyle = 4, rightStyle = 6;
    int32_t markKind = 0;
    int32_t leftMark = 0, rightMark = 0;
    std::string leftName, rightName;
    int16_t mapId = 0;
    int16_t seconds = 0;
    int64_t startTime = 0;

    void setTimer(int32_t hiddenFlag, int16_t countdown);
    void setScores(int32_t hiddenFlag, int32_t left, int32_t right);
    void setMarks(int32_t hiddenFlag, int32_t left, int32_t right);
};
