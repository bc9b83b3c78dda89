/*
 * Flies a ship down to the ground, lets it stand there and flies it off again. With arriving 1 a
 * character rides down and is set free on landing; with 0 it jumps aboard after the landing and
 * leaves with the ship. updateAll runs update on the listed ships, which calls updateDescent until
 * the stay on the ground is over and updateAscent from then on; both count ticks in phaseTick. A
 * ship ends by taking itself off the ships list. The images are shared between ships and loaded
 * when first needed.
 */
#include "world/ShipEffect.h"

#include <cstdlib>
#include <string>

#include "base/Guard.h"
#include "core/GameCanvas.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/SoundFunc.h"
#include "ui2/GameSettings.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectList.h"
#include "world/MapEffect.h"
#include "world/PartImage.h"
#include "world/TileMap.h"

namespace {

// The character's state while it rides in a ship, and while it jumps up into one.
constexpr int32_t kRidingState = 4, kJumpingState = 3, kKeepState = 14;
// Pilot offsets of the three race ships.
constexpr int32_t kPilotDx[3] = {15, 7, 18};
constexpr int32_t kPilotDy[3] = {-40, -55, -52};
constexpr int32_t kBottomCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_BOTTOM;

}  // namespace

ShipEffect::ShipEffect(int32_t x, int32_t y, int32_t headPart, int32_t face, int32_t arrive, bool ownChar, int32_t k)
    : shipX(x), kind(k), arriving(arrive), carriesOwnChar(ownChar), headPartId(headPart), facing(face) {
    shipY = 5;
    speed = 1;
    descending = true;
    groundY = y;
    bool onGround = false;
    // Searches downwards from y in steps of 12 pixels, at most 100 of them. When no ground is met,
    // groundY stays 1200 pixels below y.
    for (int i = 0; i < 100; ++i) {
        groundY += 12;
        if (TileMap::hasType(shipX, groundY, TileMap::TILE_GROUND)) {
            onGround = true;
            break;
        }
    }
    // Moves up to a multiple of 24, the top edge of the ground tile: a hit at 252 becomes 240.
    if (onGround && groundY % 24 != 0) groundY -= groundY % 24;
    if (isSpecialCraft()) {
        groundY += 4;
        if (!shipImages[3]) shipImages[3] = GameCanvas::loadImageX4("/mainImage/myTexture2dmaybay4a.png");
        if (!shipImages[4]) shipImages[4] = GameCanvas::loadImageX4("/mainImage/myTexture2dmaybay4b.png");
        if (!holeImage) holeImage = GameCanvas::loadImageX4("/mainImage/hole.png");
    } else if (isRaceShip() && !shipImages[size_t(kind)]) {
        shipImages[size_t(kind)] = GameCanvas::loadImageX4("/mainImage/myTexture2dmaybay" + std::to_string(kind + 1) + ".png");
    }
    if (GameScr::cameraX < shipX && shipX < GameScr::cameraX + GameCanvas::width && groundY > 100 &&
        !SoundFunc::isRunSoundPlaying()) {
        soundStarted = true;
        GameSettings::getInstance().playAirShip();
    }
}

void ShipEffect::update() {
    const int32_t tick = GameCanvas::gameTick;
    // The special craft's trail.
    if (isSpecialCraft() && moving && shipY != -80) {
        if (descending && phaseTick == 0 && tick % 3 == 0) MapEffect::addAtTransformed(1, shipX, shipY, 1, 0);
        if (ascending && tick % 3 == 0) MapEffect::addAtTransformed(1, shipX, shipY + 16, 1, 1);
    }
    if (descending) updateDescent();
    else if (ascending) updateAscent();
    // Dust under a race ship near the ground.
    if (isRaceShip() && moving && std::abs(shipY - groundY) <= 50 && tick % 5 == 0)
        EffectList::add(std::make_shared<Effect>(19, shipX, groundY + 20, 2, 1, -1));
}

