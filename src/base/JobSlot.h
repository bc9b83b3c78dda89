#pragma once
// A one-slot hand-over of a job from another thread to the main thread, which serves it on its
// fixed tick while the asking thread waits. The state word is claimed by compare-and-swap, so two
// asking threads never overwrite each other's request, and an answer always reaches the thread
// that asked for it (or nobody, once that thread has given up).
//
// State word: 0 idle, 1 busy (the main thread performs the job), >= 2 a job of that kind waits,
// kClaimed while the asking thread fills the slot, kDone while the answer waits for it.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

#include "host/Thread.h"

template <class Job, class Result>
class JobSlot {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kBusy = 1;
    static constexpr int32_t kClaimed = -1;
    static constexpr int32_t kDone = -2;

    int32_t state() const { return state_.load(); }

    // Asking thread: takes the idle slot; false when another job holds it.
    bool claim() {
        int32_t expected = kIdle;
        return state_.compare_exchange_strong(expected, kClaimed);
    }

    // Asking thread, after claim(): hands the job over as a job of the given kind (>= 2).
    void post(int32_t kind, Job job) {
        {
            std::lock_guard lock(mutex_);
            job_ = std::move(job);
            result_ = Result{};
            abandoned_ = false;
        }
        state_.store(kind);
    }

    // Asking thread, after post(): waits up to steps x stepMs for the answer. On time-out gives the
    // job up and returns nullopt: a job still waiting is withdrawn when cancelPending is set and
    // otherwise still performed later; an answer that comes later is dropped.
    std::optional<Result> await(int steps, int stepMs, bool cancelPending) {
        for (int i = 0; i < steps; ++i) {
            host::Thread::sleepMs(stepMs);
            if (state_.load() == kDone) return collect();
        }
        std::lock_guard lock(mutex_);
        int32_t s = state_.load();
        if (s == kDone) {
            state_.store(kIdle);
            return std::move(result_);
        }
        if (s >= 2 && cancelPending && state_.compare_exchange_strong(s, kIdle)) return std::nullopt;
        abandoned_ = true;  // the main thread frees the slot when it has performed the job
        return std::nullopt;
    }

    // Main thread: performs a waiting job with perform(kind, job) -> Result, which must not throw.
    // Returns false when no job was waiting.
    template <class Perform>
    bool serve(Perform&& perform) {
        int32_t kind = state_.load();
        if (kind < 2 || !state_.compare_exchange_strong(kind, kBusy)) return false;
        Job job;
        {
            std::lock_guard lock(mutex_);
            job = std::move(job_);
        }
        Result r = perform(kind, job);
        std::lock_guard lock(mutex_);
        if (abandoned_) {
            abandoned_ = false;
            state_.store(kIdle);
        } else {
            result_ = std::move(r);
            state_.store(kDone);
        }
        return true;
    }

    // Reads the job in the slot under its lock (for log lines that name the job in the way).
    template <class Read>
    auto peek(Read&& read) {
        std::lock_guard lock(mutex_);
        return read(job_);
    }

private:
    Result collect() {
        std::lock_guard lock(mutex_);
        Result r = std::move(result_);
        state_.store(kIdle);
        return r;
    }

    std::atomic<int32_t> state_{kIdle};
    std::mutex mutex_;
    Job job_{};
    Result result_{};
    bool abandoned_ = false;
};
