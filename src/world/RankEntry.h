#pragma once
// A row of the classic panel's ranking list.
#include <cstdint>
#include <string>

class RankEntry {
public:
    // Place, shown after "Top ".
    int32_t rank = 0;
    int32_t playerId = 0;
    // The player's look for the preview ({head, leg, body}); lookExtra is not shown.
    int16_t headId = 0, bodyId = 0, legId = 0;
    int16_t lookExtra = 0;
    std::string name;
    std::string info;
    std::string info2;

    // The detail popup's text.
    std::string detailText() const {
        return "|0|1|" + name + "\n|1|Top " + std::to_string(rank) + "\n|1|" + info + "\n|2|" + info2;
    }
};
