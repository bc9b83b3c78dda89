#pragma once
// The main game session (one instance).
#include "net/Session.h"

class GameSession final : public Session {
public:
    static GameSession& getInstance();
    // The one instance as made (Session::resetToStart).
    static void resetState() { getInstance().resetToStart(); }

private:
    GameSession() : Session(true, "Game") {}
    bool eventFromMain() const override { return true; }
};
