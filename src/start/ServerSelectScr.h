#pragma once
// The start menu and server list screen. Completed later with the start screens; for now only the
// link text that the system utility opens in the browser, the connection state and the site text.
#include <string>

#include "auto/ModSettings.h"

class ServerSelectScr {
public:
    // The address that command 13 opens; the server may replace it.
    inline static std::string linkText;
    // -1 while the main session connects, 2 once connected.
    inline static int connectionState = 0;

    // --- Read by the text table -------------------------------------------------------------------
    // Shown at the top right of the start screens; a copy of the automation's download text.
    inline static std::string siteText = ModSettings::downloadText;
};
