#pragma once
// Thread names, the main-thread identity, named workers and sleeping.
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace host {

enum class Priority { Below, Normal, Above };

namespace Thread {
// Names the calling thread (cut to 15 bytes). Naming a thread "Main" records it as the main thread.
void setCurrentName(std::string_view name);
std::string currentName();
namespace detail {
// The thread named "Main"; no thread's id until then.
inline std::atomic<std::thread::id>& mainId() {
    static std::atomic<std::thread::id> id;
    return id;
}
}  // namespace detail
// Asked before every draw, so it is inline: a load and a compare.
inline bool isMainThread() {
    return detail::mainId().load(std::memory_order_acquire) == std::this_thread::get_id();
}
// Named worker; Below sets a niceness of +5 on it, Above is ignored without privileges.
std::thread start(std::string name, std::function<void()> body, Priority priority = Priority::Normal);
void sleepMs(int ms);
// Forgets the recorded main thread (tests that play several "Main"s in one process).
void resetMainThreadForTests();
}  // namespace Thread

}  // namespace host
