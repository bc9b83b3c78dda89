#pragma once
// The main game session (one instance).
#include "net/Session.h"

class GameSession final : public Session {
public:
    static GameSession& getInstance();

private:
    GameSession() : Session(true, "Game") {}
    bool eventFromMain() const override { return true; }
};
