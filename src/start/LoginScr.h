#pragma once
// The classic login screen. Completed later with the start screens; for now the flags the canvas
// reads, the automatic login it starts, the log-in flags the dispatcher sets and clears, and the
// step of the update that sends the challenge answer once the downloaded data are complete.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ScreenBase.h"

class TextInput;

class LoginScr : public ScreenBase {
public:
    // The login screen waits for the server; message dialogs draw nothing meanwhile.
    inline static bool waitingForServer = false;
    // Seconds the server makes the client wait before logging in again.
    inline static int16_t retrySeconds = 0;
    inline static std::string serverName;
    // The challenge answer is still to be sent after a successful login.
    inline static bool answerPending = false;
    // The data version, map, skill and item sets announced at login are still to be stored.
    inline static bool versionPending = false;
    inline static bool mapPending = false;
    inline static bool skillPending = false;
    inline static bool itemPending = false;

    bool guestMode = false;

    // Logs in with the stored account. Completed later: only arms the waiting overlay's watchdog.
    void doLogin();
    // One frame. Completed later; for now only its challenge-answer step: on the first frame at
    // which the four data flags are clear after a login, the answer goes out, once.
    void update() override;

    // ---- used by the settings (completed later with the start screens) ----
    // The account name field; none until the login form is built.
    std::shared_ptr<TextInput> accountField;
    // Puts the form back to account entry. Completed later.
    void cancelRegister() {}
};
