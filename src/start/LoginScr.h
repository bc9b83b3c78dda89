#pragma once
// The classic login screen. Completed later with the start screens; for now the log-in flags that
// the dispatcher sets and clears, the re-login countdown it sets, and the step of the per-frame
// update that sends the challenge answer once the downloaded data are complete.
#include <cstdint>

#include "core/ScreenBase.h"

class LoginScr : public ScreenBase {
public:
    // The challenge answer is still to be sent after a successful login.
    inline static bool answerPending = false;
    // The data version, map, skill and item sets announced at login are still to be stored.
    inline static bool versionPending = false;
    inline static bool mapPending = false;
    inline static bool skillPending = false;
    inline static bool itemPending = false;
    // Seconds left before the login is sent again (set by the server's wait message).
    inline static int16_t retrySeconds = 0;

    // One frame. Completed later; for now only its challenge-answer step: on the first frame at
    // which the four data flags are clear after a login, the answer goes out, once.
    void update() override;
};
