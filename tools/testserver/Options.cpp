/*
 * Builds the options in three layers: the defaults of the struct, the client's port setting, then
 * the command line, where a repeated flag overrides its earlier value. Each flag takes the next
 * argument as its value. The first error ends the parsing with a message, and the options filled
 * so far are dropped.
 */
#include "testserver/Options.h"

#include <charconv>
#include <type_traits>

#include "host/Settings.h"

namespace testserver {
namespace {

// At 16 copies every 20 ms this many take about 125 seconds. The error text of --hostile repeats
// the number, so both have to change together.
constexpr int kMaxHostile = 100000;

// A whole non-negative decimal number.
template <class T>
std::optional<T> number(const std::string& s) {
    T value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to be used up: "12x" stops before the x and fails, and a value too large
    // for T fails through ec.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) return std::nullopt;
    }
    return value;
}

std::optional<uint16_t> parsePort(const std::string& s) {
    const auto value = number<unsigned>(s);
    // The range is tested before the cast, which would otherwise turn 65536 into 0.
    if (!value || *value > 65535) return std::nullopt;
    return static_cast<uint16_t>(*value);
}

}  // namespace

std::string usage() {
    return "usage: ambrel-testserver [--port P] [--second-port P] [--http-port P] [--data DIR] [--script FILE | --scenario NAME] [--world NAME] [--record DIR] [--hostile SEED:COUNT]  (0 = a free port)";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    // The game port without --port is the client's setting testserver_port (ambrel.conf or the
    // environment), so the run command and the client agree on it; the second one follows it.
    if (const int port = host::settingInt("testserver_port"); port > 0 && port < 65535) {
        // The setting must be below 65535 so that the next port still fits: 14900 gives 14900 and
        // 14901. A later --port changes the game port alone and leaves the second one where it is.
        o.gamePort = static_cast<uint16_t>(port);
        o.secondPort = static_cast<uint16_t>(port + 1);
    }
    auto fail = [&](std::string text) -> std::optional<Options> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--port" && flag != "--second-port" && flag != "--http-port" && flag != "--data" &&
            flag != "--script" && flag != "--scenario" && flag != "--world" && flag != "--record" &&
            flag != "--hostile")
            return fail("unknown option " + flag);
        if (i + 1 >= args.size()) return fail(flag + " needs a value");
        // The next argument is taken whatever it looks like, so "--world --port" names a world
        // "--port".
        const std::string& value = args[++i];
        if (flag == "--script") {
            o.script = value;
            continue;
        }
        if (flag == "--world") {
            o.world = value;
            continue;
        }
        if (flag == "--record") {
            if (value.empty()) return fail("--record needs a folder");
            o.recordDir = value;
            continue;
        }
        if (flag == "--hostile") {
            const auto colon = value.find(':');
            // Without a colon the seed is read from the whole text and may well be valid; the
            // missing count then causes the refusal. "7:200" gives seed 7 and count 200.
            const auto seed = number<uint64_t>(value.substr(0, colon));
            const auto count = colon == std::string::npos ? std::nullopt : number<int>(value.substr(colon + 1));
            if (!seed || !count || *count > kMaxHostile) return fail("--hostile takes SEED:COUNT (COUNT at most 100000)");
            o.hostile = Options::Hostile{*seed, *count};
            continue;
        }
        if (flag == "--scenario") {
            o.scenario = value;
            continue;
        }
        if (flag == "--data") {
            if (value.empty()) return fail("--data needs a folder");
            o.dataDir = value;
            continue;
        }
        // The other flags have left the loop body by now, so what remains is one of the three
        // ports.
        const auto port = parsePort(value);
        if (!port) return fail(flag + " takes a port number 0..65535");
        (flag == "--port" ? o.gamePort : flag == "--second-port" ? o.secondPort : o.httpPort) = *port;
    }
    return o;
}

std::string listeningLine(uint16_t game, uint16_t second, uint16_t http) {
    return "listening game=" + std::to_string(game) + " second=" + std::to_string(second) +
           " http=" + std::to_string(http);
}

}  // namespace testserver
