#pragma once
// The automatic travel's controller. Completed later with the automatic travel; for now its map
// name table, which stays empty until the travel fills it.
#include <string>
#include <vector>

class XmapController {
public:
    // The server's map names by map id.
    inline static std::vector<std::string> mapNames;
};
