/*
 * Runs a framed TCP session on three threads that share one reference-counted Connection.
 * connect() closes the previous Connection and starts a new one; runConnect opens the socket, then
 * starts runReader and runSender. Incoming frames pass through handleFrame into received_, which
 * pump empties; requests pass from sendMessage through outgoing_ to runSender. The ended flag
 * settles which path reports a loss. pump must be called regularly, because it also checks the
 * handshake limit and delivers the second address.
 */
#include "net/Session.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <span>
#include <thread>

#include "base/DataReader.h"
#include "host/Clock.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Settings.h"
#include "host/Tcp.h"
#include "host/Thread.h"
#include "net/Challenge.h"
#include "net/Cmd.h"
#include "net/FrameCodec.h"
#include "net/Message.h"
#include "net/MessageHandler.h"
#include "net/RollingKey.h"

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// Handled messages kept for reuse, and the largest buffer worth keeping with one.
constexpr size_t kSpareMessages = 16;
constexpr size_t kSpareBufferBytes = 64 * 1024;

int boundedSetting(std::string_view key, int low, int high) {
    return std::clamp(host::settingInt(key), low, high);
}

// A function-local static is built on first use, so a hook can be set before this file's own
// statics would have been initialised.
Session::SecondAddressHook& secondAddressHook() {
    static Session::SecondAddressHook hook;
    return hook;
}

Session::ConnectStartHook& mainConnectHook() {
    static Session::ConnectStartHook hook;
    return hook;
}

// Joins a thread, or lets it go when it is the calling thread itself (it is about to end).
void finish(std::thread& t) {
    // Destroying a std::thread that is still joinable terminates the process, so each thread
    // object has to pass through here or be moved away first.
    if (!t.joinable()) return;
    if (t.get_id() == std::this_thread::get_id()) {
        t.detach();
    } else {
        t.join();
    }
}

}  // namespace

// Each thread holds a shared_ptr to this, so the socket outlives close() for as long as a thread
// may still use it. The last reference can be dropped by one of those threads, which is why the
// destructor uses finish() and not a plain join.
struct Session::Connection {
    std::mutex m;  // the socket pointer and the thread objects
    std::unique_ptr<host::TcpSocket> socket;
    std::thread connectThread, readerThread, senderThread;
    std::atomic<bool> closing{false};
    // Set once by whichever comes first: close() or the first failure (which alone reports).
    std::atomic<bool> ended{false};
    std::atomic<bool> connected{false}, readerUp{false}, senderUp{false};
    std::atomic<bool> keyReceived{false};
    std::atomic<bool> challengeReceived{false};
    bool connecting = true;  // under m: the connect thread is still inside the socket's connect
    // Main thread only: the handshake's limit, and when the hand-over first saw the connection up.
    int64_t handshakeLimitMs = 0;
    int64_t handshakeStartMs = -1;
    RollingKey writeKey;  // handed over under sendMutex_ before keyReceived, then the sender's

    ~Connection() {
        finish(connectThread);
        finish(readerThread);
        finish(senderThread);
    }
};

Session::Session(bool isMain, std::string threadPrefix) : isMain_(isMain), prefix_(std::move(threadPrefix)) {}

// The threads work on this object through a captured pointer, so running_ is watched here after
// close() has returned.
Session::~Session() {
    close();
    // A connect thread still inside connect ends on its own once the time-out passes.
    for (int waited = 0; running_.load() > 0 && waited < kConnectTimeoutMs + 1000; ++waited) host::Thread::sleepMs(1);
}

void Session::setHandler(MessageHandler* handler) { handler_.store(handler); }

void Session::setSecondAddressHook(SecondAddressHook hook) { secondAddressHook() = std::move(hook); }

void Session::setMainConnectHook(ConnectStartHook hook) { mainConnectHook() = std::move(hook); }

bool Session::isConnected() const {
    std::lock_guard lock(connMutex_);
    return conn_ && conn_->connected && conn_->readerUp && conn_->senderUp;
}

// conn_ is copied under connMutex_ and that lock is released before c->m is taken. The two are
// never held together, here or elsewhere, which rules out a deadlock between them.
bool Session::isConnecting() const {
    std::shared_ptr<Connection> c;
    {
        std::lock_guard lock(connMutex_);
        c = conn_;
    }
    if (!c || c->ended) return false;
    std::lock_guard lock(c->m);
    return c->connecting;
}

