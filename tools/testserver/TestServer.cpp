#include "testserver/TestServer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "host/Codec.h"
#include "host/Log.h"
#include "host/Thread.h"

namespace testserver {
namespace {

constexpr size_t kMaxRequestHead = 16 * 1024;

std::string b64(std::string_view s) {
    return host::base64Encode({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
}

}  // namespace

TestServer::TestServer(Options options) : options_(std::move(options)) {
    routes_.add("/serverlist", [this] { return HttpReply{200, serverListText()}; });
    routes_.add("/token", [] { return HttpReply{200, tokenText() + "\n"}; });
    // The game's web site (the client's site_url): a page to land on.
    routes_.add("/", [] {
        return HttpReply{200,
                         "<!doctype html><meta charset=\"utf-8\"><title>Orvante</title>"
                         "<h1>Orvante</h1><p>Diễn đàn của máy chủ thử.</p>\n",
                         "text/html; charset=utf-8"};
    });
}

TestServer::~TestServer() { stop(); }

std::string TestServer::serverListText() const {
    return "Máy chủ thử:127.0.0.1:" + std::to_string(gamePort()) + ":0,0,-1";
}

std::string TestServer::tokenText() { return b64(b64(kToken)); }

bool TestServer::start(std::string* error) {
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        if (ec) {
            if (error) *error = "cannot create the data folder: " + ec.message();
            return false;
        }
    }
    if (!options_.dataDir.empty()) {
        scripts_.setAccountsFile(options_.dataDir / "accounts.txt");
        scripts_.setCharactersFile(options_.dataDir / "characters.txt");
    }
    scripts_.setWorld(options_.world);
    scripts_.setRecordDir(options_.recordDir);
    if (options_.hostile) scripts_.setHostile(*options_.hostile);
    std::string err;
    game_ = host::TcpListener::listen("127.0.0.1", options_.gamePort, &err);
    if (game_) second_ = host::TcpListener::listen("127.0.0.1", options_.secondPort, &err);
    if (second_) http_ = host::TcpListener::listen("127.0.0.1", options_.httpPort, &err);
    if (!http_) {
        game_.reset();
        second_.reset();
        if (error) *error = err;
        return false;
    }
    std::string scriptText;
    if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) err = "cannot read the script " + options_.script.string();
        scriptText.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (!err.empty() || !scripts_.load(scriptText, options_.scenario, secondPort(), &err)) {
        game_.reset();
        second_.reset();
        http_.reset();
        if (error) *error = err;
        return false;
    }
    acceptors_.push_back(host::Thread::start("GameAccept", [this] { acceptLoop(*game_, &TestServer::serveGame, true); }));
    acceptors_.push_back(host::Thread::start("SecondAccept", [this] { acceptLoop(*second_, &TestServer::serveSecond, false); }));
    acceptors_.push_back(host::Thread::start("HttpAccept", [this] { acceptLoop(*http_, &TestServer::serveHttp, false); }));
    return true;
}

void TestServer::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        stopping_ = true;
    }
    for (auto* l : {game_.get(), second_.get(), http_.get()})
        if (l) l->close();
    for (auto& t : acceptors_) t.join();
    acceptors_.clear();
    std::list<Connection> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& c : connections) c.socket->close();
    for (auto& c : connections) c.thread.join();
}

size_t TestServer::openConnections() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& c : connections_)
        if (c.game && !*c.done) ++n;
    return n;
}

void TestServer::acceptLoop(host::TcpListener& listener, Serve serve, bool game) {
    while (auto socket = listener.accept()) spawn(std::move(socket), serve, game);
}

void TestServer::spawn(std::unique_ptr<host::TcpSocket> socket, Serve serve, bool game) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // Join the threads of connections that have ended.
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (*it->done) {
            it->thread.join();
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
    Connection c;
    c.socket = std::shared_ptr<host::TcpSocket>(std::move(socket));
    c.done = std::make_shared<std::atomic<bool>>(false);
    c.game = game;
    c.thread = host::Thread::start(game ? "GameConn" : "Conn", [this, s = c.socket, done = c.done, serve] {
        (this->*serve)(*s);
        s->close();
        *done = true;
    });
    connections_.push_back(std::move(c));
}

void TestServer::serveGame(host::TcpSocket& socket) { scripts_.serve(socket, false); }

void TestServer::serveSecond(host::TcpSocket& socket) { scripts_.serve(socket, true); }

void TestServer::serveHttp(host::TcpSocket& socket) {
    std::string head;
    uint8_t buf[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() <= kMaxRequestHead) {
        const ptrdiff_t n = socket.readSome(buf);
        if (n <= 0) return;
        head.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
    }
    const HttpReply reply = head.size() > kMaxRequestHead ? HttpReply{431, "request head too large\n"} : routes_.answer(head);
    const std::string text = HttpRoutes::render(reply);
    socket.writeAll({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    const std::string_view line = std::string_view(head).substr(0, head.find("\r\n"));
    host::Log::info("testserver: " + std::string(line.substr(0, 200)) + " -> " + std::to_string(reply.status));
}

}  // namespace testserver
