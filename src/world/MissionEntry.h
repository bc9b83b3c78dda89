#pragma once
// A row of the own character's missions.
#include <cstdint>
#include <string>

class MissionEntry {
public:
    // The received title, prefixed with its number counted from 1 and ". ".
    std::string title;
    std::string description;
    // Shown as the number, a space and "hồng ngọc".
    int32_t rewardRubies = 0;
    bool completed = false;
    bool claimed = false;

    // A mission can be claimed once completed, and only once.
    bool canClaim() const { return completed && !claimed; }
};
