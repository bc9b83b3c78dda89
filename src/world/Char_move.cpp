// How a character moves on the tile map: one handler per state, the probes against walls,
// ceilings and ground, dust and footprints; the own character's move target, the other characters'
// way points from the server's positions; the flying mount and the own monster.
#include <algorithm>
#include <cstdlib>

#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "game/GameScr.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "ui2/GameSettings.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/MapEffect.h"
#include "world/Mob.h"
#include "world/MoveMarker.h"
#include "world/TileMap.h"

namespace {

constexpr int32_t kTile = TileMap::tileSize;
// Way points kept at most; a flood of positions drops the oldest.
constexpr size_t kMaxWaypoints = 64;

// Coordinates are map pixels. For a character, y is the feet, so ground(x, y) asks whether it is
// standing on something.
bool ground(int32_t x, int32_t y) { return TileMap::hasType(x, y, TileMap::TILE_GROUND); }
int32_t sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
// Zero stays zero, so a speed that decays through this cannot flip its sign.
void stepTowardZero(int32_t& v) { v -= sign(v); }

void sendMove() { RequestSender::getInstance().sendMove(); }

void clearTapMarker() {
    if (GameScr::instance) GameScr::instance->moveMarkerShown = false;
}

void addDust(int32_t side, int32_t x, int32_t y) {
    if (GameCanvas::instance) GameCanvas::instance->startDust(side, x, y);
}

}  // namespace

// ---------------------------------------------------------------- shared pieces

void Char::toIdle() {
    // moveTarget and the queued way points are kept on purpose of the flow: followServerPositions
    // acts in STATE_IDLE and carries on from them.
    state = STATE_IDLE;
    vx = vy = 0;
    stateCounterA = stateCounterB = stateCounterC = 0;
}

void Char::dustBothSides() {
    addDust(-1, x + 8, y);
    addDust(1, x - 8, y);
}

// An equal x keeps the present facing, so facing does not become 0, which the speeds computed as
// facing * n rely on.
void Char::faceToward(int32_t targetX) {
    if (targetX > x) facing = 1;
    else if (targetX < x) facing = -1;
}

void Char::endRegeneration() {
    if (!isRegenerating) return;
    isRegenerating = false;
    // Only the own character's regeneration is the client's to end.
    if (isMe) RequestSender::getInstance().skillAction(3);
}

// dy is the height of the probe above the feet. The body covers x - halfWidth up to x + halfWidth
// - 1, so both probes look at the first pixel outside it. Moving right meets a tile's left side,
// hence the crossed names.
bool Char::wallAhead(int32_t dy) const {
    return facing == 1 ? TileMap::hasType(x + halfWidth, y - dy, TileMap::TILE_WALL_LEFT)
                       : TileMap::hasType(x - halfWidth - 1, y - dy, TileMap::TILE_WALL_RIGHT);
}

// Puts the body flush against the wall tile found by wallAhead. If tiles were 24 wide and
// halfWidth 10, x = 65 facing right probes 75, snaps to 72 and gives x = 62; x = 55 facing left
// probes 44, snaps to 24 and gives x = 58.
void Char::stopAtWall() {
    vx = 0;
    x = facing == 1 ? TileMap::snapToTileX(x + halfWidth) - halfWidth
                    : TileMap::snapToTileX(x - halfWidth - 1) + kTile + halfWidth;
}

// Unlike stopAtWall this does its own probing, one pixel above the feet. On the left the centre
// must also be at least 12 pixels right of the wall tile's left edge, so a character deep inside
// the tile is not pushed out to its right side.
void Char::stopAtWallInAir() {
    if (facing == 1) {
        if (TileMap::hasType(x + halfWidth, y - 1, TileMap::TILE_WALL_LEFT)) {
            vx = 0;
            x = TileMap::snapToTileX(x + halfWidth) - halfWidth;
        }
    } else if (TileMap::hasType(x - halfWidth, y - 1, TileMap::TILE_WALL_RIGHT) &&
               x >= TileMap::snapToTileX(x - halfWidth) + 12) {
        vx = 0;
        x = TileMap::snapToTileX(x - halfWidth + kTile) + halfWidth;
    }
}

// Limits the speed so that the next step ends on the target instead of beyond it. With the target
// 5 to the right, vx 8 becomes 5 and vx 3 stays. A speed that points away is replaced by the full
// distance. The jump and fall handlers call this after moving x, so it takes effect one tick
// later.
void Char::cutSpeedAtTarget() {
    if (isMe || !moveTarget) return;
    const int32_t dx = moveTarget->x - x;
    if (dx <= 0) {
        if (dx == 0 || vx < dx || vx > 0) vx = dx;
    } else if (dx < vx || vx < 0) {
        vx = dx;
    }
}

void Char::startFly() {
    state = STATE_FLY;
    stateCounterB = stateCounterA = 0;
    vy = 0;
    // Taken before y is aligned to its tile below: updateFall compares landing heights with the
    // height at which the flight really began.
    hoverStartY = y;
    vx = facing * 4;
    y = TileMap::snapToTileY(y) + 12;
    // A position is reported here only once it is more than 96 pixels across or at least 25 pixels
    // up or down from the last one sent, which keeps short hops from causing traffic. updateFly
    // uses the same limits.
    if (isMe && (x != lastSentX || y != lastSentY) && (std::abs(x - lastSentX) > 96 || std::abs(y - lastSentY) >= 25))
        sendMove();
}

