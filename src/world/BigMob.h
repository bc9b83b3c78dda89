#pragma once
// A big monster that walks to anchor points and hits several targets. Completed later with the big monster kinds; for now the start of the record.
#include <cstdint>

#include "world/Mob.h"

class BigMob : public Mob {
public:
    BigMob(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp, int32_t /*attribute*/) {
        initBigKind(mobId, x, y, templateId, hp, maxHp);
    }
};
