/*
 * Runs the weather and background effects: rain, leaves, snow, stars, a ship, dots, water sparkles
 * and fog. Each effect is one object in the shared list, and its type selects the setup in the
 * constructor, the work in update and the layer that draws it. Particles live in parallel arrays,
 * so resize must run before a setup fills them. The pictures, the leaf frame size, the speed
 * classes and the fog state are shared by all effects. Painting is split into static passes that
 * walk the whole list, so that one effect can have parts behind and in front of the scene.
 */
#include "world/BgEffect.h"

#include <cstdlib>
#include <exception>

#include "base/DebugLog.h"
#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/Small.h"
#include "world/ShipEffect.h"
#include "world/TileMap.h"

namespace {

// The images of the weather, loaded once.
struct Images {
    bool loaded = false;
    std::shared_ptr<Image> splash, largeDrop, smallDrop, star, snow, ship, fire, dot1, dot2, water1, water2;
    std::array<std::shared_ptr<Image>, 5> leaves{};
};
Images images;

int32_t rnd(int32_t a, int32_t b) { return GameUtil::randomBetween(a, b); }

// The rain, leaf, dot and ship updates and paintFront keep their failure to themselves: the rest
// of that effect's work for the tick is skipped.
template <class F>
void swallow(const char* step, F&& fn) {
    // Only exceptions derived from std::exception stop here; others pass on to the caller.
    try {
        fn();
    } catch (const std::exception& e) {
        DebugLog::log(std::string(step) + ": " + e.what());
    }
}

bool inView(int32_t x, int32_t y) {
    // The test takes the position alone, not the picture's size, so a particle disappears as soon
    // as that point leaves the view. The edges count as inside.
    const int32_t cx = GameScr::cameraX, cy = GameScr::cameraY;
    return cx <= x && x <= cx + GameCanvas::width && cy <= y && y <= cy + GameCanvas::height;
}

std::shared_ptr<Image> smallImage(int32_t id) {
    // A null result means "not ready yet": the load has been requested, or the placeholder is
    // still in the slot. Callers must cope with null and ask again in a later frame.
    if (id < 0 || size_t(id) >= ImageLoader::smallImages.size()) {
        ImageLoader::loadSmallImage(id);
        return nullptr;
    }
    const auto& small = ImageLoader::smallImages[size_t(id)];
    if (!small) {
        ImageLoader::loadSmallImage(id);
        return nullptr;
    }
    if (!small->img || small->img == ImageLoader::placeholder) return nullptr;
    return small->img;
}

}  // namespace

void BgEffect::loadImages() {
    if (images.loaded) return;
    // The flag is set before the loads, so a picture that fails is not tried again for each new
    // effect, only after resetState.
    images.loaded = true;
    images.splash = GameCanvas::loadZoomImage("/bg/mua.png");
    images.largeDrop = GameCanvas::loadZoomImage("/bg/mua1.png");
    images.smallDrop = GameCanvas::loadZoomImage("/bg/mua2.png");
    images.star = GameCanvas::loadZoomImage("/bg/sao.png");
    images.snow = GameCanvas::loadZoomImage("/bg/tuyet.png");
    images.ship = GameCanvas::loadZoomImage("/bg/ship.png");
    images.fire = GameCanvas::loadZoomImage("/bg/fire1.png");
    images.dot1 = GameCanvas::loadZoomImage("/bg/cham-tron1.png");
    images.dot2 = GameCanvas::loadZoomImage("/bg/cham-tron2.png");
    images.water1 = GameCanvas::loadImageX4("/mainImage/myTexture2dwater1.png");
    images.water2 = GameCanvas::loadImageX4("/mainImage/myTexture2dwater2.png");
    const char* leafNames[] = {"/bg/lacay.png", "/bg/lacay2.png", "/bg/lacay3.png", "/bg/lacay4.png", "/bg/lacay5.png"};
    for (size_t i = 0; i < images.leaves.size(); ++i) images.leaves[i] = GameCanvas::loadZoomImage(leafNames[i]);
}