bool Session::isReady() const {
    std::lock_guard lock(connMutex_);
    return conn_ && conn_->connected && conn_->readerUp && conn_->senderUp && !conn_->closing &&
           conn_->keyReceived && handler_.load() != nullptr;
}

void Session::connect(const std::string& host, int port) {
    const int64_t now = host::clock().monotonicMillis();
    // The starting value is INT64_MIN / 2 because subtracting INT64_MIN itself from a positive
    // time would overflow. With a last call at 1000 ms, a call at 1049 is dropped and one at 1050
    // goes through.
    if (now - lastConnectMs_.load() < kConnectDebounceMs) return;
    lastConnectMs_ = now;
    if (isMain_)
        if (const auto& hook = mainConnectHook()) hook();
    close();
    auto c = std::make_shared<Connection>();
    c->handshakeLimitMs = int64_t(boundedSetting("handshake_timeout", 1, 3600)) * 1000;
    // Linux takes at most 32767 s between probes and 127 probes.
    const host::KeepAlive keepAlive{boundedSetting("keepalive_idle", 1, 32767),
                                    boundedSetting("keepalive_interval", 1, 32767),
                                    boundedSetting("keepalive_count", 1, 127)};
    {
        std::lock_guard lock(connMutex_);
        conn_ = c;
    }
    // Held while the thread is started, so that runConnect cannot get past its own lock on m
    // before connectThread has been assigned.
    std::lock_guard lock(c->m);
    // Counted before the start, so the thread's own decrement can never come first.
    ++running_;
    c->connectThread = host::Thread::start(prefix_ + "Connect", [this, c, host, port, keepAlive] {
        runConnect(c, host, port, keepAlive);
        --running_;
    });
}

void Session::runConnect(std::shared_ptr<Connection> c, std::string host, int port, host::KeepAlive keepAlive) {
    std::unique_ptr<host::TcpSocket> socket;
    std::string error;
    // The range is checked before the cast, which would otherwise wrap: 70000 would become port
    // 4464. A bad port takes the same path as a refused connect, so the caller still hears of it
    // through onConnectFail.
    if (port > 0 && port <= 65535) {
        socket = host::TcpSocket::connect(host, static_cast<uint16_t>(port), kConnectTimeoutMs, &error, keepAlive);
    } else {
        error = "bad port";
    }
    {
        std::lock_guard lock(c->m);
        c->connecting = false;
        // close() sets closing before it takes m. Either this check sees the flag and drops the
        // new socket, or close() finds the socket stored and shuts it down.
        if (c->closing) {
            if (socket) socket->close();
            return;
        }
        if (socket) {
            c->socket = std::move(socket);
            c->connected = true;
            c->readerUp = true;
            c->senderUp = true;
        }
    }
    MessageHandler* h = handler_.load();
    if (!c->socket) {
        host::Log::info(prefix_ + " session: connect failed: " + error);
        // Lifts the debounce, so a retry straight after a failure is not swallowed.
        lastConnectMs_ = kNoConnectYet;
        if (!c->ended.exchange(true) && h) h->onConnectFail(eventFromMain());
        return;
    }
    host::Log::info(prefix_ + " session: connected");
    if (h && !c->ended) h->onConnectOK(eventFromMain());
    // onConnectOK ran without the lock and may itself have called close(). Checking closing again
    // under m keeps reader and sender from being started for a connection that is already closed.
    std::lock_guard lock(c->m);
    if (c->closing) return;
    running_ += 2;
    c->readerThread = host::Thread::start(prefix_ + "Reader", [this, c] {
        runReader(c);
        --running_;
    });
    c->senderThread = host::Thread::start(prefix_ + "Sender", [this, c] {
        runSender(c);
        --running_;
    });
}

