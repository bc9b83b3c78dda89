#pragma once
// The automation settings. Completed later with the automation; for now its debug log line and
// what the application core calls.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ActionHandler.h"
#include "start/Account.h"

class Command;
class Image;

class ModSettings : public ActionHandler {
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

    // --- The saved accounts of the login screen (completed later with the automation's account
    // list and automatic login) -------------------------------------------------------------------
    // Most recent first, at most five. Kept in the protected entry "accManager": the passwords
    // never lie in storage in clear.
    inline static std::vector<Account> savedAccounts;
    // "Q.L.T.K" (action 101) and "Đóng" (104), made by every classic login screen.
    inline static std::shared_ptr<Command> accountListCommand, closeAccountListCommand;
    // One pair per saved account: the account (102) and its "Xoá" (103).
    std::vector<std::shared_ptr<Command>> accountCommands, deleteCommands;
    // The automatic login after a lost connection; the login screens wait longer while it is on.
    inline static bool autoLogin = false;
    // The automation's item list may be used; the start menu clears it.
    inline static bool itemsReady = false;

    // Reads "accManager" (a plain entry of an older client is read too and sealed at the next
    // save); nothing changes when it is missing or empty.
    void loadAccounts();
    void saveAccounts();
    // Moves the account to the front, without duplicates, keeping five.
    void rememberAccount(const std::string& username, const std::string& password);
    // The automatic login with the remembered choice. Completed later: never handles the frame.
    bool autoLoginStep() { return false; }
    // 101 opens the saved-account list, 102 takes an account as the stored login, 103 forgets it,
    // 104 closes the list.
    void onAction(int32_t actionId, const std::any& argument) override;

    // --- Scrambled texts: each UTF-8 byte combined with the key's bytes in turn, written as two
    // upper-case hexadecimal digits with "-" between bytes. Malformed input unscrambles to "".
    static std::string scrambleText(std::string_view text, std::string_view key);
    static std::string unscrambleText(std::string_view text, std::string_view key);
};
