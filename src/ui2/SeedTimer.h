#pragma once
// The seed's countdown box of the new interface, beside the seed icon of the game screen: a tap on
// the icon shows it and asks the server (command -48 sub-kind 11) for two time stamps; the box
// then counts down locally, on the monotonic clock, how long the seed stays active, or says that
// it has expired. Only the difference of the two stamps is used. A failed or late reply (8 s,
// seen while the box is painted) leaves earlier valid data on screen, and the next tap retries.
// Class-level state only; main thread.
#include <cstdint>
#include <memory>
#include <string>

class DrawContext;
class IvraFont;
class Message;

class SeedTimer {
public:
    static constexpr int32_t kBoxWidth = 158, kBoxHeight = 44;
    static constexpr int64_t kReplyTimeoutMs = 8000;

    inline static bool shown = false, pending = false, valid = false, failed = false;
    inline static int64_t requestTime = 0, startTime = 0, endTime = 0, receivedAt = 0;
    // Size 7, 0xFFF1C4 and size 8, 0x8CFF78; made on the first paint, kept by clearTimes.
    inline static std::shared_ptr<IvraFont> titleStyle, lineStyle;

    static bool isShown() { return shown; }
    // Hidden: shown and asked. Shown after a failure with nothing pending: asked again. Else hidden.
    static void toggle();
    static void requestSeedTime();
    // A reply of -48 sub-kind 11 (after the sub-kind): u8 status 0, i64 start, i64 end, both
    // above 0. Read whether or not the box is shown or a request pending.
    static void onSeedReply(Message& message);
    // The box near the icon centre (x, y).
    static void paintSeedBox(DrawContext& g, int32_t x, int32_t y);
    // What the stamps leave at monotonic time now; saturates instead of overflowing.
    static int64_t remainingMillis(int64_t now);
    // "HH:MM:SS", or "D ngày HH:MM:SS" from one day on; a started second counts as a whole one.
    static std::string formatCountdown(int64_t ms);
    static std::string twoDigits(int64_t value);
    static int64_t monotonicMillis();
    static void ensureStyles();
    // The four flags and the four times back to their start; what leaving the new interface and a
    // lost connection clear (the styles stay).
    static void clearTimes();
    static void resetState();
};