void Session::runReader(std::shared_ptr<Connection> c) {
    // The payload limit is read once per connection; a later setMaxIncomingPayload counts from the
    // next one.
    FrameDecoder decoder(maxIncoming_.load());
    std::vector<uint8_t> buf(kReadChunk);
    Frame frame;
    std::unique_ptr<Message> spare;
    while (!c->closing) {
        const ptrdiff_t n = c->socket->readSome(buf);
        if (n <= 0) {
            fail(*c, decoder.midFrame() ? "the connection ended inside a frame" : "the server closed the connection");
            break;
        }
        // One read can hold several frames, or only part of one. The inner loop takes out whole
        // frames, and the decoder keeps an unfinished one until the next read.
        std::span<const uint8_t> in(buf.data(), static_cast<size_t>(n));
        while (decoder.next(in, frame)) {
            if (frame.cmd == Cmd::KEY) {
                // Once keyReceived is set, the sender uses writeKey without a lock, so it must not
                // be written a second time.
                if (c->keyReceived) {
                    host::Log::warning(prefix_ + " session: a second key ignored");
                    continue;
                }
                auto parsed = parseKey(frame.payload);
                if (!parsed) {
                    host::Log::warning(prefix_ + " session: malformed key ignored");
                    continue;
                }
                std::vector<uint8_t> key = std::move(*parsed);
                // Set before next() runs again, so that frames behind the key in the same read are
                // already decoded with it.
                decoder.key().set(key);
                {
                    // The sender tests keyReceived under this mutex. Setting key and flag together
                    // here means it sees a complete key and cannot miss the wake-up.
                    std::lock_guard lock(sendMutex_);
                    c->writeKey.set(std::move(key));
                    c->keyReceived = true;
                }
                sendCv_.notify_all();
                continue;
            }
            handleFrame(*c, frame, spare);
            // At the bound nothing more is read, decoded or queued until the main thread takes
            // messages off; the rest of this read waits in the buffer.
            if (!waitForRoom(*c)) break;
        }
        if (c->closing || c->ended) break;
        if (decoder.failed()) {
            fail(*c, decoder.error());
            break;
        }
    }
    c->readerUp = false;
}

// The payload is one length byte followed by exactly that many key bytes: 3, a, b, c is accepted,
// while 3, a, b is not. The length is read as unsigned, so a stored -56 means 200. A zero length
// is refused.
std::optional<std::vector<uint8_t>> Session::parseKey(const std::vector<int8_t>& payload) {
    const size_t n = payload.empty() ? 0 : static_cast<uint8_t>(payload[0]);
    if (n == 0 || payload.size() != n + 1) return std::nullopt;
    std::vector<uint8_t> key(n);
    for (size_t i = 0; i < n; ++i) key[i] = static_cast<uint8_t>(payload[i + 1]);
    return key;
}

