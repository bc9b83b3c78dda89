#pragma once
// The big boss (template 70) with its two forms. Completed later with the big monster kinds; for
// now the start of the record.
#include <cstdint>

#include "world/Mob.h"

class BigBoss : public Mob {
public:
    BigBoss(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp, int32_t /*form*/) {
        initBigKind(mobId, x, y, templateId, hp, maxHp);
    }
};
