/*
 * Formats numbers, times and durations with integer arithmetic, cuts and checks text, and reads
 * counted byte arrays. Both array readers go through one bounds check that throws, and both turn
 * that exception into nullopt, so a caller tests the result instead of catching. dottedAmount
 * builds on groupDigits, while the calendar text relies on a floor division to handle times before
 * 1970. No call leaves state behind for the next; the one shared item is the hook that
 * showLoadingDialog calls.
 */
#include "base/VargoUtil.h"

#include <charconv>
#include <exception>

#include "base/DataReader.h"
#include "base/DebugLog.h"
#include "base/RandomSource.h"

namespace {

// The length is checked against the bytes left before the vector is allocated, so a corrupt length
// of 2000000000 fails without claiming that much memory.
std::optional<std::vector<int8_t>> readCounted(DataReader& r, int32_t length) {
    if (length < 0 || length > r.available()) throw ReadError("byte array length out of range");
    std::vector<int8_t> out(static_cast<size_t>(length));
    r.readFully(out);
    return out;
}

// Floor division for the calendar arithmetic of negative times.
int64_t floorDiv(int64_t a, int64_t b) {
    // C++ division truncates toward zero: -1 / 86400 is 0 with a remainder, so it is lowered to
    // -1, the day before the epoch.
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

int32_t VargoUtil::randomBelow(int32_t n) {
    RandomSource r;
    return r.next(n);
}

std::optional<std::vector<int8_t>> VargoUtil::readMessageBytes(DataReader& r) {
    try {
        const int32_t length = r.readInt();
        if (length <= 1) return std::nullopt;
        return readCounted(r, length);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::vector<int8_t>> VargoUtil::readBytes(DataReader& reader) {
    try {
        // Unlike readMessageBytes, lengths 0 and 1 are valid here: 0 gives an empty array, so
        // nullopt means failure and nothing else.
        return readCounted(reader, reader.readInt());
    } catch (const std::exception&) {
        DebugLog::logError("LOI DOC readByteArray dos  VARGOUTIL");
        return std::nullopt;
    }
}

std::string VargoUtil::replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position without advancing pos, so the loop below would
    // never end.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // The search resumes behind the match in the source text, so inserted text is not searched
        // again and replacing "a" with "aa" ends.
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string VargoUtil::groupDigits(std::string_view text) {
    if (text.empty()) return "";
    const bool negative = text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    std::string out = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three: "-12345" has three
        // left at i = 2 and gives "-12.345". The test on i keeps "123" from starting with a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

std::string VargoUtil::compactNumber(int64_t v) {
    int64_t unit;
    const char* letter;
    if (v >= 1000000000) {
        unit = 1000000000;
        letter = "B";
    } else if (v >= 1000000) {
        unit = 1000000;
        letter = "M";
    } else if (v >= 1000) {
        unit = 1000;
        letter = "K";
    } else {
        return std::to_string(v);
    }
    // The quotient to the nearest tenth, halves up, in integers.
    const int64_t tenths = (v / unit) * 10 + ((v % unit) * 10 + unit / 2) / unit;
    // 1250 gives 10 + (2500 + 500) / 1000 = 13 tenths, so "1.3K". The decimal is written even when
    // it is 0, as in "2.0K".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + letter;
}

std::string VargoUtil::dateHourText(int32_t seconds) {
    const int64_t s = seconds;
    const int64_t days = floorDiv(s, 86400);
    const int64_t hour = (s - days * 86400) / 3600;
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    const int64_t z = days + 719468;
    // Years are counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
    // days. Day 0 gives era 4, yoe 369, doy 306 and mp 10, hence 1 January.
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a March-based year, so they belong to the next civil year: 369 +
    // 1600 + 1 = 1970.
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year) + " " +
           std::to_string(hour) + "h";
}

std::string VargoUtil::timeOfDayText(int64_t ms) {
    constexpr int64_t kDayMs = 86400000;
    // The remainder keeps the sign of ms, so a negative one is moved up a day: -1 becomes 86399999
    // and reads "6h59m" in UTC+7.
    const int64_t msOfDay = ms % kDayMs < 0 ? ms % kDayMs + kDayMs : ms % kDayMs;
    const int64_t minutesOfDay = (msOfDay / 60000 + 7 * 60) % (24 * 60);
    return std::to_string(minutesOfDay / 60) + "h" + std::to_string(minutesOfDay % 60) + "m";
}

std::string VargoUtil::countdownText(int32_t seconds) {
    const int32_t s = seconds;
    // Minutes and seconds run up to 60:59, so 3600 reads "60:00" and 3660 is the first to read
    // "1h1'". Exactly 60 stays "00:60".
    if (s <= 3659) {
        const int32_t minutes = s <= 60 ? 0 : s / 60;
        const int32_t secs = s <= 60 ? s : s % 60;
        auto two = [](int32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
        return two(minutes) + ":" + two(secs);
    }
    // Hours run to just under 25: 86400 reads "24h0'" and 90000 reads "1d1h".
    if (s <= 89999) return std::to_string(s / 3600) + "h" + std::to_string((s / 60) % 60) + "'";
    return std::to_string(s / 86400) + "d" + std::to_string((s / 3600) % 24) + "h";
}

std::string VargoUtil::dottedAmount(int64_t v) { return v < -999 ? "" : groupDigits(std::to_string(v)); }

std::string VargoUtil::durationText(int64_t seconds) {
    const int64_t s = seconds;
    // Anything up to a minute, zero and negatives included, reads "1p"; above that the minutes are
    // cut, so 119 is also "1p".
    if (s <= 60) return "1p";
    if (s <= 3659) return std::to_string(s / 60) + "p";
    if (s <= 89999) return std::to_string(s / 3600) + "h" + std::to_string((s / 60) % 60) + "'";
    return std::to_string(s / 86400) + "d" + std::to_string((s / 3600) % 24) + "h";
}

std::vector<std::string> VargoUtil::split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t pos = 0;
    while (true) {
        const size_t hit = text.find(separator, pos);
        if (hit == std::string_view::npos) break;
        pieces.emplace_back(text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
    // The tail is added even when empty: "a," gives "a" and "", and an empty text gives one empty
    // piece, so the result has at least one element.
    pieces.emplace_back(text.substr(pos));
    return pieces;
}

bool VargoUtil::isInteger(std::string_view text) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t b = 0, e = text.size();
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);
    // std::from_chars takes a minus but no plus, so the plus is removed here; the digit test then
    // refuses "+-5".
    if (!t.empty() && t[0] == '+') {
        t.remove_prefix(1);
        if (t.empty() || t[0] < '0' || t[0] > '9') return false;
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Both tests are needed: "2147483648" sets an error code, while "12a" parses but stops before
    // the end.
    return ec == std::errc() && end == t.data() + t.size();
}

void VargoUtil::showLoadingDialog() {
    // Calling an empty std::function throws, so without a hook the request does nothing.
    if (loadingDialogHook) loadingDialogHook();
}
