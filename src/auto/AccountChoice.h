#pragma once
// The automatic login's remembered account. Completed later with the saved accounts: for now the
// record that the automation list's row 7 makes and forgets.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "start/Account.h"

class AccountChoice {
public:
    AccountChoice(std::string username_, int64_t chosenAt_) : username(std::move(username_)), chosenAt(chosenAt_) {}

    std::string username;
    // Wall-clock ms of the choice.
    int64_t chosenAt = 0;
    bool done = false;
    bool stored = false;

    // The first account whose name equals the chosen one (exact case), else an account of two
    // empty texts: never a missing value.
    Account findIn(const std::vector<Account>& accounts) const;
};
