#pragma once
// The game side of the test server: every game or second-session connection runs the script (or
// the built-in scenario) on its connection thread. Without a script the default scenario sends the
// key and the challenge and then serves the log-in road (LoginService) until the client leaves.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testserver/Accounts.h"
#include "testserver/Characters.h"
#include "testserver/Options.h"
#include "testserver/Script.h"

namespace host {
class TcpSocket;
}  // namespace host

namespace testserver {

class GameServer {
public:
    // scriptText wins over the scenario for game connections; false and a message when either
    // does not parse or the scenario is unknown.
    bool load(const std::string& scriptText, const std::string& scenario, int secondPort, std::string* error);
    // Runs on the connection's thread until the script closes it or the client leaves.
    void serve(host::TcpSocket& socket, bool second) const;
    void setExpectTimeoutMs(int ms) { expectTimeoutMs_ = ms; }
    // The accounts file of the login service (before the first connection).
    void setAccountsFile(std::filesystem::path file) { accounts_ = std::make_shared<Accounts>(std::move(file)); }
    // The accounts' characters (before the first connection).
    void setCharactersFile(std::filesystem::path file) { characters_ = std::make_shared<Characters>(std::move(file)); }
    // The world played after the character selection ("" = the default one).
    void setWorld(std::string name) { world_ = std::move(name); }
    // The folder that the frames sent on game connections are written to (empty: none).
    void setRecordDir(std::filesystem::path dir) { recordDir_ = std::move(dir); }
    // Mutated copies of the world's messages after the world entry.
    void setHostile(Options::Hostile hostile) { hostile_ = hostile; }

private:
    std::shared_ptr<Accounts> accounts_ = std::make_shared<Accounts>();
    std::shared_ptr<Characters> characters_ = std::make_shared<Characters>();
    std::vector<Step> gameSteps_, secondSteps_;
    int secondPort_ = 0;
    std::string world_;
    std::filesystem::path recordDir_;
    std::optional<Options::Hostile> hostile_;
    int expectTimeoutMs_ = 5000;
};

}  // namespace testserver
