#include "world/Char.h"

#include <cstdlib>

#include "core/Command.h"
#include "net/RequestSender.h"
#include "ui2/MapExit.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

std::shared_ptr<Char> Char::me() {
    if (!ownChar) {
        ownChar = std::make_shared<Char>();
        ownChar->isMe = true;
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
