#pragma once
// The scripted world that the login service plays once a character is selected. It is made of
// parts, one per area of the game (map, records, monsters, ...): each part adds entries to the data
// sets of the log-in road, sends its messages when the character enters the world, and answers the
// client frames it knows. WorldParts.cpp lists the parts in the order they play; a part keeps its
// own state for one connection.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testserver/Script.h"
#include "testserver/Wire.h"

namespace testserver {

struct DataSetEntry {
    std::string name;
    ByteVec bytes;
};

// One connection's world: what a part needs to talk to the client.
class WorldSession {
public:
    using Clock = std::chrono::steady_clock;

    WorldSession(Peer& peer, std::string world, std::function<void(const std::string&)> log);

    Peer& peer() { return peer_; }
    // The --world option ("" = the default world).
    const std::string& world() const { return world_; }
    void log(const std::string& line) { log_(line); }

    bool send(int cmd, const Body& body);
    // Runs script steps (send, expect, sleep ...) against the client, as the scenarios do. Frames
    // an "await" passes over are kept for the parts (takeDeferred).
    bool play(const std::string& script);
    // The next frame an "await" passed over, oldest first.
    std::optional<ClientFrame> takeDeferred();
    // Runs fn on the connection's thread after ms, between client frames.
    void after(int ms, std::function<void()> fn);

    // The logged-in account and the selected character id (set before enter()).
    std::string account;
    int32_t charId = 0;
    // The selected character's name and head as the account holds them (empty and -1 when the
    // world is entered without a character list, as the parts' own tests do).
    std::string charName;
    int16_t charHead = -1;
    // The zoom (1 to 4) of the client's information message: the images the world sends are drawn
    // for it.
    int zoom = 2;
    // The plain text of the connection's challenge (set before enter()) and the proof byte that
    // marks the client's requests after it: the low 8 bits of the sum of its UTF-8 bytes.
    std::string challengeText;
    int proofByte() const;

    // The login service's loop: the time until the next timer (at most cap).
    int msUntilNextTimer(int cap) const;
    void runDueTimers();

private:
    struct Timer {
        Clock::time_point due;
        uint64_t order;
        std::function<void()> fn;
    };
    Peer& peer_;
    std::string world_;
    std::function<void(const std::string&)> log_;
    std::vector<Timer> timers_;
    std::deque<ClientFrame> deferred_;
    uint64_t nextOrder_ = 0;
};

class WorldPart {
public:
    virtual ~WorldPart() = default;
    virtual const char* name() const = 0;
    // Entries this part adds to data set `set` (0 to 3) of the log-in road; an entry named like an
    // earlier one replaces it.
    virtual void dataSetEntries(int /*set*/, std::vector<DataSetEntry>& /*out*/) const {}
    // After the character selection, in part order.
    virtual void enter(WorldSession& /*s*/) {}
    // A client frame nobody before this part served; true when this part served it.
    virtual bool onFrame(WorldSession& /*s*/, const ClientFrame& /*f*/) { return false; }
};

// Every part, fresh for one connection, in play order (WorldParts.cpp).
std::vector<std::unique_ptr<WorldPart>> makeWorldParts();

// The world of one connection: its parts and its session.
class World {
public:
    World(Peer& peer, std::string worldName, std::function<void(const std::string&)> log);
    WorldSession& session() { return session_; }
    void enter(const std::string& account, int32_t charId);
    bool onFrame(const ClientFrame& f);

    // The entries of data set `set` that the parts add (by name, later parts replacing earlier ones).
    static std::vector<DataSetEntry> dataSet(int set);

private:
    WorldSession session_;
    std::vector<std::unique_ptr<WorldPart>> parts_;
};

}  // namespace testserver
