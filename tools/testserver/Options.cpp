#include "testserver/Options.h"

#include <charconv>

#include "host/Settings.h"

namespace testserver {
namespace {

std::optional<uint16_t> parsePort(const std::string& s) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

}  // namespace

std::string usage() {
    return "usage: ambrel-testserver [--port P] [--second-port P] [--http-port P] [--data DIR] [--script FILE | --scenario NAME] [--world NAME]  (0 = a free port)";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
    Options o;
    // The game port without --port is the client's setting testserver_port (ambrel.conf or the
    // environment), so the run command and the client agree on it; the second one follows it.
    if (const int port = host::settingInt("testserver_port"); port > 0 && port < 65535) {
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
            flag != "--script" && flag != "--scenario" && flag != "--world")
            return fail("unknown option " + flag);
        if (i + 1 >= args.size()) return fail(flag + " needs a value");
        const std::string& value = args[++i];
        if (flag == "--script") {
            o.script = value;
            continue;
        }
        if (flag == "--world") {
            o.world = value;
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
