/*
 * Answers HTTP requests from a table of prepared responses keyed by exact URL. get() copies the
 * entry into a Request, which settles its final status, body and error at once but hides them
 * until its delay has run out. update() counts down the outstanding requests, which are held
 * weakly so the caller alone keeps them alive. One mutex guards the table, the URL log and the
 * pending list.
 */
#include "host/testing/ScriptedHttp.h"

#include <algorithm>
#include <atomic>

namespace host::testing {

class ScriptedHttp::Request final : public HttpRequest {
public:
    // left_ reads response_ and not r, which has been moved from by then; this relies on response_
    // being declared before left_.
    Request(Response r, size_t maxBody) : response_(std::move(r)), left_(response_.delayUpdates) {
        // A body of exactly maxBody bytes still passes. A scripted error takes precedence over the
        // size check.
        if (response_.error.empty() && response_.body.size() > maxBody) {
            response_.error = "response body too large";
            response_.body.clear();
        }
        if (!response_.error.empty()) {
            response_.status = 0;
            response_.body.clear();
        } else if (response_.status < 200 || response_.status > 299) {
            // A status outside 200..299 counts as failure, as in "HTTP 404", but the status and
            // body stay readable.
            response_.error = "HTTP " + std::to_string(response_.status);
        }
        // Zero or negative delays are done from the start.
        done_ = left_ <= 0;
    }
    // Disposing also ends the wait, but as a cancellation: succeeded() is false and status() is 0,
    // even if the answer had already arrived.
    bool isDone() const override { return done_ || disposed_; }
    bool succeeded() const override { return ready() && response_.error.empty(); }
    int status() const override { return ready() ? response_.status : 0; }
    const Bytes& body() const override {
        static const Bytes empty;
        return ready() ? response_.body : empty;
    }
    std::string bodyText() const override {
        const Bytes& b = body();
        return std::string(b.begin(), b.end());
    }
    std::string errorText() const override {
        if (disposed_) return "cancelled";
        return ready() ? response_.error : std::string();
    }
    void dispose() override { disposed_ = true; }

    // One update(): true once done (or disposed), so the double can forget it.
    bool step() {
        if (disposed_) return true;
        // With a delay of 2, the first update leaves 1 and the second makes it done.
        if (!done_ && --left_ <= 0) done_ = true;
        return done_;
    }

private:
    bool ready() const { return done_ && !disposed_; }
    Response response_;
    int left_;
    std::atomic<bool> done_{false};
    std::atomic<bool> disposed_{false};
};

void ScriptedHttp::respond(std::string url, Response response) {
    std::lock_guard lock(mutex_);
    responses_[std::move(url)] = std::move(response);
}

void ScriptedHttp::respondText(std::string url, std::string_view body, int delayUpdates) {
    respond(std::move(url), Response{200, Bytes(body.begin(), body.end()), {}, delayUpdates});
}

void ScriptedHttp::respondStatus(std::string url, int status, std::string_view body, int delayUpdates) {
    respond(std::move(url), Response{status, Bytes(body.begin(), body.end()), {}, delayUpdates});
}

void ScriptedHttp::fail(std::string url, std::string error, int delayUpdates) {
    respond(std::move(url), Response{0, {}, std::move(error), delayUpdates});
}

HttpRequestPtr ScriptedHttp::get(std::string url, HttpOptions options) {
    std::lock_guard lock(mutex_);
    requested_.push_back(url);
    // The answer is copied, so a later respond() for this URL does not change it. An unknown URL
    // gets an empty 404 after one update.
    Response r;
    if (auto it = responses_.find(url); it != responses_.end()) r = it->second;
    else r = Response{404, {}, {}, 1};
    auto req = std::make_shared<Request>(std::move(r), options.maxBodyBytes);
    // Requests that are done at once never enter the list.
    if (!req->isDone()) pending_.push_back(req);
    return req;
}

void ScriptedHttp::update() {
    std::lock_guard lock(mutex_);
    // Drops requests that the caller has let go, as well as finished and disposed ones.
    std::erase_if(pending_, [](const std::weak_ptr<Request>& w) {
        auto r = w.lock();
        return !r || r->step();
    });
}

std::vector<std::string> ScriptedHttp::requestedUrls() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

size_t ScriptedHttp::pendingCount() const {
    std::lock_guard lock(mutex_);
    // Entries may be expired or disposed since the last update(), so the list's size alone would
    // count too many.
    return size_t(std::count_if(pending_.begin(), pending_.end(), [](const std::weak_ptr<Request>& w) {
        auto r = w.lock();
        return r && !r->isDone();
    }));
}

}  // namespace host::testing
