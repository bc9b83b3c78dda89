/*
 * Looks up settings in a constant table and reads their values through the Config service, with
 * the table's default as the fallback. The key check comes first, so an undeclared key never
 * reaches Config. settingInt() builds on setting() and turns the text into a number, going back to
 * the default when the text is not a whole integer.
 */
#include "host/Settings.h"

#include <array>
#include <charconv>

#include "host/Config.h"
#include "host/Log.h"
#include "host/Services.h"

namespace host {
namespace {

// Every default is text, numbers included, because Config is asked with a string fallback; the
// default of a key read through settingInt() has to parse as an int. The array's size follows from
// its entries, and the views point at string literals, so they stay valid for the whole run.
constexpr std::array kSettings = {
    SettingInfo{"data_dir", "", "the data root (environment only): AMBREL_DATA_DIR, else $XDG_DATA_HOME/ambrel, else ~/.local/share/ambrel"},
    SettingInfo{"res_dir", "", "packaged resources; empty = assets/ beside the executable"},
    SettingInfo{"platform", "desktop", "desktop or phone (runs the phone branches, also in tests)"},
    SettingInfo{"screen", "", "window size in phone mode, e.g. 1280x720"},
    SettingInfo{"safe_area", "", "phone mode: the safe area x,y,w,h in device pixels; empty = none"},
    SettingInfo{"server_list_url", "http://127.0.0.1:14880/serverlist", "the server list"},
    SettingInfo{"token_url", "http://127.0.0.1:14880/token", "the client token"},
    SettingInfo{"help_host", "127.0.0.1:14880", "host of the help page"},
    SettingInfo{"topup_url", "http://127.0.0.1:14880", "top-up page address"},
    SettingInfo{"site_url", "http://127.0.0.1:14880/", "the game's web site, which the site text on the start screens names and the login menu's \"Website diễn đàn\" opens"},
    SettingInfo{"token_filler", "qjxzvkw", "decoding of the client token: the seven filler letters removed after decoding"},
    SettingInfo{"token_offset", "19968", "decoding of the client token: offset subtracted from every UTF-16 unit of a scrambled token_url"},
    SettingInfo{"token_service_name", "the token host", "decoding of the client token: the name of the token service in the log"},
    SettingInfo{"screenshot", "", "<frame>:<name>: writes that frame as PNG into logs/"},
    SettingInfo{"testserver_port", "14800", "the local test server the run command starts (second session +1, HTTP 14880)"},
    SettingInfo{"server_override", "", "a fixed game server host:port; the login screen's \"Đổi IP\" makes it the server list"},
    SettingInfo{"scramble_key", "Ov", "the two-character key of the scrambled server list (\"AMlink2\")"},
    SettingInfo{"builtin_server_host", "127.0.0.1", "host of the built-in server entry written to the log"},
    SettingInfo{"handshake_timeout", "10", "seconds after connecting within which a game server must send its key (and on the main session its challenge); else the connection counts as failed"},
    SettingInfo{"keepalive_idle", "30", "seconds a game-server connection may stay silent before TCP keep-alive probes start"},
    SettingInfo{"keepalive_interval", "10", "seconds between TCP keep-alive probes"},
    SettingInfo{"keepalive_count", "3", "unanswered TCP keep-alive probes after which the connection counts as lost"},
};

// Exact, case-sensitive match; with a duplicate key the first entry wins. The pointer refers into
// the static table and needs no release.
const SettingInfo* find(std::string_view key) {
    for (const SettingInfo& s : kSettings)
        if (s.key == key) return &s;
    return nullptr;
}

}  // namespace

std::span<const SettingInfo> settingsTable() { return kSettings; }

std::string setting(std::string_view key) {
    const SettingInfo* s = find(key);
    if (!s) {
        Log::error("settings: no setting named " + std::string(key));
        return {};
    }
    // The first call may create the Config service, as config() builds it on demand.
    return config().get(key, std::string(s->defaultValue));
}

// There is no range check beyond that of int: "-5" gives -5, and callers must limit the value
// themselves. An undeclared key is logged by setting() and ends as 0.
int settingInt(std::string_view key) {
    const std::string v = setting(key);
    int out = 0;
    const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // from_chars stops at the first character it can't use without reporting an error, so the end
    // pointer is compared too: "10s" parses as 10 but stops at the "s", and the default is taken.
    // Empty text, a leading space or plus sign, and a number too large for int fail through ec.
    if (ec != std::errc() || p != v.data() + v.size()) {
        const SettingInfo* s = find(key);
        const std::string_view def = s ? s->defaultValue : std::string_view{};
        std::from_chars(def.data(), def.data() + def.size(), out);
    }
    return out;
}

}  // namespace host
