#pragma once
// The seed's countdown box of the new interface. Completed later with the service panels; for now
// its shared state, the clearing the interface switch asks for and the reader of the seed replies
// (command -48 sub-kind 11), which reads the reply within its bounds and drops it.
#include <cstdint>

class Message;

class SeedTimer {
public:
    inline static bool shown = false, pending = false, valid = false, failed = false;
    inline static int64_t requestTime = 0, startTime = 0, endTime = 0, receivedAt = 0;

    // Reads a -48 sub-kind 11 reply: status and, for status 0, the two time stamps; then drops it
    // with a log line.
    static void onSeedReply(Message& message);
    // The four flags and the four times back to their start; what leaving the new interface and a
    // lost connection clear.
    static void clearTimes();
    static void resetState() { clearTimes(); }
    // Opens or closes the box. Completed later: only the shown flag.
    static void toggle() { shown = !shown; }
};
