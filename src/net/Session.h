#pragma once
// One TCP session: a connect thread (with a time-out), then a reader and a sender thread. The
// reader decodes frames and consumes KEY, CHALLENGE and SECOND_ADDRESS itself; every other message
// is queued for the main thread, which takes them with handOverMessages (or pump in tests). The
// sender writes the queued requests in order once the server's key has arrived. A read or write
// failure closes the connection and reports "disconnected" once; close() works from any thread and
// joins the session's threads unless it runs on one of them (a connect still in progress is not
// waited for: that thread ends by itself when its connect returns).
//
// The received queue is bounded by count and bytes: at the bound the reader stops reading the
// socket until the main thread has taken half of it off (the server is then slowed by TCP,
// nothing is lost). The key, and on the main session the challenge, must arrive within the setting
// handshake_timeout of the connection, measured on the host clock by the main thread's hand-over;
// else the connection is closed and reported as failed. TCP keep-alive (settings keepalive_idle,
// keepalive_interval, keepalive_count) reports a silent dead peer as a lost connection.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <mutex>
#include <condition_variable>
#include <string>
#include <vector>

#include "host/Tcp.h"

class Message;
class MessageHandler;
struct Frame;

class Session {
public:
    // Called on the main thread when a session's server announces the second address.
    using SecondAddressHook = std::function<void(const std::string& host, int port)>;
    using OutgoingRecorder = std::function<void(const Message&)>;
    // Called on the caller's thread when the main session starts a connect (the start menu's
    // connection state becomes "connecting").
    using ConnectStartHook = std::function<void()>;

    static constexpr int kConnectTimeoutMs = 10000;
    static constexpr int kConnectDebounceMs = 50;
    // The received queue's bound: at this many messages or bytes the reader waits until half are taken.
    static constexpr size_t kMaxReceivedMessages = 4096;
    static constexpr size_t kMaxReceivedBytes = 16u << 20;

    Session(bool isMain, std::string threadPrefix);
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void setHandler(MessageHandler* handler);
    MessageHandler* handler() const { return handler_.load(); }

    // The connection's three flags (connected, reader up, sender up) are all set.
    bool isConnected() const;
    // Connected, not closing, key received and a handler set.
    bool isReady() const;
    // A connect attempt is still under way (neither connected nor failed yet).
    bool isConnecting() const;
    // Starts connecting on the session's own thread; ignored within 50 ms of the previous call,
    // unless that attempt has already failed (a retry after a refusal is no double call). The
    // outcome is reported only through the handler's connection events.
    void connect(const std::string& host, int port);
    // Counts the message, logs "SEND MSG: " + its code and queues it for the sender (or gives it to
    // the recorder while one is set). A payload over the frame limit is refused.
    void sendMessage(const Message& message);
    // Main thread: hands queued messages to the handler, oldest first, until the queue is empty or
    // the dispatcher's hold flag is set.
    void handOverMessages();
    // The same with a bound; returns how many messages were handed over. Also ends a connection
    // whose key or challenge is late (see above).
    int pump(int maxMessages);
    void close();
    void dropQueued();
    void clearReceived();
    // The session as made: closed, both queues and the recorder dropped, no handler, the counters,
    // the incoming limit and the connect debounce at their start (the sessions' resetState).
    void resetToStart();
    // The two hooks unset (class-level state of all sessions).
    static void resetState();

    size_t receivedCount() const;
    // Payload bytes of the received queue.
    size_t receivedBytes() const;
    // The reader is waiting for room in the received queue.
    bool readerWaiting() const { return readerWaiting_.load(); }
    size_t queuedCount() const;
    int sentCount() const { return sent_.load(); }
    // Threads of this session still running (connect, reader, sender).
    int runningThreads() const { return running_.load(); }
    // The decrypted challenge text ("" when none) and its proof byte.
    std::string challengeText() const;
    uint8_t proofByte() const { return proof_.load(); }

