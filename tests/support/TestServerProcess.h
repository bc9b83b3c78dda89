#pragma once
// Starts the built ambrel-testserver (AMBREL_TESTSERVER_PATH) as a separate process on free
// loopback ports with a fresh data folder, and reads its "listening game=.. second=.. http=.." line.
// Its log (what it received and sent, in decoded form) goes to server.log in that folder, which a
// test can read and which is printed when the test has failed.
//
//   TestServerProcess server;
//   ASSERT_TRUE(server.started()) << server.error();
//   auto s = host::TcpSocket::connect("127.0.0.1", server.gamePort(), 5000);
//
// An account that already has characters (or none) is written into the data folder before the
// server starts:  TestServerProcess server({}, {{"nguoichoi7", "matkhau7", {"Quelvar"}}});
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TestServerProcess {
public:
    struct Account {
        std::string name, password;
        // Character names (planet 0, first look), in order; none: the creation screen opens.
        std::vector<std::string> characters;
    };

    // extraArgs are appended to "--port 0 --second-port 0 --http-port 0 --data <dir>" (and to
    // "--record <AMBREL_RECORD_FRAMES>" while that is set); accounts are stored in the fresh data
    // folder first.
    explicit TestServerProcess(std::vector<std::string> extraArgs = {}, const std::vector<Account>& accounts = {});
    // Stops the server (SIGTERM, then SIGKILL if it does not end in time). The server also gets
    // SIGTERM when the thread that started it ends, so a crashed test leaves no server behind.
    ~TestServerProcess();
    TestServerProcess(const TestServerProcess&) = delete;
    TestServerProcess& operator=(const TestServerProcess&) = delete;

    // "--port P --second-port P+1 --http-port P+2" with three free loopback ports below the system's
    // ephemeral range: a server stopped and started again on them keeps them, where a port-0 port
    // may be handed to another process's listener in between. Spread by the process id.
    static std::vector<std::string> stablePorts();

    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    uint16_t gamePort() const { return game_; }
    uint16_t secondPort() const { return second_; }
    uint16_t httpPort() const { return http_; }
    // "http://127.0.0.1:<http port><path>"
    std::string httpUrl(const std::string& path) const;
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::string& listeningLine() const { return line_; }
    // Stores an account and its characters as a registration and the creation screen would; false
    // when either is refused (a taken name, an invalid character name).
    static bool addAccount(const std::filesystem::path& dataDir, const Account& account);

    // SIGTERM and wait; the exit status as waitpid reports it, or -1 when not running.
    int stop();

    // Whether the running test has failed (set by the test main): a server stopped then prints its
    // log. Unset outside the tests.
    inline static bool (*testFailed)() = nullptr;

    // The server's log lines so far ("testserver: " prefix removed).
    std::vector<std::string> logLines() const;
    // Waits (real time, for the other process) until a log line contains text; false after timeoutMs.
    bool waitForLog(const std::string& text, int timeoutMs = 15000) const;
    // The first log line that contains text, or "".
    std::string logLine(const std::string& text) const;

private:
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    bool started_ = false;
    std::string error_, line_;
    uint16_t game_ = 0, second_ = 0, http_ = 0;
    std::filesystem::path dataDir_;
};

}  // namespace testsupport
