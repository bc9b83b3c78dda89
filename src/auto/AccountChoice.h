#pragma once
// The account chosen for the automatic login. Its step (the automation's account switch) is
// completed later with the automation; the choice and its look-up are here.
#include <cstdint>
#include <string>
#include <vector>

#include "start/Account.h"

class AccountChoice {
public:
    // The automatic login with this choice has been sent.
    bool done = false;
    // Milliseconds since 1970; now at construction, again after each step of the switch.
    int64_t chosenAt = 0;
    // The login screen's fields have been filled from the choice.
    bool stored = false;
    std::string username;

    AccountChoice();

    // The first account whose name equals the chosen one (exact case), else an account of two
    // empty texts: never a missing value.
    Account findIn(const std::vector<Account>& accounts) const;
};
