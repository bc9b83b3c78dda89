#pragma once
// A non-player character: a character with a kind (NpcTemplate) that gives its name, parts and
// menu, and its own avatar image. This is the record; its update and painting (task marker, aura,
// pictures, countdowns, name) are completed later with the NPCs.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/Char.h"
#include "world/NpcTemplate.h"

class Npc : public Char {
public:
    // Seven values declared with the class and not used by its code.
    static constexpr std::array<int8_t, 7> KINDS = {0, 1, 2, 3, 4, 5, 6};

    // Every kind, by template id.
    inline static std::vector<std::shared_ptr<NpcTemplate>> templates;
    // The template-50 event.
    inline static bool eventActive = false;
    inline static int32_t eventTicks = 0;
    static void resetState() {
        templates.clear();
        eventActive = false;
        eventTicks = 0;
    }

    // The ground point is the position; templates 23 and 42 stand 45 high; template 51 shows the
    // picture of index state and searches no ground point. Unless npcId is -1 the kind is the
    // table's entry of templateId (none when the table lacks it).
    Npc(int32_t npcId, int32_t state, int32_t x, int32_t y, int32_t templateId, int32_t avatarId);

    int32_t npcId = 0;
    // The template id given at construction (the kind's id while the table holds it).
    int32_t templateId = 0;
    std::shared_ptr<NpcTemplate> template_;
    // Neither body nor name is painted.
    bool npcHidden = false;
    // Index into pictureIds of the picture shown (templates 50 and 51).
    int32_t pictureIndex = 0;
    // How high above the feet the task marker is drawn (60 or 65, set by the paint).
    int32_t markerLift = 0;
    std::vector<int32_t> pictureIds;
    int32_t countdownSeconds = 0;
    // Not 0: the NPC asks a yes/no confirmation (the special pick-up); its first entry confirms.
    int32_t confirmId = 0;
    int64_t lastSecondTime = 0;

    int32_t avatarId() const override { return avatar; }
    // One tick of the NPC. Completed later with the NPCs.
    void update() override;

    // Clears the task marker of every NPC of the map (the own character's task changed).
    static void clearTaskMarkers();

private:
    int32_t avatar = -1;
};
