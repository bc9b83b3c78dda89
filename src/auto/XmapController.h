#pragma once
// The automatic travel's controller. Completed later with the automatic travel; for now its map
// name table, which stays empty until the travel fills it.
#include <string>
#include <vector>

class XmapController {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        mapNames = {};
    }

    // The server's map names by map id.
    inline static std::vector<std::string> mapNames;
};
