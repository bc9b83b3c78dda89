/*
 * Asks the server for a pair of time stamps and draws a small box that counts their difference
 * down against the local monotonic clock. A tap runs toggle, which sends the request; onSeedReply
 * stores the pair with its arrival time, and paintSeedBox works out the time left anew on each
 * frame. The shared flags carry the state between these calls, and valid alone decides whether the
 * box shows a countdown or a status text.
 */
#include "ui2/SeedTimer.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

#include "base/DataReader.h"
#include "core/GameCanvas.h"
#include "host/Clock.h"
#include "host/Log.h"
#include "host/Services.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/IvraFont.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "ui2/IvraRouter.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();

// Subtraction overflows only with operands of opposite sign, so the sign of b tells which end was
// passed: kMax - (-1) gives kMax, kMin - 1 gives kMin.
int64_t saturatingSub(int64_t a, int64_t b) {
    int64_t r;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    return b < 0 ? kMax : kMin;
}

}  // namespace

void SeedTimer::toggle() {
    if (!shown) {
        shown = true;
        requestSeedTime();
    } else if (failed && !pending) {
        requestSeedTime();
    } else {
        // Hiding cancels nothing: a reply still on its way is stored when it comes.
        shown = false;
    }
}

void SeedTimer::requestSeedTime() {
    failed = false;
    // Set before the send, so that the catch below can take it back when the send throws.
    pending = true;
    requestTime = monotonicMillis();
    try {
        IvraRouter::sendRequest(Cmd::Panel::SEED_TIMER, 0);
    } catch (const std::exception& e) {
        pending = false;
        failed = !valid;
        host::Log::warning(std::string("Ivra seed request: ") + e.what());
    }
}

void SeedTimer::onSeedReply(Message& message) {
    try {
        DataReader& r = message.reader();
        if (r.readUnsignedByte() != 0) throw std::runtime_error("Phản hồi thời gian Mầm không hợp lệ.");
        const int64_t start = r.readLong();
        const int64_t end = r.readLong();
        if (start <= 0 || end <= 0) throw std::runtime_error("Mốc thời gian Mầm không hợp lệ.");
        // Assigned only after both stamps are read and checked, so a reply that throws on the way
        // cannot leave a mixed pair.
        startTime = start;
        endTime = end;
        receivedAt = monotonicMillis();
        valid = true;
        failed = false;
    } catch (const std::exception& e) {
        // Valid data held from before stays on screen.
        failed = true;
        host::Log::warning(std::string("Ivra seed state: ") + e.what());
    }
    pending = false;
}

int64_t SeedTimer::remainingMillis(int64_t now) {
    // Stamps 1000000 and 1090000 received at 5000 leave 90000 - 30000 = 60000 at now = 35000.
    // Elapsed time never counts below 0; the result falls to 0 or below once expired.
    return saturatingSub(saturatingSub(endTime, startTime), std::max<int64_t>(0, saturatingSub(now, receivedAt)));
}

std::string SeedTimer::twoDigits(int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// 90061001 ms becomes 90062 s: one day and 3662 s, so "1 ngày 01:01:02".
std::string SeedTimer::formatCountdown(int64_t ms) {
    // Whole seconds, a started one counted in full; ms + 999 would overflow at the very top.
    const int64_t s = ms <= 0 ? 0 : ms / 1000 + (ms % 1000 != 0 ? 1 : 0);
    const std::string clock = twoDigits((s / 3600) % 24) + ":" + twoDigits((s / 60) % 60) + ":" + twoDigits(s % 60);
    if (s < 86400) return clock;
    return std::to_string(s / 86400) + " ngày " + clock;
}

int64_t SeedTimer::monotonicMillis() { return host::clock().monotonicMillis(); }

void SeedTimer::ensureStyles() {
    if (!titleStyle) titleStyle = IvraFont::create(7, 0xFFF1C4);
    if (!lineStyle) lineStyle = IvraFont::create(8, 0x8CFF78);
}

void SeedTimer::paintSeedBox(DrawContext& g, int32_t x, int32_t y) {
    if (!shown) return;
    const int64_t now = monotonicMillis();
    if (pending && saturatingSub(now, requestTime) >= kReplyTimeoutMs) {
        pending = false;
        failed = !valid;
    }
    ensureStyles();
    const int32_t w = GameCanvas::width;
    // The box normally starts 16 right of the icon and ends at x + 174. With w = 320 and x = 200
    // that is 374, past 318, so it moves to x - 174 = 26. The sum is 64-bit so that it cannot
    // overflow.
    const int32_t d = int64_t(x) + 174 > int64_t(w) - 2 ? -174 : 16;
    // The left margin is applied last, so it wins on a screen too narrow for both margins.
    const int32_t bx = std::max(2, std::min(x + d, w - 160));
    const int32_t by = std::max(24, y + 17);
    g.fillRectAlpha(bx, by, kBoxWidth, kBoxHeight, 0x171008, 0.92f);
    g.fillRectAlpha(bx + 1, by + 1, kBoxWidth - 2, 12, 0x704619, 0.95f);
    g.setColor(0xF2BD55);
    g.drawRect(bx, by, kBoxWidth, kBoxHeight);
    const int32_t cx = bx + kBoxWidth / 2;
    titleStyle->setSize(7).setColor(0xFFF1C4);
    titleStyle->drawStringShadowColor(g, "THỜI GIAN MẦM", cx, by + 1, FontStyle::CENTER, 0x281607);

    std::string first, second;
    int32_t colour = 0xFFD26A;
    if (valid) {
        const int64_t left = remainingMillis(now);
        if (left > 0) {
            first = formatCountdown(left);
            colour = 0x8CFF78;
            second = "Dùng để up set kích hoạt";
        } else {
            first = "Đã hết hạn";
            colour = 0xFF7676;
            second = "Hết hạn up set kích hoạt";
        }
    } else {
        first = pending ? "Đang tải..." : "Không thể tải thời gian";
        if (failed) second = "Bấm biểu tượng để thử lại";
    }
    // One style draws both lines, so size and colour are set before each.
    lineStyle->setSize(8).setColor(colour);
    lineStyle->drawStringShadowColor(g, first, cx, by + 14, FontStyle::CENTER, 0x140E08);
    lineStyle->setSize(6).setColor(0xFFF1D0);
    lineStyle->drawStringShadowColor(g, second, cx, by + 29, FontStyle::CENTER, 0x140E08);
}

void SeedTimer::clearTimes() {
    shown = pending = valid = failed = false;
    requestTime = startTime = endTime = receivedAt = 0;
}

void SeedTimer::resetState() {
    clearTimes();
    titleStyle.reset();
    lineStyle.reset();
}
