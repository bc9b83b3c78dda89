#pragma once
// One clan icon, and the list of the known ones.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ObjectList.h"

class ClanIconTemplate {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    int32_t id = 0;
    std::string name;
    // Small-image numbers of the icon; element 0 is drawn as the clan's icon. None until the
    // server has sent them.
    std::optional<std::vector<int32_t>> imageIds;
    int32_t value1 = 0, value2 = 0;

    inline static ObjectList<std::shared_ptr<ClanIconTemplate>> templates;

    // Asks the server for the template's images (-62), then appends it; callers check contains
    // first.
    static void add(std::shared_ptr<ClanIconTemplate> t);
    // The first template with that id, or none.
    static std::shared_ptr<ClanIconTemplate> find(int32_t id);
    static bool contains(int32_t id);
};
