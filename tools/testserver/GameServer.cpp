/*
 * Plays a scripted game server towards one client at a time per serve() call, and goes on to the
 * log-in service when the script asks for it. load() prepares the steps for the game and second
 * connections; serve() wraps the socket in a Connection, runs the matching steps and then closes,
 * serves or waits. In a Connection, a reader thread queues decoded frames under rxMutex_, while
 * the sending side works under writeMutex_.
 */
#include "testserver/GameServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "host/Log.h"
#include "host/Tcp.h"
#include "testserver/FrameRecorder.h"
#include "testserver/LoginService.h"

namespace testserver {
namespace {

constexpr int kKeyCmd = -27;

void say(const std::string& line) { host::Log::info("testserver: " + line); }

// One client connection as the script sees it.
class Connection final : public Peer {
public:
    Connection(host::TcpSocket& socket, int secondPort) : socket_(&socket), secondPort_(secondPort) {
        // Started in the body, not the initializer list: readLoop() uses members declared after
        // reader_, which are constructed only by now.
        reader_ = std::thread([this] { readLoop(); });
    }
    ~Connection() override {
        // The shutdown comes before the join so that a reader waiting for bytes can finish; the
        // join keeps the members alive until it has.
        socket_->shutdown();
        if (reader_.joinable()) reader_.join();
    }

    bool sendFrame(int cmd, const ByteVec& body) override {
        // One lock spans packing and writing, so frames leave in the order in which they used
        // writeKey_.
        std::lock_guard lock(writeMutex_);
        return write(packFrame(cmd, body, writeKey_));
    }
    bool sendRaw(const ByteVec& bytes) override {
        std::lock_guard lock(writeMutex_);
        ByteVec mixed;
        for (uint8_t b : bytes) mixed.push_back(writeKey_.mix(b));
        return write(mixed);
    }
    bool sendKey(const ByteVec& key) override {
        std::lock_guard lock(writeMutex_);
        Body body;
        body.i8(int(key.size())).raw(key);
        // The key frame is packed with a fresh stream that no key was started on; writeKey_ takes
        // the new key for what follows.
        KeyStream plain;
        const ByteVec frame = packFrame(kKeyCmd, body.bytes, plain);
        {
            // The client answers as soon as it has the key: read with it from now on.
            std::lock_guard rx(rxMutex_);
            readKey_.start(key);
        }
        const bool ok = write(frame);
        writeKey_.start(key);
        return ok;
    }
    std::optional<ClientFrame> nextFrame(int timeoutMs) override {
        std::unique_lock lock(rxMutex_);
        // Frames queued before the connection ended are still handed out; nullopt means the queue
        // is empty after the timeout or the end.
        rxCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !frames_.empty() || ended_; });
        if (frames_.empty()) return std::nullopt;
        ClientFrame f = std::move(frames_.front());
        frames_.pop_front();
        return f;
    }
    void closeConnection() override {
        {
            std::lock_guard lock(writeMutex_);
            // Bytes held back by coalescing must go out before the shutdown.
            flushLocked();
        }
        socket_->shutdown();
    }
    void setChunk(size_t n) override {
        std::lock_guard lock(writeMutex_);
        chunk_ = n;
    }
    void setCoalesce(bool on) override {
        std::lock_guard lock(writeMutex_);
        coalesce_ = on;
        if (!on) flushLocked();
    }
    int secondPort() const override { return secondPort_; }
    bool ended() const override { return endedFlag_; }

