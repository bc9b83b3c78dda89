#pragma once
// The item upgrade panel of the new interface. Completed later with the service panels; for now
// the singleton and its reset.
#include <memory>

#include "core/ScreenBase.h"

class IvraUpgrade : public ScreenBase {
public:
    inline static std::shared_ptr<IvraUpgrade> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static IvraUpgrade& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // Empties the chosen items and texts and closes its popup. Completed later.
    void resetUpgradePanel() {}
    // The bag changed: all of it, or one slot's quantity. Completed later.
    void bagChanged(bool /*fullReload*/) {}
};
