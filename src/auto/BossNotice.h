#pragma once
// One boss announcement of the server: the boss's name, the map it appeared on (and that map's
// id), when it came, and its line in the automation's overlay. Main thread.
#include <cstdint>
#include <memory>
#include <string>

class DrawContext;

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

    // The line "name - map - age <<" right-aligned at x on row y: highlighted (and 2 lower) on the
    // boss's map, in the present style when the boss stands there too.
    void paint(DrawContext& g, int32_t x, int32_t y);
    // The style the line takes now: 11 elsewhere, 13 on the boss's map, 15 with the boss present.
    int32_t styleNow() const;
    // The line as it reads now.
    std::string lineNow() const;
};
