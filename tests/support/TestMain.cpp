// Test entry: headless environment defaults, a fresh data root per test process, and the process's
// class-level state reset before every test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/Thread.h"
#include "support/ProcessState.h"
#include "support/TestServerProcess.h"

namespace {

void setDefault(const char* key, const char* value) { setenv(key, value, 0); }

// Every test starts from the state of a fresh process, whatever the tests before it left.
class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { test::resetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
    setDefault("SDL_VIDEODRIVER", "offscreen");
    setDefault("SDL_AUDIODRIVER", "dummy");
    setDefault("SDL_RENDER_DRIVER", "software");
    setenv("TZ", "UTC", 1);
    setDefault("AMBREL_RES_DIR", AMBREL_ASSETS_DIR);
    std::string tmpl = (std::filesystem::temp_directory_path() / "ambrel-test-XXXXXX").string();
    const char* dir = mkdtemp(tmpl.data());
    if (!dir) return 2;
    setenv("AMBREL_DATA_DIR", dir, 1);
    // Should SDL's disk audio driver ever be chosen (SDL_AUDIODRIVER=disk in the environment), its
    // output goes into this process's folder, never into the working directory.
    setenv("SDL_DISKAUDIOFILE", (std::filesystem::path(dir) / "sdlaudio.raw").c_str(), 1);
    // The test thread is the client's main thread, as the loop's thread is in the program.
    host::Thread::setCurrentName("Main");
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::TestServerProcess::testFailed = [] { return ::testing::Test::HasFailure(); };
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