// Steps down tile by tile and leaves the top edge of the first ground in groundY. If the feet are
// already on ground, groundY is just y; if 30 tiles hold none, it stays 30 tiles below.
// checkMountCall, updateMount and the kind 3 dust measure their height from it.
void Char::findGroundBelow() {
    shadowX = x;
    groundY = y;
    if (ground(x, y)) return;
    for (int i = 0; i < 30; ++i) {
        groundY += kTile;
        if (ground(shadowX, groundY)) {
            groundY = TileMap::snapToTileY(groundY);
            return;
        }
    }
}

// Ground within 144 pixels leaves the fall as it is. Otherwise, or when the probe passes the map's
// lower end first, updateFall is made to hover for 40 ticks before it drops.
void Char::probeFallDepth() {
    for (int32_t d = 0; d <= 144; d += kTile) {
        if (y + d > kTile * TileMap::height - kTile) break;
        if (ground(x, y + d)) return;
    }
    hoverWobbleTicks = 40;
}

// The tile below the feet and the one above it are marked as a pair and released as a pair, so the
// release loop needs to test just the lower one. Neighbours on both sides are released because the
// character may have stepped off either way.
void Char::pressTiles() {
    if (GameCanvas::lowGraphics) return;
    if (TileMap::hasType(x, y + 1, TileMap::TILE_SINKING)) {
        TileMap::addType(x, y + 1, TileMap::TILE_PRESSED);
        TileMap::addType(x, y - 2, TileMap::TILE_PRESSED);
    }
    for (const int32_t n : {x - kTile, x + kTile}) {
        if (!TileMap::hasType(n, y + 1, TileMap::TILE_PRESSED)) continue;
        TileMap::removeType(n, y + 1, TileMap::TILE_PRESSED);
        TileMap::removeType(n, y - 2, TileMap::TILE_PRESSED);
    }
}

// Kind 1 is used on landing and standing, kind 2 while running, kind 3 in the air close to the
// ground. Kind 3 depends on groundY being up to date, so findGroundBelow has to have run for the
// present position.
void Char::emitDust(int32_t kind) {
    if (GameCanvas::lowGraphics) return;
    const auto add = [](int32_t id, int32_t ex, int32_t ey) {
        EffectList::add(EffectList::makePoint(id, ex, ey, 2, 1, -1));
    };
    if (kind == 1 && powerLevel >= 9) add(19, x - 5, y + 20);
    if (kind == 2 && glowing && GameCanvas::gameTick % 5 == 0 && !(isMe && formType == 1)) add(22, x - 5, y + 35);
    if (kind == 3 && powerLevel >= 9 && groundY - y <= 5) add(19, x - 5, groundY + 20);
}

// Distance is measured across only, so a character high above still counts as near.
float Char::footstepVolume() const {
    if (isMe) return 0.1f;
    return std::abs(x - Char::me()->x) <= 50 ? 0.1f : 0.05f;
}

void Char::placeOnMap(int32_t newX, int32_t newY) {
    x = newX;
    y = newY;
    vx = vy = 0;
    // A target or way points left from the former place would pull the character back there.
    moveTarget.reset();
    waypoints.clear();
    stateCounterA = stateCounterB = stateCounterC = 0;
    // Zero switches off the landing height test in updateFall, so the first ground below will do.
    hoverStartY = 0;
    // The tile types come after the position: the first fall finds the ground.
    state = STATE_FALL;
}

// ---------------------------------------------------------------- state handlers

void Char::updateStand() {
    vx = vy = 0;
    if (++stateCounterA >= 31) stateCounterA = 0;
    // The counter runs from 0 to 30. Frame 0 shows for counts 0 to 4, 15 to 19 and 30, frame 1 for
    // the rest.
    frame = stateCounterA % 15 > 4 ? 1 : 0;
    pressTiles();
    // A target that another character has not reached after 50 ticks of standing is dropped on the
    // 51st, so it cannot wait for it forever.
    if (!isMe && ++stateCounterC > 50) {
        moveTarget.reset();
        stateCounterC = 0;
    }
    updateIdleAura();
    if (!isMe || TileMap::mapId != 50) return;
    // On map 50 the first other character walks beside the own character.
    const auto f = GameScr::players.get(0);
    if (!f) return;
    const int32_t offset = f->followSide ? 45 : -45;
    if (f->state != STATE_RUN) f->moveToServerPos(x + offset, y, 0);
    f->lastSeen = SystemUtil::currentTimeMillis();
    // Within 11 pixels of its spot the companion changes sides, so it strolls between 45 pixels
    // left and 45 pixels right of the own character.
    if (std::abs(x + offset - f->x) < 11) f->followSide = !f->followSide;
    if (GameCanvas::gameTick % 100 == 0) f->addBubble("Cắc cùm cum");
}

