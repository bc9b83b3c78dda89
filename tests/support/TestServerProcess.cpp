/*
 * Runs the server as a child process and hears from it over two channels: a pipe on its stdout,
 * whose first line gives the ports, and a log file on its stderr, which the log methods read again
 * from disk on each call. The constructor works in a fixed order: accounts into the data folder,
 * argument list, fork and exec, then the wait for that first line. A step that it finds failed
 * puts a text into error_ and returns with started_ still false. stop() ends and reaps the child,
 * and a pid_ of -1 means that there is nothing to stop.
 */
#include "support/TestServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "testserver/Accounts.h"
#include "testserver/Characters.h"

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kStopTimeout = std::chrono::seconds(15);

// Process id and counter keep the folders apart, between processes and between servers of one
// process: testserver-4711-0, then testserver-4711-1.
std::filesystem::path freshDataDir() {
    static std::atomic<int> counter{0};
    const char* root = std::getenv("AMBREL_DATA_DIR");
    const std::filesystem::path base = root ? root : std::filesystem::temp_directory_path();
    const auto dir = base / ("testserver-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// Nothing is rolled back on a refusal: if the second of three characters is refused, the account
// and the first one stay added and the third is not tried.
bool TestServerProcess::addAccount(const std::filesystem::path& dataDir, const Account& account) {
    testserver::Accounts accounts(dataDir / "accounts.txt");
    if (!accounts.add(account.name, account.password)) return false;
    testserver::Characters characters(dataDir / "characters.txt");
    for (const auto& name : account.characters)
        if (characters.create(account.name, name, 0, 64) != testserver::Characters::Made::Ok) return false;
    return true;
}

// A return after the fork leaves pid_ and stdoutFd_ set, so stop() still ends and reaps a child
// that never printed its line.
TestServerProcess::TestServerProcess(std::vector<std::string> extraArgs, const std::vector<Account>& accounts)
    : dataDir_(freshDataDir()) {
    for (const auto& a : accounts) {
        if (!addAccount(dataDir_, a)) {
            error_ = "the account " + a.name + " cannot be stored";
            return;
        }
    }
    std::vector<std::string> args = {AMBREL_TESTSERVER_PATH, "--port", "0", "--second-port", "0",
                                     "--http-port", "0", "--data", dataDir_.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // The fuzz seed generator runs the tests with this set: every server writes down what it sends.
    if (const char* record = std::getenv("AMBREL_RECORD_FRAMES"); record && *record) {
        args.push_back("--record");
        args.push_back(record);
    }
    // These pointers lead into the strings of args, which must not change from here to execv. The
    // array is built before the fork because the child may not allocate.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string logPath = (dataDir_ / "server.log").string();
    // A log that cannot be opened does not stop the start: the server then keeps the inherited
    // stderr. The descriptor made by dup2 in the child does not carry O_CLOEXEC, so it survives
    // the exec while the original closes.
    const int logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    int fds[2];
    // O_CLOEXEC is set in the same call, so a process started by another thread meanwhile cannot
    // carry the write end along and hold back the end of file.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        error_ = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid_ == 0) {
        // Only async-signal-safe calls until exec. The server ends with the test that started it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before the prctl call would never trigger the signal; the changed
        // parent id shows that case.
        if (getppid() != parent) _exit(127);
        dup2(fds[1], STDOUT_FILENO);
        if (logFd >= 0) dup2(logFd, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers
        // copied from the parent, which sees the closed pipe as an end before listening.
        _exit(127);
    }
    // While the parent held this write end, read could not report the end of file, and a server
    // that died early would cost the whole start timeout.
    close(fds[1]);
    if (logFd >= 0) close(logFd);
    stdoutFd_ = fds[0];

    const auto deadline = Clock::now() + kStartTimeout;
    std::string got;
    // The line may come in pieces, so got collects them up to the newline. The deadline is fixed
    // before the loop; neither pieces nor interrupted calls extend it.
    while (got.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            error_ = "no listening line in time";
            return;
        }
        pollfd p{stdoutFd_, POLLIN, 0};
        const int rc = poll(&p, 1, static_cast<int>(left));
        if (rc < 0 && errno == EINTR) continue;
        // A poll that timed out goes round once more, and the check of left then sets the error.
        if (rc <= 0) continue;
        char buf[256];
        const ssize_t n = read(stdoutFd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = "the test server ended before listening (" + got + ")";
            return;
        }
        got.append(buf, static_cast<size_t>(n));
    }
    line_ = got.substr(0, got.find('\n'));
    unsigned g = 0, s = 0, h = 0;
    // The range is checked before the casts to 16 bits, where 65536 would become 0.
    if (std::sscanf(line_.c_str(), "listening game=%u second=%u http=%u", &g, &s, &h) != 3 || !g || !s || !h ||
        g > 65535 || s > 65535 || h > 65535) {
        error_ = "unexpected first line: " + line_;
        return;
    }
    game_ = uint16_t(g);
    second_ = uint16_t(s);
    http_ = uint16_t(h);
    started_ = true;
}

TestServerProcess::~TestServerProcess() { stop(); }

std::string TestServerProcess::httpUrl(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(http_) + path;
}

// The cut goes through the end of the prefix wherever it stands: "x testserver: hello" gives
// "hello". A line without it is kept whole, and a file that cannot be opened gives an empty list.
std::vector<std::string> TestServerProcess::logLines() const {
    std::vector<std::string> lines;
    std::ifstream in(dataDir_ / "server.log");
    std::string line;
    while (std::getline(in, line)) {
        constexpr std::string_view prefix = "testserver: ";
        const auto at = line.find(prefix);
        lines.push_back(at == std::string::npos ? line : line.substr(at + prefix.size()));
    }
    return lines;
}

std::string TestServerProcess::logLine(const std::string& text) const {
    for (auto& l : logLines())
        if (l.find(text) != std::string::npos) return l;
    return "";
}

// The log is searched once before the time is looked at, and from its start, so a line written
// before the call counts too.
bool TestServerProcess::waitForLog(const std::string& text, int timeoutMs) const {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (logLine(text).empty()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A second call finds pid_ at -1 and returns at once, so the destructor does nothing after an
// explicit stop.
int TestServerProcess::stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto deadline = Clock::now() + kStopTimeout;
    pid_t r = 0;
    while ((r = waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
        // Wait for the exit without spinning: poll on the (then closed) stdout pipe.
        pollfd p{stdoutFd_, POLLIN, 0};
        // Reading drains what the server still prints, so it cannot hang on a full pipe while it
        // is meant to exit. On a closed pipe poll returns at once, and the short sleep paces the
        // loop.
        if (poll(&p, 1, 20) > 0) {
            char buf[256];
            if (read(stdoutFd_, buf, sizeof buf) <= 0) usleep(1000);
        }
    }
    // r is still 0 only if the child outlived the deadline. The blocking waitpid then reaps it.
    if (r == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    if (stdoutFd_ >= 0) close(stdoutFd_);
    stdoutFd_ = -1;
    // Printed after the child has been waited for, so its last lines are in the file.
    if (testFailed && testFailed()) {
        std::fprintf(stderr, "[test server log %s]\n", (dataDir_ / "server.log").c_str());
        for (const auto& l : logLines()) std::fprintf(stderr, "  %s\n", l.c_str());
    }
    return status;
}

namespace {

// With SO_REUSEADDR a port whose old connections linger in TIME_WAIT counts as free, while one
// with a listener still fails to bind.
bool loopbackPortFree(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return free;
}

}  // namespace

std::vector<std::string> TestServerProcess::stablePorts() {
    // 20000 to 32765 lies below the ephemeral range (32768 up on Linux by default).
    constexpr int kFirst = 20000, kTriples = (32766 - kFirst) / 3;
    // 12766 / 3 gives 4255 triples. Process id 5000 starts at 5000 % 4255 = 745, which is ports
    // 22235 to 22237; the next try in this process, also from a later call, takes 22238 to 22240.
    static std::atomic<int> next{int(::getpid() % kTriples)};
    for (int tries = 0; tries < kTriples; ++tries) {
        const int port = kFirst + 3 * (next++ % kTriples);
        if (loopbackPortFree(uint16_t(port)) && loopbackPortFree(uint16_t(port + 1)) && loopbackPortFree(uint16_t(port + 2)))
            return {"--port", std::to_string(port), "--second-port", std::to_string(port + 1), "--http-port",
                    std::to_string(port + 2)};
    }
    // With no free triple the list is empty, and a server given it stays on the port 0 defaults.
    return {};
}

}  // namespace testsupport
