#pragma once
// Runs a command line through the shell and collects what it prints (stdout and stderr, when the
// command sends the one to the other) and its exit code (-1 when it did not exit normally).
#include <string>

namespace test {

struct ShellResult {
    int exitCode = -1;
    std::string output;
};

ShellResult runShell(const std::string& command);

}  // namespace test
