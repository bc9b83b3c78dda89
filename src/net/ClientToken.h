#pragma once
// The client token fetched over HTTP at start-up; written by the start scene, read by the request
// builder as the first field of the log-in requests. Main thread. Never logged.
#include <string>

class ClientToken {
public:
    // What the process sets up once and a second entry object keeps (the resets of StateReset).
    static void resetProcessStart() {
        clientToken = {};
    }

    inline static std::string clientToken;
};
