#pragma once
// The heap allocations of a benchmark program, counted by replacing the global operator new.
// Include it from the program's one source file: the replacements are defined here.
// Under ThreadSanitizer its runtime owns operator new; the counts then stay 0.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace benchalloc {
// Every allocation while `counting` is set (it is from the start).
inline std::atomic<int64_t> allocations{0};
inline std::atomic<bool> counting{true};
}  // namespace benchalloc

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define AMBREL_NO_COUNTING 1
#endif
#endif
#if !defined(AMBREL_NO_COUNTING) && !defined(__SANITIZE_THREAD__)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // these new and delete are malloc and free
#endif
// Out of line, so that the compiler pairs every delete with this new.
[[gnu::noinline]] void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (benchalloc::counting.load(std::memory_order_relaxed))
        benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
