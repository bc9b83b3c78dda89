/*
 * Opens outgoing TCP connections, accepts incoming ones on loopback addresses, and moves bytes in
 * blocking calls that another thread can interrupt. TcpSocket keeps its flags and a count of calls
 * in flight in one atomic word. Calls guarded by InUse enter and leave through that word, and
 * whichever leaves last after close() gives the descriptor back to the system. TcpListener has no
 * such count: close() only wakes accept(), and the destructor frees the descriptor. Failures come
 * back as nullptr, false, 0 or nullopt, with a message where the caller passed a string for it.
 */
#include "host/Tcp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "host/Thread.h"

namespace host {
namespace {

// The two low bits are flags and the rest of the word counts users in steps of 4, so one atomic
// operation sees both. For example, 9 means closed with two calls in flight.
constexpr uint32_t kClosed = 1, kReleased = 2, kUser = 4;

void releaseIfIdle(std::atomic<uint32_t>& state, std::atomic<int>& fd) {
    uint32_t expected = kClosed;
    // Succeeds only from exactly kClosed: no users left and not yet released. If another call
    // slipped in meanwhile the value is 5, the exchange fails, and that call releases on its way
    // out. Setting kReleased makes the word 3, so later calls can't close the descriptor twice.
    if (state.compare_exchange_strong(expected, kClosed | kReleased)) {
        const int f = fd.exchange(-1);
        if (f >= 0) ::close(f);
    }
}

// One call in flight on the socket; the descriptor stays valid until the last one leaves.
class InUse {
public:
    InUse(std::atomic<uint32_t>& state, std::atomic<int>& fd) : state_(state), fd_(fd) {
        // The user is counted even when the socket is already closed, so the destructor can always
        // subtract. The answer is a snapshot: a close() that follows doesn't change open_, but the
        // descriptor number stays valid until this user leaves.
        open_ = (state_.fetch_add(kUser) & kClosed) == 0;
    }
    ~InUse() {
        // Example: a reader is blocked (4) and close() enters (8), sets the flag (9) and leaves
        // (5), so nothing is released. The woken reader leaves with 1 and releases the descriptor.
        if (state_.fetch_sub(kUser) - kUser == kClosed) releaseIfIdle(state_, fd_);
    }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;
    bool open() const { return open_; }
    int fd() const { return fd_.load(); }

private:
    std::atomic<uint32_t>& state_;
    std::atomic<int>& fd_;
    bool open_;
};

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Nagle's delay is turned off so small writes go out at once. Results are ignored: a refused
// option leaves the connection usable with the system's setting.
void tuneStream(int fd, const KeepAlive& k = {}) {
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    if (k.idleSeconds > 0) setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &k.idleSeconds, sizeof k.idleSeconds);
    if (k.intervalSeconds > 0) setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &k.intervalSeconds, sizeof k.intervalSeconds);
    if (k.count > 0) setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &k.count, sizeof k.count);
}

// Waits for a non-blocking connect; 0 when connected, else an errno value (ETIMEDOUT at the deadline).
int finishConnect(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The remainder is truncated to whole milliseconds, so less than 1 ms left already counts
        // as timed out. It is computed anew on each pass, so interrupted polls don't extend the
        // wait.
        if (left.count() <= 0) return ETIMEDOUT;
        pollfd p{fd, POLLOUT, 0};
        const int rc = ::poll(&p, 1, static_cast<int>(left.count()));
        if (rc < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (rc == 0) return ETIMEDOUT;
        int err = 0;
        socklen_t len = sizeof err;
        // Poll also wakes when the attempt failed, so writability alone proves nothing. SO_ERROR
        // holds the real outcome, 0 meaning connected.
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
        return err;
    }
}

}  // namespace

TcpSocket::TcpSocket(int fd) : fd_(fd) {}

TcpSocket::~TcpSocket() { close(); }

std::unique_ptr<TcpSocket> TcpSocket::connect(const std::string& host, uint16_t port, int timeoutMs,
                                              std::string* error, KeepAlive keepAlive) {
    // One deadline covers the name lookup and all addresses together: with 5000 ms, a lookup of 1
    // s leaves about 4 s for connecting. Zero or negative time-outs become 10 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 10000);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        setError(error, "cannot resolve " + host + ": " + gai_strerror(rc));
        return nullptr;
    }
    // Reported only if the loop ends without recording an error of its own.
    int lastErr = ECONNREFUSED;
    for (addrinfo* ai = found; ai; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
        if (fd < 0) {
            lastErr = errno;
            continue;
        }
        int err = 0;
        if (::connect(fd, ai->ai_addr, ai->ai_addrlen) != 0) err = errno == EINPROGRESS ? finishConnect(fd, deadline) : errno;
        if (err == 0) {
            const int flags = fcntl(fd, F_GETFL);
            // Back to blocking mode, because readSome and writeAll don't handle EAGAIN: an idle
            // non-blocking socket would look like a closed one.
            fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
            tuneStream(fd, keepAlive);
            freeaddrinfo(found);
            return std::make_unique<TcpSocket>(fd);
        }
        ::close(fd);
        lastErr = err;
        if (err == ETIMEDOUT) break;  // the whole time-out is spent
    }
    freeaddrinfo(found);
    setError(error, "cannot connect to " + host + ":" + service + ": " + std::strerror(lastErr));
    return nullptr;
}

