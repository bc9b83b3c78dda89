#pragma once
// The in-game registration: checks the account name and password typed on a login screen,
// connects, sends the registration once the session is ready and the client token is known,
// waits at most 30 seconds for the answer, and on success stores the new login, shows the done
// dialog with its 10-second countdown and then logs in. One registration at a time; while it
// runs, or its done dialog is open, the login screens ignore their commands. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class RegistrationDoneDialog;
class ScreenBase;

class Registration {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static constexpr int64_t kTimeoutMs = 30000;
    static constexpr const char* kAccountPattern = "\\A[a-zA-Z0-9_]{6,20}\\z";
    static constexpr const char* kPasswordPattern = "\\A[a-zA-Z0-9_]{6,100}\\z";

    inline static std::optional<std::string> pendingAccount, pendingPassword;
    inline static int64_t deadline = 0;
    inline static bool requestSent = false;
    inline static std::weak_ptr<ScreenBase> originScreen;
    inline static std::shared_ptr<RegistrationDoneDialog> doneDialog;

    static bool isPending() { return pendingAccount.has_value(); }
    static bool isDoneDialogOpen() { return doneDialog != nullptr; }
    // The account's or the password's error text, or nullopt when both are fine.
    static std::optional<std::string> checkFields(const std::optional<std::string>& account,
                                                  const std::optional<std::string>& password);
    static void start(const std::string& account, const std::string& password);
    // Once per tick, from the canvas update.
    static void update();
    // The player left the registration.
    static void cancel();
    // Ends a pending registration; true when it did (it then shows its own message).
    static bool fail();
    static void clear();
    // The registration reply, or a server text while the reply is awaited; true when consumed.
    static bool onResult(bool success, const std::string& text);
};