void BgEffect::resize(int32_t n) {
    // The old particles are dropped and every array gets the same length, which lets the loops up
    // to count index them all without further checks.
    count = n;
    for (auto* v : {&posX, &posY, &stepX, &stepY, &sizeClass, &frameIndex, &tickCount, &twinkle}) v->assign(size_t(n), 0);
    landed.assign(size_t(n), 0);
}

BgEffect::BgEffect(int32_t t) : type(t) {
    // Fog is a shared switch: resetState turns it off and building an effect of whatever type
    // turns it on again. It must be set before setupFog, which reads it.
    fogEnabled = true;
    setupFog();
    loadImages();
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    switch (type) {
        case RAIN:
        case RAIN_LARGE: setupRain(); break;
        // The leaf picture and frame size are shared, so an effect built later replaces them for
        // earlier leaf effects too.
        case LEAVES_1: leafFrameSize = 10; leafImage = images.leaves[0]; setupLeaves(false); break;
        case LEAVES_2: leafFrameSize = 18; leafImage = images.leaves[1]; setupLeaves(false); break;
        case LEAVES_3: leafFrameSize = 14; leafImage = images.leaves[2]; setupLeaves(false); break;
        case LEAVES_4: leafFrameSize = 14; leafImage = images.leaves[3]; setupLeaves(false); break;
        case LEAVES_5: leafFrameSize = 12; leafImage = images.leaves[4]; setupLeaves(false); break;
        case SNOW: leafImage = images.snow; setupLeaves(true); break;
        case SMALL_LEAVES:
            // Called only to start the load; the result is dropped because paintLeaves looks the
            // picture up again in each frame.
            smallImage(kSmallLeafImage);
            leafFrameSize = 16;
            setupLeaves(true);
            break;
        case LIGHTNING: GameCanvas::flashEnabled = true; break;
        case STARS: {
            resize(rnd(5, 10));
            for (int32_t i = 0; i < count; ++i) {
                posX[size_t(i)] = rnd(0, W);
                posY[size_t(i)] = rnd(0, 50);
                // Random starting counts keep the stars from changing together: one that starts at
                // 10 changes on the first update, one at 0 on the eleventh.
                tickCount[size_t(i)] = rnd(0, 10);
                // Even stars start at phase 0, odd multiples of three at 1 and the rest at 3.
                // Stars 0 to 5 thus get 0, 3, 0, 1, 0, 3.
                twinkle[size_t(i)] = i % 2 == 0 ? 0 : (i % 3 == 0 ? 1 : 3);
            }
            break;
        }
        case SHIP:
            shipWait = rnd(100, 300);
            newRoute();
            break;
        case DOTS: {
            dotCount = 20;
            resize(dotCount);
            // The speed classes are shared, so the DOTS or WATER effect built last decides their
            // length and contents.
            speedClasses.assign(size_t(dotCount), 0);
            for (size_t i = 0; i < size_t(dotCount); ++i) {
                posX[i] = rnd(0, W);
                posY[i] = rnd(10, 80);
                speedClasses[i] = rnd(1, 3);
                stepX[i] = speedClasses[i];
            }
            break;
        }
        case WATER: {
            dotCount = 30;
            resize(dotCount);
            speedClasses.assign(size_t(dotCount), 0);
            for (size_t i = 0; i < size_t(dotCount); ++i) {
                posX[i] = GameScr::cameraX + rnd(0, W);
                // The first 15 sparkles form the upper band. paintSparkles splits at half the
                // count to pick their picture, so this number and dotCount must change together.
                const bool top = i < 15;
                posY[i] = top ? rnd(0, 20) : rnd(20, 60);
                speedClasses[i] = top ? 7 : 10;
                // Speed class 7 gives 7 / 2 - 2 = 1 pixel a tick and class 10 gives 3, so the
                // lower band drifts faster than the upper one.
                stepX[i] = speedClasses[i] / 2 - 2;
            }
            break;
        }
        default: break;
    }
    (void)H;
}

