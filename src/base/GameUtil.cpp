/*
 * Formats amounts, computes angles and distances in integers, draws random numbers and writes
 * debug lines. The cosine and tangent tables are derived from the sine table, and the angle
 * functions fold any degree into the quarter turn these cover; angleOf goes the other way by
 * searching the tangents. Random draws share one generator behind a mutex, while the tables are
 * read without a lock.
 */
#include "base/GameUtil.h"

#include <mutex>

#include "base/Checked.h"
#include "base/MathUtil.h"
#include "base/RandomSource.h"
#include "base/SystemUtil.h"
#include "base/VargoUtil.h"
#include "host/Log.h"

namespace {

std::string str(int64_t v) { return std::to_string(v); }

// Two decimal digits of d (10..99) with a trailing 0 dropped.
std::string twoDigitsTrimmed(int64_t d) { return d % 10 == 0 ? str(d / 10) : str(d); }

// The amount units of the text table.
constexpr const char* kMillion = "Tr";
constexpr const char* kThousandMillion = "Tỉ";

// The generator is used only with the mutex held, since a draw may come from several threads.
struct SharedRandom {
    std::mutex mutex;
    RandomSource source;
};

SharedRandom& sharedRandom() {
    static SharedRandom r;
    return r;
}

// Multiplying as unsigned wraps modulo 2^32, where signed overflow would be undefined behaviour.
int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t reduceAngle(int32_t a) {
    // The remainder keeps the sign of a, so -90 stays -90 here and becomes 270 below.
    int32_t i = a % 360;
    return i < 0 ? i + 360 : i;
}

}  // namespace

const std::array<const char*, 5> GameUtil::logTags = {
    "<color=#ff0000ff>[  LOG_CAT  ]</color>", "<color=#ff0000ff>[LOG_SESSION]</color>",
    "<color=#ffff00ff>[LOG_SESSION]</color>", "<color=#ff0000ff>[LOG_MOBILE ]</color>", ""};

// --- Text ---

std::string GameUtil::bigAmountText(int64_t v) {
    // The decimal is cut, not rounded, and dropped when it is 0: 1250000000 gives "1,2Tỉ" and
    // 1050000000 gives "1Tỉ".
    if (v >= 1000000000) {
        const int64_t q = v / 1000000000, r = v % 1000000000;
        return r >= 100000000 ? str(q) + "," + str(r / 100000000) + kThousandMillion : str(q) + kThousandMillion;
    }
    if (v >= 1000000) {
        const int64_t q = v / 1000000, r = v % 1000000;
        return r >= 100000 ? str(q) + "," + str(r / 100000) + kMillion : str(q) + kMillion;
    }
    return str(v);
}

std::string GameUtil::compactAmountText(int64_t v) {
    // Negative amounts also leave here, as plain digits.
    if (v < 10000) return str(v);
    int64_t unit;
    const char* letter;
    if (v < 1000000) {
        unit = 1000;
        letter = "k";
    } else if (v < 1000000000) {
        unit = 1000000;
        letter = kMillion;
    } else {
        unit = 1000000000;
        letter = kThousandMillion;
    }
    const int64_t q = v / unit, r = v % unit;
    const int64_t hundredth = unit / 100;  // one step of the second decimal
    // For 12345 the unit is 1000, q is 12 and r is 345; 345 / 10 gives 34, hence "12,34k". With
    // 12300 the 30 loses its zero: "12,3k".
    if (r >= unit / 10) return str(q) + "," + twoDigitsTrimmed(r / hundredth) + letter;
    // A remainder under a tenth of the unit needs its leading zero written out: 12050 gives
    // "12,05k", not "12,5k".
    if (r >= hundredth) return str(q) + ",0" + str(r / hundredth) + letter;
    return str(q) + letter;
}

std::string GameUtil::replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return VargoUtil::replaceAll(text, from, to);
}

std::vector<std::string> GameUtil::split(std::string_view text, std::string_view separator, int32_t first) {
    std::vector<std::string> pieces = VargoUtil::split(text, separator);
    // The empty strings in front shift the pieces, so the first real one sits at index first.
    if (first > 0) pieces.insert(pieces.begin(), static_cast<size_t>(first), std::string());
    return pieces;
}

// --- Angles and distances ---

void GameUtil::buildTables() {
    // The cosines must be rebuilt first, because the tangents are computed from them.
    cosineTable = game_util_detail::cosineFrom(sineTable);
    tangentTable = game_util_detail::tangentFrom(sineTable, cosineTable);
}

// Each quarter mirrors or shifts into indexes 0..90, so the table needs an entry for 90 itself:
// 200 degrees reads -sineTable[20], and 270 reads -sineTable[90].
int32_t GameUtil::sin1024(int32_t degrees) {
    const int32_t i = reduceAngle(degrees);
    if (i < 90) return sineTable[i];
    if (i < 180) return sineTable[180 - i];
    if (i < 270) return -sineTable[i - 180];
    return -sineTable[360 - i];
}

int32_t GameUtil::cos1024(int32_t degrees) {
    const int32_t i = reduceAngle(degrees);
    if (i < 90) return cosineTable[i];
    if (i < 180) return -cosineTable[180 - i];
    if (i < 270) return -cosineTable[i - 180];
    return cosineTable[360 - i];
}

