#pragma once
// One clan: the own character's clan and each row of the classic panel's clan list.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Item;

struct ClanRecord {
    int32_t id = 0;
    // The clan's ClanIconTemplate (read as an unsigned byte).
    int32_t iconId = 0;
    std::string name;
    std::string slogan;
    // Shown under "Bang chủ" and "Điểm sức mạnh"; empty until read.
    std::string leaderName;
    std::string powerText;
    int32_t memberCount = 0;
    int32_t maxMembers = 50;
    int32_t level = 0;
    // The clan's contribution (the capsules of the last upgrades reply).
    int32_t contribution = 0;
    // Founding time, shown after "Ngày thành lập: ".
    int32_t founded = 0;
    // A further value read with the own clan.
    int32_t extra = 0;

    // Read by the new interface's clan panels.
    int32_t fallbackIconId = -1;
    // Seconds since 1970 UTC.
    int32_t iconExpiry = 0;
    std::shared_ptr<Item> iconItem;
    std::array<int32_t, 5> skillIds{};
    int64_t clanGold = 0;
    int64_t clanGems = 0;
    // Counts only with exactly 40 entries; empty slots are absent items.
    std::vector<std::shared_ptr<Item>> chest;
};
