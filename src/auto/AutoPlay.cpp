/*
 * Hands the per-frame call to AutoPickup::step and runs the go-back after death as a timed state
 * machine. A goBackStep call handles at most one phase, and only once the clock has reached
 * goBackNextAt; that phase then sets its successor and the delay before it. The order is Rest,
 * TreeKey if beans were asked for, Items until the list ends, Travel, Zone with ZoneAsk in between
 * while the zone differs, then Arrive. startGoBack leads out of Idle and cancelGoBack leads back
 * to it, at the normal end as well as on a stop.
 */
#include "auto/AutoPlay.h"

#include "auto/AutoPickup.h"
#include "auto/ModSettings.h"
#include "auto/XmapController.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "core/Midlet.h"
#include "game/GameScr.h"
#include "game/TimedBuff.h"
#include "net/RequestSender.h"
#include "world/Char.h"
#include "world/GroundItem.h"
#include "world/MagicTree.h"
#include "world/TileMap.h"

void AutoPlay::resetState() {
    slaughterMobs = false;
    slaughterPlayers = false;
    avoidSuperMobs = false;
    crossTerrain = true;
    teleportMove = true;
    goBackOn = false;
    goBackMap = goBackZone = -1;
    goBackX = goBackY = 0;
    mobOwnerFilter.clear();
    slaughterTemplates.clear();
    autoPickup = true;
    pickAll = true;
    pickFar = false;
    limitPickAttempts = true;
    maxPickAttempts = 20;
    pickOnlyTemplates.clear();
    // Goes back to the built-in list, not to an empty one like the other filters.
    skipTemplates = defaultSkipTemplates();
    pickOnlyTypes.clear();
    skipTypes.clear();
    goBackPhase = GoBackPhase::Idle;
    goBackNextAt = 0;
    goBackItems.clear();
    goBackItemIndex = 0;
    goBackItemMoved = false;
}

bool AutoPlay::trainingOn() { return TimedBuff::hasIcon(kTrainingBuff); }

void AutoPlay::update() { AutoPickup::step(); }

// ---------------------------------------------------------------- the go-back after death

bool AutoPlay::startGoBack() {
    // A start during a running go-back is refused, so it cannot put the routine back to its first
    // rest.
    if (!goBackOn || goBackRunning()) return false;
    goBackPhase = GoBackPhase::Rest;
    goBackNextAt = SystemUtil::currentTimeMillis() + 5000;
    return true;
}

// Drops only the progress. The saved map, zone and coordinates are left as they are.
void AutoPlay::cancelGoBack() {
    goBackPhase = GoBackPhase::Idle;
    goBackItems.clear();
    goBackItemIndex = 0;
    goBackItemMoved = false;
}

void AutoPlay::goBackStep() {
    if (!goBackRunning()) return;
    if (!goBackOn) {
        cancelGoBack();
        return;
    }
    // One clock reading serves both the due check and the next deadline, so a delay counts from
    // the start of this step.
    const int64_t now = SystemUtil::currentTimeMillis();
    if (now < goBackNextAt) return;
    Char& me = *Char::me();
    auto& requests = RequestSender::getInstance();
    const auto after = [&](GoBackPhase next, int64_t ms) {
        goBackPhase = next;
        goBackNextAt = now + ms;
    };
    switch (goBackPhase) {
        case GoBackPhase::Idle: return;
        case GoBackPhase::Rest: {
            // The beans of the home tree first, then the items lying about (taken by map id, so
            // an item gone in between is passed over).
            const auto& tree = GameScr::getInstance().magicTree;
            goBackItems.clear();
            for (const auto& item : GameScr::groundItems)
                if (item) goBackItems.push_back(item->itemMapId);
            goBackItemIndex = 0;
            goBackItemMoved = false;
            // The home map is 21 plus the race, so a character of race 1 has to stand on map 22.
            // Otherwise, or with no ripe beans, the routine goes straight to the items.
            if (tree && !tree->isUpgrading && tree->peas > 0 && TileMap::mapId == 21 + me.race) {
                requests.magicTreeRequest(1);
                after(GoBackPhase::TreeKey, 500);
            } else {
                after(GoBackPhase::Items, 0);
            }
            return;
        }
        case GoBackPhase::TreeKey:
            if (Midlet::canvas) Midlet::canvas->keyPressed(-5);
            after(GoBackPhase::Items, 1000);
            return;
        case GoBackPhase::Items: {
            // An empty list ends here on the first call, and the travel starts at once.
            if (goBackItemIndex >= goBackItems.size()) {
                XmapController::start(goBackMap);
                after(GoBackPhase::Travel, 200);
                return;
            }
            const int32_t id = goBackItems[goBackItemIndex];
            std::shared_ptr<GroundItem> item;
            for (const auto& g : GameScr::groundItems)
                if (g && g->itemMapId == id) item = g;
            // An item takes two visits: the first moves the character to its column, the second, a
            // second later, asks for the pick-up. Three items still lying there thus take about
            // six seconds. One that has gone is passed over without a delay.
            if (!item) {
                ++goBackItemIndex;
                goBackItemMoved = false;
                after(GoBackPhase::Items, 0);
            } else if (!goBackItemMoved) {
                me.x = item->x;
                requests.sendMove();
                goBackItemMoved = true;
                after(GoBackPhase::Items, 1000);
            } else {
                requests.pickUpItem(id);
                ++goBackItemIndex;
                goBackItemMoved = false;
                after(GoBackPhase::Items, 1000);
            }
            return;
        }
        case GoBackPhase::Travel:
            // A map of -1 means that no particular map is wanted. Otherwise the arrival is checked
            // again every 200 ms.
            if (goBackMap != -1 && TileMap::mapId != goBackMap) {
                after(GoBackPhase::Travel, 200);
                return;
            }
            after(GoBackPhase::Zone, 0);
            return;
        case GoBackPhase::ZoneAsk:
            requests.requestChangeZone(static_cast<int8_t>(goBackZone), -1);
            after(GoBackPhase::Zone, 0);
            return;
        case GoBackPhase::Zone:
            // While the zone differs, a second passes before ZoneAsk sends the request, and the
            // next call checks again. Requests are therefore at least a second apart.
            if (goBackZone != -1 && TileMap::zoneId != goBackZone) {
                after(GoBackPhase::ZoneAsk, 1000);
                return;
            }
            // Map and zone are used up here. Arrive needs only the coordinates, which stay.
            goBackMap = goBackZone = -1;
            after(GoBackPhase::Arrive, 2000);
            return;
        case GoBackPhase::Arrive:
            ModSettings::teleportTo(goBackX, goBackY);
            GameScr::keepAttacking = true;
            cancelGoBack();
            return;
    }
}
