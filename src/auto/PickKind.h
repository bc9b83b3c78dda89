#pragma once
// How the automatic pick-up classes a ground item; every kind but the first is picked alike.
#include <cstdint>

enum class PickKind : int32_t {
    CanNotPickItem = 0,
    PickItemNormal = 1,
    // Far away, picked while the auto-training buff is on.
    PickItemTDLT = 2,
    // Far away, picked while slaughtering monsters.
    PickItemTanSat = 3,
};
