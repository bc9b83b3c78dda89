// The canvas's map background: loading a background type (layer images, their colours, the layout
// and the decorations) and painting it behind everything in screen coordinates.
#include <exception>
#include <string>

#include "auto/ModSettings.h"
#include "base/Checked.h"
#include "base/GameUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "media/AnchorFlags.h"
#include "base/DebugLog.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "start/LoginScr.h"
#include "world/BgEffect.h"
#include "world/Char.h"
#include "world/EffectList.h"
#include "world/ParticleSystem.h"
#include "world/TileMap.h"

namespace {

using Images = std::vector<std::shared_ptr<Image>>;

std::string text(int32_t n) { return std::to_string(n); }

// The colour of the image's pixel at (x, y), counted from its top-left corner.
int32_t pixelAt(const Image& image, int32_t x, int32_t y) {
    int32_t value = 0;
    image.getRGB(std::span<int32_t>(&value, 1), x, y, 1, 1);
    return value;
}

// Checked access shared by the layout and the painter. An index past the loaded layers ends in the
// caller's exception handler instead of reading stray memory, so a type whose formulas name layer
// 3 must have loaded four layers.
int32_t& at(std::vector<int32_t>& v, int32_t i) { return checkedAt(v, i, "background layer"); }

// Either sky override of the game screen is on.
bool skyOverride(const GameScr* screen) { return screen && (screen->dragonShown || screen->bannerShown); }

}  // namespace

bool GameCanvas::isZoomAboveOne() { return DrawContext::zoom > 1; }

// The rain types are distinct, so one call adds the effect at most once. loadBackground calls this
// before its early return, which is why entering a map with the same background rolls the dice
// again.
void GameCanvas::startRandomWeather(int32_t type) {
    for (int32_t rain : RAIN_TYPES)
        if (type == rain && GameUtil::randomBetween(0, 2) == 0) BgEffect::add(0);
}

