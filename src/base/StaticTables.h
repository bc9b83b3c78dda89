#pragma once
// The three backdrop lists of the character-creation screen, one per planet, kept for the whole run.
#include <array>
#include <memory>

#include "base/ObjectList.h"

class BgItem;

struct StaticTables {
    // Empty until the screen loads the planet's backdrop table.
    inline static std::array<std::shared_ptr<ObjectList<std::shared_ptr<BgItem>>>, 3> backdropObjects{};
};
