/*
 * Takes the own character by teleport to the left, middle or right spot of its map. goToSide first
 * sorts by map id: some maps are left alone, and the planet maps have a routine of their own.
 * Elsewhere computePoints rebuilds the three shared spots from the map's exits before one is used,
 * so a spot from an earlier map is not reused. A spot left unset is replaced by a fixed column at
 * floor height.
 */
#include "auto/AutoPosition.h"

#include <cstdint>

#include "auto/ModSettings.h"
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "ui2/MapExit.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace {

// Both coordinates must differ from zero, so a spot on x 0 or y 0 also counts as unset.
bool isSet(const AutoPosition::Spot& s) { return s.first != 0 && s.second != 0; }

void goTo(const AutoPosition::Spot& s) { ModSettings::teleportTo(s.first, s.second); }

void goToColumn(int32_t x) { ModSettings::teleportTo(x, AutoPosition::floorY(x)); }

}  // namespace

AutoPosition& AutoPosition::getInstance() {
    static AutoPosition made;
    return made;
}

void AutoPosition::resetState() {
    leftPoint = middlePoint = rightPoint = {0, 0};
}

void AutoPosition::goToSide(int32_t side) {
    const int32_t map = TileMap::mapId;
    if (map >= 45 && map <= 47) return;
    if (map >= 85 && map <= 91) {
        goToSideOnPlanet(side);
        return;
    }
    computePoints();
    const int32_t width = TileMap::pixelWidth;
    switch (side) {
        case kMiddle: {
            if (!isSet(middlePoint)) {
                goToColumn(width / 2);
                return;
            }
            goTo(middlePoint);
            const auto& me = *Char::me();
            auto& requests = RequestSender::getInstance();
            // Only the middle command also goes on through the exit. An enterable exit is
            // preferred to a plain one; with neither, the character just stays on the spot.
            if (me.findWaypointEnterable()) requests.leaveHome();
            else if (me.findWaypointPlain()) requests.changeMap();
            return;
        }
        case kRight:
            if (isSet(rightPoint)) goTo(rightPoint);
            else goToColumn(width - 60);
            return;
        case kLeft:
            if (isSet(leftPoint)) goTo(leftPoint);
            else goToColumn(60);
            return;
        default: return;
    }
}

void AutoPosition::computePoints() {
    // Cleared first, so a side without an exit reads as unset and goToSide uses its fixed column.
    leftPoint = middlePoint = rightPoint = {0, 0};
    const auto& exits = TileMap::waypoints;
    const int32_t width = TileMap::pixelWidth;
    if (exits.size() == 2 && exits.get(0) && exits.get(1)) {
        const MapExit& e0 = *exits.get(0);
        const MapExit& e1 = *exits.get(1);
        // With two exits the one ending further left becomes the left spot. If both lie at the
        // same edge, list order decides instead: on a map 1000 wide, exits ending at 50 and 40
        // give the first as left and the second as right.
        const bool bothLeft = e0.maxX < 60 && e1.maxX < 60;
        const bool bothRight = e0.minX > width - 60 && e1.minX > width - 60;
        const bool firstLeft = bothLeft || bothRight || e0.maxX < e1.maxX;
        const MapExit& left = firstLeft ? e0 : e1;
        const MapExit& other = firstLeft ? e1 : e0;
        leftPoint = {left.minX + 15, left.maxY};
        rightPoint = {other.maxX - 15, other.maxY};
        return;
    }
    // With any other number of exits each is sorted by its right edge, and a later one replaces an
    // earlier one of the same group. On a width of 1000, right edges of 48, 500 and 990 give left,
    // middle and right.
    for (const auto& exit : exits) {
        if (!exit) continue;
        if (exit->maxX < 60) leftPoint = {exit->minX + 15, exit->maxY};
        else if (static_cast<uint16_t>(exit->maxX) <= width - 60) middlePoint = {exit->minX + 15, exit->maxY};
        else rightPoint = {exit->maxX - 15, exit->maxY};
    }
}

int32_t AutoPosition::floorY(int32_t x) {
    // Tests one row every 24 pixels. Ground first met at 146 gives 144; ground met only in the
    // last row gives 768, no ground at all 770.
    for (int32_t y = 74; y <= 770; y += 24)
        if (TileMap::hasType(x, y, TileMap::TILE_GROUND)) return y - 2;
    return 770;
}

void AutoPosition::goToSideOnPlanet(int32_t side) {
    if (side == kMiddle) {
        // The first NPC with a template id from 30 to 36 is focused and stood beside. Without one
        // the command does nothing.
        for (const auto& npc : GameScr::npcs) {
            if (!npc || npc->templateId < 30 || npc->templateId > 36) continue;
            Char::me()->setFocus(npc);
            ModSettings::teleportTo(npc->x, npc->y - 3);
            return;
        }
        return;
    }
    goToColumn(side != kLeft ? TileMap::pixelWidth - 60 : 60);
}
