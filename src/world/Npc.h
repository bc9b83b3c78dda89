#pragma once
// A non-player character: a character with a kind (NpcTemplate) that gives its name, parts and
// menu, and its own avatar image. It replaces the character's update and paint: a task marker, an
// aura, the pictures and countdowns of templates 50 and 51, the signs of templates 3 and 6, and the
// name "[id] name".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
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
    // The template id given at construction (the kind's id while the table holds it); the
    // template-50 event turns this NPC's into 4.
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

    // Clears the task marker of every NPC of the map (the own character's task changed).
    static void clearTaskMarkers();
    // The picture countdown: the picture of that index and its seconds, counted from now.
    void setCountdown(int32_t picture, int32_t seconds);

    void update() override;
    void paint(DrawContext& g) override;
    // "[id] name" above the NPC; called by the game screen after the bodies.
    void paintName(DrawContext& g);
    void paintAuraBack(DrawContext& g);
    void paintAuraFront(DrawContext& g);

protected:
    // Hidden, loading, off the view or state 15: neither body nor name.
    bool paintHidden() const;
    // This NPC is the own character's focus and no chat popup shows.
    bool focused() const;
    // The task marker's current entry at (x + dx + ox, y + dy + oy), advancing on even ticks.
    void paintTaskMarker(DrawContext& g, int32_t ox, int32_t oy);
    // The task marker of this tick, when none is set yet.
    void chooseTaskMarker();
    // The focus arrow, bottom-centred at (px, py).
    static void paintFocusArrow(DrawContext& g, int32_t px, int32_t py);

private:
    int32_t avatar = -1;
    // "[id] name", made again only when the id or the name changes (no text per paint).
    std::string nameText;
    int32_t nameTextId = -1;
    std::string nameTextSource;
};
