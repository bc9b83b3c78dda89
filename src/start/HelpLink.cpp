/*
 * Builds the help page's address, encodes text to be appended to it, and opens an address handed
 * over by a dialog command.
 */
#include "start/HelpLink.h"

#include "core/GameCanvas.h"
#include "core/Midlet.h"
#include "host/Settings.h"

std::string HelpLink::getUrl() { return "http://" + host::setting("help_host") + "/faqs.php?provider="; }

std::string HelpLink::percentEncode(std::string_view text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Unsigned, since a negative char would index kHex out of bounds; "é" (bytes C3 A9)
        // becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

void HelpLink::openAndCloseDialog(const std::any& argument) {
    // The pointer form yields null for another type instead of throwing.
    const auto* url = std::any_cast<std::string>(&argument);
    // Closed first: a page that does not open leaves its notice open.
    GameCanvas::endDialog();
    Midlet::openUrl(url ? *url : std::string());
}
