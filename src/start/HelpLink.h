#pragma once
// The address of the web help page: http://<help_host>/faqs.php?provider= , to which a caller
// appends the provider's name percent-encoded. No screen opens it.
#include <any>
#include <string>
#include <string_view>

class HelpLink {
public:
    static std::string getUrl();
    // Every byte outside the unreserved set A-Z a-z 0-9 - . _ ~ as %XX (UTF-8 bytes).
    static std::string percentEncode(std::string_view text);
    // A dialog's link command: closes the dialog, then opens the address it carries (a text).
    static void openAndCloseDialog(const std::any& argument);
};
