#pragma once
// TCP sockets (blocking, for the sessions' own threads) and a loopback listener.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace host {

// TCP keep-alive of a connection: idle seconds before the first probe, seconds between probes and
// unanswered probes before the kernel drops the connection. 0 keeps the system's value.
struct KeepAlive {
    int idleSeconds = 0;
    int intervalSeconds = 0;
    int count = 0;
    bool operator==(const KeepAlive&) const = default;
};

class TcpSocket {
public:
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Resolve, non-blocking connect with a time-out, then blocking mode with TCP_NODELAY and
    // SO_KEEPALIVE (with the given probe timing). Never on the main thread. nullptr + error on failure.
    static std::unique_ptr<TcpSocket> connect(const std::string& host, uint16_t port, int timeoutMs,
                                              std::string* error = nullptr, KeepAlive keepAlive = {});
    // Blocking; 0 on orderly close or error. EINTR is retried.
    ptrdiff_t readSome(std::span<uint8_t> buf);
    bool readExact(std::span<uint8_t> buf);
    // Everything or false; never raises SIGPIPE.
    bool writeAll(std::span<const uint8_t> bytes);
    // Any thread: shutdown unblocks a reader; close is idempotent.
    void shutdown();
    void close();
    uint16_t localPort() const;
    std::string peerAddress() const;
    // The keep-alive timing in force; nullopt when keep-alive is off or the socket is closed.
    std::optional<KeepAlive> keepAlive() const;

    explicit TcpSocket(int fd);

private:
    // Mutable: a const query also counts as a call in flight.
    mutable std::atomic<int> fd_;
    // Closed flag, released flag and the count of calls in flight: the descriptor is released only
    // when no other thread is inside a call, so its number can never be reused under a reader.
    mutable std::atomic<uint32_t> state_{0};
};

class TcpListener {
public:
    ~TcpListener();
    // Refuses addresses outside 127.0.0.0/8 and ::1. Port 0 picks a free port.
    static std::unique_ptr<TcpListener> listen(const std::string& addr, uint16_t port, std::string* error = nullptr);
    // Blocks; nullptr when closed.
    std::unique_ptr<TcpSocket> accept();
    uint16_t port() const { return port_; }
    // Any thread: unblocks accept.
    void close();

    TcpListener(int fd, uint16_t port) : fd_(fd), port_(port) {}

private:
    std::atomic<int> fd_;
    uint16_t port_;
};

}  // namespace host
