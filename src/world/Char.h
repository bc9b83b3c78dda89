#pragma once
// A character on the map. Completed later with the characters; for now the class-level flags, the
// own character and the members that the application core's screens, the settings and the map
// exits read and call.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/IntRect.h"
#include "world/MapObject.h"

class ChatPopup;
class Command;
class GroundItem;
class Item;
class MapExit;
class Mob;
class Npc;
class SkillAnimation;
class TaskRecord;

class Char : public MapObject {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // A request is waiting for the server's answer; the canvas paints its waiting overlay meanwhile.
    inline static bool waitingForServer = false;
    // The two aura switches (stored "isPaintAura", "isPaintAura2").
    inline static bool showAuras = false;
    inline static bool showAuras2 = false;
    // The chat popup being spoken.
    inline static std::shared_ptr<ChatPopup> npcChatPopup;

    // The own character, made on first use with isMe and cameraFollows set.
    static std::shared_ptr<Char> me();
    // Forgets the own character; the next me() makes a fresh one.
    static void resetMe() { ownChar.reset(); }

    ~Char() override = default;

    // ---- Members read by the application core's screens (completed later with the characters) ----
    static constexpr int32_t STATE_STAND = 1;
    static constexpr int32_t STATE_IDLE = 6;

    // Set while a paged or server chat popup is open.
    inline static bool inConversation = false;

    // Per frame 0..32 the slots head, leg, body and a fourth image, each {image index, dx, dy}.
    static constexpr int32_t kFrames = 33;
    using FrameSlot = std::array<int32_t, 3>;
    static const std::array<std::array<FrameSlot, 4>, kFrames> FRAME_TABLE;

    int32_t charId = 0;
    std::string name;
    bool isMe = false;
    bool cameraFollows = false;
    int32_t x = 24, y = 24;
    int32_t facing = 1;
    int32_t state = STATE_IDLE;
    int32_t frame = 0;
    int32_t headId = -1, bodyId = -1, legId = -1;
    int8_t clanRole = 0;
    int64_t gold = 0;
    int32_t gems = 0;
    int32_t rubies = 0;
    std::string goldText, gemText;
    // Bag slots; an empty slot is null.
    std::vector<std::shared_ptr<Item>> bag;
    std::shared_ptr<SkillAnimation> skillAnim;
    // The NPC the own character is talking with; the canvas sends its template id in menu answers.
    std::shared_ptr<Npc> npcTalking;

    int64_t gemTotal() const { return int64_t(gems) + rubies; }
    // The avatar image of the head. Completed later with the head-to-avatar table: -1 for now.
    virtual int32_t avatarId() const { return -1; }
    // A new position from the server; mode 1 (or a far point) places the character at once and
    // empties its move queue. Completed later: every point is placed at once for now.
    void moveToServerPos(int32_t newX, int32_t newY, int32_t mode);
    // Starts a skill animation without the use checks. Completed later: only recorded for now.
    void setSkillAnim(std::shared_ptr<SkillAnimation> animation, bool inAir);

    // ---- used by the settings and the map exits (completed later with the characters) ----
    // A map change was asked by taking an exit (stops position reports until the map is loaded).
    inline static bool isChangingMap = false;
    // Waiting for the server's map change after an exit of the second kind.
    inline static bool waitingForMapChange = false;

    int32_t speed = 4;
    int32_t race = 0;
    bool hasPet = false, hasPet2 = false;
    std::shared_ptr<TaskRecord> task;
    // The point the character walks to, and the command performed when it arrives there.
    std::optional<IntRect> moveTarget;
    std::shared_ptr<Command> pendingCommand;

    // The first exit of the map whose area holds the character with both flags set
    // (findWaypointEnterable), or with isEntrance set and isHomeOnly clear (findWaypointPlain).
    // None during the first task's steps 0 to 5, and none once an exit's label is still hidden.
    std::shared_ptr<MapExit> findWaypointEnterable() const;
    std::shared_ptr<MapExit> findWaypointPlain() const;
    // Performs the pending command, cleared first.
    void runArrivalCommand();
    // The own character's move-target step, least form: near the target (16 pixels each way) it
    // arrives, reports its position and runs the arrival command; otherwise it walks toward it.
    void updateMoveTarget();

    // ---- the focus, used by the automation (completed later with the characters) ----
    // The focus was chosen by hand.
    inline static bool focusManual = false;
    // At most one of them is set.
    std::shared_ptr<Mob> focusMob;
    std::shared_ptr<Npc> focusNpc;
    std::shared_ptr<Char> focusChar;
    std::shared_ptr<GroundItem> focusItem;

    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
    // Makes the object the focus of its kind (monster, NPC, character) and clears the other
    // focuses; focusManual becomes true, also for none. Completed later: ground items, and the
    // NPC's speech bubble closing with its focus.
    void setFocus(const std::shared_ptr<MapObject>& object);

private:
    std::shared_ptr<MapExit> findWaypoint(bool homeOnly) const;
    inline static std::shared_ptr<Char> ownChar;
};
