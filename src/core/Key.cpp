/*
 * Rewrites the shared slot table in place with fixed values, so repeating either call changes
 * nothing.
 */
#include "core/Key.h"

#include "core/Main.h"

void Key::adjustForDesktop() {
    if (!Main::isPC) return;
    for (size_t i = 12; i < 16; ++i) slots[i] = static_cast<int32_t>(i) + 3;
}

void Key::resetState() {
    slots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
}
