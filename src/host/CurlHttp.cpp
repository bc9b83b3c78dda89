// HTTP GET over libcurl: one "Http" worker drives every transfer on a multi handle. Finished
// results are handed to the main thread under a mutex and become isDone() at the next update()
// (frame step 3), so a request never changes state in the middle of a frame.
#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/Http.h"
#include "host/Log.h"
#include "host/Thread.h"

namespace host {
namespace {

constexpr const char* kProtocols = "http,https";

// One request's data, shared by the CurlRequest the caller holds and the Engine. Shared ownership
// lets the caller drop the request while libcurl still writes through a raw pointer to the
// transfer.
struct Transfer {
    std::string url;
    HttpOptions options;
    std::string host;  // the only part of the address that is logged
    // Written by the worker until the transfer is handed over, then read-only.
    Bytes body;
    // Set by onBody, because libcurl reports its abort only as a generic write error; complete()
    // reads it to choose the message.
    bool tooLarge = false;
    int status = 0;
    bool transportOk = false;
    std::string error;
    // Set by dispose() on the caller's thread and read by the worker.
    std::atomic<bool> cancel{false};
    // The gate for readers: until it is true, CurlRequest shows none of the fields above.
    std::atomic<bool> published{false};
};
using TransferPtr = std::shared_ptr<Transfer>;

std::string hostOf(const std::string& url) {
    std::string out = "(unknown host)";
    if (CURLU* u = curl_url()) {
        char* h = nullptr;
        if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK && curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h)
            out = h;
        // The host string belongs to libcurl, so it is copied into out before being freed here.
        curl_free(h);
        curl_url_cleanup(u);
    }
    return out;
}

std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 16) return "(none)";
    std::string s = url.substr(0, colon);
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return "(none)";
    }
    return s;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly maxBodyBytes still passes; one byte more aborts. This check also covers
    // responses that announce no length, which the size option set in start() cannot judge up
    // front.
    if (t->body.size() + n > t->options.maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.insert(t->body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    return n;
}

// A nonzero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which complete()
// turns into "cancelled".
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel.load() ? 1 : 0;
}

// Owns the multi handle and its worker. A transfer goes from incoming_ to active_ to finished_,
// and publish() then makes it visible. The mutex guards the two outer queues; active_ needs none
// because only the worker touches it.
class Engine {
public:
    Engine() : multi_(curl_multi_init()) {
        if (!multi_) throw HostError("http: cannot create the transfer engine");
        // Started in the body, not the initializer list, so that stop_, the mutex and the queues
        // declared after worker_ already exist when run() begins.
        worker_ = Thread::start("Http", [this] { run(); });
    }
    ~Engine() {
        // The flag must be set before the wakeup, so the woken loop sees it. The join must precede
        // the cleanup, because run() uses multi_ until it returns.
        stop_ = true;
        curl_multi_wakeup(multi_);
        if (worker_.joinable()) worker_.join();
        curl_multi_cleanup(multi_);
    }

    void submit(TransferPtr t) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(t));
        }
        // Without this the worker could sleep in its poll for up to 500 ms before noticing the
        // request.
        wake();
    }
    // For requests refused before they start: handed over like any finished one.
    void finishLater(TransferPtr t) {
        // The mutex is not recursive, so callers must not already hold it.
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(t));
    }
    void wake() { curl_multi_wakeup(multi_); }
    void publish() {
        std::vector<TransferPtr> done;
        {
            std::lock_guard lock(mutex_);
            done.swap(finished_);
        }
        // The release store pairs with the acquire load in CurlRequest, so whoever sees true also
        // sees the finished body, status and error.
        for (auto& t : done) t->published.store(true, std::memory_order_release);
    }

