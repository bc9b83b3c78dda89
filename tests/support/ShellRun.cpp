/*
 * Starts a command through popen, reads its output to the end, and turns the wait status from
 * pclose into an exit code.
 */
#include "support/ShellRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace test {

ShellResult runShell(const std::string& command) {
    ShellResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test
