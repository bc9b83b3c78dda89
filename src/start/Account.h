#pragma once
// A saved login: the account name and its password. The password is a secret: it is kept only in
// the protected entries of local storage and never logged.
#include <string>
#include <utility>

class Account {
public:
    std::string username;
    std::string password;

    Account() = default;
    Account(std::string username, std::string password)
        : username(std::move(username)), password(std::move(password)) {}

    const std::string& getUsername() const { return username; }
    const std::string& getPassword() const { return password; }

    // One saved login per name: a changed password replaces the entry, never adds one.
    bool operator==(const Account& o) const { return username == o.username; }
};