private:
    void run() {
        while (!stop_) {
            std::deque<TransferPtr> fresh;
            {
                std::lock_guard lock(mutex_);
                // Swapping keeps the lock short: start() runs without it and may itself call
                // finishLater(), which locks.
                fresh.swap(incoming_);
            }
            for (auto& t : fresh) start(std::move(t));
            for (auto it = active_.begin(); it != active_.end();) {
                if (it->second->cancel) {
                    // This copy keeps the transfer alive past the erase, and the easy handle is
                    // dropped before the map entry holding its pointer goes.
                    TransferPtr t = it->second;
                    drop(it->first);
                    it = active_.erase(it);
                    t->error = "cancelled";
                    finishLater(std::move(t));
                } else {
                    ++it;
                }
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                // Handle and result are passed by value, since complete() frees the easy handle
                // and msg is not valid after that.
                if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
            }
            // Returns early on socket activity or a wakeup. A wakeup sent before the poll begins
            // makes it return at once, so a submit or cancel in between is not lost.
            curl_multi_poll(multi_, nullptr, 0, 500, nullptr);
        }
        // Shutting down: nothing will call update() again, so everything left is done at once.
        for (auto& [easy, t] : active_) {
            drop(easy);
            t->error = "cancelled";
            t->published = true;
        }
        active_.clear();
        std::lock_guard lock(mutex_);
        for (auto& t : incoming_) {
            t->error = "cancelled";
            t->published = true;
        }
        for (auto& t : finished_) t->published = true;
        incoming_.clear();
        finished_.clear();
    }

    // Each way out that does not start the transfer sets an error and hands it over, so the caller
    // still sees the request finish.
    void start(TransferPtr t) {
        if (t->cancel) {
            t->error = "cancelled";
            finishLater(std::move(t));
            return;
        }
        CURL* e = curl_easy_init();
        if (!e) {
            t->error = "cannot create a transfer";
            finishLater(std::move(t));
            return;
        }
        const HttpOptions& o = t->options;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
        // Without this limit of its own, a redirect could lead to a scheme that get() would have
        // refused.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(o.maxRedirects));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(o.connectTimeoutMs));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(o.timeoutMs));
        // Keeps libcurl from using signals for timeouts, which does not suit a process with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        // A raw pointer: the entry in active_ must keep the transfer alive until drop() has
        // removed the handle.
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        // libcurl calls the progress function only while this option is 0.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");  // the loopback never goes through a proxy
        curl_easy_setopt(e, CURLOPT_USERAGENT, "ambrel");
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            t->error = "cannot start a transfer";
            finishLater(std::move(t));
            return;
        }
        active_.emplace(e, std::move(t));
    }

    void complete(CURL* e, CURLcode rc) {
        const auto it = active_.find(e);
        if (it == active_.end()) return;
        TransferPtr t = it->second;
        active_.erase(it);
        long code = 0;
        // Must come before drop(), which frees the handle being asked.
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
        drop(e);
        t->status = int(code);
        if (rc == CURLE_OK) {
            // This means only that a response arrived. A 404 also gets here: it keeps its body,
            // sets "HTTP 404", and succeeded() stays false because of the status.
            t->transportOk = true;
            if (code < 200 || code > 299) t->error = "HTTP " + std::to_string(code);
            Log::info("http: GET " + t->host + " -> " + std::to_string(code) + ", " + std::to_string(t->body.size()) +
                      " bytes");
        } else {
            if (t->tooLarge || rc == CURLE_FILESIZE_EXCEEDED) t->error = "response body too large";
            else if (rc == CURLE_ABORTED_BY_CALLBACK && t->cancel) t->error = "cancelled";
            else t->error = curl_easy_strerror(rc);
            t->body.clear();
            Log::warning("http: GET " + t->host + " failed: " + t->error);
        }
        finishLater(std::move(t));
    }

    void drop(CURL* e) {
        curl_multi_remove_handle(multi_, e);
        curl_easy_cleanup(e);
    }

    CURLM* multi_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::deque<TransferPtr> incoming_;
    std::vector<TransferPtr> finished_;
    std::map<CURL*, TransferPtr> active_;  // worker only
};

// The caller's view of a transfer. Once disposed it reads as done with status 0, an empty body and
// "cancelled", even if a result had already been published.
class CurlRequest final : public HttpRequest {
public:
    CurlRequest(TransferPtr t, std::weak_ptr<Engine> engine) : t_(std::move(t)), engine_(std::move(engine)) {}
    ~CurlRequest() override { dispose(); }

    bool isDone() const override { return disposed_ || t_->published.load(std::memory_order_acquire); }
    // The status alone is not enough: a transfer that times out halfway through its body can still
    // carry 200.
    bool succeeded() const override { return ready() && t_->transportOk && t_->status >= 200 && t_->status <= 299; }
    int status() const override { return ready() ? t_->status : 0; }
    const Bytes& body() const override {
        static const Bytes empty;
        return ready() ? t_->body : empty;
    }
    std::string bodyText() const override {
        const Bytes& b = body();
        return std::string(b.begin(), b.end());
    }
    std::string errorText() const override {
        if (disposed_) return "cancelled";
        return ready() ? t_->error : std::string();
    }
    void dispose() override {
        // Later calls return here, such as the destructor's after an explicit dispose().
        if (disposed_.exchange(true)) return;
        t_->cancel = true;
        if (auto e = engine_.lock()) e->wake();
    }

private:
    bool ready() const { return !disposed_ && t_->published.load(std::memory_order_acquire); }
    TransferPtr t_;
    // Weak, so a request that outlives the CurlHttp does not keep the worker running; dispose()
    // then finds nothing to wake.
    std::weak_ptr<Engine> engine_;
    std::atomic<bool> disposed_{false};
};

class CurlHttp final : public Http {
public:
    CurlHttp() : engine_(std::make_shared<Engine>()) {}

    HttpRequestPtr get(std::string url, HttpOptions options) override {
        auto t = std::make_shared<Transfer>();
        t->url = std::move(url);
        t->options = options;
        const std::string scheme = schemeOf(t->url);
        // The request takes its own reference before t is moved into the engine below.
        auto request = std::make_shared<CurlRequest>(t, engine_);
        if (scheme != "http" && scheme != "https") {
            Log::warning("http: refused a request with scheme " + scheme);
            t->error = "unsupported scheme";
            // Never reaches the worker; the caller sees the refusal after the next update(), just
            // like any other result.
            engine_->finishLater(std::move(t));
            return request;
        }
        t->host = hostOf(t->url);
        engine_->submit(std::move(t));
        return request;
    }

    void update() override { engine_->publish(); }

private:
    std::shared_ptr<Engine> engine_;
};

}  // namespace

std::shared_ptr<Http> makeCurlHttp() {
    static std::once_flag once;
    // Global setup has to precede the other libcurl calls and is run once, even if several threads
    // create an Http.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return std::make_shared<CurlHttp>();
}

}  // namespace host