// Works in a fixed order: per-type numbers first, then the sky colour, the layer images, the
// layout and finally the decorations. The layout needs the image heights and the decorations need
// the layout's tops, so these stages cannot be swapped. Exceptions do not leave the method; they
// are logged and leave bgValid false.
void GameCanvas::loadBackground(int32_t t) {
    bgValid = true;
    BgEffect::fogY = TileMap::pixelHeight - (bgType == 12 ? 100 : 160);
    BgEffect::resetWaterLine();
    startRandomWeather(t);
    if (t == -1 || (t == TileMap::lastBgType && TileMap::bgVariant == TileMap::lastBgVariant)) return;
    try {
        mapOffsetY = 12;
        // The type is kept in eight bits, so it has to stay within -128 to 127 for the comparison
        // above to recognise it on the next call.
        TileMap::lastBgType = static_cast<int8_t>(t);
        TileMap::lastBgVariant = TileMap::bgVariant;
        // Defaults for types that set nothing else. A larger shift means a slower, more distant
        // layer: with the camera at x 256, shift 1 moves a layer by 128 pixels and shift 7 by 2.
        bgLayerShift = {1, 2, 3, 7, 8};
        bgLayerScroll = {};
        bgLayerScrollStep = {};
        bgType = t;
        flashEnabled = false;
        // Emptied before anything can throw. The new list is built in locals and moved in when
        // complete, so the painter finds either no layers or a full set.
        bgLayers.clear();
        sunImage.reset();
        bgPole.reset();

        // Layer count, parallax shifts, drift, map offset and the type's extra.
        const auto drift = [](int32_t layer, int32_t start, int32_t step) {
            // The start value must not be 0, because the painter advances a scroll only when it is
            // already non-zero. With start 1, step 2 and shift 3 the scroll runs 3, 5, 7 and so
            // on, which moves the layer one pixel in four paints.
            bgLayerScroll[size_t(layer)] = start;
            bgLayerScrollStep[size_t(layer)] = step;
        };
        const auto slowShifts = [] { bgLayerShift = {1, 3, 5, 7, 8}; };
        switch (t) {
            case 0:
                bgLayerCount = 4;
                slowShifts();
                if (TileMap::bgVariant == 2) mapOffsetY = 8;
                bgPole = loadZoomImage("/bg/caycot.png");
                break;
            case 1: bgLayerCount = 4; mapOffsetY = 7; break;
            case 2: bgLayerCount = 5; drift(2, 1, 2); break;
            case 3: bgLayerCount = 3; break;
            case 4:
                bgLayerCount = 4;
                drift(1, 1, 1);
                BgEffect::add(3);
                break;
            case 5:
            case 7: bgLayerCount = 4; break;
            case 6: bgLayerCount = 5; drift(0, 1, 2); break;
            case 8: bgLayerCount = 4; mapOffsetY = 8; break;
            case 9:
                bgLayerCount = 4;
                BgEffect::add(9);
                break;
            case 10:
            case 13: bgLayerCount = 2; break;
            case 11:
                bgLayerCount = 3;
                // Shift 0 pins the farthest of the three layers: it ignores the camera's x.
                bgLayerShift = {1, 2, 0, 7, 8};
                mapOffsetY = 7;
                break;
            case 12:
                bgLayerCount = 3;
                drift(0, 1, 2);
                drift(1, 1, 1);
                break;
            case 15:
                bgLayerCount = 2;
                DebugLog::log("HELL");
                break;
            case 16: bgLayerCount = 4; slowShifts(); break;
            case 19:
                bgLayerCount = 5;
                drift(1, 2, 2);
                drift(2, 1, 1);
                break;
            default: bgLayerCount = 4; slowShifts(); break;
        }

        const int32_t v = TileMap::bgVariant;
        // Variant 0 has no suffix. Type, layer number and suffix are joined without separators, so
        // type 3, layer 1, variant 2 gives "/bg/b31-2.png".
        const std::string suffix = v != 0 ? "-" + text(v) : "";
        const auto& base = AnchorFlags::backgroundColours;
        // Types below 17 have their sky colour in the table. For later types it is sampled from
        // the top middle pixel of the image numbered 3, "/bg/b193.png" for type 19 without a
        // variant, and the table's last colour is used when that image is missing.
        if (t < 17) {
            bgSkyColor = checkedAt(base, t, "background type");
        } else {
            const auto sky = loadZoomImage("/bg/b" + text(t) + "3" + suffix + ".png");
            bgSkyColor = sky ? pixelAt(*sky, sky->getRawWidth() / 2, 0) : base.back();
        }
        // Both lists start with the table's colours so that they are filled even when the low
        // graphics branch returns just below. A full load replaces them with colours sampled from
        // the images.
        bgTopColors.assign(base.begin(), base.end());
        bgBottomColors.assign(base.begin(), base.end());
        // Low graphics stops here with bgLayers empty and bgReady untouched. As long as no full
        // load has completed, paintBackground then draws this strip instead of layers.
        if (lowGraphics) {
            bgFallbackStrip = loadZoomImage("/bg/b63.png");
            return;
        }

        const auto count = size_t(bgLayerCount);
        // Variant 100 replaces the type's own images with a fixed list of four, so a type with
        // fewer layers is rejected.
        if (v == 100 && bgLayerCount < 4) throw CheckError("variant 100 needs four layers");
        Images layers(count);
        std::vector<int32_t> widths(count, 0), heights(count, 0), tops(count, 0), bottoms(count, 0);
        for (size_t i = 0; i < count; ++i) {
            std::string path = "/bg/b" + text(t) + text(int32_t(i)) + suffix + ".png";
            if (v == 100) {
                static const char* const kFixed[] = {"/bg/b100.png", "/bg/b100.png", "/bg/b82-1.png", "/bg/b93.png"};
                path = i < 4 ? kFixed[i] : "";
            }
            std::shared_ptr<Image> image = path.empty() ? nullptr : loadZoomImage(path);
            if (image) {
                // These two samples let the painter continue the picture above and below the image
                // with a matching plain colour. Pixels are addressed by the raw size, while the
                // layout further down works with getWidth and getHeight.
                tops[i] = pixelAt(*image, image->getRawWidth() / 2, 0);
                bottoms[i] = pixelAt(*image, image->getRawWidth() / 2, image->getRawHeight() - 1);
            } else if (count > 1) {
                // Layer 0's plain image stands in; the colours stay 0.
                image = loadZoomImage("/bg/b" + text(t) + "0.png");
                if (!image) throw CheckError("no image for layer " + text(int32_t(i)) + " of background " + text(t));
            }
            if (image) {
                widths[i] = image->getWidth();
                heights[i] = image->getHeight();
            }
            layers[i] = std::move(image);
        }
        bgLayers = std::move(layers);
        bgLayerWidths = std::move(widths);
        bgLayerHeights = std::move(heights);
        bgTopColors = std::move(tops);
        bgBottomColors = std::move(bottoms);
        // Reads bgLayerHeights, so it has to follow the moves above, and it must precede the
        // decorations, which are placed relative to the tops it computes.
        layoutBackgroundLayers(t);

        // Decorations.
        const int32_t W = GameScr::viewWidth;
        const auto& Y = bgLayerY;
        // Positions are fixed at load time from the view width and the layer tops; the camera does
        // not move them. With a view 480 wide, W - W / 3 is 320, so type 7 puts its first
        // decoration at x 320 and its second at x 220.
        const auto sun = [&](const std::string& path, int32_t x, int32_t y) {
            sunImage = loadZoomImage(path);
            sunX = x;
            sunY = y;
        };
        const auto deco = [&](const std::string& path, int32_t x, int32_t y) {
            decoImage = loadZoomImage(path);
            decoX = x;
            decoY = y;
        };
        propImages.clear();
        switch (t) {
            case 0:
            case 12: break;
            case 2:
                sun("/bg/sun0.png", W / 2 + 50, Y[4] - 40);
                TileMap::waterSurfaceImage = loadZoomImage("/tWater/wts");
                break;
            case 19: TileMap::waterSurfaceImage = loadZoomImage("/tWater/water_flow_32"); break;
            case 4: sun("/bg/sun2.png", W / 2 + 30, Y[3]); break;
            case 7:
                sun("/bg/sun3" + suffix + ".png", W - W / 3, Y[3] - 80);
                deco("/bg/sun4" + suffix + ".png", W - W / 3 - 100, Y[3] - 30);
                break;
            case 6:
                sun("/bg/sun5" + suffix + ".png", W - W / 3, Y[4]);
                deco("/bg/sun6" + suffix + ".png", W - W / 3 - 100, Y[4] + 20);
                break;
            case 5:
                sun("/bg/sun8" + suffix + ".png", W / 2 - 50, Y[3] + 20);
                deco("/bg/sun7" + suffix + ".png", W / 2 + 20, Y[3] - 30);
                break;
            case 9:
                sun("/bg/sun11" + suffix + ".png", W - W / 3, Y[4] + 20);
                deco("/bg/sun12" + suffix + ".png", W - W / 3 - 80, Y[4] + 40);
                break;
            case 10:
                sun("/bg/sun13" + suffix + ".png", W - W / 3, Y[1] - 30);
                deco("/bg/sun14" + suffix + ".png", W - W / 3 - 80, Y[1]);
                break;
            case 11:
                sun("/bg/sun15" + suffix + ".png", W / 2 - 30, Y[2] - 30);
                // No position is stored because paintParallaxLayer computes one from the camera
                // when it draws this image along with the nearest layer. Type 11 has layers 0 to
                // 2, so image 113 is not one of them.
                decoImage = loadZoomImage("/bg/b113" + suffix + ".png");
                break;
            case 16: {
                // The three arrays run in parallel: entry i of kImage, propX and propY describes
                // one prop. The y values mark the bottom centre of the prop, as the painter
                // anchors it there, and are measured from the top of layer 2.
                static constexpr std::array<int32_t, 7> kImage = {160, 161, 160, 160, 161, 161, 160};
                propX = {90, 170, 250, 320, 400, 450, 500};
                propY = {Y[2] + 5, Y[2] - 20, Y[2] - 50, Y[2] - 30, Y[2] - 50, Y[2], Y[2] - 40};
                for (int32_t n : kImage) propImages.push_back(loadZoomImage("/bg/sun" + text(n) + ".png"));
                break;
            }
            default:
                if (t == 8 && TileMap::mapId < 90) {
                    sun("/bg/sun9" + suffix + ".png", W / 2 - 30, Y[3] + 60);
                    deco("/bg/sun10" + suffix + ".png", W / 2 + 20, Y[3] + 10);
                } else {
                    sun("/bg/sun" + text(t) + suffix + ".png", W - W / 3, Y[2] - 30);
                    // Types that arrive here have a single decoration, so one left from the
                    // previous background has to go.
                    decoImage.reset();
                }
                break;
        }
        bgReady = true;
    } catch (const std::exception& e) {
        bgValid = false;
        DebugLog::logError(std::string("loadBackground ") + text(t) + ": " + e.what());
    }
}