// idleTicks grows while none of the conditions below holds and is set back by the moving states,
// so the aura needs an unbroken rest. From power level 9 up to 13, dust comes at ticks 40 and 50
// and the effects from tick 51.
void Char::updateIdleAura() {
    if (!showAuras2 || (GameCanvas::panel && GameCanvas::panel->isShown) || auraOff || isFusing || isOffstage ||
        markedDollar || markedHash || formType == 1)
        return;
    ++idleTicks;
    if (powerLevel > 13) return;
    if (powerLevel >= 9 && !GameCanvas::lowGraphics && (idleTicks == 40 || idleTicks == 50)) {
        dustBothSides();
        emitDust(1);
    }
    if (idleTicks < 51 || powerLevel < 9) return;
    const int32_t tick = GameCanvas::gameTick;
    // Locking the weak pointer gives the effect a shared owner of this character; it is null if no
    // shared_ptr owns the object.
    const auto self = weak_from_this().lock();
    // The rate depends on the effect: 114 every 25 game ticks, 132 every 4, 131 every 7. For race
    // 2 that means 131 every 7 ticks, and at level 13 also 114 every 25.
    const auto every = [&](int32_t id) {
        const int32_t n = id == 114 ? 25 : id == 132 ? 4 : 7;
        if (tick % n == 0) MapEffect::addOnChar(id, self, 1);
    };
    static constexpr int32_t kAlways[3] = {114, 132, 131};
    static constexpr int32_t kStrong[3] = {132, 131, 114};
    if (race < 0 || race > 2) return;
    every(kAlways[race]);
    if (powerLevel > 12) every(kStrong[race]);
}

void Char::updateRun() {
    const int32_t m = !isMe && formType == 1 ? 2 : 1;
    if (x >= GameScr::cameraX && x <= GameScr::cameraX + GameScr::viewWidth) {
        if (formType != 0) GameSettings::getInstance().playFlyStep(footstepVolume());
        else GameSettings::getInstance().playWalkStep(footstepVolume());
    }
    isBlinded = false;
    idleTicks = 0;
    endRegeneration();
    // Distance before the step, compared again after it near the end. Target 10 ahead and vx 12:
    // the first step ends 2 past it, the second 14 past it, and as 14 > 2 the character goes idle.
    // followServerPositions then sets it on the target, being within 16.
    const int32_t d0 = !isMe && moveTarget ? std::abs(x - moveTarget->x) : 0;
    if (++stateCounterA >= 10) {
        stateCounterA = 0;
        speedBonus = 0;
    }
    frame = 2 + stateCounterA / 2;
    // Water halves the step. The shift rounds down, so 5 becomes 2 but -5 becomes -3.
    x += TileMap::hasType(x, y - 1, TileMap::TILE_WATER) ? (m * vx) >> 1 : m * vx;
    // The own character is set flush with the wall. Others just go idle where they are, and their
    // place is settled by the server's positions.
    if (wallAhead(wallProbeDy)) {
        if (isMe) stopAtWall();
        else toIdle();
    }
    // The own character's speed decays by one per tick, so a run lasts only while something sets
    // vx anew, as updateMoveTarget does. After a wall vx is already 0, so it stands and reports in
    // the same tick.
    if (isMe) {
        if (vx != 0) {
            stepTowardZero(vx);
        } else {
            if (x != lastSentX) sendMove();
            speedBonus = 0;
            state = STATE_STAND;
        }
    }
    // Comes after the standing check and overrides it: a character whose last step leaves the edge
    // must fall, not stand in the air.
    if (!ground(x, y)) {
        if (isMe) {
            sendMove();
            state = STATE_FALL;
            hoverWobbleTicks = 0;
            stateCounterB = 0;
            frame = 7;
            vx = facing * 3;
        } else {
            toIdle();
        }
    }
    if (!isMe && moveTarget && std::abs(x - moveTarget->x) > d0) toIdle();
    addDust(facing, x - facing * 8, y);
    pressTiles();
    emitDust(2);
    if (GameCanvas::gameTick % 6 == 0) {
        MoveMarker::create(x - facing * 8, y + 16, facing == -1 ? 2 : 0, 600, footprintSide);
        footprintSide = !footprintSide;
    }
}

void Char::updateJump() {
    checkMountCall();
    isBlinded = false;
    idleTicks = 0;
    endRegeneration();
    emitDust(3);
    x += vx;
    y += vy;
    if (y < 0) {
        y = 0;
        vy = 0;
    } else {
        // The rise slows by one per tick and stops at 0, without turning into a fall here. A start
        // at -10 climbs 10 + 9 + ... + 1 = 55 pixels in ten ticks.
        vy = std::min(vy + 1, 0);
    }
    cutSpeedAtTarget();
    stopAtWallInAir();
    // At the top the own character goes over into flight, while others go idle and take their next
    // way point.
    if (vy == 0) {
        if (isMe) startFly();
        else toIdle();
    }
    if (isMe && !moveLocked && isOnExit()) {
        takeGate();
        return;
    }
    // Checked after the top of the jump, so a ceiling wins over a flight just begun by startFly.
    if (state != STATE_RESPAWN && (y < 0 || TileMap::hasType(x, y - height + 24, TileMap::TILE_CEILING))) {
        state = STATE_FALL;
        vy = 1;
        y = std::max(y, 0);
        hoverWobbleTicks = stateCounterA = stateCounterB = 0;
        y = TileMap::snapToTileY(y + 25);
        GameCanvas::clearKeysHeld();
    }
    frame = 7;
    if (stateCounterC < 0) ++stateCounterC;
    // Once another character is above its target, the rest of the rise would only take it further
    // away.
    if (!isMe && moveTarget && moveTarget->y > y) toIdle();
}

