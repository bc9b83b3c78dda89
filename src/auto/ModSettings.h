#pragma once
// The automation settings. Completed later with the automation; for now its debug log line and
// what the application core calls.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Image;

class ModSettings {
public:
    // The automation's debugging switch, off until the automation settings turn it on.
    inline static bool debugMode = false;

    // Writes the text to the platform log as an information line while debugMode is on.
    static void debugLog(std::string_view text);

    // ---- called by the application core ----
    static ModSettings& getInstance();
    // Sets the game speed to 1.5 and the engine settings (30 frames a second, no vertical sync).
    // The stored automation settings are read here later.
    void startUp();
    // "/logo/logo.png" and the automation's buttons; the rest comes with the automation.
    void loadAutomationImages();
    // Opens the automation's menu. Completed later.
    void openModMenu() {}
    // Returns the bytes unchanged until the image switch exists.
    static std::vector<int8_t> restoreImageBytes(std::vector<int8_t> bytes) { return bytes; }

    inline static std::shared_ptr<Image> logoImage;
    inline static bool menuButtonShown = false;
    inline static int32_t menuButtonWidth = 0;
    inline static int32_t menuButtonHeight = 0;
    // Filled from the clipboard on Control+V; a text field inserts it on the code 118.
    inline static std::string clipboardText;
};