    // Test seam: while set, sendMessage hands each message here instead of queueing it.
    void setOutgoingRecorder(OutgoingRecorder recorder);

    static void setSecondAddressHook(SecondAddressHook hook);
    static void setMainConnectHook(ConnectStartHook hook);

    // The frames the reader consumes itself. nullopt when malformed (the frame is then ignored).
    static std::optional<std::vector<uint8_t>> parseKey(const std::vector<int8_t>& payload);
    // The decrypted answer, or "" when the challenge gives none; nullopt when the fields are short.
    static std::optional<std::string> parseChallenge(std::vector<int8_t> payload);
    static std::optional<std::pair<std::string, int>> parseSecondAddress(std::vector<int8_t> payload);
    // Largest payload the reader accepts (the protocol's limit by default).
    void setMaxIncomingPayload(uint32_t bytes) { maxIncoming_ = bytes; }
    // The received queue's bound (kMaxReceivedMessages and kMaxReceivedBytes by default).
    void setReceiveBound(size_t messages, size_t bytes);
    // The keep-alive timing of the current connection's socket; nullopt without one.
    std::optional<host::KeepAlive> keepAliveInUse() const;

protected:
    virtual bool eventFromMain() const = 0;

private:
    struct Connection;
    struct Outgoing {
        int8_t cmd;
        std::vector<int8_t> payload;
    };
    struct Received {
        std::unique_ptr<Message> message;
        size_t bytes = 0;
    };

    void runConnect(std::shared_ptr<Connection> c, std::string host, int port, host::KeepAlive keepAlive);
    void runReader(std::shared_ptr<Connection> c);
    void runSender(std::shared_ptr<Connection> c);
    // `spare` is a handled message to reuse for this frame; it comes back with another or empty.
    void handleFrame(Connection& c, Frame& frame, std::unique_ptr<Message>& spare);
    // Under recvMutex_: keeps a handled message (and its buffer) for the reader to fill again.
    void keepSpare(std::unique_ptr<Message> m);
    // Reader: waits while the received queue is at its bound; false when the connection ends.
    bool waitForRoom(Connection& c);
    bool queueFull() const;  // under recvMutex_
    bool roomAgain() const;  // under recvMutex_
    // The connection ends; true for the caller that ended it (which alone reports).
    bool end(Connection& c);
    void fail(Connection& c, const std::string& why);
    void failHandshake(Connection& c);
    void checkHandshake();
    void serveSessionEvents();

    const bool isMain_;
    const std::string prefix_;
    std::atomic<MessageHandler*> handler_{nullptr};
    std::atomic<int> sent_{0};
    std::atomic<int> running_{0};
    std::atomic<uint8_t> proof_{0};
    std::atomic<uint32_t> maxIncoming_{0xFFFFFFu};
    static constexpr int64_t kNoConnectYet = INT64_MIN / 2;
    std::atomic<int64_t> lastConnectMs_{kNoConnectYet};

    mutable std::mutex connMutex_;  // guards conn_
    std::shared_ptr<Connection> conn_;

    mutable std::mutex sendMutex_;  // the outgoing queue and the writer's key hand-over
    std::condition_variable sendCv_;
    std::deque<Outgoing> outgoing_;
    OutgoingRecorder recorder_;

    mutable std::mutex recvMutex_;  // the received queue and the reader's session events
    std::condition_variable recvCv_;  // room in the received queue, or the connection's end
    std::deque<Received> received_;
    size_t receivedBytes_ = 0;
    size_t maxReceivedMessages_ = kMaxReceivedMessages;
    size_t maxReceivedBytes_ = kMaxReceivedBytes;
    std::atomic<bool> readerWaiting_{false};
    std::vector<std::unique_ptr<Message>> spareMessages_;
    bool secondAddressPending_ = false;
    std::string secondHost_;
    int secondPort_ = 0;
    std::string challengeText_;
};
