#pragma once
// An Http double: each URL maps to a body (with a status), a transport error or nothing (404), and
// a delay counted in update() calls. Like the real backend, requests become isDone() only in
// update() (frame step 3); a delay of 0 makes them done at once.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/Http.h"

namespace host::testing {

class ScriptedHttp : public Http {
public:
    struct Response {
        int status = 200;
        Bytes body;
        std::string error;     // non-empty: a transport failure (status 0, no body)
        int delayUpdates = 1;  // update() calls until done
    };

    // Later calls for the same URL replace the answer; requests already made keep theirs.
    void respond(std::string url, Response response);
    void respondText(std::string url, std::string_view body, int delayUpdates = 1);
    void respondStatus(std::string url, int status, std::string_view body = {}, int delayUpdates = 1);
    void fail(std::string url, std::string error, int delayUpdates = 1);

    HttpRequestPtr get(std::string url, HttpOptions options = {}) override;
    void update() override;

    // Every URL asked for, in order.
    std::vector<std::string> requestedUrls() const;
    // Requests made and not yet done (disposed ones excluded).
    size_t pendingCount() const;

    class Request;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Response, std::less<>> responses_;
    std::vector<std::string> requested_;
    std::vector<std::weak_ptr<Request>> pending_;
};

}  // namespace host::testing