// Stacks the layers upwards from the nearest: a top is usually the nearer layer's top minus the
// layer's own height plus a constant. A positive constant is an overlap in pixels, a negative one
// a gap that the painter's colour bands fill. For type 0 with H 200 and images 100 high the tops
// are 170, 90, 20 and -30, so layer 1 ends at 190, 20 pixels inside layer 0.
void GameCanvas::layoutBackgroundLayers(int32_t t) {
    const int32_t H = GameScr::viewTwoThirdsHeight;
    const auto h = [](int32_t i) { return at(bgLayerHeights, i); };
    auto& Y = bgLayerY;
    switch (t) {
        case 0:
            Y[0] = H + 70 - h(0);
            Y[1] = Y[0] + 20 - h(1);
            Y[2] = Y[1] + 30 - h(2);
            Y[3] = Y[2] - h(3) + 50;
            break;
        case 1:
            Y[0] = H - h(0) + 120;
            Y[1] = Y[0] - h(1) + 40;
            // The two far layers sit at fixed distances above the nearer tops, so changing the
            // height of their images does not move them.
            Y[2] = Y[1] - 90;
            Y[3] = Y[2] - 25;
            break;
        case 2:
        case 19:
            Y[0] = H - h(0) + 150;
            Y[1] = Y[0] - h(1) - 60;
            Y[2] = Y[1] - h(2) - 40;
            Y[3] = Y[2] - h(3) - 10;
            Y[4] = Y[3] - h(4);
            break;
        case 3:
            Y[0] = H - h(0) + 10;
            Y[1] = Y[0] + 80;
            Y[2] = Y[1] - h(2) - 10;
            break;
        case 4:
            Y[0] = H - h(0) + 130;
            Y[1] = Y[0] - h(1);
            Y[2] = Y[1] - h(2) - 20;
            // Measured from layer 1, not layer 2: the top of layer 3 is 60 pixels above that of
            // layer 2 whatever the height of its own image. Type 7 does the same with 30 pixels.
            Y[3] = Y[1] - h(2) - 80;
            break;
        case 5:
            Y[0] = H + 40 - h(0);
            Y[1] = Y[0] + 10 - h(1);
            Y[2] = Y[1] + 15 - h(2);
            Y[3] = Y[2] - h(3) + 50;
            break;
        case 6:
            Y[0] = H - h(0) + 100;
            Y[1] = Y[0] - h(1) - 30;
            Y[2] = Y[1] - h(2) + 10;
            Y[3] = Y[2] - h(3) + 15;
            Y[4] = Y[3] - h(4) + 15;
            break;
        case 7:
            Y[0] = H - h(0) + 20;
            Y[1] = Y[0] - h(1) + 15;
            Y[2] = Y[1] - h(2) + 20;
            Y[3] = Y[1] - h(2) - 10;
            break;
        case 8:
            // Map 103 has the whole stack 100 pixels higher, since the other tops are derived from
            // this one.
            Y[0] = TileMap::mapId == 103 ? H - 53 : H + 47;
            Y[1] = Y[0] - h(1) - 10;
            Y[2] = Y[1] - h(2) + 40;
            Y[3] = Y[2] - h(3) + 10;
            break;
        case 9:
            Y[0] = H - h(0) + 100;
            Y[1] = Y[0] - h(1) + 22;
            Y[2] = Y[1] - h(2) + 50;
            Y[3] = Y[2] - h(3);
            break;
        case 10:
            Y[0] = H - h(0) - 45;
            Y[1] = Y[0] - h(1) - 10;
            break;
        case 11:
            Y[0] = H - h(0) + 60;
            Y[1] = Y[0] - h(1) + 5;
            Y[2] = Y[1] - h(2) - 15;
            break;
        case 12:
            Y[0] = H + 40;
            Y[1] = Y[0] - 40;
            Y[2] = Y[1] - 40;
            break;
        case 13:
            Y[0] = H - 80;
            // Both images share one line. The painter draws the second one as scenery beside the
            // nearest layer, not as a layer of its own.
            Y[1] = Y[0];
            break;
        case 15:
            Y[0] = H - 20;
            Y[1] = Y[0] - 80;
            break;
        default:
            Y[0] = H - h(0) + 75;
            Y[1] = Y[0] - h(1) + 50;
            Y[2] = Y[1] - h(2) + 50;
            Y[3] = Y[2] - h(3) + 90;
            break;
    }
}

