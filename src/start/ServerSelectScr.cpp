#include "start/ServerSelectScr.h"

#include <charconv>

#include "base/GameUtil.h"

void ServerSelectScr::parseServerList(const std::string& text) {
    std::vector<std::string> names, hosts;
    std::vector<int16_t> ports;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t a = line.find(',');
        const size_t b = a == std::string::npos ? a : line.find(',', a + 1);
        if (b == std::string::npos) continue;
        int port = 0;
        const size_t c = line.find(',', b + 1);
        const std::string portText = line.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
        auto [p, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        (void)p;
        if (ec != std::errc() || port <= 0 || port > 65535) continue;
        names.push_back(line.substr(0, a));
        hosts.push_back(line.substr(a + 1, b - a - 1));
        ports.push_back(static_cast<int16_t>(static_cast<uint16_t>(port)));
    }
    serverNames = std::move(names);
    serverHosts = std::move(hosts);
    serverPorts = std::move(ports);
    fallbackTried = std::vector<bool>(2, false);
}
