#pragma once
// The old login screen. Completed later with the start screens; for now the flags the canvas reads
// and the automatic login it starts.
#include <cstdint>
#include <string>

#include "core/ScreenBase.h"

class LoginScr : public ScreenBase {
public:
    // The login screen waits for the server; message dialogs draw nothing meanwhile.
    inline static bool waitingForServer = false;
    // Seconds the server makes the client wait before logging in again.
    inline static int16_t retrySeconds = 0;
    inline static std::string serverName;

    bool guestMode = false;

    // Logs in with the stored account. Completed later: only arms the waiting overlay's watchdog.
    void doLogin();
};