void BgEffect::setupRain() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    // The number of drops follows the screen width: a width of 300 asks for a random number
    // between 100 and 150.
    resize(rnd(W / 3, W / 2));
    for (size_t i = 0; i < size_t(count); ++i) {
        // Drops start as far as 300 pixels beyond the right edge because they move left as fast as
        // they fall; otherwise the lower right of the view would stay dry.
        posX[i] = GameScr::cameraX + rnd(-10, W + 300);
        posY[i] = GameScr::cameraY + rnd(-10, H + 100);
        stepX[i] = -12;
        stepY[i] = 12;
        // Class 2 is drawn as a large drop by paintFront; the other classes belong to paintBack.
        sizeClass[i] = rnd(1, 3);
        frameIndex[i] = 1;
    }
}

void BgEffect::setupLeaves(bool snow) {
    // The snow setup also serves SMALL_LEAVES. Both get 100 particles spread over the whole map,
    // not just the view.
    resize(snow ? 100 : rnd(15, 25));
    for (size_t i = 0; i < size_t(count); ++i) {
        posX[i] = rnd(-10, TileMap::pixelWidth + 10);
        posY[i] = rnd(0, TileMap::pixelHeight);
        stepX[i] = rnd(-3, 3);
        stepY[i] = rnd(1, 4);
        // These values replace the ones just set: the drift is always to the right, and the random
        // frame is kept for good because updateLeaves does not animate these types.
        if (snow) {
            frameIndex[i] = rnd(0, 2);
            stepX[i] = rnd(1, 3);
            stepY[i] = rnd(1, 3);
        }
    }
}

void BgEffect::newRoute() {
    shipRoute = rnd(1, 3);
    shipSpeed = rnd(3, 5);
    // The ship is parked outside the map at its starting side until updateShip launches it.
    shipMoving = false;
    // The height is taken from the camera at this moment and then stays fixed, at least 100 pixels
    // above the lower edge of the view.
    shipY = rnd(GameScr::cameraY, GameScr::cameraY + GameCanvas::height - 100);
    // Route 1 flies right from the left side; any other value flies left from the right side with
    // transform 2.
    if (shipRoute == 1) {
        shipX = -50;
        shipTransform = 0;
    } else {
        shipX = TileMap::pixelWidth + 50;
        shipTransform = 2;
    }
}

bool BgEffect::isLeafType() const {
    switch (type) {
        case LEAVES_1: case LEAVES_2: case LEAVES_3: case LEAVES_4: case LEAVES_5: case SNOW: case SMALL_LEAVES:
            return true;
        default: return false;
    }
}

// ---------------------------------------------------------------- update

void BgEffect::update() {
    switch (type) {
        case RAIN:
        case RAIN_LARGE: swallow("BgEffect rain", [&] { updateRain(); }); break;
        case STARS: updateStars(); break;
        case SHIP: swallow("BgEffect ship", [&] { updateShip(); }); break;
        case DOTS: swallow("BgEffect dots", [&] { updateDots(); }); break;
        case WATER: updateWater(); break;
        case FOG_SCROLL:
            if (SystemUtil::clientType == 1 || GameCanvas::lowGraphics || !fogEnabled) break;
            // At -fogWidth the tiles of paintFog line up just as they do at 0, so the restart
            // causes no visible jump in the band.
            if (--fogX < -fogWidth) fogX = 0;
            break;
        default:
            if (isLeafType()) swallow("BgEffect leaves", [&] { updateLeaves(); });
            break;
    }
}

void BgEffect::updateRain() {
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    for (size_t m = 0; m < size_t(count); ++m) {
        // In RAIN, two drops in three stop at the ground. Every third one ignores it, falls past
        // the lower edge of the view and starts again above.
        if (m % 3 != 0) {
            if (type == RAIN && TileMap::hasType(posX[m], posY[m] - GameCanvas::mapOffsetY, TileMap::TILE_GROUND))
                landed[m] = 1;
        } else if (posY[m] > GameScr::cameraY + H) {
            posX[m] = GameScr::cameraX + rnd(-10, W + 300);
            posY[m] = GameScr::cameraY + rnd(-100, 0);
        }
        if (!landed[m]) {
            posY[m] += 12;
            posX[m] -= 12;
        } else if (++tickCount[m] > 2) {
            tickCount[m] = 0;
            if (++frameIndex[m] > 1) {
                frameIndex[m] = 0;
                landed[m] = 0;
                posX[m] = GameScr::cameraX + rnd(-10, W + 300);
                posY[m] = GameScr::cameraY + rnd(-100, 0);
            }
        }
    }
}

