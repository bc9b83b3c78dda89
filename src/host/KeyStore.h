#pragma once
// The device-bound key in keys/device.key (mode 0600) and the sealed texts built on it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

namespace KeyStore {
// Made once (O_EXCL|O_NOFOLLOW) in <dataRoot>/keys, then read. Never logged.
std::array<uint8_t, 32> deviceKey();
// The random device id (128-bit hex) kept beside the key.
std::string deviceId();
}  // namespace KeyStore

// AES-256-GCM with the device key: "v1:" + base64(iv12 || ciphertext || tag16).
std::string sealText(std::string_view plain);
// nullopt for a tampered entry or one sealed on another device.
std::optional<std::string> openText(std::string_view sealed);

}  // namespace host
