#pragma once
// Turns a key of the host keyboard into a game key code: letters and digits as their character
// codes, navigation and soft keys as small negative numbers, 0 for keys it does not know.
// Modifiers are the caller's business.
#include <cstdint>

#include "host/Input.h"

class KeyMap {
public:
    static int32_t map(host::Key key);
};
