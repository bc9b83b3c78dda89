#pragma once
// Weather and background effects. Completed later with the map; for now the list the canvas empties.
#include <memory>

#include "base/ObjectList.h"

class BgEffect {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState() {
        effects = {};
    }

    virtual ~BgEffect() = default;
    inline static ObjectList<std::shared_ptr<BgEffect>> effects;
};
