/*
 * Looks settings up in the fixed table, so a key that is not declared there yields an empty text,
 * or 0 as a number.
 */
#include "start/StartSettings.h"

#include <charconv>

#include "host/Config.h"
#include "host/Services.h"

std::string StartSettings::get(std::string_view key) {
    for (const Setting& s : table)
        if (s.key == key) return host::config().get(key, std::string(s.defaultValue));
    return {};
}

int StartSettings::getInt(std::string_view key) {
    const std::string text = get(key);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in int range: "12x", an empty text or an overflow falls
    // through to the table's default.
    if (ec == std::errc() && end == text.data() + text.size()) return value;
    for (const Setting& s : table) {
        if (s.key != key) continue;
        std::from_chars(s.defaultValue.data(), s.defaultValue.data() + s.defaultValue.size(), value);
    }
    return value;
}