void ShipEffect::updateDescent() {
    moving = true;
    showPilot = arriving == 1;
    if (isSpecialCraft()) {
        // The fall gains one pixel per tick on even ticks. When less than one move is left the
        // craft goes exactly to groundY, so it does not overshoot.
        if (GameCanvas::gameTick % 2 == 0) ++speed;
        if (groundY - shipY < speed) {
            shipY = groundY;
            moving = false;
        } else {
            shipY += speed;
        }
    } else if (groundY - shipY < 8) {
        moving = false;
        // Below 8 pixels the eighth taken in the other branch would be 0 and the ship would hang
        // in the air, so it creeps one pixel per tick.
        shipY += 1;
    } else {
        // Covers an eighth of the remaining height, so the ship slows as it nears the ground: 80
        // pixels left gives a move of 10.
        shipY += (groundY - shipY) >> 3;
    }
    const auto me = Char::me();
    const auto other = carriesOwnChar ? nullptr : GameScr::findPlayer(charId);
    if (arriving == 1) {
        if (carriesOwnChar && me->inTransport) {
            me->x = shipX;
            me->y = shipY - 30;
            me->state = kRidingState;
            GameScr::cameraTargetX = shipX - GameScr::viewHalfWidth;
            GameScr::cameraTargetY = shipY - GameScr::viewTwoThirdsHeight;
            if (GameScr::infoBox) GameScr::infoBox->shown = false;
        } else if (other && other->inTransport) {
            other->x = shipX;
            other->y = shipY - 30;
            other->state = kRidingState;
        }
    }
    // A ground tile alone is not enough: the search for groundY began at y, so a platform more
    // than 49 pixels above groundY must not stop the ship.
    if (std::abs(shipY - groundY) <= 49 && TileMap::hasType(shipX, shipY, TileMap::TILE_GROUND)) {
        landed = true;
        if (isSpecialCraft()) {
            shipY = groundY;
            if (!impactDone) {
                impactDone = true;
                MapEffect::addAtTransformed(92, shipX + 4, groundY + 14, 1, 0);
                GameScr::shakeFrames = 10;
            }
        } else {
            // Brings the ship back to the tile's top edge when the creeping has gone past it: 241
            // becomes 240.
            shipY -= shipY % 24;
        }
        // Counts ticks on the ground: a race ship switches to the ascent on the 11th, the special
        // craft on the 31st. phaseTick restarts at 0 because updateAscent counts with it too.
        if (++phaseTick >= (isSpecialCraft() ? 31 : 11)) {
            phaseTick = 0;
            moving = false;
            ascending = true;
            descending = false;
        }
        if (arriving == 1) {
            // Clearing inTransport lets go of the rider, as the block above moves only a character
            // that has it set.
            if (carriesOwnChar) me->inTransport = false;
            else if (other) other->inTransport = false;
            showPilot = false;
        }
    }
}

void ShipEffect::updateAscent() {
    const int32_t p = phaseTick++;
    const auto me = Char::me();
    const auto other = carriesOwnChar ? nullptr : GameScr::findPlayer(charId);
    const auto rider = carriesOwnChar ? me : other;
    if (p >= 30) {
        moving = true;
        // The extra 24 gets the ship off the ground, where the height alone would be 0. The first
        // move is 24 >> 3 = 3 pixels, and later ones grow to at most 30.
        const int32_t sum = groundY - shipY + 24;
        shipY -= sum < 248 ? sum >> 3 : 30;
    } else if (arriving == 0) {
        // For the first 12 ticks the departing character is sent upwards; from the 13th it counts
        // as aboard and the pilot is shown.
        if (rider) {
            rider->inTransport = false;
            if (rider->state != kKeepState) rider->state = kJumpingState;
            rider->vy = -3;
        }
        showPilot = false;
        if (p + 1 > 12) {
            if (rider) {
                if (!carriesOwnChar) {
                    rider->x = shipX;
                    rider->y = shipY;
                }
                rider->inTransport = true;
            }
            showPilot = true;
        }
    }
    if (carriesOwnChar) {
        if (arriving == 0) {
            GameScr::cameraTargetX = shipX - GameScr::viewHalfWidth;
            GameScr::cameraTargetY = shipY - GameScr::viewTwoThirdsHeight;
        } else if (GameScr::infoBox) {
            GameScr::infoBox->shown = true;
        }
    }
    if (shipY < -79) {
        // parkTicks is 0 only on the first tick above the top, so the departure is settled once
        // even though the special craft stays listed for many more ticks.
        if (parkTicks == 0 && arriving == 0) {
            if (carriesOwnChar) {
                Controller::holdMessages = false;
                Char::moveLocked = true;
            } else if (other) {
                GameScr::players.remove(other);
            }
        }
        if (!isSpecialCraft()) {
            parkTicks = 1;
            ships.remove(self());
            return;
        }
        // Held here, the special craft stays listed until the 82nd tick. Its hole stays on the
        // ground that long, because paintHole needs a listed ship and landed is not cleared by the
        // ascent.
        shipY = -80;
        if (++parkTicks > 81) ships.remove(self());
    }
}

