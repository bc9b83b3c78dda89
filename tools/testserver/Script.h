#pragma once
// The test server's script: one step per line, fields typed by prefix.
//   send <cmd> [sub] <fields...>     fields b: i8, ub: u8, s: i16, us: u16, i: i32, l: i64, B: bool,
//                                    u: utf text, t: shifted text, x: raw hex, n: bytes32 (hex or @file)
//   expect <cmd> [sub] <fields...>   waits for the next client frame and compares it field by field;
//                                    a value * matches anything, "..." as the last field ignores the rest
//   await <cmd> [sub] <fields...>    like expect, but client frames that do not match are skipped
//                                    until one does (within the same time-out)
//   expectNone <ms>                  no client frame within that time
//   key <hex>                        sends KEY and starts the rolling key
//   challenge <plain> <keyhex> <ivhex>  encrypts and sends CHALLENGE
//   second [port]                    sends SECOND_ADDRESS (the server's own second port by default)
//   raw <hex>                        writes bytes as they are (through the key): partial frames
//   chunk <n>                        later writes go out n bytes per write (0: whole frames)
//   coalesce on|off                  collects the frames sent meanwhile into one write
//   serve                            hands the connection to the login service (accounts, data
//                                    sets, resources, challenge answer, character list)
//   sleep <ms>, close, state <name>, # comment
// Texts with spaces are quoted: u:"xin chào".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testserver/Wire.h"

namespace testserver {

struct Step {
    int line = 0;
    std::string op;
    std::vector<std::string> args;
};

// Splits a line into tokens; double quotes group (\" and \\ escape inside them).
std::vector<std::string> tokenize(std::string_view line);
// nullopt and the reason when a line is not a step.
std::optional<std::vector<Step>> parseScript(std::string_view text, std::string* error);

// Builds a body from typed fields; nullopt and the reason on a bad field.
std::optional<ByteVec> buildBody(const std::vector<std::string>& fields, size_t from, std::string* error);
// "" when the body matches the fields, else what differs.
std::string matchBody(const ByteVec& body, const std::vector<std::string>& fields, size_t from,
                      std::string* shown = nullptr);

// What a script runs against: one client connection.
class Peer {
public:
    virtual ~Peer() = default;
    virtual bool sendFrame(int cmd, const ByteVec& body) = 0;
    virtual bool sendRaw(const ByteVec& bytes) = 0;
    // Sends the plain KEY frame and starts the key in both directions.
    virtual bool sendKey(const ByteVec& key) = 0;
    virtual std::optional<ClientFrame> nextFrame(int timeoutMs) = 0;
    virtual void closeConnection() = 0;
    virtual void setChunk(size_t n) = 0;
    virtual void setCoalesce(bool on) = 0;
    virtual int secondPort() const = 0;
    // The client has closed the connection (or the server is stopping).
    virtual bool ended() const { return false; }
    // A frame an "await" step passed over; a peer that serves other listeners keeps it for them.
    virtual void skipped(ClientFrame /*frame*/) {}
};

// A peer that hands everything to another one; its subclasses look at what passes.
class ForwardingPeer : public Peer {
public:
    explicit ForwardingPeer(Peer& inner) : inner_(inner) {}
    bool sendFrame(int cmd, const ByteVec& body) override { return inner_.sendFrame(cmd, body); }
    bool sendRaw(const ByteVec& bytes) override { return inner_.sendRaw(bytes); }
    bool sendKey(const ByteVec& key) override { return inner_.sendKey(key); }
    std::optional<ClientFrame> nextFrame(int timeoutMs) override { return inner_.nextFrame(timeoutMs); }
    void closeConnection() override { inner_.closeConnection(); }
    void setChunk(size_t n) override { inner_.setChunk(n); }
    void setCoalesce(bool on) override { inner_.setCoalesce(on); }
    int secondPort() const override { return inner_.secondPort(); }
    bool ended() const override { return inner_.ended(); }
    void skipped(ClientFrame frame) override { inner_.skipped(std::move(frame)); }

private:
    Peer& inner_;
};

struct ScriptResult {
    bool ok = true;
    bool closed = false;  // the script closed the connection
    bool serve = false;   // the script ended in "serve"
    std::string challenge;  // the plain text of the last challenge sent
    std::string failure;
};

ScriptResult runScript(const std::vector<Step>& steps, Peer& peer, int expectTimeoutMs,
                       const std::function<void(const std::string&)>& log);

// Built-in scenarios: the steps for game connections and for second-port connections.
struct Scenario {
    std::string game;
    std::string second;
};
std::optional<Scenario> builtInScenario(std::string_view name, int secondPort);

// Script lines of the log-in road: the four data sets (the data set at version 5, the others at 1),
// which the login service plays too, and the scripted scenarios' sample character list.
std::string dataSetScript();
std::string characterListScript();

}  // namespace testserver
