/*
 * Turns the head of an HTTP request into a reply, and a reply into the text sent back. answer()
 * checks the request line, then the method, then the path, and runs the handler that add() stored;
 * render() writes out the result.
 */
#include "testserver/HttpRoutes.h"

namespace testserver {
namespace {

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 431: return "Request Header Fields Too Large";
        default: return "Error";
    }
}

HttpReply plain(int status, std::string body) { return HttpReply{status, std::move(body)}; }

}  // namespace

// Adding a path a second time replaces its handler.
void HttpRoutes::add(std::string path, Handler handler) { routes_[std::move(path)] = std::move(handler); }

HttpReply HttpRoutes::answer(std::string_view head) const {
    const size_t eol = head.find("\r\n");
    const std::string_view line = head.substr(0, eol);
    const size_t sp1 = line.find(' ');
    // Without a first space, sp2 must become npos too: sp1 + 1 would wrap to 0 and search from the
    // start.
    const size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    if (eol == std::string_view::npos || sp1 == std::string_view::npos || sp2 == std::string_view::npos ||
        line.substr(sp2 + 1, 5) != "HTTP/")
        return plain(400, "bad request\n");
    if (line.substr(0, sp1) != "GET") return plain(405, "only GET\n");
    std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    if (const size_t q = target.find_first_of("?#"); q != std::string_view::npos) target = target.substr(0, q);
    // The match is exact: "/a?x=1" finds "/a", but "/a/" is another path.
    const auto it = routes_.find(target);
    if (it == routes_.end()) return plain(404, "not found\n");
    return it->second();
}

std::string HttpRoutes::render(const HttpReply& r) {
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) + "\r\n";
    out += "Content-Type: " + r.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += r.body;
    return out;
}

}  // namespace testserver
