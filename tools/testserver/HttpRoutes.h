#pragma once
// The HTTP side of the test server: GET routes by path, answered with small fixed bodies.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace testserver {

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

class HttpRoutes {
public:
    using Handler = std::function<HttpReply()>;

    // Later issues add their pages here.
    void add(std::string path, Handler handler);
    // The answer to one request head ("GET /path?query HTTP/1.1\r\n..."): 400 when it cannot be
    // read, 405 for anything but GET, 404 for an unknown path; the query is ignored.
    HttpReply answer(std::string_view requestHead) const;
    // Status line, headers (Content-Length, Connection: close) and body.
    static std::string render(const HttpReply& reply);

private:
    std::map<std::string, Handler, std::less<>> routes_;
};

}  // namespace testserver
