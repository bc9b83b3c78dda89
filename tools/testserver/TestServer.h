#pragma once
// The game-server peer on loopback: game and second-session connections run the script or scenario
// (GameServer), and the HTTP port serves the server list and the client token. Threads: one
// acceptor per port, one thread per connection.
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/Tcp.h"
#include "testserver/GameServer.h"
#include "testserver/HttpRoutes.h"
#include "testserver/Options.h"

namespace testserver {

class TestServer {
public:
    explicit TestServer(Options options);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on 127.0.0.1 on all three ports and starts serving; false and a message when a port
    // cannot be bound (nothing keeps listening then).
    bool start(std::string* error);
    // Closes the listeners and every connection, then joins all threads. Idempotent.
    void stop();

    uint16_t gamePort() const { return game_ ? game_->port() : 0; }
    uint16_t secondPort() const { return second_ ? second_->port() : 0; }
    uint16_t httpPort() const { return http_ ? http_->port() : 0; }
    // Routes to add or replace before start().
    HttpRoutes& routes() { return routes_; }
    // Game connections currently open.
    size_t openConnections() const;

    // "name:host:port:group" entries, then ",<language>,<default>".
    std::string serverListText() const;
    // The client token as served: base64 of base64 of a text without lower-case letters, so no
    // filler-letter setting can change it.
    static std::string tokenText();
    static constexpr const char* kToken = "AMBREL-TEST-TOKEN-0001";

private:
    struct Connection {
        std::shared_ptr<host::TcpSocket> socket;
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
        bool game = false;
    };
    using Serve = void (TestServer::*)(host::TcpSocket&);

    void acceptLoop(host::TcpListener& listener, Serve serve, bool game);
    void spawn(std::unique_ptr<host::TcpSocket> socket, Serve serve, bool game);
    void serveGame(host::TcpSocket& socket);
    void serveSecond(host::TcpSocket& socket);
    void serveHttp(host::TcpSocket& socket);

    Options options_;
    HttpRoutes routes_;
    GameServer scripts_;
    std::unique_ptr<host::TcpListener> game_, second_, http_;
    std::vector<std::thread> acceptors_;
    mutable std::mutex mutex_;
    std::list<Connection> connections_;
    bool stopping_ = false;
    bool stopped_ = false;
};

}  // namespace testserver
