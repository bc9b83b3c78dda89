/*
 * Holds the per-connection state of the scripted world and routes frames, timers and scripts to
 * it. World::enter stores the login in the session and then runs the parts; afterwards onFrame
 * offers a client frame to them in turn until one claims it. Scripts run through a wrapper peer
 * that queues the frames an await skips, and takeDeferred hands them back. Timers sit in an
 * unsorted list: the caller's loop sizes its wait with msUntilNextTimer and then calls
 * runDueTimers.
 */
#include "testserver/World.h"

#include <algorithm>

namespace testserver {

WorldSession::WorldSession(Peer& peer, std::string world, std::function<void(const std::string&)> log)
    : peer_(peer), world_(std::move(world)), log_(std::move(log)) {}

bool WorldSession::send(int cmd, const Body& body) { return peer_.sendFrame(cmd, body.bytes); }

int WorldSession::proofByte() const {
    unsigned sum = 0;
    for (const char c : challengeText) sum += static_cast<unsigned char>(c);
    // Only the low byte counts: "abc" sums to 97 + 98 + 99 = 294, which gives 38.
    return int(sum & 0xFF);
}

namespace {

// The connection's peer, keeping the frames an await passes over for the world's parts.
class DeferringPeer final : public ForwardingPeer {
public:
    DeferringPeer(Peer& inner, std::deque<ClientFrame>& deferred) : ForwardingPeer(inner), deferred_(deferred) {}
    void skipped(ClientFrame frame) override { deferred_.push_back(std::move(frame)); }

private:
    std::deque<ClientFrame>& deferred_;
};

}  // namespace

std::optional<ClientFrame> WorldSession::takeDeferred() {
    if (deferred_.empty()) return std::nullopt;
    ClientFrame f = std::move(deferred_.front());
    deferred_.pop_front();
    return f;
}

bool WorldSession::play(const std::string& script) {
    std::string why;
    // The whole script is parsed before the first step runs, so a malformed one sends nothing.
    const auto steps = parseScript(script, &why);
    if (!steps) {
        log_("world script: " + why);
        return false;
    }
    DeferringPeer peer(peer_, deferred_);
    const ScriptResult r = runScript(*steps, peer, 5000, log_);
    if (!r.ok) log_("world script failed at " + r.failure);
    return r.ok;
}

void WorldSession::after(int ms, std::function<void()> fn) {
    // A negative delay counts as zero. The running order number separates timers that share a due
    // time.
    timers_.push_back({Clock::now() + std::chrono::milliseconds(std::max(ms, 0)), nextOrder_++, std::move(fn)});
}

int WorldSession::msUntilNextTimer(int cap) const {
    const auto now = Clock::now();
    int best = cap;
    for (const auto& t : timers_) {
        // The cast drops fractions, so a timer 0.4 ms away gives 0; an overdue one is raised to 0.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now).count();
        best = std::min<int>(best, static_cast<int>(std::max<int64_t>(ms, 0)));
    }
    return best;
}

void WorldSession::runDueTimers() {
    // A timer may add timers: take the due ones out first, in due order.
    const auto now = Clock::now();
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // std::sort is not stable, so equal due times fall back to the order of the after() calls.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& t : due) t.fn();
}

World::World(Peer& peer, std::string worldName, std::function<void(const std::string&)> log)
    : session_(peer, std::move(worldName), std::move(log)), parts_(makeWorldParts()) {}

void World::enter(const std::string& account, int32_t charId) {
    session_.account = account;
    session_.charId = charId;
    for (auto& p : parts_) p->enter(session_);
}

bool World::onFrame(const ClientFrame& f) {
    for (auto& p : parts_)
        if (p->onFrame(session_, f)) return true;
    return false;
}

std::vector<DataSetEntry> World::dataSet(int set) {
    std::vector<DataSetEntry> entries;
    // Uses fresh parts, so the entries cannot depend on any connection's state.
    for (const auto& p : makeWorldParts()) {
        std::vector<DataSetEntry> added;
        p->dataSetEntries(set, added);
        for (auto& e : added) {
            const auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& x) { return x.name == e.name; });
            // A replacement keeps the earlier entry's place: A, B followed by a new B and C gives
            // A, new B, C.
            if (same != entries.end()) *same = std::move(e);
            else entries.push_back(std::move(e));
        }
    }
    return entries;
}

}  // namespace testserver
