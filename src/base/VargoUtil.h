#pragma once
// Number, amount, date and duration texts of the user interface, text cutting, and the reading of
// length-prefixed byte arrays. Each formatter has its own rules; they are not interchangeable.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataReader;

class VargoUtil {
public:
    // 0..n-1 (0 when n is 0) from a generator made for this call.
    static int32_t randomBelow(int32_t n);
    // An i32 length L, then L bytes when L > 1; nullopt for L <= 1 (nothing more read) and on any failure.
    static std::optional<std::vector<int8_t>> readMessageBytes(DataReader& reader);
    // The same from a message's reader (net's Message; any type with reader()).
    template <class MessageT>
    static std::optional<std::vector<int8_t>> readMessageBytes(MessageT& message) {
        return readMessageBytes(static_cast<DataReader&>(message.reader()));
    }
    // An i32 length, then that many bytes; nullopt (and a debug line) on a negative length or short data.
    static std::optional<std::vector<int8_t>> readBytes(DataReader& reader);
    static std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
    // "1234567" gives "1.234.567"; the sign stays in front.
    static std::string groupDigits(std::string_view text);
    // "B", "M" or "K" with one decimal (point), to the nearest tenth: 1500000 gives "1.5M".
    static std::string compactNumber(int64_t v);
    // "day/month/year hourh" in UTC: 0 gives "1/1/1970 0h".
    static std::string dateHourText(int32_t seconds);
    // "hourhminutem" in UTC+7: 0 gives "7h0m".
    static std::string timeOfDayText(int64_t ms);
    // "mm:ss", "hh'" or "dh" forms of a countdown.
    static std::string countdownText(int32_t seconds);
    // Grouped with "." and three-digit groups; empty below -999.
    static std::string dottedAmount(int64_t v);
    // "Np", "Nh M'" or "Nd Mh" forms.
    static std::string durationText(int64_t seconds);
    // The pieces between occurrences of separator; empty pieces stay.
    static std::vector<std::string> split(std::string_view text, std::string_view separator);
    // A whole number that fits 32 bits, optionally signed, white space allowed around it.
    static bool isInteger(std::string_view text);
    // The canvas's endDialog (implemented with the screen framework, core/VargoUtil_screens.cpp).
    static void closeDialog();
    // The canvas's message dialog "Đang tải " with one command "Hủy" (the canvas's 8882), the
    // keyboard closed first; the canvas installs loadingDialogHook (nothing before that).
    static void showLoadingDialog();
    inline static std::function<void()> loadingDialogHook;
    // No hook (the canvas installs it again when it starts).
    static void resetState() { loadingDialogHook = {}; }
};
