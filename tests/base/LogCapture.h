/*
 * Replaces the log sink while the object lives and puts the previous one back at its end, so
 * nested captures must end in reverse order.
 */
#pragma once
// Captures the platform log lines of one test.
#include <mutex>
#include <string>
#include <vector>

#include "host/Log.h"

class LogCapture {
public:
    LogCapture() {
        // The sink keeps this, so the object must outlive its use.
        previous_ = host::Log::setSink([this](host::LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, line});
        });
    }
    ~LogCapture() { host::Log::setSink(previous_); }

    struct Line {
        host::LogLevel level;
        std::string text;
    };
    // Returns a copy, so callers walk it without holding the lock.
    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool contains(host::LogLevel level, const std::string& text) const {
        for (const Line& l : lines())
            if (l.level == level && l.text == text) return true;
        return false;
    }
    size_t size() const { return lines().size(); }

private:
    host::Log::Sink previous_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};
