/*
 * Runs coroutines as cooperative tasks, advanced once per resumeAll call. A routine suspends with
 * an optional condition; each pass adds the frame time to the game clock, polls the conditions and
 * resumes the routines that are ready. TaskState is shared between the Tasks list and the handles,
 * so a handle stays usable after its routine's frame is gone.
 */
#include "host/Tasks.h"

#include <algorithm>
#include <string>

#include "host/Clock.h"
#include "host/Log.h"
#include "host/Services.h"

namespace host {

// The handle owns the coroutine frame until destroy(); done means that the frame is gone or going
// and must not be resumed.
struct TaskState {
    std::coroutine_handle<Routine::promise_type> handle;
    LogFailures log = LogFailures::No;
    bool done = false;
    bool resuming = false;
    bool stopRequested = false;

    void destroy() {
        if (handle) {
            // Emptied first, so a destructor in the frame that stops this same task finds no
            // handle and does not destroy it twice.
            auto h = std::exchange(handle, {});
            h.destroy();
        }
        done = true;
    }
};

namespace {

// Float frame steps add up a hair short of the wanted time.
constexpr double kTimeSlack = 1e-6;

// The Tasks whose routines are being resumed: waits started inside a routine read its clock.
thread_local Tasks* resumingTasks = nullptr;

Tasks& clockOwner() { return resumingTasks ? *resumingTasks : tasks(); }

std::string describe(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        // Not a std::exception: described below.
    }
    return "unknown exception";
}

void reportFailure(const TaskState& t, const std::exception_ptr& error) {
    if (t.log == LogFailures::Yes) Log::error("Routine ended by an exception: " + describe(error));
}

Routine afterRoutine(Tasks* owner, double target, std::function<void()> fn) {
    co_await until([owner, target] { return owner->gameTimeSeconds() + kTimeSlack >= target; });
    if (fn) fn();
}

}  // namespace

Wait nextFrame() { return Wait{}; }

Wait waitSeconds(float seconds) {
    Tasks* owner = &clockOwner();
    // Fixed when called: at game time 10, waitSeconds(0.5) is ready once the clock reaches 10.5,
    // less the slack.
    const double target = owner->gameTimeSeconds() + seconds;
    return Wait{[owner, target] { return owner->gameTimeSeconds() + kTimeSlack >= target; }};
}

Wait waitRealtime(float seconds) {
    const double target = clock().realtimeSeconds() + seconds;
    return Wait{[target] { return clock().realtimeSeconds() + kTimeSlack >= target; }};
}

Wait until(std::function<bool()> condition) { return Wait{std::move(condition)}; }

void TaskHandle::stop() {
    if (!state_ || state_->done) return;
    // A running coroutine's frame must not be destroyed, so resumeAll does it after the routine
    // suspends.
    if (state_->resuming) {
        // Stopped from inside itself: the frame goes when the routine next suspends.
        state_->stopRequested = true;
        return;
    }
    state_->destroy();
}

bool TaskHandle::isRunning() const { return state_ && !state_->done && !state_->stopRequested; }

Tasks::Tasks() = default;

Tasks::~Tasks() {
    // Handles may keep the states alive, but the frames end here and isRunning() turns false.
    for (auto& t : tasks_) t->destroy();
}

TaskHandle Tasks::run(Routine routine, LogFailures log) {
    auto handle = routine.release();
    if (!handle) return {};
    auto state = std::make_shared<TaskState>();
    state->handle = handle;
    state->log = log;
    tasks_.push_back(state);
    return TaskHandle(state);
}

TaskHandle Tasks::after(float seconds, std::function<void()> fn) {
    // The target is computed here, so the delay counts from this call and not from the routine's
    // first run.
    return run(afterRoutine(this, gameTime_ + seconds, std::move(fn)), LogFailures::Yes);
}

void Tasks::resumeAll(float scaledDt) {
    gameTime_ += scaledDt;
    // Routines started during this pass first run in the next frame.
    const auto snapshot = tasks_;
    Tasks* const outer = resumingTasks;
    resumingTasks = this;
    for (const auto& t : snapshot) {
        if (t->done) continue;
        auto& promise = t->handle.promise();
        if (promise.wait) {
            bool ready = false;
            try {
                ready = promise.wait();
            } catch (...) {
                reportFailure(*t, std::current_exception());
                t->destroy();
                continue;
            }
            if (!ready) continue;
        }
        // Cleared before resuming, so an old condition cannot hold back a routine that next
        // suspends without one.
        promise.wait = nullptr;
        t->resuming = true;
        t->handle.resume();
        t->resuming = false;
        if (t->done) continue;  // destroyed while it ran (its Tasks went away)
        if (t->handle.done()) {
            // Reported before destroy(), because the promise and its error live in the frame.
            if (promise.error) reportFailure(*t, promise.error);
            t->destroy();
        } else if (t->stopRequested) {
            t->destroy();
        }
    }
    resumingTasks = outer;
    std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& t) { return t->done; });
}

size_t Tasks::runningCount() const {
    // Stopped tasks stay in the list until the next pass ends, so its size would count too many.
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                             [](const std::shared_ptr<TaskState>& t) { return !t->done; }));
}

}  // namespace host