// Removal from ships takes the shared pointer the list holds, so it is looked up by the raw
// address.
std::shared_ptr<ShipEffect> ShipEffect::self() {
    for (const auto& s : ships)
        if (s.get() == this) return s;
    return nullptr;
}

void ShipEffect::paintHole(DrawContext& g) const {
    if (isSpecialCraft() && landed && holeImage) g.drawImage(holeImage, shipX, groundY + 20, kBottomCentre);
}

void ShipEffect::paintPilot(DrawContext& g) const {
    const auto part = GameScr::partById(headPartId);
    if (!part) return;
    const size_t frame = size_t(Char::FRAME_TABLE[0][0][0]);
    if (frame >= part->images.size()) return;
    const int32_t b = kPilotDx[kind], dy = kPilotDy[kind];
    ImageLoader::drawSmallImage(g, part->images[frame].imageId, shipX + (facing == 1 ? b : -b), shipY + dy,
                                facing != 1 ? 2 : 0, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_TOP);
}

void ShipEffect::paint(DrawContext& g) const {
    if (Char::mapLoading || shipX < GameScr::cameraX || shipX > GameScr::cameraX + GameCanvas::width) return;
    const int32_t transform = facing == 1 ? 2 : 0;
    if (isRaceShip()) {
        if (showPilot) paintPilot(g);
        const auto& image = shipImages[size_t(kind)];
        if (image)
            g.drawRegion(image, 0, 0, image->getWidth(), image->getHeight(), transform, shipX, shipY, kBottomCentre);
    } else if (isSpecialCraft()) {
        // Image 3 serves the flight and the first 10 ticks on the ground; image 4 serves the rest
        // of the stay, until phaseTick passes 19 in the ascent's count.
        const bool first = (descending && phaseTick < 11) || (!descending && phaseTick > 19);
        const auto& image = shipImages[first ? 3 : 4];
        if (image)
            g.drawRegion(image, 0, 0, image->getWidth(), image->getHeight(), transform,
                         facing == 1 ? shipX - 11 : shipX + 11, shipY + 2, kBottomCentre);
    }
}

void ShipEffect::updateAll() {
    // Over the ships the tick began with: a ship takes itself off the list as it leaves. The
    // buffer keeps its room from tick to tick.
    static std::vector<std::shared_ptr<ShipEffect>> buffer;
    buffer.assign(ships.begin(), ships.end());
    // The copies in the buffer also keep a ship alive while it removes itself from the list inside
    // update.
    for (const auto& s : buffer)
        if (s) guard::run("ShipEffect update", [&] { s->update(); });
    buffer.clear();
}

void ShipEffect::paintAllHoles(DrawContext& g) {
    for (const auto& s : ships)
        if (s) s->paintHole(g);
}

void ShipEffect::paintAll(DrawContext& g) {
    for (const auto& s : ships)
        if (s) s->paint(g);
}

void ShipEffect::resetState() {
    ships.clear();
    shipImages = {};
    holeImage.reset();
}
