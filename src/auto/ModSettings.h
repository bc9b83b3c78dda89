#pragma once
// The automation settings. Completed later with the automation; for now only its debug log line.
#include <string_view>

class ModSettings {
public:
    // The automation's debugging switch, off until the automation settings turn it on.
    inline static bool debugMode = false;

    // Writes the text to the platform log as an information line while debugMode is on.
    static void debugLog(std::string_view text);
};
