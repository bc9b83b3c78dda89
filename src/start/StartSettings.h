#pragma once
// The deployment settings of the start road, declared once with their defaults and meanings. A
// value comes from ambrel.conf or AMBREL_<KEY> (host::Config); the defaults reach the local test
// server that the run command starts. No player or device secret is a setting.
#include <array>
#include <string>
#include <string_view>

class StartSettings {
public:
    struct Setting {
        std::string_view key;
        std::string_view defaultValue;
        std::string_view meaning;
    };

    static constexpr std::array<Setting, 6> table = {{
        {"token_url", "http://127.0.0.1:14880/token",
         "address of the client-token file (plain http/https, or in the scrambled form that token_offset undoes)"},
        {"server_list_url", "http://127.0.0.1:14880/serverlist", "address of the server list"},
        {"help_host", "127.0.0.1:14880", "host of the help page faqs.php"},
        {"token_filler", "qjxzvkw", "the seven filler letters the token's publisher inserts; removed after decoding"},
        {"token_offset", "19968", "offset subtracted from every UTF-16 unit of a scrambled address"},
        {"token_service_name", "the token host", "name of the token's host in the log line of a failed download"},
    }};

    // The configured value, or the table's default.
    static std::string get(std::string_view key);
    static int getInt(std::string_view key);
};
