#pragma once
// The test server's accounts: kept in a file of its data folder, so that a registered account
// survives a restart of the server. Each line is name, guest flag, salt and the SHA-256 of salt
// and password (both hex); no password is stored. Shared by all connections (thread-safe).
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace testserver {

class Accounts {
public:
    enum class Check { Ok, Unknown, WrongPassword };

    // An empty path keeps the accounts in memory only.
    explicit Accounts(std::filesystem::path file = {});

    Check check(const std::string& name, const std::string& password) const;
    bool isGuest(const std::string& name) const;
    // False when the name is taken or cannot be stored.
    bool add(const std::string& name, const std::string& password, bool guest = false);
    // A new guest account ("khach" and digits).
    std::string addGuest();
    size_t size() const;

    // The registration rules of the client: 6 to 20 of [A-Za-z0-9_], passwords 6 to 100.
    static bool validName(const std::string& name);
    static bool validPassword(const std::string& password);

private:
    struct Record {
        bool guest = false;
        std::string salt;  // hex
        std::string hash;  // hex
    };
    void load();
    bool save() const;
    static std::string hashOf(const std::string& salt, const std::string& password);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Record> records_;
};

}  // namespace testserver
