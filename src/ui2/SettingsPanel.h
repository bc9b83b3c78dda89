#pragma once
// The settings panel of the new interface. Completed later with the service panels; for now the
// singleton.
#include <memory>

#include "core/ScreenBase.h"

class SettingsPanel : public ScreenBase {
public:
    inline static std::shared_ptr<SettingsPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static SettingsPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // The launcher's entry. Completed later with the service panels: nothing opens yet.
    void show() override {}
};
