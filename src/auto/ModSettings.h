#pragma once
// The automation settings. Completed later with the automation; for now only what the lower
// subsystems read.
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

    // --- Read by the text table and the start screens -------------------------------------------
    // Title of the automation's settings menu.
    inline static std::string modFunctionsCaption = "Chức Năng MOD";
    // The download notice that the login screen shows.
    inline static std::string downloadText = "Tải Game Tại\n Orvante";

    // --- Read by the text input -------------------------------------------------------------------
    // The text pasted with Ctrl+V on desktop (filled by the entry object, inserted and emptied by
    // the focused text field on the key code 118).
    inline static std::string clipboardText;
    // While the saved-account list of the login screen is open, text fields skip their update.
    inline static bool accountListShown = false;

    // --- Read by the sound player and the image stores -------------------------------------------
    // Name of the main scene: sound plays only while the active scene has it.
    inline static std::string mainSceneName = "Main";
    // The bytes of a cached or received image, restored when the automation's image switch is
    // set. Completed later: the switch is not there yet, so the bytes come back unchanged.
    static std::vector<int8_t> restoreImageBytes(std::vector<int8_t> bytes);
};
