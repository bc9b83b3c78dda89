#include "start/ServerSelectScr.h"

#include <charconv>
#include <exception>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Rms.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Midlet.h"
#include "media/TextTable.h"
#include "net/GameSession.h"
#include "start/LoginScr.h"
#include "ui2/LoadingScr.h"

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
    serverGroups.assign(serverNames.size(), 0);
    groupCounts = {int32_t(serverNames.size()), 0, 0};
    defaultServer = -1;
}

// ---- used by the loading screen, the interface choice and the automation ----

namespace {

constexpr const char* kStoredListKey = "AMlink2";

std::string trimChars(std::string s, std::string_view chars) {
    const size_t a = s.find_first_not_of(chars);
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(chars);
    return s.substr(a, b - a + 1);
}

// The stored form: entries "name:host:port:0" ... split at every ":0"; false when none is usable.
bool parseStoredList(const std::string& text) {
    std::vector<std::string> names, hosts;
    std::vector<int16_t> ports;
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(":0", start)) != std::string::npos; start = at + 2)
        pieces.push_back(text.substr(start, at - start));
    for (const std::string& raw : pieces) {
        const std::string entry = trimChars(trimChars(raw, ":"), ",");
        const size_t a = entry.find(':');
        const size_t b = a == std::string::npos ? a : entry.find(':', a + 1);
        if (b == std::string::npos) continue;
        const std::string portText = entry.substr(b + 1);
        int port = 0;
        const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (ec != std::errc() || end != portText.data() + portText.size() || port <= 0 || port > 65535) continue;
        names.push_back(entry.substr(0, a));
        hosts.push_back(entry.substr(a + 1, b - a - 1));
        ports.push_back(static_cast<int16_t>(static_cast<uint16_t>(port)));
    }
    if (names.empty()) return false;
    TextTable::setLanguage(0);
    ServerSelectScr::serverNames = std::move(names);
    ServerSelectScr::serverHosts = std::move(hosts);
    ServerSelectScr::serverPorts = std::move(ports);
    ServerSelectScr::serverGroups.assign(ServerSelectScr::serverNames.size(), 0);
    ServerSelectScr::groupCounts = {int32_t(ServerSelectScr::serverNames.size()), 0, 0};
    ServerSelectScr::defaultServer = 0;
    ServerSelectScr::fallbackTried = std::vector<bool>(2, false);
    return true;
}

}  // namespace

ServerSelectScr::ServerSelectScr() { ModSettings::logBuiltInServer(); }

void ServerSelectScr::loadServerList() {
    try {
        if (const auto stored = Rms::loadText(kStoredListKey); stored && !stored->empty()) {
            const std::string text = ModSettings::unscrambleText(*stored, ModSettings::textKey());
            if (!text.empty() && parseStoredList(text)) {
                LoadingScr::selectServer();
                return;
            }
        }
    } catch (const std::exception&) {
    }
    parseServerList(rawServerList);
    LoadingScr::selectServer();
}

void ServerSelectScr::setServerList(const std::string& text) {
    Rms::saveText(kStoredListKey, ModSettings::scrambleText(text, ModSettings::textKey()));
    LoadingScr::selectServer();
}

void ServerSelectScr::connectSelected() {
    const auto i = static_cast<size_t>(selectedServer);
    if (selectedServer < 0 || i >= serverHosts.size() || i >= serverPorts.size()) return;
    GameCanvas::showWaitDialog(TextTable::pleaseWait());
    GameSession::getInstance().close();
    Midlet::serverHost = serverHosts[i];
    Midlet::serverPort = static_cast<uint16_t>(serverPorts[i]);
    const int8_t group = i < serverGroups.size() ? serverGroups[i] : 0;
    Midlet::serverLanguage = group;
    Rms::saveInt("svselect", selectedServer);
    if (group != TextTable::language) TextTable::setLanguage(group);
    if (i < serverNames.size()) LoginScr::serverName = serverNames[i];
    connectionState = -1;
}

void ServerSelectScr::updateClearDataCommand() {
    if (clearDataCommand && clearDataCommand->isPressed()) clearDataCommand->perform();
}
