#pragma once
// The certificate handler of the automation's music request: it accepts a certificate exactly when
// the platform's own validation does (the HTTP layer always validates), so it never widens trust.
#include <cstdint>
#include <span>

class CertificateCheck {
public:
    static bool validate(std::span<const uint8_t> /*certificate*/, bool platformAccepted) { return platformAccepted; }
};
