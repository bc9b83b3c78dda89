#include "auto/ModSettings.h"

#include <algorithm>
#include <exception>

#include "base/Rms.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "host/Codec.h"
#include "host/Log.h"
#include "host/Loop.h"
#include "host/Services.h"
#include "start/LoginScr.h"

namespace {

constexpr size_t kMaxSavedAccounts = 5;
const char* const kAccountsKey = "accManager";

std::string trimBars(std::string s) {
    const size_t first = s.find_first_not_of('|');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of('|') - first + 1);
}

template <class T>
const T* argumentOf(const std::any& argument) {
    return std::any_cast<T>(&argument);
}

}  // namespace

void ModSettings::debugLog(std::string_view text) {
    if (debugMode) host::Log::info(text);
}

ModSettings& ModSettings::getInstance() {
    static ModSettings settings;
    return settings;
}

void ModSettings::startUp() {
    host::Loop& loop = host::loop();
    loop.setTimeScale(1.5f);
    loop.setTargetFrameRate(30);
    loop.setVSyncCount(0);
    loop.setAntiAliasing(0);
    loop.setShadows(false);
    loop.setAnisotropic(false);
}

void ModSettings::loadAutomationImages() { logoImage = GameCanvas::loadImageX4("/logo/logo.png"); }

void ModSettings::loadAccounts() {
    std::optional<std::string> text = Rms::loadProtectedText(kAccountsKey);
    // An entry of an older client in the plain form: read it, and seal it at the next save.
    if (!text) {
        text = Rms::loadText(kAccountsKey);
        if (text && text->rfind("v1:", 0) == 0) text.reset();
    }
    if (!text) return;
    const std::string all = trimBars(*text);
    if (all.empty()) return;
    savedAccounts.clear();
    accountCommands.clear();
    deleteCommands.clear();
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find('|', start);
        if (end == std::string::npos) end = all.size();
        const std::string part = all.substr(start, end - start);
        start = end + 1;
        const size_t dollar = part.find('$');
        if (dollar == std::string::npos) continue;
        Account a(part.substr(0, dollar), part.substr(dollar + 1));
        accountCommands.push_back(std::make_shared<Command>(a.username, this, 102, a));
        auto remove = std::make_shared<Command>("Xoá", this, 103, a);
        remove->setNarrow();
        deleteCommands.push_back(std::move(remove));
        savedAccounts.push_back(std::move(a));
    }
}

void ModSettings::saveAccounts() {
    std::string text;
    for (const Account& a : savedAccounts) {
        if (!text.empty()) text += "|";
        text += a.username + "$" + a.password;
    }
    Rms::saveProtectedText(kAccountsKey, trimBars(text));
}

void ModSettings::rememberAccount(const std::string& username, const std::string& password) {
    const Account account(username, password);
    savedAccounts.erase(std::remove(savedAccounts.begin(), savedAccounts.end(), account), savedAccounts.end());
    savedAccounts.insert(savedAccounts.begin(), account);
    if (savedAccounts.size() > kMaxSavedAccounts) savedAccounts.resize(kMaxSavedAccounts);
    saveAccounts();
}

void ModSettings::onAction(int32_t actionId, const std::any& argument) {
    switch (actionId) {
        case 101: accountListShown = true; break;
        case 102:
            if (const Account* a = argumentOf<Account>(argument)) {
                const Account chosen = *a;
                Rms::saveText("acc", chosen.username);
                Rms::saveProtectedText("pass", chosen.password);
                if (auto screen = GameCanvas::loginScr; screen && GameCanvas::currentScreen == screen)
                    screen->loadSavedFields();
            }
            accountListShown = false;
            break;
        case 103:
            if (const Account* a = argumentOf<Account>(argument)) {
                const Account gone = *a;
                for (size_t i = 0; i < savedAccounts.size(); ++i) {
                    if (!(savedAccounts[i] == gone)) continue;
                    savedAccounts.erase(savedAccounts.begin() + static_cast<std::ptrdiff_t>(i));
                    if (i < accountCommands.size()) accountCommands.erase(accountCommands.begin() + static_cast<std::ptrdiff_t>(i));
                    if (i < deleteCommands.size()) deleteCommands.erase(deleteCommands.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
                saveAccounts();
            }
            break;
        case 104: accountListShown = false; break;
        default: break;
    }
}

std::string ModSettings::scrambleText(std::string_view text, std::string_view key) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t b = static_cast<uint8_t>(text[i]);
        if (!key.empty()) b ^= static_cast<uint8_t>(key[i % key.size()]);
        if (i > 0) out += '-';
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

std::string ModSettings::unscrambleText(std::string_view text, std::string_view key) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string hex;
    for (char c : text)
        if (c != '-') hex += c;
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return "";
        uint8_t b = static_cast<uint8_t>(hi << 4 | lo);
        const size_t at = i / 2;
        if (!key.empty()) b ^= static_cast<uint8_t>(key[at % key.size()]);
        out += static_cast<char>(b);
    }
    // Bytes that are no UTF-8 text give the empty text.
    if (host::utf16ToUtf8(host::utf8ToUtf16(out)) != out) return "";
    return out;
}
