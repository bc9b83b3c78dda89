#include "world/Char.h"

#include <cstdlib>

#include "core/Command.h"
#include "net/RequestSender.h"
#include "ui2/MapExit.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

const std::array<std::array<Char::FrameSlot, 4>, Char::kFrames> Char::FRAME_TABLE = {{
    {{{0, -13, 34}, {1, -8, 10}, {1, -9, 16}, {1, -9, 45}}},
    {{{0, -13, 35}, {1, -8, 10}, {1, -9, 17}, {1, -9, 46}}},
    {{{1, -10, 33}, {2, -10, 11}, {2, -8, 16}, {1, -12, 49}}},
    {{{1, -10, 32}, {3, -12, 10}, {3, -11, 15}, {1, -13, 47}}},
    {{{1, -10, 34}, {4, -8, 11}, {4, -7, 17}, {1, -12, 47}}},
    {{{1, -10, 34}, {5, -12, 11}, {5, -9, 17}, {1, -13, 49}}},
    {{{1, -10, 33}, {6, -10, 10}, {6, -8, 16}, {1, -12, 47}}},
    {{{0, -9, 36}, {7, -5, 17}, {7, -11, 25}, {1, -8, 49}}},
    {{{0, -7, 35}, {0, -18, 22}, {7, -10, 25}, {1, -7, 48}}},
    {{{1, -11, 35}, {10, -3, 25}, {12, -10, 26}, {0, 0, 0}}},
    {{{1, -11, 37}, {11, -3, 25}, {12, -11, 27}, {0, 0, 0}}},
    {{{0, -14, 34}, {12, -8, 21}, {9, -7, 31}, {0, 0, 0}}},
    {{{0, -12, 35}, {8, -5, 14}, {8, -15, 29}, {1, -9, 49}}},
    {{{1, -9, 34}, {9, -12, 9}, {10, -7, 19}, {0, 0, 0}}},
    {{{1, -13, 34}, {9, -12, 9}, {11, -10, 19}, {0, 0, 0}}},
    {{{1, -8, 32}, {9, -12, 9}, {2, -6, 15}, {0, 0, 0}}},
    {{{1, -8, 32}, {9, -12, 9}, {13, -12, 16}, {0, 0, 0}}},
    {{{0, -10, 31}, {9, -12, 9}, {7, -13, 20}, {0, 0, 0}}},
    {{{0, -11, 32}, {9, -12, 9}, {8, -15, 26}, {0, 0, 0}}},
    {{{0, -9, 33}, {9, -12, 9}, {14, -8, 18}, {0, 0, 0}}},
    {{{0, -11, 33}, {9, -12, 9}, {15, -6, 19}, {0, 0, 0}}},
    {{{0, -16, 31}, {9, -12, 9}, {9, -8, 28}, {0, 0, 0}}},
    {{{0, -14, 34}, {1, -8, 10}, {8, -16, 28}, {0, 0, 0}}},
    {{{0, -8, 36}, {7, -5, 17}, {0, -5, 25}, {0, 0, 0}}},
    {{{0, -9, 31}, {9, -12, 9}, {0, -6, 20}, {0, 0, 0}}},
    {{{2, -9, 36}, {13, -5, 17}, {16, -11, 25}, {0, 0, 0}}},
    {{{1, -9, 34}, {8, -5, 13}, {10, -7, 19}, {0, 0, 0}}},
    {{{1, -13, 34}, {8, -5, 13}, {11, -10, 19}, {0, 0, 0}}},
    {{{1, -8, 32}, {8, -5, 13}, {2, -6, 15}, {0, 0, 0}}},
    {{{1, -8, 32}, {8, -5, 13}, {13, -12, 16}, {0, 0, 0}}},
    {{{0, -9, 33}, {8, -5, 13}, {14, -8, 18}, {0, 0, 0}}},
    {{{0, -11, 33}, {8, -5, 13}, {15, -6, 19}, {0, 0, 0}}},
    {{{0, -16, 32}, {8, -5, 13}, {9, -8, 29}, {0, 0, 0}}},
}};

std::shared_ptr<Char> Char::me() {
    if (!ownChar) {
        ownChar = std::make_shared<Char>();
        ownChar->isMe = true;
        ownChar->cameraFollows = true;
    }
    return ownChar;
}

std::shared_ptr<MapExit> Char::findWaypointEnterable() const { return findWaypoint(true); }

std::shared_ptr<MapExit> Char::findWaypointPlain() const { return findWaypoint(false); }

std::shared_ptr<MapExit> Char::findWaypoint(bool homeOnly) const {
    if (const auto& t = me()->task; t && t->taskId == 0 && t->stepIndex < 6) return nullptr;
    for (const auto& exit : TileMap::waypoints) {
        if (!exit) continue;
        if (exit->label && !exit->label->shown) return nullptr;
        if (exit->minX <= x && x <= exit->maxX && exit->minY <= y && y <= exit->maxY && exit->isEntrance &&
            exit->isHomeOnly == homeOnly)
            return exit;
    }
    return nullptr;
}

void Char::runArrivalCommand() {
    if (!pendingCommand) return;
    const std::shared_ptr<Command> command = std::move(pendingCommand);
    pendingCommand.reset();
    command->perform();
}

void Char::updateMoveTarget() {
    if (!moveTarget) return;
    const IntRect t = *moveTarget;
    if (std::abs(x - t.x) <= 16 && std::abs(y - t.y) <= 16) {
        x = (t.x + x) / 2;
        y = t.y;
        moveTarget.reset();
        runArrivalCommand();
        RequestSender::getInstance().sendMove();
        return;
    }
    facing = x < t.x ? 1 : -1;
    if (std::abs(x - t.x) > 10) x += facing * speed;
    if (y != t.y) y += (t.y > y ? 1 : -1) * std::min(std::abs(t.y - y), 5);
}

void Char::setFocus(const std::shared_ptr<MapObject>& object) {
    focusManual = true;
    std::shared_ptr<Mob> mob = std::dynamic_pointer_cast<Mob>(object);
    std::shared_ptr<Npc> npc = mob ? nullptr : std::dynamic_pointer_cast<Npc>(object);
    std::shared_ptr<Char> other = mob || npc ? nullptr : std::dynamic_pointer_cast<Char>(object);
    if (!mob && !npc && !other) return;
    focusMob = std::move(mob);
    focusNpc = std::move(npc);
    focusChar = std::move(other);
    focusItem.reset();
}

void Char::moveToServerPos(int32_t newX, int32_t newY, int32_t /*mode*/) {
    x = newX;
    y = newY;
    state = STATE_IDLE;
    frame = 25;
}

void Char::setSkillAnim(std::shared_ptr<SkillAnimation> animation, bool /*inAir*/) { skillAnim = std::move(animation); }

void Char::resetState() {
    waitingForServer = false;
    showAuras = false;
    showAuras2 = false;
    npcChatPopup = {};
    inConversation = false;
    isChangingMap = false;
    waitingForMapChange = false;
    focusManual = false;
    ownChar = {};
}
