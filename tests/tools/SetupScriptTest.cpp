// scripts/setup.sh as root with packages missing, against stand-ins for apt-get, dpkg-query, id and
// sleep: it waits while another process holds the package lock and then installs; any other
// failure of apt-get ends it at once with apt-get's status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ShellRun.h"

namespace {

namespace fs = std::filesystem;

void writeScript(const fs::path& file, const std::string& body) {
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct SetupRun {
    test::ShellResult shell;
    std::string calls;
};

// apt-get answers "Could not get lock" (or another error) lockedTimes times, then succeeds.
SetupRun runSetup(const std::string& name, int lockedTimes, const std::string& error) {
    const fs::path dir = fs::path(std::getenv("AMBREL_DATA_DIR")) / "setup-script" / name;
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
    writeScript(dir / "bin/dpkg-query", "echo 'unknown ok not-installed'");
    writeScript(dir / "bin/id", "echo 0");
    writeScript(dir / "bin/sleep", "echo \"sleep $1\" >> \"$STUB_CALLS\"");
    writeScript(dir / "bin/apt-get", "n=$(cat \"$STUB_COUNT\" 2>/dev/null || echo 0); n=$((n + 1)); echo $n > \"$STUB_COUNT\"\n"
                                     "echo \"apt-get $1\" >> \"$STUB_CALLS\"\n"
                                     "if [ $n -le " + std::to_string(lockedTimes) + " ]; then echo '" + error +
                                         "' >&2; exit 100; fi");
    const std::string command = "STUB_CALLS='" + (dir / "calls").string() + "' STUB_COUNT='" + (dir / "count").string() +
                                "' PATH='" + (dir / "bin").string() + ":'\"$PATH\" bash '" +
                                (fs::path(AMBREL_SOURCE_DIR) / "scripts" / "setup.sh").string() + "' 2>&1";
    SetupRun r{test::runShell(command), {}};
    r.calls = fileText(dir / "calls");
    return r;
}

}  // namespace

TEST(SetupScript, WaitsWhileThePackageLockIsHeldAndFailsAtOnceOnAnyOtherError) {
    const SetupRun waited = runSetup("locked", 2, "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7");
    EXPECT_EQ(waited.shell.exitCode, 0) << waited.shell.output;
    EXPECT_NE(waited.shell.output.find("holds the package lock; waiting"), std::string::npos) << waited.shell.output;
    EXPECT_EQ(waited.calls, "apt-get update\nsleep 5\napt-get update\nsleep 5\napt-get update\napt-get install\n");

    const SetupRun broken = runSetup("broken", 1, "E: The repository is not signed.");
    EXPECT_EQ(broken.shell.exitCode, 100) << broken.shell.output;
    EXPECT_EQ(broken.calls, "apt-get update\n") << "no waiting, no install";
}
