/*
 * Builds the single instance on first use and restores its starting state.
 */
#include "net/SecondSession.h"

SecondSession& SecondSession::getInstance() {
    static SecondSession session;
    return session;
}

void SecondSession::resetState() {
    isMainSession = true;
    getInstance().resetToStart();
}
