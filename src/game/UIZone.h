#pragma once
// The zone window of the new interface over the game screen. Completed later with the zone window;
// for now the singleton.
#include <memory>

#include "core/ScreenBase.h"

class UIZone : public ScreenBase {
public:
    inline static std::shared_ptr<UIZone> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static UIZone& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }
};
