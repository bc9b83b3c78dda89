#include "host/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <exception>

#include "host/Log.h"

namespace host::Thread {
namespace {

constexpr size_t kMaxNameBytes = 15;  // the kernel's limit without the terminating NUL

using detail::mainId;

thread_local std::string tlsName;
thread_local bool tlsNamed = false;

// Cuts to 15 bytes without splitting a UTF-8 sequence.
std::string cutName(std::string_view name) {
    if (name.size() <= kMaxNameBytes) return std::string(name);
    size_t n = kMaxNameBytes;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    return std::string(name.substr(0, n));
}

void nameThisThread(std::string_view requested, bool mayBeMain) {
    std::string name = cutName(requested);
    if (name == "Main") {
        const std::thread::id self = std::this_thread::get_id();
        std::thread::id expected{};
        const bool recorded = mayBeMain && (mainId().compare_exchange_strong(expected, self) || expected == self);
        if (!recorded) {
            // Code compares names against "Main": a second one would pass for the loop thread.
            Log::error("thread: only the main thread may be named Main");
            return;
        }
    }
    tlsName = name;
    tlsNamed = true;
    pthread_setname_np(pthread_self(), name.c_str());
}

void applyPriority(Priority priority) {
    if (priority == Priority::Normal) return;
    const pid_t tid = gettid();
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (current == -1 && errno != 0) return;
    // Best effort: raising the priority needs privileges and is dropped silently without them.
    const int wanted = priority == Priority::Below ? current + 5 : current - 5;
    setpriority(PRIO_PROCESS, static_cast<id_t>(tid), wanted);
}

}  // namespace

void setCurrentName(std::string_view name) { nameThisThread(name, true); }

std::string currentName() {
    std::string name = tlsName;
    if (!tlsNamed) {
        char buf[32] = {};
        if (pthread_getname_np(pthread_self(), buf, sizeof buf) != 0) return {};
        name = buf;
    }
    // A new thread inherits its creator's name, and the record may have been reset: only the
    // recorded thread answers "Main".
    if (name == "Main" && !isMainThread()) return {};
    return name;
}

std::thread start(std::string name, std::function<void()> body, Priority priority) {
    return std::thread([name = std::move(name), body = std::move(body), priority] {
        nameThisThread(name, false);
        applyPriority(priority);
        try {
            body();
        } catch (const std::exception& e) {
            Log::error("thread " + cutName(name) + " ended by an exception: " + e.what());
        } catch (...) {
            Log::error("thread " + cutName(name) + " ended by an exception");
        }
        // SDL keeps per-thread data (its error text) that it frees only for its own threads.
        SDL_TLSCleanup();
    });
}

void sleepMs(int ms) {
    if (ms <= 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void resetMainThreadForTests() { mainId().store(std::thread::id{}, std::memory_order_release); }

}  // namespace host::Thread
