#pragma once
// The server list over HTTP: fetched through the platform's HTTP service, polled on the main
// thread. A non-empty body is handed to onServerList (the start menu stores it as its raw server
// list and goes on); an empty body or a failure retries with a back-off of 1 s doubling to 30 s.
#include <functional>
#include <memory>
#include <string>

namespace host {
class HttpRequest;
}

class WebIP {
public:
    static WebIP& getInstance();
    // The one instance as made: no download, no listener.
    static void resetState() { getInstance() = WebIP(); }

    std::function<void(const std::string& text)> onServerList;

    // Starts a fresh download (a running one is dropped).
    void start(std::string url);
    // Main thread, every frame: takes a finished download and schedules retries.
    void update();
    void stop();
    bool busy() const { return active_; }
    bool done() const { return done_; }
    int attempts() const { return attempts_; }
    double retryDelaySeconds() const { return delay_; }

private:
    void launch();

    std::string url_;
    std::shared_ptr<host::HttpRequest> request_;
    bool active_ = false;
    bool done_ = false;
    int attempts_ = 0;
    double delay_ = 1.0;
    double retryAt_ = 0;
};