// An empty buffer also gives 0, so callers can't tell it from the end of the stream.
ptrdiff_t TcpSocket::readSome(std::span<uint8_t> buf) {
    InUse use(state_, fd_);
    if (!use.open() || buf.empty()) return 0;
    for (;;) {
        const ssize_t n = ::recv(use.fd(), buf.data(), buf.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        return n > 0 ? n : 0;
    }
}

// TCP keeps no message boundaries, so 10 bytes may arrive as 4 and then 6. On false, the bytes
// already received stay in buf and are gone from the stream. An empty buf succeeds without
// touching the socket.
bool TcpSocket::readExact(std::span<uint8_t> buf) {
    size_t got = 0;
    while (got < buf.size()) {
        const ptrdiff_t n = readSome(buf.subspan(got));
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// False may come after part of the data was sent, so the stream can't be resumed at a known point.
// No lock is taken: threads sharing a socket must take turns to keep their messages whole.
bool TcpSocket::writeAll(std::span<const uint8_t> bytes) {
    InUse use(state_, fd_);
    if (!use.open()) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(use.fd(), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Leaves the closed flag clear, so the descriptor is kept until close().
void TcpSocket::shutdown() {
    InUse use(state_, fd_);
    if (use.open()) ::shutdown(use.fd(), SHUT_RDWR);
}

void TcpSocket::close() {
    InUse use(state_, fd_);  // keeps the descriptor valid for the shutdown below
    // The old value picks out the first closer. Later ones skip the shutdown, since the descriptor
    // may already be released and fd_ be -1.
    const uint32_t before = state_.fetch_or(kClosed);
    // Wakes a reader or writer on another thread; the last call to leave releases the descriptor.
    if ((before & kClosed) == 0) ::shutdown(use.fd(), SHUT_RDWR);
}

uint16_t TcpSocket::localPort() const {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    const int fd = fd_.load();
    if (fd < 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return 0;
    if (ss.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
    if (ss.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
    return 0;
}

std::optional<KeepAlive> TcpSocket::keepAlive() const {
    InUse use(state_, fd_);
    if (!use.open()) return std::nullopt;
    int on = 0;
    KeepAlive k;
    socklen_t len = sizeof on;
    if (getsockopt(use.fd(), SOL_SOCKET, SO_KEEPALIVE, &on, &len) != 0 || !on) return std::nullopt;
    // The kernel overwrites len with the size it returned, so it is set again before each query.
    len = sizeof k.idleSeconds;
    getsockopt(use.fd(), IPPROTO_TCP, TCP_KEEPIDLE, &k.idleSeconds, &len);
    len = sizeof k.intervalSeconds;
    getsockopt(use.fd(), IPPROTO_TCP, TCP_KEEPINTVL, &k.intervalSeconds, &len);
    len = sizeof k.count;
    getsockopt(use.fd(), IPPROTO_TCP, TCP_KEEPCNT, &k.count, &len);
    return k;
}

std::string TcpSocket::peerAddress() const {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    const int fd = fd_.load();
    if (fd < 0 || getpeername(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return {};
    char buf[INET6_ADDRSTRLEN] = {};
    if (ss.ss_family == AF_INET) inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&ss)->sin_addr, buf, sizeof buf);
    else if (ss.ss_family == AF_INET6) inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&ss)->sin6_addr, buf, sizeof buf);
    return buf;
}

TcpListener::~TcpListener() {
    const int fd = fd_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

std::unique_ptr<TcpListener> TcpListener::listen(const std::string& addr, uint16_t port, std::string* error) {
    const std::string a = addr == "localhost" ? "127.0.0.1" : addr;
    sockaddr_storage ss{};
    socklen_t len = 0;
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, a.c_str(), &v4) == 1) {
        if ((ntohl(v4.s_addr) >> 24) != 127) {
            setError(error, "listening is allowed on loopback addresses only");
            return nullptr;
        }
        auto* sin = reinterpret_cast<sockaddr_in*>(&ss);
        sin->sin_family = AF_INET;
        sin->sin_addr = v4;
        sin->sin_port = htons(port);
        len = sizeof *sin;
    } else if (inet_pton(AF_INET6, a.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0) {
        auto* sin6 = reinterpret_cast<sockaddr_in6*>(&ss);
        sin6->sin6_family = AF_INET6;
        sin6->sin6_addr = v6;
        sin6->sin6_port = htons(port);
        len = sizeof *sin6;
    } else {
        setError(error, "listening is allowed on loopback addresses only");
        return nullptr;
    }
    const int fd = ::socket(ss.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setError(error, std::string("socket: ") + std::strerror(errno));
        return nullptr;
    }
    const int one = 1;
    // Lets a restarted program bind the port while old connections still linger in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (ss.ss_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&ss), len) != 0 || ::listen(fd, 128) != 0) {
        setError(error, "cannot listen on " + a + ":" + std::to_string(port) + ": " + std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    // With port 0 the kernel chose the number, so it is read back from the bound socket for
    // port().
    sockaddr_storage bound{};
    socklen_t boundLen = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLen);
    const uint16_t actual = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                        : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    return std::make_unique<TcpListener>(fd, actual);
}

std::unique_ptr<TcpSocket> TcpListener::accept() {
    for (;;) {
        const int lfd = fd_.load();
        if (lfd < 0) return nullptr;
        const int fd = ::accept4(lfd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            tuneStream(fd);
            return std::make_unique<TcpSocket>(fd);
        }
        // The client gave up before it was accepted; the listener itself is still fine.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            Thread::sleepMs(10);  // out of descriptors for a moment: try again rather than stop serving
            continue;
        }
        return nullptr;  // closed (EINVAL after shutdown) or broken
    }
}

// The listener must outlive any thread inside accept(), which reads fd_ again on each pass.
void TcpListener::close() {
    // Shutting a listening socket down wakes accept() with EINVAL; the descriptor itself is closed
    // by the destructor, so a thread inside accept() never sees its number reused.
    const int fd = fd_.load();
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

}  // namespace host
