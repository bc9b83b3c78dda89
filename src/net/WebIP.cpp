/*
 * Fetches the server list over HTTP and tries again with growing pauses until a non-empty body
 * arrives. start() sends the first request, and update() must be called repeatedly to notice its
 * end, pass the text to onServerList or launch the next try.
 */
#include "net/WebIP.h"

#include <algorithm>

#include "host/Clock.h"
#include "host/Http.h"
#include "host/Log.h"
#include "host/Services.h"

namespace {
constexpr double kFirstDelay = 1.0;
constexpr double kMaxDelay = 30.0;
}  // namespace

WebIP& WebIP::getInstance() {
    static WebIP web;
    return web;
}

void WebIP::start(std::string url) {
    stop();
    url_ = std::move(url);
    active_ = true;
    done_ = false;
    attempts_ = 0;
    delay_ = kFirstDelay;
    launch();
}

void WebIP::stop() {
    if (request_) request_->dispose();
    request_.reset();
    active_ = false;
}

void WebIP::launch() {
    ++attempts_;
    retryAt_ = 0;
    request_ = host::http().get(url_);
}

void WebIP::update() {
    if (!active_) return;
    if (!request_) {
        if (host::clock().realtimeSeconds() >= retryAt_) launch();
        return;
    }
    if (!request_->isDone()) return;
    const bool ok = request_->succeeded();
    const std::string text = ok ? request_->bodyText() : std::string();
    const std::string error = ok ? std::string() : request_->errorText();
    request_.reset();
    // An empty body is retried like a failed request.
    if (!text.empty()) {
        // The state is settled before the callback, so the callback may call start() again.
        active_ = false;
        done_ = true;
        host::Log::info("server list: " + std::to_string(text.size()) + " bytes");
        if (onServerList) onServerList(text);
        return;
    }
    host::Log::warning("server list: " + (ok ? std::string("empty") : error) + ", retry in " +
                       std::to_string(int(delay_)) + " s");
    retryAt_ = host::clock().realtimeSeconds() + delay_;
    // The pauses run 1, 2, 4, 8, 16 and then 30 seconds.
    delay_ = std::min(delay_ * 2, kMaxDelay);
}