    // Holds the connection until the client closes it or the server stops.
    void waitForEnd() {
        std::unique_lock lock(rxMutex_);
        rxCv_.wait(lock, [&] { return ended_; });
    }

private:
    bool write(const ByteVec& bytes) {
        // The caller holds writeMutex_. While coalescing, true means only that the bytes were
        // queued; a socket error shows at the flush.
        if (coalesce_) {
            pending_.insert(pending_.end(), bytes.begin(), bytes.end());
            return true;
        }
        return writeOut(bytes);
    }
    bool flushLocked() {
        ByteVec out;
        out.swap(pending_);
        return out.empty() || writeOut(out);
    }
    bool writeOut(const ByteVec& bytes) {
        // A chunk of 4 sends 10 bytes as 4, 4 and 2; 0 sends them in one piece. With no bytes the
        // loop does not run, so a step of 0 does no harm.
        const size_t step = chunk_ == 0 ? bytes.size() : chunk_;
        for (size_t at = 0; at < bytes.size(); at += step) {
            const size_t n = std::min(step, bytes.size() - at);
            if (!socket_->writeAll(std::span<const uint8_t>(bytes.data() + at, n))) return false;
        }
        return true;
    }
    void readLoop() {
        uint8_t buf[16 * 1024];
        for (;;) {
            const ptrdiff_t n = socket_->readSome(buf);
            // Locked only after the blocking read, so nextFrame() and sendKey() are not held up
            // while the client is silent. Decoding needs the lock because sendKey() restarts
            // readKey_.
            std::lock_guard lock(rxMutex_);
            if (n <= 0) break;
            splitter_.push(buf, size_t(n), readKey_);
            while (auto f = splitter_.pop()) {
                say("< " + std::to_string(f->cmd) + " (" + std::to_string(f->body.size()) + " bytes)");
                frames_.push_back(std::move(*f));
            }
            if (splitter_.broken()) {
                say("client frame over the limit");
                break;
            }
            rxCv_.notify_all();
        }
        // Leaving the loop released its lock, so taking it again cannot deadlock. This notify also
        // covers frames queued just before a break.
        std::lock_guard lock(rxMutex_);
        ended_ = true;
        endedFlag_ = true;
        rxCv_.notify_all();
    }

    host::TcpSocket* socket_;
    int secondPort_;
    std::thread reader_;
    std::mutex writeMutex_;
    KeyStream writeKey_;
    size_t chunk_ = 0;
    bool coalesce_ = false;
    ByteVec pending_;
    std::mutex rxMutex_;
    std::condition_variable rxCv_;
    KeyStream readKey_;
    FrameSplitter splitter_;
    std::deque<ClientFrame> frames_;
    bool ended_ = false;
    std::atomic<bool> endedFlag_{false};
};

}  // namespace

bool GameServer::load(const std::string& scriptText, const std::string& scenario, int secondPort,
                      std::string* error) {
    secondPort_ = secondPort;
    // Looked up even when scriptText is given, because that text replaces only the game script;
    // the second one still comes from the scenario.
    auto built = builtInScenario(scenario, secondPort);
    if (!built) {
        if (error) *error = "unknown scenario " + scenario;
        return false;
    }
    std::string why;
    auto game = parseScript(scriptText.empty() ? built->game : scriptText, &why);
    auto second = game ? parseScript(built->second, &why) : std::nullopt;
    if (!game || !second) {
        if (error) *error = "script: " + why;
        return false;
    }
    // Assigned only after both scripts have parsed, so a failed load keeps the earlier steps.
    gameSteps_ = std::move(*game);
    secondSteps_ = std::move(*second);
    return true;
}

void GameServer::serve(host::TcpSocket& socket, bool second) const {
    const std::string who = second ? "second" : "game";
    say(who + " connection accepted");
    Connection connection(socket, secondPort_);
    // Declared after connection and so destroyed before it, since the recorder forwards to it.
    std::optional<FrameRecorder> recorder;
    if (!second && !recordDir_.empty()) recorder.emplace(connection, recordDir_, world_);
    Peer& peer = recorder ? static_cast<Peer&>(*recorder) : connection;
    const ScriptResult res = runScript(second ? secondSteps_ : gameSteps_, peer, expectTimeoutMs_,
                                       [&](const std::string& line) { say(who + " " + line); });
    if (!res.ok) {
        say(who + " script failed at " + res.failure);
        // Tell the client in band, then drop it: a test sees the failure as a lost connection.
        Body b;
        b.utf("script failed: " + res.failure);
        peer.sendFrame(-21, b.bytes);
        // Closing flushes first, so the failure text goes out even if the script left coalescing
        // on.
        peer.closeConnection();
        return;
    }
    if (res.closed) return;
    if (res.serve) {
        say(who + " serving the log-in road");
        LoginService service(peer, *accounts_, *characters_, res.challenge, world_,
                             [&](const std::string& line) { say(who + " " + line); });
        if (hostile_) service.setHostile(hostile_->seed, hostile_->count);
        service.run();
        say(who + " connection ended");
        return;
    }
    say(who + " script done");
    // Returning would destroy the Connection and shut the socket down, so a finished script waits
    // here for the end.
    connection.waitForEnd();
    say(who + " connection ended");
}

}  // namespace testserver
