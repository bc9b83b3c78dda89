/*
 * Scans the given accounts for the one the automatic login uses.
 */
#include "auto/AccountChoice.h"

Account AccountChoice::findIn(const std::vector<Account>& accounts) const {
    for (const Account& a : accounts)
        if (a.username == username) return a;
    return Account("", "");
}
