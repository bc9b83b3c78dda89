#include "net/Session.h"

#include <climits>
#include <exception>
#include <span>
#include <thread>

#include "base/DataReader.h"
#include "dispatch/Controller.h"
#include "host/Clock.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Tcp.h"
#include "host/Thread.h"
#include "net/Challenge.h"
#include "net/Cmd.h"
#include "net/FrameCodec.h"
#include "net/Message.h"
#include "net/MessageHandler.h"
#include "net/RollingKey.h"
#include "start/ServerSelectScr.h"

namespace {

constexpr size_t kReadChunk = 64 * 1024;

Session::SecondAddressHook& secondAddressHook() {
    static Session::SecondAddressHook hook;
    return hook;
}

// Joins a thread, or lets it go when it is the calling thread itself (it is about to end).
void finish(std::thread& t) {
    if (!t.joinable()) return;
    if (t.get_id() == std::this_thread::get_id()) {
        t.detach();
    } else {
        t.join();
    }
}

}  // namespace

struct Session::Connection {
    std::mutex m;  // the socket pointer and the thread objects
    std::unique_ptr<host::TcpSocket> socket;
    std::thread connectThread, readerThread, senderThread;
    std::atomic<bool> closing{false};
    // Set once by whichever comes first: close() or the first failure (which alone reports).
    std::atomic<bool> ended{false};
    std::atomic<bool> connected{false}, readerUp{false}, senderUp{false};
    std::atomic<bool> keyReceived{false};
    bool connecting = true;  // under m: the connect thread is still inside the socket's connect
    RollingKey writeKey;  // handed over under sendMutex_ before keyReceived, then the sender's

    ~Connection() {
        finish(connectThread);
        finish(readerThread);
        finish(senderThread);
    }
};

Session::Session(bool isMain, std::string threadPrefix) : isMain_(isMain), prefix_(std::move(threadPrefix)) {}

Session::~Session() {
    close();
    // A connect thread still inside connect ends on its own once the time-out passes.
    for (int waited = 0; running_.load() > 0 && waited < kConnectTimeoutMs + 1000; ++waited) host::Thread::sleepMs(1);
}

void Session::setHandler(MessageHandler* handler) { handler_.store(handler); }

void Session::setSecondAddressHook(SecondAddressHook hook) { secondAddressHook() = std::move(hook); }

bool Session::isConnected() const {
    std::lock_guard lock(connMutex_);
    return conn_ && conn_->connected && conn_->readerUp && conn_->senderUp;
}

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
    if (now - lastConnectMs_.load() < kConnectDebounceMs) return;
    lastConnectMs_ = now;
    if (isMain_) ServerSelectScr::connectionState = -1;
    close();
    auto c = std::make_shared<Connection>();
    {
        std::lock_guard lock(connMutex_);
        conn_ = c;
    }
    std::lock_guard lock(c->m);
    ++running_;
    c->connectThread = host::Thread::start(prefix_ + "Connect", [this, c, host, port] {
        runConnect(c, host, port);
        --running_;
    });
}

void Session::runConnect(std::shared_ptr<Connection> c, std::string host, int port) {
    std::unique_ptr<host::TcpSocket> socket;
    std::string error;
    if (port > 0 && port <= 65535) {
        socket = host::TcpSocket::connect(host, static_cast<uint16_t>(port), kConnectTimeoutMs, &error);
    } else {
        error = "bad port";
    }
    {
        std::lock_guard lock(c->m);
        c->connecting = false;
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
        lastConnectMs_ = kNoConnectYet;
        if (!c->ended.exchange(true) && h) h->onConnectFail(eventFromMain());
        return;
    }
    host::Log::info(prefix_ + " session: connected");
    if (h && !c->ended) h->onConnectOK(eventFromMain());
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
    FrameDecoder decoder(maxIncoming_.load());
    std::vector<uint8_t> buf(kReadChunk);
    while (!c->closing) {
        const ptrdiff_t n = c->socket->readSome(buf);
        if (n <= 0) {
            fail(*c, decoder.midFrame() ? "the connection ended inside a frame" : "the server closed the connection");
            break;
        }
        std::span<const uint8_t> in(buf.data(), static_cast<size_t>(n));
        while (auto frame = decoder.next(in)) {
            if (frame->cmd == Cmd::KEY) {
                if (c->keyReceived) {
                    host::Log::warning(prefix_ + " session: a second key ignored");
                    continue;
                }
                auto parsed = parseKey(frame->payload);
                if (!parsed) {
                    host::Log::warning(prefix_ + " session: malformed key ignored");
                    continue;
                }
                std::vector<uint8_t> key = std::move(*parsed);
                decoder.key().set(key);
                {
                    std::lock_guard lock(sendMutex_);
                    c->writeKey.set(std::move(key));
                    c->keyReceived = true;
                }
                sendCv_.notify_all();
                continue;
            }
            handleFrame(frame->cmd, std::move(frame->payload));
        }
        if (decoder.failed()) {
            fail(*c, decoder.error());
            break;
        }
    }
    c->readerUp = false;
}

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
        if (host.empty() || port <= 0 || port > 65535) return std::nullopt;
        return std::make_pair(std::move(host), int(port));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Session::handleFrame(int8_t cmd, std::vector<int8_t> payload) {
    if (cmd == Cmd::CHALLENGE) {
        const auto answer = parseChallenge(std::move(payload));
        if (!answer || answer->empty()) host::Log::warning(prefix_ + " session: the challenge gave no answer");
        const std::string text = answer.value_or("");
        {
            std::lock_guard lock(recvMutex_);
            challengeText_ = text;
        }
        proof_ = Challenge::proofByte(text);
        return;
    }
    if (cmd == Cmd::SECOND_ADDRESS) {
        auto address = parseSecondAddress(std::move(payload));
        if (!address) {
            host::Log::warning(prefix_ + " session: bad second address ignored");
            return;
        }
        std::lock_guard lock(recvMutex_);
        secondAddressPending_ = true;
        secondHost_ = std::move(address->first);
        secondPort_ = address->second;
        return;
    }
    auto m = std::make_unique<Message>(cmd, std::move(payload));
    if (host::Thread::isMainThread()) {
        if (MessageHandler* h = handler_.load()) h->onMessage(*m);
        return;
    }
    std::lock_guard lock(recvMutex_);
    received_.push_back(std::move(m));
}

