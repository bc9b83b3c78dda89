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
    // The bytes of a cached or received image, restored when the automation's image switch is
    // set. Completed later: the switch is not there yet, so the bytes come back unchanged.
    static std::vector<int8_t> restoreImageBytes(std::vector<int8_t> bytes) { return bytes; }

    inline static std::shared_ptr<Image> logoImage;
    inline static bool menuButtonShown = false;
    inline static int32_t menuButtonWidth = 0;
    inline static int32_t menuButtonHeight = 0;
    // The text pasted with Ctrl+V on desktop (filled by the entry object, inserted and emptied by
    // the focused text field on the key code 118).
    inline static std::string clipboardText;

    // Name of the main scene: sound plays only while the active scene has it.
    inline static std::string mainSceneName = "Main";

    // --- Read by the text table and the start screens -------------------------------------------
    // Title of the automation's settings menu.
    inline static std::string modFunctionsCaption = "Chức Năng MOD";
    // The download notice that the login screen shows.
    inline static std::string downloadText = "Tải Game Tại\n Orvante";

    // --- Read by the text input -------------------------------------------------------------------
    // While the saved-account list of the login screen is open, text fields skip their update.
    inline static bool accountListShown = false;

    // ---- Read by the lucky wheel and the character creation screen (least form; completed later
    // with the automation) ----
    // The automatic lucky-wheel switch: the wheel hides its own automatic button while it is set.
    inline static bool autoLuckyWheel = false;
    // Appends a line to the automation's debug file while its debugging mode is on. Completed
    // later: the line goes to the platform log for now.
    static void fileLog(std::string_view text) { debugLog(text); }
};
