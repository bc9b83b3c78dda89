/*
 * Reads the exits of a map, places their captions and turns a tap on a caption into walking or a
 * map change. A registered exit is held by TileMap::waypoints and owns its label, whose command
 * leads back through a relay holding only a weak pointer, so the exit does not keep itself alive.
 * An exit that is out of reach parks action 2 as the character's pending command and so comes back
 * to the same handler later.
 */
#include "ui2/MapExit.h"

#include "base/DataReader.h"
#include "base/GameUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

class MapExit::Relay : public ActionHandler {
public:
    std::weak_ptr<MapExit> exit;
    void onAction(int32_t actionId, const std::any& argument) override {
        if (auto e = exit.lock()) e->onAction(actionId, argument);
    }
};

namespace {

void clearAutoMoveMark() {
    if (GameScr::instance) GameScr::instance->moveMarkerShown = false;
}

// Maps 0, 7 and 14 are the homes of races 0, 1 and 2; on other maps this is false.
bool isOtherRacesHome(int32_t map, int32_t race) {
    return (map == 0 && race != 0) || (map == 7 && race != 1) || (map == 14 && race != 2);
}

}  // namespace

MapExit::MapExit(int16_t minX_, int16_t minY_, int16_t maxX_, int16_t maxY_, bool isEntrance_, bool isHomeOnly_)
    : minX(minX_), minY(minY_), maxX(maxX_), maxY(maxY_), isEntrance(isEntrance_), isHomeOnly(isHomeOnly_) {}

std::shared_ptr<MapExit> MapExit::create(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY, bool isEntrance,
                                         bool isHomeOnly, const std::string& caption) {
    auto exit = std::make_shared<MapExit>(minX, minY, maxX, maxY, isEntrance, isHomeOnly);
    exit->relay_ = std::make_shared<Relay>();
    exit->relay_->exit = exit;
    const std::string text = GameUtil::plainText(caption);
    const int32_t m = TileMap::mapId;
    // The early returns hand back an exit with no label that was never added to the waypoints, so
    // callers must expect a null label.
    if ((m == 21 || m == 22 || m == 23) && minX >= 0 && minX <= 24) return exit;
    if (isHomeOnly && isOtherRacesHome(m, Char::me()->race)) return exit;

    const int32_t cx = minX + (maxX - minX) / 2;
    int32_t px = 0, py = 0, action = 1;
    // These maps ignore both flags and keep action 1. The caption height depends on the left edge:
    // minX 100 puts it 48 above maxY, minX 101 only 24 above.
    if (m >= 45 && m <= 48) {
        if (minY > 150 && m != 47) return exit;
        px = cx;
        py = minX < 101 ? maxY - 48 : maxY - 24;
    } else if (isEntrance || isHomeOnly) {
        action = 2;
        if (TileMap::isHomeCliffMap()) {
            px = minX;
            py = minY - 16;
        } else {
            px = cx;
            py = minY == 0 ? 32 : minY - 16;
        }
    } else {
        px = minX;
        py = minY - 24;
    }

    exit->label = std::make_shared<WorldPopup>(text, px, py);
    // The handler is passed as a bare pointer, so the argument carries a shared owner that keeps
    // the relay alive as long as the command.
    exit->label->command = std::make_shared<Command>("", exit->relay_.get(), action, std::any(exit->relay_));
    exit->label->taskBound = true;
    exit->label->shown = false;
    WorldPopup::registerPopup(exit->label);
    TileMap::waypoints.add(exit);
    return exit;
}

void MapExit::readExits(DataReader& reader) {
    const int32_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        // Separate declarators are initialised left to right, which keeps the wire order; reading
        // inside the call's argument list would not guarantee it.
        const int16_t minX = reader.readShort(), minY = reader.readShort();
        const int16_t maxX = reader.readShort(), maxY = reader.readShort();
        const bool isEntrance = reader.readBool(), isHomeOnly = reader.readBool();
        const std::string caption = reader.readUTF();
        create(minX, minY, maxX, maxY, isEntrance, isHomeOnly, caption);
    }
}

void MapExit::walkTo(int32_t targetY) {
    auto& me = *Char::me();
    const int32_t tx = (minX + maxX) / 2;
    me.moveTarget = IntRect(tx, targetY);
    me.facing = tx >= me.x ? 1 : -1;
}

void MapExit::onAction(int32_t actionId, const std::any& /*argument*/) {
    auto& me = *Char::me();
    auto& requests = RequestSender::getInstance();
    if (actionId == 1) {
        clearAutoMoveMark();
        // Areas taller than 24 are entered at mid-height, flatter ones at the bottom edge: 100 to
        // 160 gives 130, 100 to 120 gives 120.
        walkTo(minY + 24 < maxY ? (minY + maxY) / 2 : maxY);
        requests.sendMove();
        return;
    }
    if (actionId != 2) return;
    clearAutoMoveMark();
    // Neither lookup is given this exit: what counts is where the character stands, and an
    // enterable waypoint wins over a plain one.
    if (me.findWaypointEnterable()) {
        requests.sendMove();
        NoticeBox::showWait();
        requests.leaveHome();
        Char::isChangingMap = true;
    } else if (me.findWaypointPlain()) {
        requests.sendMove();
        requests.changeMap();
        Char::isChangingMap = true;
        Char::waitingForMapChange = true;
        GameCanvas::clearKeysHeld();
        GameCanvas::clearKeysPressed();
        NoticeBox::showWait();
    } else {
        walkTo(maxY);
        // An exit built through the constructor alone has no relay yet.
        if (!relay_) {
            relay_ = std::make_shared<Relay>();
            relay_->exit = weak_from_this();
        }
        me.pendingCommand = std::make_shared<Command>("", relay_.get(), 2, std::any(relay_));
    }
}
