#pragma once
// One boss announcement of the server: the boss's name and the map it appeared on. Completed later
// with the automation's boss list (its map id and its line in the overlay).
#include <cstdint>
#include <memory>
#include <string>

class BossNotice {
public:
    // The server's text: five leading characters, the name, " vừa xuất hiện tại ", the map,
    // " khu vực ", the zone. A text that does not give three pieces leaves both names empty.
    explicit BossNotice(const std::string& text);

    std::string bossName;
    std::string placeName;
    int32_t placeMapId = -1;
    int64_t createdAt = 0;
    int32_t paintedWidth = 0;
    // The text gave a name and a map.
    bool valid = false;
};
