#pragma once
// Amount texts and text cutting, integer angles and distances, the shared random numbers, and the
// diagnostic log with its tags.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DrawContext;

namespace game_util_detail {
constexpr std::array<int16_t, 91> kSine = {
    0,    18,   36,   54,   71,   89,   107,  125,  143,  160,  178,  195,  213,  230,  248,  265,
    282,  299,  316,  333,  350,  367,  384,  400,  416,  433,  449,  465,  481,  496,  512,  527,
    543,  558,  573,  587,  602,  616,  630,  644,  658,  672,  685,  698,  711,  724,  737,  749,
    761,  773,  784,  796,  807,  818,  828,  839,  849,  859,  868,  878,  887,  896,  904,  912,
    920,  928,  935,  943,  949,  956,  962,  968,  974,  979,  984,  989,  994,  998,  1002, 1005,
    1008, 1011, 1014, 1016, 1018, 1020, 1022, 1023, 1023, 1024, 1024};
constexpr std::array<int16_t, 91> cosineFrom(const std::array<int16_t, 91>& s) {
    std::array<int16_t, 91> c{};
    for (size_t i = 0; i <= 90; ++i) c[i] = s[90 - i];
    return c;
}
constexpr std::array<int32_t, 91> tangentFrom(const std::array<int16_t, 91>& s, const std::array<int16_t, 91>& c) {
    std::array<int32_t, 91> t{};
    for (size_t i = 0; i < 90; ++i) t[i] = (s[i] * 1024) / c[i];
    t[90] = 2147483647;
    return t;
}
}  // namespace game_util_detail

class GameUtil {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // --- Text ---
    // "Tr" or "Tỉ" with one cut decimal: 1999999 gives "1,9Tr".
    static std::string bigAmountText(int64_t v);
    // "k", "Tr" or "Tỉ" with up to two cut decimals: 12345 gives "12,34k".
    static std::string compactAmountText(int64_t v);
    // The text unchanged; names and server texts pass through it before they are shown.
    static std::string plainText(std::string_view text) { return std::string(text); }
    static std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
    // The pieces of text at separator, stored from index first on (entries before it are empty).
    static std::vector<std::string> split(std::string_view text, std::string_view separator, int32_t first);

    // --- Angles and distances (1.0 = 1024) ---
    // Entry i = 1024 x sin(i degrees), rounded.
    static constexpr std::array<int16_t, 91> sineTable = game_util_detail::kSine;
    // Built from sineTable when the program loads, so they are never read empty.
    inline static std::array<int16_t, 91> cosineTable = game_util_detail::cosineFrom(sineTable);
    inline static std::array<int32_t, 91> tangentTable = game_util_detail::tangentFrom(sineTable, cosineTable);
    // Fills cosineTable and tangentTable from sineTable again.
    static void buildTables();
    // Degrees; an angle outside -360..719 is reduced modulo 360.
    static int32_t sin1024(int32_t degrees);
    static int32_t cos1024(int32_t degrees);
    static int32_t tan1024(int32_t degrees);
    // The first i in 0..90 with tangentTable[i] >= v; 0 when none.
    static int32_t arctanDegrees(int32_t v);
    // The direction of (dx, dy) in degrees 0..360, y pointing down the screen.
    static int32_t angleOf(int32_t dx, int32_t dy);
    // One step of +-360.
    static int32_t normalizeAngle(int32_t a);
    static int32_t abs(int32_t a);
    // Within one of the true square root; 0 when a < 1.
    static int32_t sqrtInt(int32_t a);
    static int32_t length(int32_t a, int32_t b);
    static int32_t distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Edges included.
    static bool inRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t px, int32_t py);

    // --- Random numbers from one shared generator ---
    // 0..n-1 (0 when n < 1).
    static int32_t random(int32_t n);
    // a..b-1; b when a == b.
    static int32_t randomBetween(int32_t a, int32_t b);
    // m = a..b-1, then m or -m at even odds.
    static int32_t randomSigned(int32_t a, int32_t b);
    // 1..n-1; 1 when n < 2 (there is no non-zero remainder to draw).
    static int32_t randomNonZero(int32_t n);

    // --- Diagnostic log (only while SystemUtil::isDebug is on) ---
    static const std::array<const char*, 5> logTags;
    static void debugLog(std::string_view text);
    // The tag's text, then text; a tag outside 0..4 throws CheckError.
    static void taggedLog(std::string_view text, int32_t tag);
    static void debugError(std::string_view text);
    // Hooks with empty bodies.
    static void debugTextHook(std::string_view /*text*/) {}
    static void debugPaintHook(DrawContext& /*g*/) {}
    static void debugUpdateHook() {}
};