// ---------------------------------------------------------------- painting

void GameCanvas::paintSun(DrawContext& g) {
    if (sunImage) g.drawImage(sunImage, sunX, sunY, 0);
    if (!flashEnabled) return;
    // A flash starts on a tick divisible by 200 and then runs for ten calls of this method. The
    // counter goes 1 to 9 and back to 0 on the tenth call, and even values paint white, so calls
    // 2, 4, 6, 8 and 10 flicker. It counts calls, not ticks: a background that paints the sun
    // twice per frame runs through it twice as fast.
    if (gameTick % 200 == 0) flashActive = true;
    if (!flashActive) return;
    const int32_t before = flashTick++;
    if (before == 9) {
        flashActive = false;
        flashTick = 0;
    }
    if (flashTick % 2 == 0) {
        g.setColor(0xFFFFFF);
        g.fillRect(0, 0, width, height);
    }
}

void GameCanvas::paintDeco(DrawContext& g) {
    if (decoImage) g.drawImage(decoImage, decoX, decoY, 0);
}

// Draws one layer from far to near order chosen by the caller: the tiles, then the colour bands,
// then scenery tied to this layer and finally its effects. b counts from 1 while the arrays count
// from 0. Exceptions are caught here, so a failing layer does not stop the caller from painting
// the others.
void GameCanvas::paintParallaxLayer(DrawContext& g, int32_t b, int32_t s, int32_t above, int32_t below) {
    try {
        const GameScr* screen = GameScr::instance.get();
        if (bgLayers.empty()) throw CheckError("no background layers");
        // While an override is on, the farthest layer gives way to one plain colour. The return
        // also skips that layer's bands and effects.
        if (b == int32_t(bgLayers.size()) && skyOverride(screen)) {
            g.setColor(screen->dragonColor);
            g.fillRect(0, 0, width, height);
            // The cases of these three types in paintBackground do not paint the decorations
            // themselves, so it happens here, on top of the plain colour.
            if (bgType == 2 || bgType == 4 || bgType == 7) {
                paintSun(g);
                paintDeco(g);
            }
            if (screen->bannerShown && !lowGraphics) ParticleSystem::paint(g);
            return;
        }
        const int32_t i = b - 1;
        const auto& layer = checkedAt(bgLayers, i, "background layer");
        if (!layer) return;
        const auto ui = size_t(i);
        const int32_t cx = GameScr::cameraX, cy = GameScr::cameraY;
        // Capped at the canvas height, so the vertical parallax stops growing once the camera is
        // further down than that.
        const int32_t cyc = std::min(cy, height);
        const int32_t W = GameScr::viewWidth;
        // Advances per paint, so drawing the same drifting layer twice in a frame would double its
        // speed.
        if (bgLayerScroll[ui] != 0) bgLayerScroll[ui] += bgLayerScrollStep[ui];
        const int32_t v = cyc >> (s & 31);
        // With s 4 and the camera at y 160 the layer rises 10 pixels. With s 0 the image takes no
        // shift of its own, because the callers that pass 0 move the whole drawing by the camera's
        // y through a translation; v still holds the full value.
        const int32_t o = s < 1 ? 0 : v;
        const int32_t Y = bgLayerY[ui], h = at(bgLayerHeights, i), w = at(bgLayerWidths, i);
        const int32_t shift = bgLayerShift[ui] & 31;
        // Tiles side by side, only as many as cover the view.
        if (w > 0) {
            // The remainder puts the first tile at or left of the screen edge for a non-negative
            // scroll. With camera x 100, shift 1 and a width of 64 the offset is 50, so tiles
            // start at -50, 14, 78 and so on up to the view width. The width check above also
            // prevents a division by zero.
            int32_t x = shift == 0 ? 0 : -(((cx + bgLayerScroll[ui]) >> shift) % w);
            for (; x < W; x += w) g.drawImage(layer, x, Y - o, 0);
        }
        if (above != -1) {
            if (b == bgLayerCount) {
                fillBackgroundRect(g, above, 0, -v, W, Y, s);
            } else {
                const int32_t nearTop = bgLayerY[ui - 1] + at(bgLayerHeights, i - 1);
                fillBackgroundRect(g, above, 0, nearTop, W, Y - nearTop, s);
            }
        }
        if (below != -1) {
            if (b == 1) {
                // Nothing is nearer than this layer, so its band takes all that is left of the
                // view beneath the image.
                fillBackgroundRect(g, below, 0, Y + h, W, GameScr::viewHeight - Y - h, s);
            } else {
                // Reaches 80 pixels under the top of the nearer layer, which covers it later.
                fillBackgroundRect(g, below, 0, Y + h, W, bgLayerY[ui - 1] - Y - h + 80, s);
            }
        }
        if (isGameScreen()) {
            const int32_t nearShift = bgLayerShift[0] & 31;
            if (b == 1 && bgType == 11) {
                // Uses the nearest layer's shift so that the decoration moves sideways together
                // with that layer.
                g.drawImage(decoImage, 400 - (cx >> nearShift), Y - (cyc >> 2) + 30, AnchorFlags::ANCHOR_BOTTOM_CENTER);
            } else if (b == 1 && bgType == 13 && bgLayers.size() > 1) {
                const int32_t l = 30 - (cyc >> 3);
                const auto& second = bgLayers[1];
                const int32_t w1 = at(bgLayerWidths, 1), h1 = at(bgLayerHeights, 1);
                g.drawImage(second, 200 - (cx >> nearShift), Y + l, 0);
                // Placed one image width to the right of the first copy, so the two join without a
                // gap: with the camera at x 0 and a width of 150 they start at 200 and 350.
                g.drawRegion(second, 0, 0, w1, h1, 2, w1 - (cx >> nearShift) + 200, Y + l, 0);
            } else if (b == 3 && TileMap::mapId == 1 && bgPole) {
                // Copies are stacked down the height of the map, rounded down to whole ones: a map
                // of 500 pixels with a pole of 120 gets four. Being drawn with layer 3, the pole
                // is later covered by layers 2 and 1.
                const int32_t poleH = bgPole->getHeight();
                if (poleH > 0)
                    for (int32_t n = 0; n < TileMap::pixelHeight / poleH; ++n)
                        g.drawImage(bgPole, 300 - (cx >> (bgLayerShift[2] & 31)), n * poleH - (cyc >> 3), 0);
            }
        }
        // Comes after the tiles and bands so that they do not hide the effects. The scroll is
        // passed without the tile remainder, so an effect keeps one place along the layer instead
        // of repeating with it.
        EffectList::paintBackgroundLayer(g, -((cx + bgLayerScroll[ui]) >> shift), Y + h - v, i);
    } catch (const std::exception& e) {
        DebugLog::logError(std::string("Loi ham paint bground: ") + e.what());
    }
}

