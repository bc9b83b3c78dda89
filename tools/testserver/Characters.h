#pragma once
// The test server's characters, per account: kept in a file of its data folder beside the accounts
// file, so that a character made on one connection is listed at every later log-in, also after a
// restart of the server. Each line is account, id, head, body, leg, power and the name in hex (UTF-8).
// Shared by all connections (thread-safe).
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace testserver {

struct Character {
    int32_t id = 0;
    std::string name;
    int16_t head = 0, body = 0, leg = 0;
    int64_t power = 0;
};

class Characters {
public:
    enum class Made { Ok, BadName, BadLook, NameTaken, Full, NotStored };

    static constexpr size_t kMaxPerAccount = 3;

    // An empty path keeps the characters in memory only.
    explicit Characters(std::filesystem::path file = {});

    // The account's characters in the order they were made.
    std::vector<Character> of(const std::string& account) const;
    // A new character of the client's creation screen: its name (5 to 15 characters, no control
    // characters, not taken by any account), a planet 0..2 and one of that planet's heads; the
    // body and legs are the planet's. *made is the stored character when the result is Ok.
    Made create(const std::string& account, const std::string& name, int planet, int head, Character* made = nullptr);
    // A character as it is (tests prepare accounts with it); its id is given when it is 0.
    Made add(const std::string& account, Character c);

    static bool validName(const std::string& name);
    // The text the client shows for a refusal.
    static const char* refusalText(Made m);

private:
    struct Record {
        std::string account;
        Character c;
    };
    void load();
    bool save() const;
    Made addLocked(const std::string& account, Character c);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::vector<Record> records_;
    int32_t nextId_ = 1001;
};

}  // namespace testserver
