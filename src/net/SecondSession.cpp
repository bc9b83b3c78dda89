#include "net/SecondSession.h"

SecondSession& SecondSession::getInstance() {
    static SecondSession session;
    return session;
}