// Chooses between the loading state, the fallback, a plain colour for certain maps and the layers
// of the current type. Layers are painted from the farthest to the nearest because later drawing
// covers earlier drawing; decorations and sky effects sit between the layers that should be behind
// and in front of them.
void GameCanvas::paintBackground(DrawContext& g) {
    // Cancels whatever translation the caller left, so that 0, 0 is the corner of the canvas.
    // Cases that translate must undo it before they end.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    const auto fillCanvas = [&](int32_t colour) {
        g.setColor(colour);
        g.fillRect(0, 0, width, height);
    };
    const auto splash = [&] {
        fillCanvas(0x000000);
        g.drawImageStretched(ModSettings::logoBackground, 0, 0, width, height, 0);
    };
    if (!bgValid) fillCanvas(0x000000);
    if (Char::mapLoading) return;
    try {
        const int32_t cx = GameScr::cameraX, cy = GameScr::cameraY;
        const int32_t W = GameScr::viewWidth;
        if (!bgReady) {
            fillCanvas(0x235653);
            if (const auto& strip = bgFallbackStrip) {
                const int32_t sw = strip->getWidth(), sh = strip->getHeight();
                const int32_t y = (cy >> 3) + height / 2 - 50;
                if (sw > 0)
                    for (int32_t x = -((cx >> 2) % sw); x < W; x += sw) g.drawImage(strip, x, y, 0);
                g.setColor(0x4D9677);
                // Starts exactly where the strip ends, using the same base line, so the ground
                // continues without a seam.
                g.fillRect(0, (cy >> 3) + height / 2 + sh - 50, W, height);
            } else {
                splash();
            }
            return;
        }
        // The plain backdrops depend on the map, so they apply to the game screen alone; a start
        // screen sharing this state still gets the layers.
        if (isGameScreen()) {
            const int32_t m = TileMap::mapId;
            if (m == 115 || m == 117 || m == 118 || m == 120 || m == 137 || TileMap::blackBackdrop) {
                fillCanvas(0x000000);
                return;
            }
            if (m == 138) {
                fillCanvas(0x676767);
                return;
            }
        }
        const auto T = [](int32_t i) { return at(bgTopColors, i); };
        const auto B = [](int32_t i) { return at(bgBottomColors, i); };
        // L takes the layer counted from 1, the vertical shift and the colours above and below,
        // while T and B count from 0. L(4, 6, T(3), B(3)) is therefore the fourth layer with its
        // own edge colours, rising one pixel per 64 of camera y.
        const auto L = [&](int32_t b, int32_t s, int32_t a, int32_t z) { paintParallaxLayer(g, b, s, a, z); };
        const auto band = [&](int32_t c, int32_t y, int32_t h, int32_t s) { fillBackgroundRect(g, c, 0, y, W, h, s); };
        const auto& Y = bgLayerY;
        const GameScr* screen = GameScr::instance.get();
        switch (bgType) {
            case 0: L(4, 6, T(3), B(3)); L(3, 4, -1, B(2)); L(2, 3, -1, B(1)); L(1, 2, -1, B(0)); break;
            case 1:
                L(4, 6, -1, -1);
                L(3, 3, -1, -1);
                band(T(2), -(cy >> 5), Y[2], 5);
                band(B(2), Y[2] + at(bgLayerHeights, 2) - (cy >> 3), 70, 3);
                L(2, 2, -1, -1);
                L(1, 1, -1, B(0));
                break;
            case 2:
            // The band under layer 4 takes the top colour of layer 3, so the 10 pixel gap the
            // layout leaves between them blends into the nearer picture.
            case 19: L(5, 10, T(4), B(4)); L(4, 8, -1, T(2)); L(3, 5, -1, B(2)); L(2, 2, -1, B(1)); L(1, 1, -1, B(0)); break;
            case 3: {
                const int32_t f = GameScr::viewTwoThirdsHeight + cy;
                // Ties the scene to the map instead of the screen: the view height in f cancels
                // the one in the layout, so the nearest image ends at y 335 minus the camera's y
                // on any screen size. Layers 2 and 1 pass shift 0 since this translation already
                // moves them.
                g.translate(0, 325 - f);
                // Takes the override's colour so that this band matches the fill that replaces the
                // farthest layer.
                const int32_t k = skyOverride(screen) ? screen->dragonColor : T(2);
                // The f - 325 part cancels the translation, and the height makes the band end 100
                // pixels below the top of the farthest layer, which is then drawn over it.
                band(k, f - (cy >> 3) - 325, Y[2] + (cy >> 3) - f + 425, 2);
                L(3, 2, -1, B(2));
                L(2, 0, -1, -1);
                L(1, 0, -1, B(0));
                g.translate(-g.getTranslateX(), -g.getTranslateY());
                break;
            }
            case 4: L(4, 7, T(3), -1); L(3, 3, -1, isZoomAboveOne() ? B(2) : T(1)); L(2, 2, T(1), B(1)); L(1, 1, -1, B(0)); break;
            case 5:
                L(4, 15, T(3), -1);
                paintSun(g);
                g.translate(100, 10);
                paintSun(g);
                g.translate(-100, -10);
                paintDeco(g);
                L(3, 10, -1, -1);
                L(2, 6, -1, -1);
                L(1, 4, -1, -1);
                g.translate(0, 27);
                // The nearest layer is drawn twice, 27 and then 47 pixels down, to give two rows
                // from one image. The second row alone carries the band that fills the rest of the
                // view.
                L(1, 2, -1, -1);
                g.translate(0, 20);
                L(1, 2, -1, B(0));
                g.translate(-g.getTranslateX(), -g.getTranslateY());
                break;
            case 6:
                L(5, 10, T(4), B(4));
                paintSun(g);
                paintDeco(g);
                g.translate(60, 40);
                paintDeco(g);
                g.translate(-60, -40);
                L(4, 7, -1, B(3));
                // Painted between layers 4 and 3, so the nearer layers cover the sky effects.
                BgEffect::paintSky(g);
                L(3, 4, -1, -1);
                L(2, 3, -1, B(1));
                L(1, 2, -1, B(0));
                break;
            case 7: L(4, 6, T(3), B(3)); L(3, 5, -1, -1); L(2, 4, -1, -1); L(1, 3, -1, B(0)); break;
            case 8: {
                L(4, 8, T(3), B(3));
                paintSun(g);
                paintDeco(g);
                L(3, 4, -1, B(2));
                L(2, 2, -1, B(1));
                const int32_t m = TileMap::mapId;
                const bool hidesNearest = (m >= 92 && m <= 96) || m == 51 || m == 52;
                // The login screen shows the nearest layer even if the current map id is one of
                // those that hide it.
                const bool onLogin = loginScr && currentScreen == loginScr;
                if (!hidesNearest || onLogin) L(1, 1, -1, B(0));
                break;
            }
            case 9:
                L(4, 8, T(3), B(3));
                paintSun(g);
                paintDeco(g);
                g.translate(-80, 20);
                paintDeco(g);
                g.translate(80, -20);
                BgEffect::paintSky(g);
                L(3, 5, -1, -1);
                L(2, 3, -1, -1);
                L(1, 2, -1, B(0));
                break;
            case 10: {
                const int32_t f = GameScr::viewTwoThirdsHeight + cy;
                // Same scheme as type 3 with 380 in place of 325; the layout's different offset
                // again puts the bottom of the nearest image at 335 minus the camera's y.
                g.translate(0, 380 - f);
                const int32_t k = screen && screen->dragonShown ? screen->dragonColor : T(1);
                band(k, f - (cy >> 2) - 380, Y[1] + (cy >> 2) - f + 480, 2);
                L(2, 2, -1, B(1));
                paintSun(g);
                paintDeco(g);
                L(1, 0, -1, -1);
                g.translate(-g.getTranslateX(), -g.getTranslateY());
                break;
            }
            case 11: L(3, 6, T(2), B(2)); paintSun(g); L(2, 3, -1, B(1)); L(1, 2, -1, B(0)); break;
            case 12:
                fillCanvas(0x8BCAFF);
                L(3, 4, -1, 0xDBFFFF);
                L(2, 3, -1, 0xDBFFFF);
                L(1, 2, -1, 0xDBFFFF);
                break;
            case 13: fillCanvas(0xE8F8F8); L(1, 5, -1, 0xE8F8F8); break;
            case 15: fillCanvas(0x282848); L(2, 3, -1, B(1)); L(1, 2, -1, B(0)); break;
            case 16:
                L(4, 6, T(3), B(3));
                // Drawn right after the farthest layer, so the three nearer ones can cover the
                // feet of the props.
                for (size_t i = 0; i < propImages.size() && i < propX.size(); ++i)
                    g.drawImage(propImages[i], propX[i], propY[i], AnchorFlags::ANCHOR_BOTTOM_CENTER);
                L(3, 4, -1, B(2));
                L(2, 3, -1, B(1));
                L(1, 2, -1, B(0));
                break;
            default:
                band(B(3), Y[3] + at(bgLayerHeights, 3), Y[2] + at(bgLayerHeights, 2), 6);
                L(4, 6, T(3), B(3));
                paintSun(g);
                L(3, 4, -1, B(2));
                L(2, 3, -1, B(1));
                L(1, 2, -1, B(0));
                break;
        }
    } catch (const std::exception& e) {
        DebugLog::logError(std::string("paintBackground: ") + e.what());
        // The exception may have come from a case that had translated the drawing, so the origin
        // is restored before the splash has to cover the whole canvas.
        g.translate(-g.getTranslateX(), -g.getTranslateY());
        splash();
    }
}

// Leaves TileMap::lastBgType and lastBgVariant alone. While they still hold a type and variant,
// loading that same pair returns early and the layers stay empty, so they need resetting as well
// before a reload.
void GameCanvas::resetBackgroundState() {
    bgType = -1;
    bgLayerCount = 0;
    bgLayers.clear();
    bgLayerWidths.clear();
    bgLayerHeights.clear();
    bgLayerY = {};
    bgLayerShift = {};
    bgLayerScroll = {};
    bgLayerScrollStep = {};
    bgTopColors.clear();
    bgBottomColors.clear();
    bgSkyColor = 0;
    bgValid = false;
    bgReady = false;
    bgFallbackStrip.reset();
    bgPole.reset();
    sunImage.reset();
    decoImage.reset();
    sunX = sunY = decoX = decoY = 0;
    flashEnabled = flashActive = false;
    flashTick = 0;
    propImages.clear();
    propX = {};
    propY = {};
    mapOffsetY = 12;
}
