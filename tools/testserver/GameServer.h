#pragma once
// The game side of the test server: a loopback listener for game connections and one for the
// second session; every connection runs the script (or the built-in scenario) on its own thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testserver/Script.h"

namespace host {
class TcpListener;
class TcpSocket;
}  // namespace host

namespace ts {

class GameServer {
public:
    struct Options {
        uint16_t port = 0;
        uint16_t secondPort = 0;
        std::string script;    // script text for game connections (wins over the scenario)
        std::string scenario;  // built-in scenario name ("" = default)
        int expectTimeoutMs = 5000;
    };

    ~GameServer();
    bool start(const Options& options, std::string* error);
    uint16_t gamePort() const { return gamePort_; }
    uint16_t secondPort() const { return secondPort_; }
    void stop();

private:
    void acceptLoop(host::TcpListener* listener, bool second);
    void serve(std::shared_ptr<host::TcpSocket> socket, bool second);

    std::vector<Step> gameSteps_, secondSteps_;
    int expectTimeoutMs_ = 5000;
    std::unique_ptr<host::TcpListener> game_, second_;
    uint16_t gamePort_ = 0, secondPort_ = 0;
    std::vector<std::thread> acceptors_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::vector<std::weak_ptr<host::TcpSocket>> sockets_;
    std::atomic<bool> stopping_{false};
};

}  // namespace ts