void BgEffect::updateLeaves() {
    const bool snowy = type == SNOW || type == SMALL_LEAVES;
    // The count must exceed this value, so the frame changes every third tick, or every fifth for
    // LEAVES_2.
    const int32_t frameTicks = type == LEAVES_2 ? 4 : 2;
    for (size_t m = 0; m < size_t(count); ++m) {
        if (m % 3 == 0 && posY[m] > TileMap::pixelHeight) {
            posX[m] = rnd(-10, TileMap::pixelWidth + 50);
            posY[m] = rnd(-50, 0);
        } else if (!landed[m] &&
                   TileMap::hasType(posX[m], TileMap::tileSetId == 15 ? posY[m] + 10 : posY[m], TileMap::TILE_GROUND)) {
            landed[m] = 1;
            // The same counter times the animation in flight and the rest on the ground, so it has
            // to restart at landing or the rest would be cut short.
            tickCount[m] = 0;
        }
        if (landed[m]) {
            // A landed leaf lies still for 100 ticks, counting the one in which it landed, and
            // then returns above the map.
            if (++tickCount[m] >= 100) {
                tickCount[m] = 0;
                landed[m] = 0;
                posX[m] = rnd(-10, TileMap::pixelWidth + 50);
                posY[m] = rnd(-50, 0);
            }
            // Resting leaves skip both the push from ships and the fall.
            continue;
        }
        for (const auto& ship : ShipEffect::ships) {
            // A ship closer than 80 pixels on both axes pushes the leaf sideways, 10 pixels a
            // tick, away from its centre. A leaf at exactly the ship's x goes right.
            if (!ship || std::abs(ship->shipX - posX[m]) >= 80 || std::abs(ship->shipY - posY[m]) >= 80) continue;
            posX[m] += posX[m] < ship->shipX ? -10 : 10;
        }
        posX[m] += stepX[m];
        posY[m] += stepY[m];
        if (++tickCount[m] > frameTicks) {
            tickCount[m] = 0;
            // Ordinary leaves cycle through frames 0 to 3; the snowy types stop at the first
            // condition and keep theirs.
            if (!snowy && ++frameIndex[m] > 3) frameIndex[m] = 0;
        }
    }
}

void BgEffect::updateStars() {
    for (size_t i = 0; i < size_t(count); ++i) {
        if (++tickCount[i] > 10) {
            // Twinkle is a position in the six-entry kTwinkle table, which gives the frame to
            // show. It must wrap before the lookup.
            if (++twinkle[i] > 5) twinkle[i] = 0;
            tickCount[i] = 0;
            frameIndex[i] = kTwinkle[size_t(twinkle[i])];
        }
    }
}

void BgEffect::updateShip() {
    // The flame flips between its two frames every third tick, even while the ship is parked.
    if (++fireTicks >= 3) {
        fireTicks = 0;
        fireFrame = 1 - fireFrame;
    }
    // The launch comes on the next game tick that shipWait divides: with 150, on tick 150, 300 or
    // 450. The first test prevents a division by zero.
    if (shipWait > 0 && GameCanvas::gameTick % shipWait == 0) shipMoving = true;
    if (!shipMoving) return;
    if (shipRoute == 1) {
        shipX += shipSpeed;
        // newRoute also clears shipMoving, so the next flight waits for another launch tick.
        if (shipX > TileMap::pixelWidth + 50) newRoute();
    } else {
        shipX -= shipSpeed;
        if (shipX <= -51) newRoute();
    }
}

void BgEffect::updateDots() {
    for (size_t i = 0; i < size_t(count); ++i) {
        posX[i] -= stepX[i];
        // Dots use screen positions without the camera. One that has left on the left returns at
        // the right edge with a new speed, which also selects its picture.
        if (posX[i] < -stepX[i]) {
            const int32_t cls = rnd(1, 3);
            if (i < speedClasses.size()) speedClasses[i] = cls;
            stepX[i] = cls;
            posX[i] = GameCanvas::width + stepX[i];
        }
    }
}

