/*
 * Exercises the TCP listener and socket over real loopback connections: connecting, transfer in
 * both directions, closing, and unblocking a thread stuck in a call. Most tests get both ends of a
 * connection from one helper and then act on them from two threads, because accept, large writes
 * and reads can block. A read result of 0 stands for the end of the stream throughout, whether the
 * peer or the local side ended it. Listeners ask for port 0 and read the real number back, so runs
 * do not depend on a fixed free port.
 */
#include "host/Tcp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kTimeoutMs = 5000;

struct Pair {
    std::unique_ptr<host::TcpListener> listener;
    std::unique_ptr<host::TcpSocket> client, server;
};

// accept() blocks, so it waits on another thread while this one connects. The function returns a
// value, which rules out ASSERT macros; on failure it hands back a Pair with null members, and
// callers must check both sockets before use.
Pair connectedPair() {
    Pair p;
    std::string err;
    p.listener = host::TcpListener::listen("127.0.0.1", 0, &err);
    EXPECT_NE(p.listener, nullptr) << err;
    if (!p.listener) return p;
    auto accepted = std::async(std::launch::async, [&] { return p.listener->accept(); });
    p.client = host::TcpSocket::connect("127.0.0.1", p.listener->port(), kTimeoutMs, &err);
    EXPECT_NE(p.client, nullptr) << err;
    p.server = accepted.get();
    EXPECT_NE(p.server, nullptr);
    return p;
}

TEST(Tcp, ConnectToAClosedPortFailsWithAnError) {
    uint16_t port = 0;
    {
        // Leaving the block destroys the listener, which leaves a port number that was just valid
        // but has nobody listening.
        auto l = host::TcpListener::listen("127.0.0.1", 0);
        ASSERT_NE(l, nullptr);
        port = l->port();
    }
    std::string err;
    EXPECT_EQ(host::TcpSocket::connect("127.0.0.1", port, kTimeoutMs, &err), nullptr);
    EXPECT_NE(err.find("refused"), std::string::npos) << err;
}

TEST(Tcp, BytesFlowBothWaysAndCloseIsSeen) {
    Pair p = connectedPair();
    ASSERT_TRUE(p.client && p.server);
    EXPECT_EQ(p.server->localPort(), p.listener->port());
    EXPECT_EQ(p.server->peerAddress(), "127.0.0.1");

    std::vector<uint8_t> big(300 * 1024);
    // 31 is odd, so the byte pattern runs through all 256 values before repeating (index 9 gives
    // 279, stored as 23). Lost or shifted data would show in the comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 31);
    // 300 KiB may not fit in the socket buffers, so writeAll could block until the other end
    // reads. Writing and reading on one thread could deadlock.
    auto writer = std::async(std::launch::async, [&] { return p.client->writeAll(big); });
    std::vector<uint8_t> got(big.size());
    EXPECT_TRUE(p.server->readExact(got));
    EXPECT_TRUE(writer.get());
    EXPECT_EQ(got, big);

    const uint8_t reply[] = {1, 2, 3};
    EXPECT_TRUE(p.server->writeAll(reply));
    uint8_t buf[8];
    // readSome returns the bytes at hand and does not wait to fill the 8-byte buffer.
    EXPECT_EQ(p.client->readSome(buf), 3);

    p.server->close();
    EXPECT_EQ(p.client->readSome(buf), 0);  // orderly close
    std::vector<uint8_t> two(2);
    EXPECT_FALSE(p.client->readExact(two));
    // Writing into a closed connection fails (sooner or later) and never raises SIGPIPE.
    bool failed = false;
    // The first writes may succeed because they only reach local buffers before the peer's reset
    // arrives.
    for (int i = 0; i < 100 && !failed; ++i) failed = !p.client->writeAll(big);
    EXPECT_TRUE(failed);
}

TEST(Tcp, ShutdownAndCloseFromAnotherThreadUnblockAReader) {
    for (bool useClose : {false, true}) {
        Pair p = connectedPair();
        ASSERT_TRUE(p.client && p.server);
        std::atomic<bool> firstByte{false};
        auto reader = std::async(std::launch::async, [&] {
            uint8_t b[4];
            if (p.client->readSome(std::span(b, 1)) != 1) return ptrdiff_t(-1);
            // Tells the main thread that the reader is past its first read and about to enter the
            // blocking one.
            firstByte = true;
            return p.client->readSome(b);  // blocks until the other thread shuts the socket
        });
        const uint8_t one[] = {9};
        ASSERT_TRUE(p.server->writeAll(one));
        while (!firstByte) std::this_thread::yield();
        if (useClose) p.client->close();
        else p.client->shutdown();
        EXPECT_EQ(reader.get(), 0) << (useClose ? "close" : "shutdown");
        p.client->close();
        p.client->close();  // idempotent
        uint8_t b[1];
        EXPECT_EQ(p.client->readSome(b), 0);
        EXPECT_FALSE(p.client->writeAll(one));
        EXPECT_EQ(p.server->readSome(b), 0);  // the peer saw the end
    }
}

TEST(Tcp, ListenerBindsOnlyToLoopback) {
    for (const char* addr : {"0.0.0.0", "192.168.1.10", "10.0.0.1", "8.8.8.8", "::", "fe80::1", "example.org", ""}) {
        std::string err;
        EXPECT_EQ(host::TcpListener::listen(addr, 0, &err), nullptr) << addr;
        EXPECT_FALSE(err.empty()) << addr;
    }
    for (const char* addr : {"127.0.0.1", "127.0.0.2", "localhost"}) {
        auto l = host::TcpListener::listen(addr, 0);
        ASSERT_NE(l, nullptr) << addr;
        EXPECT_NE(l->port(), 0);
    }
    std::string err;
    // A machine may have IPv6 turned off, so a null listener skips this part and is no failure.
    if (auto v6 = host::TcpListener::listen("::1", 0, &err)) {
        auto accepted = std::async(std::launch::async, [&] { return v6->accept(); });
        auto c = host::TcpSocket::connect("::1", v6->port(), kTimeoutMs);
        EXPECT_NE(c, nullptr);
        EXPECT_NE(accepted.get(), nullptr);
    }
}

TEST(Tcp, ClosingAListenerUnblocksAccept) {
    auto l = host::TcpListener::listen("127.0.0.1", 0);
    ASSERT_NE(l, nullptr);
    auto accepted = std::async(std::launch::async, [&] { return l->accept(); });
    // This may run before or after the other thread enters accept(); both orders must give null.
    l->close();
    EXPECT_EQ(accepted.get(), nullptr);
    EXPECT_EQ(l->accept(), nullptr);
}

}  // namespace
