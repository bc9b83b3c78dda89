#pragma once
// The automation settings. Completed later with the automation; for now only its debug log line
// and what the drawing subsystem reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ModSettings {
public:
    // The automation's debugging switch, off until the automation settings turn it on.
    inline static bool debugMode = false;

    // Writes the text to the platform log as an information line while debugMode is on.
    static void debugLog(std::string_view text);

    // ---- used by the drawing subsystem. Completed later with the automation.
    // Name of the main scene: sound plays only while the active scene has it.
    inline static std::string mainSceneName = "Main";
    // The bytes of a cached or received image, restored when the automation's image switch is
    // set. Completed later: the switch is not there yet, so the bytes come back unchanged.
    static std::vector<int8_t> restoreImageBytes(std::vector<int8_t> bytes);
    // ---- end of the drawing subsystem's part
};
