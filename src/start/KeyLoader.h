#pragma once
// The only object of the start scene: downloads the client token over HTTP, decodes it (trimmed,
// base64 twice, the publisher's filler letters removed), keeps it in ClientToken and then loads
// the scene "Main". Nothing of the game runs before the token is there.
//
// A failed download, and an answer that does not decode to a token, is logged and tried again
// after a pause that starts at 1 s and doubles up to 30 s. The token and the address's path are
// never logged.
#include <optional>
#include <string>
#include <string_view>

#include "host/App.h"
#include "host/Tasks.h"

class KeyLoader : public host::SceneObject {
public:
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kMaxRetrySeconds = 30.0;

    ~KeyLoader() override;

    // The download address: the setting token_url, which may also be given scrambled.
    static std::string downloadAddress();
    // Subtracts offset from every UTF-16 unit (modulo 65536), reads the result as base64 and the
    // bytes as UTF-8; nullopt when that fails.
    static std::optional<std::string> unscrambleAddress(std::string_view text, int offset);
    // base64 to bytes, the bytes as UTF-8; nullopt when either step fails.
    static std::optional<std::string> fromBase64(std::string_view text);
    // The token in a downloaded body, or nullopt when the body does not decode to one.
    static std::optional<std::string> decodeToken(std::string_view body, std::string_view fillerLetters);

    // A download routine bound to this object, waiting delaySeconds of real time first.
    host::Routine fetchKey(double delaySeconds = 0);

    // At creation: the first download starts.
    void onStart() override;

    // Downloads tried so far; the pause before the next one.
    int attempts() const { return attempts_; }
    double retryDelaySeconds() const { return retryDelay_; }

private:
    host::TaskHandle task_;
    int attempts_ = 0;
    double retryDelay_ = kFirstRetrySeconds;
    bool started_ = false;
};
