#pragma once
// Weather and background effects. Completed later with the map; for now the list the canvas empties.
#include <memory>

#include "base/ObjectList.h"

class BgEffect {
public:
    virtual ~BgEffect() = default;
    inline static ObjectList<std::shared_ptr<BgEffect>> effects;
};
