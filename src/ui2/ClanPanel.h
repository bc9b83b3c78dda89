#pragma once
// The clan panel of the new interface. Completed later with the clan panel; for now the singleton.
#include <memory>

#include "core/ScreenBase.h"

class ClanPanel : public ScreenBase {
public:
    inline static std::shared_ptr<ClanPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static ClanPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // The launcher's entry. Completed later with the clan panel: nothing opens yet.
    void open() {}
};