void Char::updateFall() {
    if (showLinks) return;
    idleTicks = 0;
    // The lower end of the map acts as a floor even without a ground tile, so nothing falls out of
    // the map.
    if (y + 4 >= TileMap::pixelHeight) {
        state = STATE_STAND;
        if (isMe) GameSettings::getInstance().playMoveSoft();
        stateCounterC = vx = vy = 0;
        return;
    }
    // Exactly on a tile edge with ground: it stands there at once.
    if (y % kTile == 0 && ground(x, y)) {
        hoverWobbleTicks = 0;
        if (isMe) {
            sendMove();
            stateCounterC = 0;
            state = STATE_STAND;
            vx = vy = stateCounterA = stateCounterB = 0;
        } else {
            stateCounterC = 0;
            vx = vy = stateCounterA = stateCounterB = 0;
            state = STATE_IDLE;
            frame = 0;
            dustBothSides();
            emitDust(1);
        }
        return;
    }
    // Hovering before the drop: of each ten ticks six go up and four go down, one pixel each. A
    // full count of 40 therefore lifts the character by 8 pixels, unless it meets a tile edge with
    // ground earlier.
    if (hoverWobbleTicks >= 1) {
        --hoverWobbleTicks;
        y += hoverWobbleTicks % 10 < 6 ? -1 : 1;
        return;
    }
    x += vx;
    frame = vy < -4 ? 7 : 12;
    cutSpeedAtTarget();
    // Falling speed is capped at 8 pixels per tick.
    vy = std::min(vy + 1, 8);
    if (!skillAnimPlaying) y += vy;
    stopAtWallInAir();
    // Landing is tested only once the fall has gathered speed; from vy 0 that is the fourth tick.
    // The feet may have sunk into the tile by then, and snapping to landY lifts them back to its
    // top edge.
    if (vy > 3) {
        const int32_t landY = TileMap::snapToTileY(y + 3);
        // A character that began a flight lands only at or below the height where it began.
        if ((hoverStartY == 0 || landY >= hoverStartY) && ground(x, y + 3)) {
            y = landY;
            vx = vy = stateCounterA = stateCounterB = 0;
            dustBothSides();
            emitDust(1);
            stateCounterC = 0;
            if (isMe) {
                hoverStartY = 0;
                state = STATE_STAND;
                GameSettings::getInstance().playMoveSoft();
                sendMove();
            } else {
                state = STATE_IDLE;
                frame = 0;
            }
            return;
        }
    }
    frame = 12;
    if (!isMe) {
        if (ground(x, y + 1)) frame = 0;
        // A target above cannot be reached by falling, so followServerPositions takes over.
        if (moveTarget && moveTarget->y < y) toIdle();
    }
}

void Char::updateFly() {
    const int32_t m = !isMe && formType == 1 ? 2 : 1;
    checkMountCall();
    // At the ceiling or the map's top the flight ends. The target is dropped too, since one higher
    // up would make updateMoveTarget start the climb again.
    if (state != STATE_RESPAWN && (y < 0 || TileMap::hasType(x, y - height + 24, TileMap::TILE_CEILING))) {
        if (y - height < 0) y = height;
        moveTarget.reset();
        state = STATE_FALL;
        frame = 7;
        stateCounterB = 0;
        vx = 0;
        return;
    }
    if (++stateCounterA > 8) {
        stateCounterA = 0;
        speedBonus = 0;
        if (!isMe) vx = vy = 0;
    }
    frame = 8;
    if (isMe && std::abs(vx) <= 4) {
        if (moveTarget) {
            const int32_t dx = std::abs(moveTarget->x - x), dy = std::abs(moveTarget->y - y);
            // Frame 8 is for mostly level flight, frame 7 for steep. With dx 60 and dy 40 the
            // second test gives 8; with dx 30 and dy 20 neither holds and it is 7.
            frame = dy * 10 < dx || (dy > 32 && dx > 48 && dy < dx) ? 8 : 7;
        } else {
            // Without a target a slow flight cannot climb: any upward speed is cut to 0.
            vy = std::clamp(vy, 0, 16);
            frame = 7;
        }
    }
    if (!isMe) {
        if (std::abs(vx) <= 1) vx = 2 * m * facing;
        if (vy != 0) frame = 7;
        // Slow ticks add up, and on the 33rd the flight of another character is ended, so one
        // without further positions does not hang in the air.
        if (std::abs(vx) <= 2 && ++stateCounterB > 32) {
            vx = vy = 0;
            state = STATE_FALL;
        }
    }
    if (facing == 1 ? TileMap::hasType(x + halfWidth, y - 1, TileMap::TILE_WALL_LEFT)
                    : TileMap::hasType(x - halfWidth - 1, y - 1, TileMap::TILE_WALL_RIGHT)) {
        stopAtWall();
        // Only a level flight gives up its target at a wall. A climbing one keeps it, as it may
        // still get over the top.
        if (vy == 0) moveTarget.reset();
    }
    const int32_t oldY = y;
    x += m * vx;
    y += m * vy;
    // Level flight without a mount bobs ten pixels up and ten down. Only paintOffsetY changes, so
    // the real position and what is sent stay steady.
    if (!mountRiding && y == oldY) {
        ++hoverTick;
        paintOffsetY += hoverUp ? -1 : 1;
        ++idleTicks;
        if (hoverTick == 10) {
            hoverTick = 0;
            hoverUp = !hoverUp;
        }
        if (idleTicks > 20) {
            hoverWobbleTicks = 10;
            if (GameCanvas::gameTick % 3 == 0)
                MapEffect::addAtTransformed(111, facing == 1 ? x + 27 - 44 : x + 27, y + paintOffsetY + 13, 1,
                                            facing == 1 ? 0 : 2);
        }
    }
    if (!isMe) return;
    // Read before the decay, so the tick that brings vx from 1 to 0 still counts as flight and the
    // fall starts one tick later.
    const bool vxWasZero = vx == 0;
    stepTowardZero(vx);
    if (vxWasZero && vy == 0) {
        state = STATE_FALL;
        probeFallDepth();
        sendMove();
    }
    // Close to the ground the flight ends at once. vy has to be tested before it is cleared: in
    // level flight the hover count goes to 0, also one just set by probeFallDepth, and the fall
    // starts without delay. hoverStartY = 0 allows landing at any height.
    if (ground(x, y + 20) || ground(x, y + 40)) {
        if (vy == 0) hoverWobbleTicks = 0;
        vx = vy = stateCounterA = stateCounterB = 0;
        hoverStartY = 0;
        state = STATE_FALL;
        emitDust(3);
    }
    if (std::abs(x - lastSentX) > 96 || std::abs(y - lastSentY) >= 25) sendMove();
}

