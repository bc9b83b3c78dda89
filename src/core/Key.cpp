#include "core/Key.h"

#include "core/Main.h"

void Key::adjustForDesktop() {
    if (!Main::isPC) return;
    for (size_t i = 12; i < 16; ++i) slots[i] = static_cast<int32_t>(i) + 3;
}
