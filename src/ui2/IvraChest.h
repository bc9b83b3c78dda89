#pragma once
// The chest panel of the new interface. Completed later with the service panels; for now the
// singleton and its reset.
#include <memory>

#include "core/ScreenBase.h"

class IvraChest : public ScreenBase {
public:
    inline static std::shared_ptr<IvraChest> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static IvraChest& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // Closes it, drops the selection and the popup, back to the chest tab. Completed later.
    void resetChestPanel() {}
    // The chest or the bag changed. Completed later.
    void refreshChestPanel() {}
};
