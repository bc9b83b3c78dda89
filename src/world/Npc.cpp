#include "world/Npc.h"

#include "game/GameScr.h"

Npc::Npc(int32_t npcId, int32_t state, int32_t x, int32_t y, int32_t templateId, int32_t avatarId)
    : npcId(npcId), templateId(templateId), avatar(avatarId) {
    this->state = state;
    this->x = x;
    this->y = y;
    shadowX = x;
    groundY = y;
    infoLoaded = true;
    if (npcId != -1 && templateId >= 0 && static_cast<size_t>(templateId) < templates.size())
        template_ = templates[static_cast<size_t>(templateId)];
    if (templateId == 23 || templateId == 42) height = 45;
    if (templateId == 51) {
        pictureIndex = state;
        infoLoaded = false;
    }
}

void Npc::clearTaskMarkers() {
    for (const auto& npc : GameScr::npcs) {
        if (!npc) continue;
        npc->extraFxB.reset();
        npc->extraFxBIndex = -1;
    }
}
