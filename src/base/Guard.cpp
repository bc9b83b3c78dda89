#include "base/Guard.h"

#include <mutex>
#include <string>
#include <unordered_set>

#include "host/Log.h"

namespace guard {
namespace {

// Distinct failures remembered; past the cap the memory starts again, so a rare new failure is
// still logged once a flood of distinct ones has been.
constexpr size_t kRemembered = 512;

std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::unordered_set<std::string>& reported() {
    static std::unordered_set<std::string> s;
    return s;
}

}  // namespace

void report(std::string_view step, std::string_view what) {
    std::string key(step);
    key += '\n';
    key += what;
    {
        std::lock_guard l(lock());
        auto& seen = reported();
        if (seen.count(key)) return;
        if (seen.size() >= kRemembered) seen.clear();
        seen.insert(std::move(key));
    }
    std::string line(step);
    line += " failed: ";
    line += what;
    host::Log::warning(line);
}

void resetState() {
    std::lock_guard l(lock());
    reported().clear();
}

}  // namespace guard