std::optional<std::string> Session::parseChallenge(std::vector<int8_t> payload) {
    try {
        DataReader r(std::move(payload));
        const std::string cipher = r.readUTF();
        const std::string key = r.readUTF();
        const std::string iv = r.readUTF();
        return Challenge::decrypt(cipher, key, iv).value_or("");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::pair<std::string, int>> Session::parseSecondAddress(std::vector<int8_t> payload) {
    try {
        DataReader r(std::move(payload));
        std::string host = r.readUTF();
        const int32_t port = r.readInt();
        // An empty host or a port outside 1 to 65535 is treated like a payload that is too short.
        if (host.empty() || port <= 0 || port > 65535) return std::nullopt;
        return std::make_pair(std::move(host), int(port));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Session::handleFrame(Connection& c, Frame& frame, std::unique_ptr<Message>& spare) {
    const int8_t cmd = frame.cmd;
    if (cmd == Cmd::CHALLENGE) {
        const auto answer = parseChallenge(std::move(frame.payload));
        if (!answer || answer->empty()) host::Log::warning(prefix_ + " session: the challenge gave no answer");
        const std::string text = answer.value_or("");
        {
            std::lock_guard lock(recvMutex_);
            challengeText_ = text;
        }
        proof_ = Challenge::proofByte(text);
        // Set even when the challenge gave no answer: the handshake check asks only whether one
        // arrived.
        c.challengeReceived = true;
        return;
    }
    if (cmd == Cmd::SECOND_ADDRESS) {
        auto address = parseSecondAddress(std::move(frame.payload));
        if (!address) {
            host::Log::warning(prefix_ + " session: bad second address ignored");
            return;
        }
        // The hook belongs on the main thread, so the address is only parked here for
        // serveSessionEvents. If a second one arrives before the next pump, it replaces the first.
        std::lock_guard lock(recvMutex_);
        secondAddressPending_ = true;
        secondHost_ = std::move(address->first);
        secondPort_ = address->second;
        return;
    }
    // Taken before reuse() gets the payload; pump later subtracts this same number from
    // receivedBytes_.
    const size_t bytes = frame.payload.size();
    std::unique_ptr<Message> m = spare ? std::move(spare) : std::make_unique<Message>(cmd, std::vector<int8_t>{});
    m->reuse(cmd, frame.payload);
    if (host::Thread::isMainThread()) {
        if (MessageHandler* h = handler_.load()) h->onMessage(*m);
        spare = std::move(m);
        return;
    }
    std::lock_guard lock(recvMutex_);
    received_.push_back({std::move(m), bytes});
    receivedBytes_ += bytes;
    // Picks up the next spare while the lock is held anyway, which saves the reader a second lock
    // for the following frame.
    if (!spareMessages_.empty()) {
        spare = std::move(spareMessages_.back());
        spareMessages_.pop_back();
    }
}

bool Session::queueFull() const {
    return received_.size() >= maxReceivedMessages_ || receivedBytes_ >= maxReceivedBytes_;
}

// Half the bound: the reader goes on once the main thread has made that much room, not at every
// message it takes.
bool Session::roomAgain() const {
    // With the default bounds the reader resumes at 2048 messages and 8 MiB, and both must hold.
    // With a bound of 1 the half is 0, so the queue has to be empty.
    return received_.size() <= maxReceivedMessages_ / 2 && receivedBytes_ <= maxReceivedBytes_ / 2;
}

// Runs after the message has been queued, so the queue can pass its byte bound by up to one
// message.
bool Session::waitForRoom(Connection& c) {
    std::unique_lock lock(recvMutex_);
    if (!queueFull()) return !c.ended;
    readerWaiting_ = true;
    recvCv_.wait(lock, [&] { return c.ended || roomAgain(); });
    readerWaiting_ = false;
    return !c.ended;
}

void Session::setReceiveBound(size_t messages, size_t bytes) {
    {
        std::lock_guard lock(recvMutex_);
        maxReceivedMessages_ = std::max<size_t>(messages, 1);
        maxReceivedBytes_ = std::max<size_t>(bytes, 1);
    }
    // A waiting reader tests its condition again, since a larger bound may already give it room.
    recvCv_.notify_all();
}

// A message that does not qualify is freed when m goes out of scope. The two limits cap the kept
// buffers at 16 times 64 KiB, which is 1 MiB.
void Session::keepSpare(std::unique_ptr<Message> m) {
    if (m && spareMessages_.size() < kSpareMessages && m->reader().capacity() <= kSpareBufferBytes)
        spareMessages_.push_back(std::move(m));
}

void Session::runSender(std::shared_ptr<Connection> c) {
    std::deque<Outgoing> batch;
    std::vector<uint8_t> bytes;
    for (;;) {
        {
            std::unique_lock lock(sendMutex_);
            // Requests queued before the key arrives stay in outgoing_ until it does.
            sendCv_.wait(lock, [&] { return c->ended || (c->keyReceived && !outgoing_.empty()); });
            if (c->ended) break;
            // Takes the whole queue at once, so encoding and a slow write happen without the lock
            // and do not hold up sendMessage. batch is empty at this point, which leaves outgoing_
            // empty.
            batch.swap(outgoing_);
        }
        bytes.clear();
        for (const Outgoing& o : batch) {
            if (!FrameCodec::encode(o.cmd, o.payload, c->writeKey, bytes)) {
                host::Log::warning(prefix_ + " session: request " + std::to_string(o.cmd) + " too long, not sent");
            }
        }
        batch.clear();
        // The batch goes out in one write. bytes is empty when every request in it was refused.
        if (!bytes.empty() && !c->socket->writeAll(bytes)) {
            fail(*c, "write failed");
            break;
        }
    }
    c->senderUp = false;
}

// The exchange lets exactly one caller through, and none after close(), which sets ended itself; a
// deliberate close is therefore not reported as a loss.
bool Session::end(Connection& c) {
    if (c.ended.exchange(true)) return false;
    // Under each lock once, so that a thread about to wait sees the end.
    {
        std::lock_guard lock(sendMutex_);
    }
    sendCv_.notify_all();
    {
        std::lock_guard lock(recvMutex_);
    }
    recvCv_.notify_all();
    c.connected = false;
    // Gets the other thread out of a blocking read or write. The socket object stays, because both
    // threads may still be using it; their thread objects wait for close().
    c.socket->shutdown();
    return true;
}

void Session::fail(Connection& c, const std::string& why) {
    if (!end(c)) return;
    host::Log::info(prefix_ + " session: connection lost: " + why);
    if (MessageHandler* h = handler_.load()) h->onDisconnected(eventFromMain());
}

// By now onConnectOK has usually been reported, so a handler must expect onConnectFail after it.
void Session::failHandshake(Connection& c) {
    if (!end(c)) return;
    host::Log::info(prefix_ + " session: connect failed: no " + (c.keyReceived ? "challenge" : "key") + " within " +
                    std::to_string(c.handshakeLimitMs / 1000) + " s");
    if (MessageHandler* h = handler_.load()) h->onConnectFail(eventFromMain());
}

void Session::checkHandshake() {
    std::shared_ptr<Connection> c;
    {
        std::lock_guard lock(connMutex_);
        c = conn_;
    }
    if (!c || !c->connected || c->ended) return;
    // The main session needs both key and challenge, any other only the key.
    if (c->keyReceived && (!isMain_ || c->challengeReceived)) return;
    const int64_t now = host::clock().monotonicMillis();
    // Time counts from the first pump that sees the connection up. With a limit of 30 s and a
    // first sight at 5000 ms, the first pump at 35000 or later ends it.
    if (c->handshakeStartMs < 0) {
        c->handshakeStartMs = now;
        return;
    }
    if (now - c->handshakeStartMs >= c->handshakeLimitMs) failHandshake(*c);
}

std::optional<host::KeepAlive> Session::keepAliveInUse() const {
    std::shared_ptr<Connection> c;
    {
        std::lock_guard lock(connMutex_);
        c = conn_;
    }
    if (!c) return std::nullopt;
    std::lock_guard lock(c->m);
    return c->socket ? c->socket->keepAlive() : std::nullopt;
}

void Session::close() {
    std::shared_ptr<Connection> c;
    {
        std::lock_guard lock(connMutex_);
        // Moving conn_ out makes a second close() return at once, so only one caller collects the
        // threads.
        c = std::move(conn_);
    }
    if (!c) return;
    {
        // Setting the flags under sendMutex_ keeps the sender from testing ended just before the
        // change and then sleeping through the notify. outgoing_ is left alone, so requests still
        // queued go out on the next connection unless dropQueued is called.
        std::lock_guard lock(sendMutex_);
        c->closing = true;
        c->ended = true;
    }
    sendCv_.notify_all();
    {
        std::lock_guard lock(recvMutex_);
    }
    recvCv_.notify_all();  // a reader waiting for room
    std::thread connectThread, readerThread, senderThread;
    {
        std::lock_guard lock(c->m);
        if (c->socket) c->socket->shutdown();
        // Never wait on a connect in progress (up to its time-out): that thread sees the close
        // when the connect returns and ends by itself, dropping the connection.
        if (!c->connecting) connectThread = std::move(c->connectThread);
        readerThread = std::move(c->readerThread);
        senderThread = std::move(c->senderThread);
    }
    finish(connectThread);
    // The connect thread may have started the others just before it saw the close.
    {
        std::lock_guard lock(c->m);
        if (!readerThread.joinable()) readerThread = std::move(c->readerThread);
        if (!senderThread.joinable()) senderThread = std::move(c->senderThread);
    }
    finish(readerThread);
    finish(senderThread);
    c->connected = false;
    {
        std::lock_guard lock(recvMutex_);
        challengeText_.clear();
    }
    proof_ = 0;
}

void Session::sendMessage(const Message& message) {
    // Counts each call, including messages that go to the recorder or are refused as too long.
    ++sent_;
    host::Log::info("SEND MSG: " + std::to_string(message.command()));
    OutgoingRecorder recorder;
    {
        // The recorder is copied out and called without the lock, so it may call sendMessage
        // itself.
        std::lock_guard lock(sendMutex_);
        recorder = recorder_;
    }
    if (recorder) {
        recorder(message);
        return;
    }
    Outgoing o{message.command(), message.getData().value_or(std::vector<int8_t>{})};
    if (o.payload.size() > Cmd::maxPayload(o.cmd)) {
        host::Log::warning("request " + std::to_string(o.cmd) + " too long, not sent");
        return;
    }
    {
        std::lock_guard lock(sendMutex_);
        outgoing_.push_back(std::move(o));
    }
    sendCv_.notify_all();
}

void Session::setOutgoingRecorder(OutgoingRecorder recorder) {
    std::lock_guard lock(sendMutex_);
    recorder_ = std::move(recorder);
}

void Session::serveSessionEvents() {
    std::string host;
    int port = 0;
    {
        std::lock_guard lock(recvMutex_);
        if (!secondAddressPending_) return;
        secondAddressPending_ = false;
        host = secondHost_;
        port = secondPort_;
    }
    // Called with recvMutex_ released, so the hook can use this session. The address is delivered
    // before any queued message, even one that arrived earlier, and also while messages are held.
    if (const auto& hook = secondAddressHook()) hook(host, port);
}

void Session::handOverMessages() { pump(INT_MAX); }

int Session::pump(int maxMessages) {
    checkHandshake();
    serveSessionEvents();
    int handed = 0;
    std::unique_ptr<Message> done;  // handed back under the same lock as the next one is taken
    // The hold flag and the handler are read again for each message. A handler that sets the flag
    // or removes itself stops the loop, and the rest stay queued in order.
    while (handed < maxMessages && !MessageHandler::holdMessages.load()) {
        MessageHandler* h = handler_.load();
        if (!h) break;
        std::unique_ptr<Message> m;
        bool room = false;
        {
            std::lock_guard lock(recvMutex_);
            keepSpare(std::move(done));
            if (received_.empty()) break;
            m = std::move(received_.front().message);
            receivedBytes_ -= received_.front().bytes;
            received_.pop_front();
            // Notifies only when the reader is waiting and the lower mark has been reached, not
            // for each message taken.
            room = readerWaiting_ && roomAgain();
        }
        if (room) recvCv_.notify_all();
        ++handed;
        if (!m) break;
        // A message whose handler throws is logged and still counts as handed over; the next one
        // follows as usual.
        try {
            h->onMessage(*m);
        } catch (const std::exception& e) {
            host::Log::error(prefix_ + " session: message " + std::to_string(m->command()) + " failed: " + e.what());
        }
        done = std::move(m);
    }
    // Reached with a message when the loop stopped at the maximum, the hold flag or a missing
    // handler; on an empty queue it has already been handed back.
    if (done) {
        std::lock_guard lock(recvMutex_);
        keepSpare(std::move(done));
    }
    return handed;
}

void Session::resetToStart() {
    // Goes first, so that the reader is stopped before the queues are emptied.
    close();
    dropQueued();
    clearReceived();
    setOutgoingRecorder({});
    setHandler(nullptr);
    sent_ = 0;
    proof_ = 0;
    maxIncoming_ = 0xFFFFFFu;
    lastConnectMs_ = INT64_MIN / 2;
    std::lock_guard lock(recvMutex_);
    secondAddressPending_ = false;
    secondHost_.clear();
    secondPort_ = 0;
    challengeText_.clear();
}

void Session::resetState() {
    secondAddressHook() = {};
    mainConnectHook() = {};
}

void Session::dropQueued() {
    std::lock_guard lock(sendMutex_);
    outgoing_.clear();
}

void Session::clearReceived() {
    {
        std::lock_guard lock(recvMutex_);
        received_.clear();
        received_.shrink_to_fit();
        receivedBytes_ = 0;
    }
    // The queue is empty now, so a reader waiting for room can go on.
    recvCv_.notify_all();
}

size_t Session::receivedCount() const {
    std::lock_guard lock(recvMutex_);
    return received_.size();
}

size_t Session::receivedBytes() const {
    std::lock_guard lock(recvMutex_);
    return receivedBytes_;
}

size_t Session::queuedCount() const {
    std::lock_guard lock(sendMutex_);
    return outgoing_.size();
}

std::string Session::challengeText() const {
    std::lock_guard lock(recvMutex_);
    return challengeText_;
}
