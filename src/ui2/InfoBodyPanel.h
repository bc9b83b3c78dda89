#pragma once
// The information panel of the new interface. Completed later with the information panel; for
// now the singleton and its reset.
#include <memory>

#include "core/ScreenBase.h"

class InfoBodyPanel : public ScreenBase {
public:
    inline static std::shared_ptr<InfoBodyPanel> instance;

    static bool hasInstance() { return instance != nullptr; }
    // Made on first use.
    static InfoBodyPanel& getInstance();
    // Drops the singleton.
    static void resetState() { instance.reset(); }

    // Closes its popup and forgets its selection. Completed later.
    void reset() {}
    // Opens the panel on that tab. Completed later: nothing opens yet.
    void openTab(int /*tab*/) {}
    int currentTab = 0;
    // Opens the panel on that page. Completed later.
    void open(int32_t page);
};
