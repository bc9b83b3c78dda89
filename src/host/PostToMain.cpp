// postToMain: a FIFO that any thread fills and the main thread serves at every fixed tick.
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>

#include "host/App.h"
#include "host/Log.h"

namespace host {
namespace {

std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}

std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}

}  // namespace

void postToMain(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(fn));
}

void servePostedToMain() {
    // Work posted while serving waits for the next tick, so a job that re-posts itself cannot
    // hold the tick forever.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex());
        batch.swap(queue());
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error(std::string("posted work failed: ") + e.what());
        } catch (...) {
            Log::error("posted work failed: unknown exception");
        }
    }
}

}  // namespace host