void Char::updateSlide() {
    idleTicks = 0;
    ++stateCounterA;
    if (facing == 1 ? TileMap::hasType(x + halfWidth, y - wallProbeDy, TileMap::TILE_WALL_LEFT)
                    : TileMap::hasType(x - halfWidth, y - wallProbeDy, TileMap::TILE_WALL_RIGHT))
        vx = 0;
    if (y > height && TileMap::hasType(x, y - height + 24, TileMap::TILE_CEILING)) {
        if (ground(x, y)) {
            y = TileMap::snapToTileY(y);
        } else {
            stateCounterA = 0;
            state = STATE_FALL;
            vy = 1;
            stateCounterB = 0;
        }
    }
    x += vx;
    y += vy;
    if (y < 0) {
        y = 0;
        vy = 0;
    }
    bool changed = true;
    // Rising slows by one per tick and skips from -1 to 1, because vy 0 means resting here and
    // would end the rise in the fall branch below. Downward speed grows by one every fifth tick
    // and is held at 3.
    if (vy < 0) vy = vy == -1 ? 1 : vy + 1;
    else if (vy > 19) vy = 3;
    else if (vy > 0) vy = std::min(stateCounterA % 5 == 0 ? vy + 1 : vy, 3);
    else changed = false;
    if (changed && vy > 0 && ground(x, y + 3) && TileMap::snapToTileY(y + 3) >= y) {
        vx = vy = 0;
        y = TileMap::snapToTileY(y + 3);
    }
    // No ground while at rest means it slid over an edge. It falls on with half its speed, which
    // the last line still lowers by one: speed 6 gives 3, then 2.
    if (vy == 0 && !ground(x, y)) {
        stateCounterA = stateCounterB = 0;
        state = STATE_FALL;
        vx = facing * (speed / 2);
    }
    if (vx != 0) stepTowardZero(vx);
}

void Char::updateLeap() {
    isBlinded = false;
    endRegeneration();
    // Here vx is an amount without direction, unlike in the other handlers, where its sign already
    // holds the direction.
    x += vx * facing;
    y += leapTick;
    // leapTick is both the vertical speed and the clock. Starting at -4 it rises 4 + 3 + 2 + 1 =
    // 10 pixels and ends on the fourth tick.
    const int32_t before = leapTick++;
    frame = stateCounterA != 0 ? 23 : 7;
    switch (before) {
        case -4: frame = 8; break;
        case -3: frame = 9; break;
        case -2: frame = 10; break;
        case -1:
            frame = 11;
            stateCounterC = 0;
            state = STATE_IDLE;
            // Kind 4 makes takeNextWaypoint continue with a fall, which suits a character that is
            // now in the air.
            if (!waypoints.empty()) waypoints.front().kind = 4;
            vy = 1;
            stateCounterA = 0;
            break;
        default: break;
    }
}

// Shared by dying and respawning. stateCounterB and stateCounterC hold the destination's x and y,
// stateCounterA the ticks. The first seven ticks lift it by 9 down to 3 pixels, 42 in all; after
// that y, like x from the start, covers a quarter of what is left. Integer division stops at 3
// pixels or less, so callers must accept that gap and set the exact position.
void Char::flightStep() {
    const int32_t t = stateCounterA++;
    x += (stateCounterB - x) / 4;
    y += t < 7 ? t - 9 : (stateCounterC - y) / 4;
}

