#pragma once
// One entry of the classic panel's message list; whether it was opened is kept in local storage
// under its id (decimal), so the flag survives restarts.
#include <cstdint>
#include <string>

class TextFlagRecord {
public:
    // read comes from local storage.
    TextFlagRecord(int16_t id, std::string title, std::string body);

    int16_t id;
    std::string title;
    std::string body;
    bool read;

    // Sets read and stores the integer 1 under the id.
    void markRead();
};
