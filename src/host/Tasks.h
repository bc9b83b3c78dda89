#pragma once
// Routines: C++20 coroutines resumed on the main thread at most once per frame (frame step 3).
//
//   host::Routine fetch() {
//       auto req = host::http().get(url);
//       co_await host::await(req);          // until req->isDone()
//       co_await host::waitSeconds(1.0f);   // scaled game time
//   }
//   host::tasks().run(fetch());
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace host {

// What a routine waits for; polled once per frame.
struct Wait {
    std::function<bool()> ready;  // empty = the next frame

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) noexcept {
        h.promise().wait = ready;
    }
    void await_resume() const noexcept {}
};

class Routine {
public:
    struct promise_type {
        std::function<bool()> wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

private:
    std::coroutine_handle<promise_type> handle_;
};

Wait nextFrame();
// Scaled game time.
Wait waitSeconds(float seconds);
// Real time (Clock::realtimeSeconds).
Wait waitRealtime(float seconds);
Wait until(std::function<bool()> condition);
// Anything with isDone(): scene loads, HTTP requests, clip loads.
template <class T>
Wait await(std::shared_ptr<T> thing) {
    return until([thing] { return !thing || thing->isDone(); });
}

enum class LogFailures { No, Yes };

class TaskHandle {
public:
    TaskHandle() = default;
    // Ends the routine early; its frame is destroyed, so RAII members are disposed.
    void stop();
    bool isRunning() const;

private:
    friend class Tasks;
    explicit TaskHandle(std::shared_ptr<struct TaskState> s) : state_(std::move(s)) {}
    std::shared_ptr<struct TaskState> state_;
};

class Tasks {
public:
    Tasks();
    ~Tasks();
    TaskHandle run(Routine routine, LogFailures log = LogFailures::No);
    // A delayed continuation on the main thread (scaled game time).
    TaskHandle after(float seconds, std::function<void()> fn);
    // Frame step 3: resumes every routine whose wait is over, each at most once.
    // scaledDt advances the game-time clock that waitSeconds reads.
    void resumeAll(float scaledDt);
    double gameTimeSeconds() const { return gameTime_; }
    size_t runningCount() const;

private:
    std::vector<std::shared_ptr<struct TaskState>> tasks_;
    double gameTime_ = 0;
};

}  // namespace host
