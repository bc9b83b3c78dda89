/*
 * Creates the single game session when it is first asked for.
 */
#include "net/GameSession.h"

GameSession& GameSession::getInstance() {
    static GameSession session;
    return session;
}
