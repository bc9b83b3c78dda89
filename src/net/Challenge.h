#pragma once
// The challenge handshake: the server sends cipher text, key and IV (base64 texts); the answer is
// the AES-CBC (PKCS#7) decryption read as UTF-8, and the proof byte that marks some requests is
// the low 8 bits of the sum of the answer's bytes (0 before any challenge).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Challenge {
public:
    // nullopt when a text is not base64, a size is wrong or the padding is bad.
    static std::optional<std::string> decrypt(std::string_view cipherBase64, std::string_view keyBase64,
                                              std::string_view ivBase64);
    static uint8_t proofByte(std::string_view answer);
};
