#pragma once
// A non-player character. Completed later with the NPCs; for now what the chat popup reads: a
// character with its own avatar image.
#include <cstdint>

#include "world/Char.h"

class Npc : public Char {
public:
    Npc(int32_t npcId, int32_t state, int32_t x, int32_t y, int32_t templateId, int32_t avatarId)
        : npcId(npcId), templateId(templateId), avatar(avatarId) {
        this->state = state;
        this->x = x;
        this->y = y;
    }

    int32_t npcId = 0;
    int32_t templateId = 0;
    int32_t avatarId() const override { return avatar; }

private:
    int32_t avatar = -1;
};
