#pragma once
// The three backdrop lists of the character-creation screen, one per planet, kept for the whole run.
#include <array>
#include <memory>

#include "base/ObjectList.h"

class BgItem;

struct StaticTables {
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        backdropObjects = {};
    }

    // Empty until the screen loads the planet's backdrop table.
    inline static std::array<std::shared_ptr<ObjectList<std::shared_ptr<BgItem>>>, 3> backdropObjects{};
};
