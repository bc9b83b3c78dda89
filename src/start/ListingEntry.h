#pragma once
// One character of the player's account as the server lists it for character selection.
#include <cstdint>
#include <string>

class ListingEntry {
public:
    int32_t id = 0;
    std::string name;
    int16_t part1 = 0;  // the three body-part ids of the look, in the order the server sends them
    int16_t part2 = 0;
    int16_t part3 = 0;
    int64_t power = 0;

    static ListingEntry create(int32_t id, std::string name, int16_t part1, int16_t part2, int16_t part3, int64_t power) {
        ListingEntry e;
        e.id = id;
        e.name = std::move(name);
        e.part1 = part1;
        e.part2 = part2;
        e.part3 = part3;
        e.power = power;
        return e;
    }

    // The name, a line feed, "Điểm sức mạnh", a blank and the power in decimal.
    std::string describe() const;
};