int32_t GameUtil::tan1024(int32_t degrees) {
    const int32_t i = reduceAngle(degrees);
    if (i < 90) return tangentTable[i];
    if (i < 180) return -tangentTable[180 - i];
    if (i < 270) return tangentTable[i - 180];
    return -tangentTable[360 - i];
}

// Returns the first degree whose tangent reaches v, which relies on the table rising; 0 when no
// entry does.
int32_t GameUtil::arctanDegrees(int32_t v) {
    for (int32_t i = 0; i <= 90; ++i)
        if (tangentTable[static_cast<size_t>(i)] >= v) return i;
    return 0;
}

int32_t GameUtil::angleOf(int32_t dx, int32_t dy) {
    // A vertical direction has no slope to divide by; two equal points also end here and give 270.
    if (dx == 0) return dy > 0 ? 90 : 270;
    // Wrapping product and quotient; the lowest value / -1 stays the lowest value.
    const int64_t q = static_cast<int64_t>(wrapMul(dy, 1024)) / dx;
    // The search knows only slopes from 0 up, so the sign is dropped here and the signs of dx and
    // dy choose the quarter below. With c = 45, dx < 0 and dy > 0 give 135, while dx > 0 and dy <
    // 0 give 315.
    const int32_t c = arctanDegrees(MathUtil::abs(static_cast<int32_t>(static_cast<uint32_t>(q))));
    if (dx < 0) return dy >= 0 ? 180 - c : 180 + c;
    return dy < 0 ? 360 - c : c;
}

// Corrects by one turn at most, so the result lies in 0..359 only for inputs from -360 to 719.
int32_t GameUtil::normalizeAngle(int32_t a) {
    if (a > 359) return a - 360;
    if (a < 0) return a + 360;
    return a;
}

int32_t GameUtil::abs(int32_t a) { return MathUtil::abs(a); }

// Newton's iteration in whole numbers, stopping once a step moves by at most 1: for 100 the
// estimates run 50, 26, 14, 10, 10. The divisor cannot become 0, as b / 2 is at least 1 whenever b
// is 2 or more.
int32_t GameUtil::sqrtInt(int32_t a) {
    if (a < 1) return 0;
    const int64_t n = a;
    int64_t b = (n + 1) / 2;
    // The steps converge within a few dozen rounds for any 32-bit value; the cap only guards.
    for (int round = 0; round < 64; ++round) {
        const int64_t r = n / (2 * b) + b / 2;
        if ((b > r ? b - r : r - b) <= 1) return static_cast<int32_t>(r);
        b = r;
    }
    return static_cast<int32_t>(b);
}

int32_t GameUtil::length(int32_t a, int32_t b) { return sqrtInt(wrapAdd(wrapMul(a, a), wrapMul(b, b))); }

int32_t GameUtil::distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return length(wrapSub(x1, x2), wrapSub(y1, y2));
}

// All four edges count as inside: x = 10 and w = 5 accept 10 to 15. The sums are 64-bit so that x
// + w cannot overflow.
bool GameUtil::inRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t px, int32_t py) {
    return x <= px && static_cast<int64_t>(px) <= static_cast<int64_t>(x) + w && y <= py &&
           static_cast<int64_t>(py) <= static_cast<int64_t>(y) + h;
}

// --- Random numbers ---

int32_t GameUtil::random(int32_t n) {
    SharedRandom& r = sharedRandom();
    std::lock_guard lock(r.mutex);
    return r.source.next(n);
}

int32_t GameUtil::randomBetween(int32_t a, int32_t b) {
    // Equal bounds are answered without a draw, so random is not asked for an empty range.
    if (a == b) return b;
    return wrapAdd(a, random(wrapSub(b, a)));
}

int32_t GameUtil::randomSigned(int32_t a, int32_t b) {
    const int32_t m = wrapAdd(a, random(wrapSub(b, a)));
    // The sign is a second, separate draw, and another thread may draw between the two.
    return random(2) == 1 ? m : wrapSub(0, m);
}

int32_t GameUtil::randomNonZero(int32_t n) {
    // The loop could not end for n = 1, where every remainder is 0, and n = 0 would divide by
    // zero.
    if (n < 2) return 1;
    SharedRandom& r = sharedRandom();
    // The lock covers all retries; calling random() inside it would lock the same non-recursive
    // mutex twice.
    std::lock_guard lock(r.mutex);
    while (true) {
        const int32_t v = r.source.next() % n;
        if (v != 0) return v;
    }
}

// --- Diagnostic log ---

void GameUtil::debugLog(std::string_view text) {
    if (SystemUtil::isDebug) host::Log::info(text);
}

void GameUtil::taggedLog(std::string_view text, int32_t tag) {
    // The tag is checked before the switch, so one outside 0..4 throws even while logging is off.
    const char* t = checkedAt(logTags, tag, "log tag");
    if (SystemUtil::isDebug) host::Log::info(std::string(t) + std::string(text));
}

void GameUtil::debugError(std::string_view text) {
    if (SystemUtil::isDebug) host::Log::error(text);
}

// Rebuilds only the derived tables, in the order buildTables uses; the sine table is their source
// and is not written.
void GameUtil::resetState() {
    cosineTable = game_util_detail::cosineFrom(sineTable);
    tangentTable = game_util_detail::tangentFrom(sineTable, cosineTable);
}
