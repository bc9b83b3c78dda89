#pragma once
// Diagnostic lines, written to the platform log only while SystemUtil::isDebug is on (it is off in
// the shipped client). Lines that must always be logged go to host::Log directly. Any thread.
#include <atomic>
#include <cstdint>
#include <string_view>

class DebugLog {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Lines written by logAlternating; moves only while the switch is on.
    inline static std::atomic<int32_t> lineCount{0};

    // ">>>--- " + text on an even count, "***--- " + text on an odd one.
    static void logAlternating(std::string_view text);
    static void log(std::string_view text);
    static void logError(std::string_view text);
    static void logError2(std::string_view text);
    static void logWarning(std::string_view text);
    // Writes nothing, whatever the switch.
    static void ignore(std::string_view text);
};
