/*
 * Fetches the client token and opens the main scene once it is held. onStart launches the fetchKey
 * routine, which resolves the address, awaits the download and decodes the body; on failure it
 * schedules a fresh fetchKey with a longer pause. task_ holds the current routine.
 */
#include "start/KeyLoader.h"

#include <algorithm>
#include <exception>

#include "host/Codec.h"
#include "host/Http.h"
#include "host/Log.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "net/ClientToken.h"
#include "host/Settings.h"

namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// Invalid bytes do not survive the round trip through UTF-16, so the comparison exposes them.
bool isUtf8(const std::string& s) { return host::utf16ToUtf8(host::utf8ToUtf16(s)) == s; }

bool isPlainAddress(std::string_view s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

}  // namespace

// The routine uses this object's members, so it must not outlive it.
KeyLoader::~KeyLoader() { task_.stop(); }

std::string KeyLoader::downloadAddress() {
    const std::string setting = host::setting("token_url");
    if (isPlainAddress(setting)) return setting;
    // A setting that neither starts as a web address nor unscrambles is used as it stands.
    if (auto address = unscrambleAddress(setting, host::settingInt("token_offset"))) return *address;
    return setting;
}

std::optional<std::string> KeyLoader::unscrambleAddress(std::string_view text, int offset) {
    std::u16string units = host::utf8ToUtf16(text);
    // The mask wraps below zero: unit 2 with offset 5 becomes 65533.
    for (char16_t& u : units) u = static_cast<char16_t>((static_cast<int64_t>(u) - offset) & 0xFFFF);
    const std::string base64 = host::utf16ToUtf8(units);
    return fromBase64(base64);
}

std::optional<std::string> KeyLoader::fromBase64(std::string_view text) {
    const auto bytes = host::base64Decode(text);
    if (!bytes) return std::nullopt;
    std::string out(bytes->begin(), bytes->end());
    if (!isUtf8(out)) return std::nullopt;
    return out;
}

std::optional<std::string> KeyLoader::decodeToken(std::string_view body, std::string_view fillerLetters) {
    const auto once = fromBase64(trimmed(body));
    if (!once) return std::nullopt;
    auto token = fromBase64(*once);
    if (!token) return std::nullopt;
    // Fillers go only after the second decoding; removed earlier, they would damage the base64
    // text.
    std::erase_if(*token, [&](char c) { return fillerLetters.find(c) != std::string_view::npos; });
    if (token->empty()) return std::nullopt;
    return token;
}

host::Routine KeyLoader::fetchKey(double delaySeconds) {
    if (delaySeconds > 0) co_await host::waitRealtime(static_cast<float>(delaySeconds));
    ++attempts_;
    host::HttpRequestPtr request = host::http().get(downloadAddress());
    co_await host::await(request);
    std::optional<std::string> token;
    std::string error;
    try {
        if (request && request->succeeded()) {
            token = decodeToken(request->bodyText(), host::setting("token_filler"));
            if (!token) error = "the answer is not a token";
        } else {
            error = request ? request->errorText() : "no request";
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (request) request->dispose();
    request.reset();
    if (token) {
        // Stored before the scene loads, so "Main" finds it there.
        ClientToken::clientToken = std::move(*token);
        host::scenes().load("Main");
        co_return;
    }
    host::Log::error("Failed to load key from " + host::setting("token_service_name") + ": " + error);
    const double wait = retryDelay_;
    // Successive pauses are 1, 2, 4, 8, 16 and then 30 seconds.
    retryDelay_ = std::min(retryDelay_ * 2, kMaxRetrySeconds);
    task_ = host::tasks().run(fetchKey(wait));
}

void KeyLoader::onStart() {
    if (started_) return;
    started_ = true;
    task_ = host::tasks().run(fetchKey());
}
