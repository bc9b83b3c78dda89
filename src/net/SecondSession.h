#pragma once
// The second session, to the address the server announces (one instance). Its connection events
// carry isMainSession, which the application object clears when it is made.
#include <atomic>

#include "net/Session.h"

class SecondSession final : public Session {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    static SecondSession& getInstance();
    inline static std::atomic<bool> isMainSession{true};

private:
    SecondSession() : Session(false, "Second") {}
    bool eventFromMain() const override { return isMainSession.load(); }
};