void BgEffect::updateWater() {
    for (size_t i = 0; i < size_t(count); ++i) {
        posX[i] -= stepX[i];
        // Sparkles are placed on the map, so they wrap against the camera, and unlike the dots
        // they keep their speed.
        if (posX[i] < GameScr::cameraX - stepX[i]) posX[i] = GameScr::cameraX + GameCanvas::width + stepX[i];
    }
}

void BgEffect::updateAll() {
    // The size is read again in each round and the local pointer keeps the effect alive, so an
    // update may change the list.
    for (int32_t i = 0; i < effects.size(); ++i)
        if (const auto e = effects.get(i)) e->update();
}

// ---------------------------------------------------------------- the list

void BgEffect::add(int32_t type) {
    if (GameCanvas::lowGraphics) return;
    effects.add(std::make_shared<BgEffect>(type));
}

void BgEffect::addWater(int32_t rgb, int32_t offset) {
    // Built directly instead of through add, so water sparkles also appear with low graphics. The
    // offset is added to each sparkle's y when painting.
    auto e = std::make_shared<BgEffect>(WATER);
    e->colour = rgb;
    e->yOffset = offset;
    effects.add(std::move(e));
}

bool BgEffect::hasRain() {
    for (const auto& e : effects)
        if (e && (e->type == RAIN || e->type == RAIN_LARGE)) return true;
    return false;
}

void BgEffect::resetWaterLine() { TileMap::waterLineY = 0; }

void BgEffect::setupFog() {
    if (SystemUtil::clientType == 1) {
        fogImage.reset();
    } else if (!GameCanvas::lowGraphics && fogEnabled) {
        // An image already held is reused. The other branches release it, and paintFog draws
        // nothing without it.
        if (!fogImage) fogImage = GameCanvas::loadImageX4("/bg/fog0.png");
        fogWidth = kFogWidth;
    } else {
        fogImage.reset();
    }
}

// ---------------------------------------------------------------- paint

