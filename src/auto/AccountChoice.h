#pragma once
// The automatic login's remembered account: the name typed when row 7 of the automation list
// switched the automatic login on, when it was chosen or last tried, and whether the login of
// this round has been sent (done) and the saved password put into the form (stored).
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