void Session::runSender(std::shared_ptr<Connection> c) {
    std::deque<Outgoing> batch;
    std::vector<uint8_t> bytes;
    for (;;) {
        {
            std::unique_lock lock(sendMutex_);
            sendCv_.wait(lock, [&] { return c->ended || (c->keyReceived && !outgoing_.empty()); });
            if (c->ended) break;
            batch.swap(outgoing_);
        }
        bytes.clear();
        for (const Outgoing& o : batch) {
            if (!FrameCodec::encode(o.cmd, o.payload, c->writeKey, bytes)) {
                host::Log::warning(prefix_ + " session: request " + std::to_string(o.cmd) + " too long, not sent");
            }
        }
        batch.clear();
        if (!bytes.empty() && !c->socket->writeAll(bytes)) {
            fail(*c, "write failed");
            break;
        }
    }
    c->senderUp = false;
}

void Session::fail(Connection& c, const std::string& why) {
    if (c.ended.exchange(true)) return;
    {
        std::lock_guard lock(sendMutex_);
    }
    sendCv_.notify_all();
    c.connected = false;
    c.socket->shutdown();
    host::Log::info(prefix_ + " session: connection lost: " + why);
    if (MessageHandler* h = handler_.load()) h->onDisconnected(eventFromMain());
}

void Session::close() {
    std::shared_ptr<Connection> c;
    {
        std::lock_guard lock(connMutex_);
        c = std::move(conn_);
    }
    if (!c) return;
    {
        std::lock_guard lock(sendMutex_);
        c->closing = true;
        c->ended = true;
    }
    sendCv_.notify_all();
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
    ++sent_;
    host::Log::info("SEND MSG: " + std::to_string(message.command()));
    OutgoingRecorder recorder;
    {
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
    if (const auto& hook = secondAddressHook()) hook(host, port);
}

void Session::handOverMessages() { pump(INT_MAX); }

int Session::pump(int maxMessages) {
    serveSessionEvents();
    int handed = 0;
    while (handed < maxMessages && !Controller::holdMessages.load()) {
        MessageHandler* h = handler_.load();
        if (!h) break;
        std::unique_ptr<Message> m;
        {
            std::lock_guard lock(recvMutex_);
            if (received_.empty()) break;
            m = std::move(received_.front());
            received_.pop_front();
        }
        ++handed;
        if (!m) break;
        try {
            h->onMessage(*m);
        } catch (const std::exception& e) {
            host::Log::error(prefix_ + " session: message " + std::to_string(m->command()) + " failed: " + e.what());
        }
    }
    return handed;
}

void Session::dropQueued() {
    std::lock_guard lock(sendMutex_);
    outgoing_.clear();
}

void Session::clearReceived() {
    std::lock_guard lock(recvMutex_);
    received_.clear();
}

size_t Session::receivedCount() const {
    std::lock_guard lock(recvMutex_);
    return received_.size();
}

size_t Session::queuedCount() const {
    std::lock_guard lock(sendMutex_);
    return outgoing_.size();
}

std::string Session::challengeText() const {
    std::lock_guard lock(recvMutex_);
    return challengeText_;
}
