/*
 * Opens web addresses by starting xdg-open as a child process. An address must pass isOpenableUrl
 * before anything is started, and a detached thread then waits for the child, so the caller is not
 * held up. A true result means that the program started, not that a page was shown.
 */
#include "host/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "host/Backends.h"
#include "host/Log.h"
#include "host/Thread.h"

extern char** environ;

namespace host {
namespace {

constexpr size_t kMaxUrl = 2048;

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only s is folded to lower case, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(s[i]) != prefix[i]) return false;
    return true;
}

// The scheme as far as it is made of scheme characters: safe to log, unlike the rest of the address.
std::string schemeOf(std::string_view url) {
    size_t n = 0;
    while (n < url.size() && n < 16) {
        const char c = url[n];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (n > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) break;
        ++n;
    }
    // The scheme must end in a colon within the 16 characters read: "mailto:x" gives "mailto",
    // "/tmp" gives "(none)".
    if (n == 0 || n >= url.size() || url[n] != ':') return "(none)";
    return std::string(url.substr(0, n));
}

class SystemBrowser final : public Browser {
public:
    bool open(std::string_view url) override {
        if (!isOpenableUrl(url)) {
            Log::warning("browser: refused an address with scheme " + schemeOf(url));
            return false;
        }
        // The argument vector needs writable, null-terminated text, which a string_view does not
        // promise.
        std::string arg(url);
        char program[] = "xdg-open";
        char* argv[] = {program, arg.data(), nullptr};
        pid_t pid = 0;
        // An argument vector and the inherited environment: no shell ever sees the address.
        const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
        // posix_spawnp returns the error number itself, so the message is made from rc and not
        // from errno.
        if (rc != 0) {
            Log::warning(std::string("browser: cannot start xdg-open: ") + std::strerror(rc));
            return false;
        }
        // Without this wait the finished child would stay a zombie as long as the game runs. The
        // pid is captured by value because open returns first.
        Thread::start("BrowserWait", [pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        Log::info("browser: opened an address with scheme " + schemeOf(url));
        return true;
    }
};

}  // namespace

bool isOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrl) return false;
    size_t rest = 0;
    if (startsWithNoCase(url, "http://")) rest = 7;
    else if (startsWithNoCase(url, "https://")) rest = 8;
    else return false;
    // An absolute address names a host.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (size_t i = 0; i < url.size(); ++i) {
        // With a signed char, UTF-8 bytes from 0x80 up would be negative and be refused as control
        // characters.
        const auto c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c == 0x7F) return false;  // spaces and C0 controls
        // C1 controls U+0080..U+009F in UTF-8.
        if (c == 0xC2 && i + 1 < url.size() && static_cast<unsigned char>(url[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(url[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

std::shared_ptr<Browser> makeSystemBrowser() { return std::make_shared<SystemBrowser>(); }

}  // namespace host
