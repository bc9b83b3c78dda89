#pragma once
// The one table of deployment settings: name, default and meaning. Every setting the client or
// the test server reads is declared here and read through setting(); the value comes from
// AMBREL_<KEY> or ambrel.conf (host::Config), else the default below. No player or device secret
// is ever a setting.
#include <span>
#include <string>
#include <string_view>

namespace host {

struct SettingInfo {
    std::string_view key;
    std::string_view defaultValue;
    std::string_view meaning;
};

std::span<const SettingInfo> settingsTable();
// The setting's value; a key missing from the table is a programming error (logged, "").
std::string setting(std::string_view key);
int settingInt(std::string_view key);

}  // namespace host
