#pragma once
// HTTP(S) GET on a worker thread. Only http and https, also after redirects; certificates and host
// names are verified. Logs host, status and size only, never the path, query or body.
#include <memory>
#include <string>

#include "host/Types.h"

namespace host {

struct HttpOptions {
    int connectTimeoutMs = 10000;
    int timeoutMs = 15000;
    size_t maxBodyBytes = 8u << 20;
    int maxRedirects = 3;
};

class HttpRequest {
public:
    virtual ~HttpRequest() = default;  // cancels a running transfer
    // Polled from the main thread; results are handed over under a mutex.
    virtual bool isDone() const = 0;
    // Transport OK and status 200..299.
    virtual bool succeeded() const = 0;
    virtual int status() const = 0;
    virtual const Bytes& body() const = 0;
    virtual std::string bodyText() const = 0;
    // "HTTP 404" or the transport's error text.
    virtual std::string errorText() const = 0;
    virtual void dispose() = 0;
};
using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class Http {
public:
    virtual ~Http() = default;
    virtual HttpRequestPtr get(std::string url, HttpOptions options = {}) = 0;
    // Frame step 3: finished requests become isDone() here and nowhere else (a disposed request is
    // done at once), so a request never changes state in the middle of a frame.
    virtual void update() {}
};

// libcurl on one "Http" worker thread.
std::shared_ptr<Http> makeCurlHttp();

}  // namespace host
