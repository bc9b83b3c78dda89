#pragma once
// A character on the map. Completed later with the characters; for now the class-level flags and
// the own character that the canvas reads and resets, and what the settings and the map exits use.
#include <cstdint>
#include <memory>
#include <optional>

#include "base/IntRect.h"

class ChatPopup;
class Command;
class MapExit;
class TaskRecord;

class Char {
public:
    // A request is waiting for the server's answer; the canvas paints its waiting overlay meanwhile.
    inline static bool waitingForServer = false;
    // The two aura switches (stored "isPaintAura", "isPaintAura2").
    inline static bool showAuras = false;
    inline static bool showAuras2 = false;
    // The chat popup being spoken.
    inline static std::shared_ptr<ChatPopup> npcChatPopup;

    // The own character, made on first use.
    static std::shared_ptr<Char> me();
    // Forgets the own character; the next me() makes a fresh one.
    static void resetMe() { ownChar.reset(); }

    virtual ~Char() = default;

    // ---- used by the settings and the map exits (completed later with the characters) ----
    // A map change was asked by taking an exit (stops position reports until the map is loaded).
    inline static bool isChangingMap = false;
    // Waiting for the server's map change after an exit of the second kind.
    inline static bool waitingForMapChange = false;

    bool isMe = false;
    int32_t x = 24, y = 24;
    int32_t facing = 1;
    int32_t speed = 4;
    int32_t race = 0;
    int64_t gold = 0;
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

private:
    std::shared_ptr<MapExit> findWaypoint(bool homeOnly) const;
    inline static std::shared_ptr<Char> ownChar;
};