void BgEffect::paintShips(DrawContext& g) {
    for (const auto& e : effects) {
        if (!e || e->type != SHIP) continue;
        g.drawRegion(images.ship, 0, 0, Image::getWidth(images.ship), Image::getHeight(images.ship), e->shipTransform,
                     e->shipX, e->shipY, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
        // The flame sits 25 pixels behind the ship: on its left when flying right, otherwise on
        // its right.
        const bool rightward = e->shipRoute == 1 && e->shipTransform == 0;
        if (images.fire)
            g.drawRegion(images.fire, 0, 8 * e->fireFrame, 20, 8, e->shipTransform, rightward ? e->shipX - 25 : e->shipX + 25,
                         e->shipY + 5, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    }
}

void BgEffect::paintLeaves(DrawContext& g, bool frontThird) const {
    std::shared_ptr<Image> image = leafImage;
    if (type == SMALL_LEAVES) image = smallImage(kSmallLeafImage);
    if (!image) return;
    const int32_t w = image->getWidth();
    for (size_t m = 0; m < size_t(count); ++m) {
        // paintBack asks for two thirds of the leaves and paintFront for the remaining third, so
        // no leaf is drawn twice and some pass in front of the scene.
        if ((m % 3 == 0) != frontThird || !inView(posX[m], posY[m])) continue;
        // Frames are stacked downward in the picture: with a frame size of 18, frame 2 starts at y
        // 36.
        g.drawRegion(image, 0, leafFrameSize * frameIndex[m], w, leafFrameSize, 0, posX[m], posY[m], 0);
    }
}

void BgEffect::paintBack(DrawContext& g) {
    for (const auto& e : effects) {
        if (!e) continue;
        // RAIN_LARGE has no back layer, so its drops of other classes than 2 are not drawn at all.
        if (e->type == RAIN) {
            g.setColor(0xA3EBCB);
            if (!images.smallDrop) continue;
            for (size_t m = 0; m < size_t(e->count); ++m)
                if (e->sizeClass[m] != 2 && inView(e->posX[m], e->posY[m]))
                    g.drawImage(images.smallDrop, e->posX[m], e->posY[m], 0);
        } else if (e->isLeafType()) {
            e->paintLeaves(g, false);
        }
    }
}

void BgEffect::paintFront(DrawContext& g) {
    for (const auto& e : effects) {
        if (!e) continue;
        // The guard sits inside the loop, so an effect that fails does not keep the following ones
        // from being painted.
        swallow("BgEffect paintFront", [&] {
            if (e->type == RAIN || e->type == RAIN_LARGE) {
                for (size_t m = 0; m < size_t(e->count); ++m) {
                    if (e->sizeClass[m] != 2 || !inView(e->posX[m], e->posY[m])) continue;
                    // The splash is 10 pixels high and drawn 10 above the drop's position, so its
                    // foot rests where the drop landed.
                    if (e->landed[m]) {
                        if (images.splash)
                            g.drawRegion(images.splash, 0, 10 * e->frameIndex[m], 13, 10, 0, e->posX[m], e->posY[m] - 10, 0);
                    } else if (images.largeDrop) {
                        g.drawImage(images.largeDrop, e->posX[m], e->posY[m], 0);
                    }
                }
            } else if (e->isLeafType()) {
                e->paintLeaves(g, true);
            }
        });
    }
}

void BgEffect::paintSky(DrawContext& g) {
    const int32_t tx = g.getTranslateX(), ty = g.getTranslateY();
    // The sky is fixed to the screen, so the current translation is taken off here and must be put
    // back after the loop for whatever is painted next.
    g.translate(-tx, -ty);
    for (const auto& e : effects) {
        if (!e) continue;
        if (e->type == STARS && images.star) {
            for (size_t i = 0; i < size_t(e->count); ++i)
                g.drawRegion(images.star, 0, 16 * e->frameIndex[i], 16, 16, 0, e->posX[i], e->posY[i], 0);
        } else if (e->type == DOTS) {
            g.setColor(0xFFFFFF);
            for (size_t i = 0; i < size_t(e->count); ++i) {
                // The shared class list may be shorter than this effect's count; stepX holds the
                // same number for dots and stands in.
                const int32_t cls = i < speedClasses.size() ? speedClasses[i] : e->stepX[i];
                const auto& image = cls == 1 ? images.dot1 : images.dot2;
                if (image)
                    g.drawImage(image, e->posX[i], e->posY[i], DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
            }
        }
    }
    g.translate(tx, ty);
}

void BgEffect::paintSparkles(DrawContext& g) {
    // Id 0 means no overlay. For other ids the lookup repeats in each frame until the picture has
    // arrived, and the result is then kept.
    if (waterOverlayId != 0 && !waterOverlayImage) waterOverlayImage = smallImage(waterOverlayId);
    for (const auto& e : effects) {
        if (!e || e->type != WATER) continue;
        g.setColor(e->colour);
        const size_t half = size_t(e->count) / 2;
        for (size_t i = 0; i < size_t(e->count); ++i) {
            const auto& image = i < half ? images.water2 : images.water1;
            if (image) g.drawImage(image, e->posX[i], e->posY[i] + e->yOffset, 0);
            if (i < half && waterOverlayImage) g.drawImage(waterOverlayImage, e->posX[i], e->posY[i] + e->yOffset, 0);
        }
    }
}

void BgEffect::paintFog(DrawContext& g) {
    // A width of 0 must not get through, since the loop below advances by it and would never end.
    if (SystemUtil::clientType == 1 || GameCanvas::lowGraphics || !fogEnabled || !fogImage || fogWidth <= 0) return;
    // Tiles wholly left of the camera are skipped: with width 100, fogX -30 and the camera at 250,
    // the first one drawn is at 170.
    for (int32_t x = fogX; x < TileMap::pixelWidth; x += fogWidth)
        if (x >= GameScr::cameraX - fogWidth) g.drawImage(fogImage, x, fogY, 0);
}

void BgEffect::resetState() {
    effects.clear();
    speedClasses.clear();
    leafImage.reset();
    leafFrameSize = 16;
    fogEnabled = false;
    fogImage.reset();
    fogX = 0;
    fogY = 0;
    fogWidth = kFogWidth;
    waterOverlayId = 0;
    waterOverlayImage.reset();
    // This also clears the loaded flag, so the next effect built loads the pictures again.
    images = Images{};
}