void Char::updateDying() {
    isBlinded = false;
    endRegeneration();
    flightStep();
    if (std::abs(stateCounterB - x) <= 3 && std::abs(stateCounterC - y) <= 9) {
        state = STATE_DEAD;
        x = stateCounterB;
        y = stateCounterC;
        // Others merely lie dead at the spot; the menu and the report concern the own character
        // alone.
        if (isMe) {
            GameScr::showDeathMenu();
            sendMove();
        }
    }
    frame = 23;
}

void Char::updateRespawnFlight() {
    // Repeated each tick of the flight, so no notice, tap or target can take hold before the
    // arrival.
    NoticeBox::close();
    GameCanvas::clearPointer();
    moveTarget.reset();
    flightStep();
    if (std::abs(stateCounterB - x) <= 3 && std::abs(stateCounterC - y) <= 9) {
        x = stateCounterB;
        y = stateCounterC;
        state = STATE_STAND;
        // Must follow the line that copies stateCounterC into y, as the counter holds the
        // destination until then.
        stateCounterC = 0;
        moveLocked = false;
        sendMove();
    }
    frame = 23;
}

void Char::updateWait() {
    bool mayFall = true;
    if (recoilTicks < 1) {
        frame = 0;
    } else {
        if (savedState == STATE_FLY) {
            x += vx;
        } else if (frame <= 1) {
            ++stateCounterA;
            frame = stateCounterA < 7 ? 1 : 0;
            if (stateCounterA > 10) stateCounterA = 0;
        }
        // While the recoil lasts, a character in an airborne frame is kept from falling.
        if (frame == 7 || frame == 12) mayFall = false;
    }
    if (mayFall && !ground(x, y + 1)) {
        vx = 0;
        frame = 7;
        state = STATE_FALL;
        vy = 0;
    }
    if (isMe) return;
    if (++stateCounterC >= 11) {
        if (ground(x, y + 1)) frame = 0;
        else y += 5;
    }
    if (stateCounterC > 50) {
        moveTarget.reset();
        stateCounterC = 0;
    }
}

// ---------------------------------------------------------------- server positions and way points

void Char::moveToServerPos(int32_t newX, int32_t newY, int32_t mode) {
    const int32_t dx = newX - x, dy = newY - y;
    // Too far to walk, or mode 1: it is placed there directly. The ghost is set first, while x and
    // y still hold the old place, and queued way points are dropped because they lead to positions
    // now out of date.
    if (mode == 1 || std::abs(dx) > 100 || std::abs(dy) > 300) {
        setGhost(x, y, 10);
        x = newX;
        y = newY;
        waypoints.clear();
        moveTarget.reset();
        state = STATE_IDLE;
        stateCounterC = 0;
        frame = 25;
        return;
    }
    IntRect point;
    // Kinds are 1 for no movement, 2 for level, 3 for up and 4 for down, judged from the present
    // position and not from the last queued point. From (100, 200), a position (130, 195) becomes
    // kind 3 with direction 1.
    if (dx == 0 && dy == 0) point = IntRect::waypoint(newX, newY, 1, 0);
    else if (dy != 0) point = IntRect::waypoint(newX, newY, dy < 0 ? 3 : 4, sign(dx));
    else point = IntRect::waypoint(newX, newY, 2, sign(dx));
    if (waypoints.size() >= kMaxWaypoints) waypoints.erase(waypoints.begin());
    waypoints.push_back(point);
    stateCounterC = 0;
    // Several positions may arrive while idle; the check keeps the last real state from being
    // overwritten by STATE_IDLE. followServerPositions and updateWait read it.
    if (state != STATE_IDLE) savedState = state;
    state = STATE_IDLE;
}

void Char::flyToward(const IntRect& t) {
    stateCounterA = stateCounterB = 0;
    state = STATE_FLY;
    // A tenth of the way per tick, rounded toward zero: 45 pixels give 4. Under 10 pixels across
    // gives 0, which updateFly raises to a slow drift.
    vx = (t.x - x) / 10;
    vy = (t.y - y) / 10;
    faceToward(t.x);
}

void Char::takeNextWaypoint() {
    if (waypoints.empty()) return;
    // Copied, since erasing the front would leave a reference to it invalid.
    const IntRect t = waypoints.front();
    waypoints.erase(waypoints.begin());
    moveTarget = t;
    switch (t.kind) {
        case 2:
            if (!ground(x, y + 12)) {
                flyToward(t);
                break;
            }
            state = STATE_RUN;
            faceToward(t.x);
            vx = facing * speed;
            vy = 0;
            break;
        case 3:
            if (!ground(x, y + 23)) {
                flyToward(t);
                break;
            }
            state = STATE_JUMP;
            dustBothSides();
            faceToward(t.x);
            // A jump started at -10 lasts ten ticks, so a tenth of the distance per tick ends
            // about above the target: 60 pixels away gives 6.
            vx = facing * (std::abs(x - t.x) / 10);
            vy = -10;
            break;
        case 4:
            state = STATE_FALL;
            faceToward(t.x);
            vx = facing * (std::abs(x - t.x) / 9);
            vy = 0;
            break;
        default:
            x = t.x;
            y = t.y;
            moveTarget.reset();
            break;
    }
}

