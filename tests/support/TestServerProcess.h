#pragma once
// Starts the built ambrel-testserver (AMBREL_TESTSERVER_PATH) as a separate process on free
// loopback ports with a fresh data folder, and reads its "listening game=.. second=.. http=.." line.
//
//   TestServerProcess server;
//   ASSERT_TRUE(server.started()) << server.error();
//   auto s = host::TcpSocket::connect("127.0.0.1", server.gamePort(), 5000);
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TestServerProcess {
public:
    // extraArgs are appended to "--port 0 --second-port 0 --http-port 0 --data <dir>".
    explicit TestServerProcess(std::vector<std::string> extraArgs = {});
    // Stops the server (SIGTERM, then SIGKILL if it does not end in time).
    ~TestServerProcess();
    TestServerProcess(const TestServerProcess&) = delete;
    TestServerProcess& operator=(const TestServerProcess&) = delete;

    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    uint16_t gamePort() const { return game_; }
    uint16_t secondPort() const { return second_; }
    uint16_t httpPort() const { return http_; }
    // "http://127.0.0.1:<http port><path>"
    std::string httpUrl(const std::string& path) const;
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::string& listeningLine() const { return line_; }

    // SIGTERM and wait; the exit status as waitpid reports it, or -1 when not running.
    int stop();

private:
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    bool started_ = false;
    std::string error_, line_;
    uint16_t game_ = 0, second_ = 0, http_ = 0;
    std::filesystem::path dataDir_;
};

}  // namespace testsupport
