// The client binary of this build tree, started and ended as a player's window is closed: under
// LeakSanitizer (the sanitizer tree) with the project's suppressions it exits cleanly, without a
// leak report from the libraries its renderer loaded and unloads again at the exit.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ClientExit, TheClientEndsOnAQuitRequestWithoutALeakReport) {
    const char* root = std::getenv("AMBREL_DATA_DIR");
    const auto data = std::filesystem::path(root ? root : std::filesystem::temp_directory_path().string()) /
                      ("client-exit-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    const auto out = data / "client.out";
    const std::string dataEnv = "AMBREL_DATA_DIR=" + data.string();
    const std::string lsanEnv =
        "LSAN_OPTIONS=suppressions=" + std::string(AMBREL_SOURCE_DIR) + "/tests/lsan.supp:print_suppressions=0";
    const pid_t parent = getpid();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        std::FILE* f = std::freopen(out.c_str(), "w", stdout);
        if (!f || dup2(STDOUT_FILENO, STDERR_FILENO) < 0) _exit(127);
        putenv(const_cast<char*>(dataEnv.c_str()));
        putenv(const_cast<char*>(lsanEnv.c_str()));
        // The renderer a player's client gets (the tests' environment forces SDL's software one).
        unsetenv("SDL_RENDER_DRIVER");
        // No server answers here: the client shows its start screens and keeps trying.
        putenv(const_cast<char*>("AMBREL_SERVER_LIST_URL=http://127.0.0.1:9/serverlist"));
        putenv(const_cast<char*>("AMBREL_TOKEN_URL=http://127.0.0.1:9/token"));
        execl(AMBREL_CLIENT_PATH, AMBREL_CLIENT_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    // The window has shown its first frame (a bound for another process, not a measured time).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool shown = false;
    while (!(shown = readAll(out).find("first present") != std::string::npos) &&
           std::chrono::steady_clock::now() < deadline && waitpid(pid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGTERM);  // what closing the window does: the platform's quit event
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string log = readAll(out);
    EXPECT_TRUE(shown) << log;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    EXPECT_EQ(log.find("LeakSanitizer"), std::string::npos) << log;
    std::filesystem::remove_all(data);
}

}  // namespace