void Char::followServerPositions() {
    // Running, jumping, falling and flying finish by themselves and return to idle; interfering
    // earlier would mix two movements.
    if (state != STATE_IDLE && state != STATE_STAND) return;
    if (moveTarget) {
        const IntRect t = *moveTarget;
        const bool far = std::abs(t.x - x) > 16 || std::abs(t.y - y) > 24;
        // A far target is closed in on here, halving the distance, and the queue waits. A flier
        // with more way points skips this and heads straight for the next one, which keeps its
        // flight smooth.
        if (far && !((savedState == STATE_FLY || frame == 8) && !waypoints.empty())) {
            if (y != t.y) {
                if (y < t.y) {
                    frame = 12;
                    // Downward it falls with growing speed, and from the 17th tick, when vy starts
                    // at 0, it also halves the remaining height so that long drops end soon.
                    vy = std::max(vy, 0);
                    x = (x + t.x) / 2;
                    y += vy;
                    if (ground(x, y)) dustBothSides();
                    if (++vy >= 17) y = (y + t.y) / 2;
                } else {
                    frame = 7;
                    x = (x + t.x) / 2;
                    y = (y + t.y) / 2;
                }
            } else if (x != t.x) {
                x = (x + t.x) / 2;
                frame = 2 + GameCanvas::gameTick % 5;
            }
            return;
        }
        // Within 16 across and 24 up or down it is set exactly on the target. The next way point
        // is then taken in the same tick and may replace the state chosen here.
        if (!far) {
            x = t.x;
            y = t.y;
            moveTarget.reset();
            if (ground(x, y)) {
                stateCounterC = 0;
                state = STATE_STAND;
                dustBothSides();
            } else {
                vy = 0;
                stateCounterA = 0;
                state = STATE_FALL;
            }
        }
    }
    takeNextWaypoint();
}

void Char::arrive() {
    moveTarget.reset();
    clearTapMarker();
    state = STATE_STAND;
    vx = vy = 0;
    // Runs last, so a movement started by the command is not undone by the resets above.
    runArrivalCommand();
}

void Char::updateMoveTarget() {
    if (!moveTarget) return;
    const IntRect t = *moveTarget;
    // Near enough counts as arrived. y is taken over exactly, x only half way, which hides the
    // jump.
    if (std::abs(x - t.x) <= 16 && std::abs(y - t.y) <= 16) {
        x = (t.x + x) / 2;
        y = t.y;
        moveTarget.reset();
        clearTapMarker();
        runArrivalCommand();
        vx = vy = 0;
        if (ground(x, y)) state = STATE_STAND;
        else startFly();
        sendMove();
        return;
    }
    facing = x < t.x ? 1 : -1;
    if (ground(x, y)) {
        state = STATE_RUN;
        // Set anew on each call, which makes up for the decay in updateRun.
        vx = facing * speed;
        vy = 0;
        // Being this near across without having arrived means the height differs by more than 16.
        // A target below solid ground cannot be reached, so that counts as arrival; otherwise the
        // character takes off straight up from the target's x.
        if (std::abs(x - t.x) <= 10) {
            const int32_t edgeX = facing == 1 ? t.x + halfWidth : t.x - halfWidth;
            if (t.y > y && (ground(edgeX, y) || ground(edgeX, y + wallProbeDy))) {
                arrive();
                return;
            }
            GameSettings::getInstance().playMove();
            vx = 0;
            state = STATE_FLY;
            vy = -5;
            x = t.x;
        }
        if (wallAhead(wallProbeDy)) {
            // It rises over the wall.
            state = STATE_FLY;
            vx = facing * speed;
            vy = -5;
        }
        return;
    }
    // A target above, or less than 10 below, is flown to at 5 pixels per tick. Within 10 the
    // height is taken over and the flight goes on level: y 200 with target 195 becomes 195.
    if (t.y < y + 10) {
        vy = -5;
        state = STATE_FLY;
        if (std::abs(y - t.y) <= 10) {
            vy = 0;
            y = t.y;
        }
        vx = std::abs(x - t.x) < 11 ? 0 : facing * speed;
    } else if (state == STATE_RUN || state == STATE_FLY) {
        vy = 0;
        state = STATE_FALL;
    }
    // A wall in the way of a lower target ends the attempt, and the arrival command still runs
    // from here.
    if (t.y > y && wallAhead(wallProbeDy)) {
        moveTarget.reset();
        state = STATE_FALL;
        vx = vy = 0;
        clearTapMarker();
        runArrivalCommand();
    }
}

void Char::resetToPoint(int32_t pointX, int32_t pointY) {
    NoticeBox::close();
    moveTarget.reset();
    // At the same height a shift of x is enough and the locks open at once. Otherwise
    // updateRespawnFlight carries it there and opens moveLocked on arrival.
    if (pointY == y) {
        x = pointX;
        moveLocked = inputLocked = false;
        return;
    }
    state = STATE_RESPAWN;
    // The destination flightStep reads; nothing else may use these counters during the flight.
    stateCounterB = pointX;
    stateCounterC = pointY;
    stateCounterA = 0;
    if (isMe) {
        lastSentX = pointX;
        lastSentY = pointY;
    }
}

// ---------------------------------------------------------------- the flying mount and the own monster

