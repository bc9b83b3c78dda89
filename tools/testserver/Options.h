#pragma once
// The test server's command line: --port P --second-port P --http-port P --data DIR (0 = a free port),
// --script FILE or --scenario NAME for the game connections, --world NAME for the world played after
// the character selection, --record DIR to write down the frames sent on game connections (the
// fuzz seeds' source), --hostile SEED:COUNT for mutated copies of the world's messages after the
// world entry.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct Options {
    uint16_t gamePort = 14800;
    uint16_t secondPort = 14801;
    uint16_t httpPort = 14880;
    std::filesystem::path dataDir;  // empty: no state is kept
    std::filesystem::path script;   // a script file for game connections
    std::string scenario;           // a built-in scenario ("" = the default one)
    std::string world;              // the world after the character selection ("" = the default one)
    std::filesystem::path recordDir;  // empty: nothing is written down
    struct Hostile {
        uint64_t seed = 0;
        int count = 0;
    };
    std::optional<Hostile> hostile;
};

// args without the program name; nullopt and a message on bad usage.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);
std::string usage();

// The one line printed on stdout once every port listens.
std::string listeningLine(uint16_t game, uint16_t second, uint16_t http);

}  // namespace testserver