bool Char::computeMount() {
    mountImageId = -1;
    mountGolden = mountDragon = mountMonster = false;
    // The first worn item of type 23 or 24 decides; later ones are not looked at.
    for (const auto& item : worn) {
        if (!item || !item->template_) continue;
        const auto& t = *item->template_;
        if (t.type != 23 && t.type != 24) continue;
        // An item with a part id is shifted by MOUNT_ID_BASE, which lets the last branch below
        // recognise it as having its own image.
        const int32_t m = t.partId >= 0 ? t.partId + MOUNT_ID_BASE : t.templateId;
        if (m >= 349 && m <= 351) mountGolden = true;
        else if (m == 396) mountDragon = true;
        else if (m == 532) mountMonster = true;
        else if (m >= MOUNT_ID_BASE) mountImageId = static_cast<int16_t>(m);
        return true;
    }
    return false;
}

void Char::checkMountCall() {
    if (isMe) {
        // Worked out from worn items for the own character only; for others hasMount is used as it
        // stands.
        hasMount = computeMount();
        if (TileMap::isArenaMap()) hasMount = false;
    }
    if (!hasMount) return;
    const int32_t h = groundY - y;
    if (h < 21) lastGroundX = x;
    // Distance from the last place near the ground. Below 70 no mount comes. Once it reaches 100
    // it is no longer recomputed, so turning back does not cancel it, until updateMount sets it to
    // 0 on landing.
    if (distSinceGround <= 99) {
        distSinceGround = std::abs(lastGroundX - x);
        if (distSinceGround < 70) return;
    }
    // mountArriving stays set during the ride as well, so a mount already in use is not called
    // again.
    if (h > 30 && !mountArriving && !mountLeaving) {
        callMount(charId, facing, race);
        mountArriving = true;
    }
}

void Char::callMount(int32_t ownerId, int32_t mountFacing, int32_t kind) {
    mountSpeed = 30;
    mountKind = kind;
    mountOwnerId = ownerId;
    // The mount enters from behind, outside the view: from the right when facing left, from the
    // left when facing right.
    if (mountFacing == -1) {
        mountTransform = 0;
        mountDX = -19;
        mountX = GameScr::cameraX + GameCanvas::width + 50;
    } else {
        mountTransform = 2;
        mountDX = -33;
        mountX = GameScr::cameraX - 100;
    }
    mountRiding = mountLeaving = false;
    mountDY = -17;
    mountSeqIndex = mountTick = 0;
    mountY = y;
}

void Char::updateMount() {
    if (size_t(++mountSeqIndex) >= mountSeq.size()) mountSeqIndex = 0;
    if (++mountTick > 1000) mountTick = 0;
    if (mountArriving && !mountRiding) {
        mountY = y;
        if (mountTransform == 2) {
            // A gap smaller than one step, or already passed, puts the mount under the rider. At
            // speed 30 a gap of 100 shrinks to 70, 40 and 10, and the ride starts on the fourth
            // tick.
            if (x - mountX < mountSpeed) {
                mountRiding = true;
                mountLeaving = false;
                mountX = x;
            } else {
                mountX += mountSpeed;
            }
        } else if (mountX - x < mountSpeed) {
            mountRiding = true;
            mountLeaving = false;
            mountX = x;
        } else {
            mountX -= mountSpeed;
        }
        return;
    }
    if (!mountRiding) {
        if (!mountLeaving) {
            mountX = GameScr::cameraX - 100;
            mountY = GameScr::cameraY - 100;
            return;
        }
        // After the ride it flies on in its direction, and the flags are cleared only beyond the
        // view's edge, so until then checkMountCall cannot call a new one.
        mountX += mountTransform == 2 ? 20 : -20;
        if ((mountTransform == 2 && mountX >= GameScr::cameraX + GameCanvas::width + 50) ||
            (mountTransform != 2 && mountX <= GameScr::cameraX - 100))
            mountArriving = mountRiding = mountLeaving = false;
        return;
    }
    // Near the ground the mount is sent off. Zeroing the distance means another 70 pixels must be
    // covered before the next call.
    if (groundY - y <= 23 && !mountLeaving) {
        mountArriving = mountRiding = false;
        mountLeaving = true;
        distSinceGround = 0;
    }
    if (facing == -1) {
        mountTransform = 0;
        mountDX = -19;
    } else {
        mountTransform = 2;
        mountDX = mountDragon ? -38 : -31;
    }
    frame = stateCounterA % 15 > 4 ? 1 : 0;
    updateIdleAura();
    mountX = x;
    mountY = y;
    mountDY = skillAnim && skillAnimPlaying ? -15 : -17;
}

void Char::updateOwnMob() {
    if (!ownMob) return;
    // A wait of 3 holds the monster still for two ticks and lets it move on the third; with 0 it
    // moves every tick.
    if (ownMobTicks > 0 && --ownMobTicks != 0) return;
    const int32_t hx = facing == 1 ? x - 30 : x + 30, hy = y - 60;
    ownMob->homeX = hx;
    ownMob->homeY = hy;
    // Covers a quarter of the gap to a spot behind and above the character. Integer division makes
    // it rest once it is within 3 pixels.
    ownMob->x += (hx - ownMob->x) / 4;
    ownMob->y += (hy - ownMob->y) / 4;
    ownMob->facing = facing;
}
