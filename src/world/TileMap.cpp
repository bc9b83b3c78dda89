/*
 * Keeps the current map's grid and type bits, answers position queries on them, loads the tile and
 * water pictures and paints the visible cells. A grid comes in through setGrid or loadMapFile,
 * which make types as long as tiles and zero it; applyTileTypes then turns the tile indices into
 * type bits and sets the pixel size. Until it has run, a new grid has tiles but no ground, walls
 * or water. The painters share tileWindow, which clips the game screen's window to the grid, and
 * coversView has to mirror the way paintTiles places each kind of cell.
 */
#include "world/TileMap.h"

#include <algorithm>
#include <array>

#include "base/DataReader.h"
#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "core/Midlet.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "base/DebugLog.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/ResourceLoader.h"
#include "world/BattlefieldInfo.h"
#include "world/BgEffect.h"
#include "world/BgItem.h"
#include "world/Char.h"
#include "world/GroundItem.h"

// ---------------------------------------------------------------- queries

int32_t TileMap::typeAt(int32_t x, int32_t y) {
    // With width 10, pixel (50, 30) is column 2 of row 1, index 12, while (-24, 30) gives -1 + 10
    // = 9, the last cell of row 0.
    const int64_t i = indexAt(x, y);
    return validIndex(i) ? types[size_t(i)] : OUTSIDE_TYPE;
}

bool TileMap::hasType(int32_t x, int32_t y, int32_t bits) {
    const int64_t i = indexAt(x, y);
    // All asked bits must be present: a cell holding 2 fails a test for 6, since 2 & 6 is 2.
    return validIndex(i) && (types[size_t(i)] & bits) == bits;
}

void TileMap::addType(int32_t x, int32_t y, int32_t bits) {
    const int64_t i = indexAt(x, y);
    if (validIndex(i)) types[size_t(i)] |= bits;
}

void TileMap::removeType(int32_t x, int32_t y, int32_t bits) {
    const int64_t i = indexAt(x, y);
    if (validIndex(i)) types[size_t(i)] &= ~bits;
}

int32_t TileMap::typeAtTile(int32_t column, int32_t row) {
    // A column equal to width reads the first cell of the next row, because the column is not
    // checked by itself; the painters clip it through tileWindow beforehand.
    const int64_t i = int64_t(column) + int64_t(row) * width;
    return validIndex(i) ? types[size_t(i)] : OUTSIDE_TYPE;
}

// ---------------------------------------------------------------- map tests

bool TileMap::isArenaMap() {
    return mapId == 51 || mapId == 103 || mapId == 112 || mapId == 113 || mapId == 129 || mapId == 130;
}

bool TileMap::mirrorsScenery() {
    static constexpr std::array<int32_t, 17> kMaps = {45,  46,  48,  51,  52,  103, 112, 113, 115,
                                                      117, 118, 119, 120, 121, 125, 129, 130};
    return blackBackdrop || std::find(kMaps.begin(), kMaps.end(), mapId) != kMaps.end();
}

bool TileMap::hasWaterLine() {
    return mapId != 54 && mapId != 55 && mapId != 56 && mapId != 57 && mapId != 138 && mapId != 167;
}

bool TileMap::isBattlefieldMap() { return GameScr::battlefield && GameScr::battlefield->mapId == mapId; }

bool TileMap::isRepeatedScenery(int32_t templateId) {
    if (templateId == 156 || templateId == 330 || templateId == 334 || templateId == 345) return false;
    if ((mapId >= 54 && mapId <= 59) || mapId == 103) return false;
    // The count covers what is in sceneryItems at the time of the call, so the answer turns true
    // once three items of the template are in the list.
    int32_t placed = 0;
    for (const auto& item : sceneryItems)
        if (item && item->templateId == templateId) ++placed;
    return placed > 2;
}

std::shared_ptr<BgItem> TileMap::findSceneryTemplate(int32_t id) {
    for (const auto& t : sceneryTemplates)
        if (t && t->templateId == id) return t;
    return nullptr;
}

// ---------------------------------------------------------------- what the server sets

void TileMap::setIdentity(int32_t id, int8_t planet, int8_t tileSet, int8_t bgType, std::string name, int8_t zone) {
    // Only the identity changes here; the grid, the pixel size and the loaded tile images still
    // belong to the previous map until their own loaders run.
    mapId = id;
    planetId = planet;
    tileSetId = tileSet;
    bgTypeId = bgType;
    mapName = std::move(name);
    zoneId = zone;
}

void TileMap::clearGrid() {
    // With types empty, every query answers OUTSIDE_TYPE or false, although width and height keep
    // their old values.
    tiles.clear();
    types.clear();
}

void TileMap::setGrid(int32_t w, int32_t h, std::vector<int32_t> grid) {
    // The product is taken in 64 bits so that large sizes cannot wrap, and the check comes before
    // any assignment: a rejected grid leaves the current one in place.
    if (w < 0 || h < 0 || int64_t(grid.size()) < int64_t(w) * h) throw CheckError("grid smaller than its size");
    width = w;
    height = h;
    // The length must be read before the grid is moved away on the next line. types gets one word
    // per element, extra elements included, because validIndex tests against types alone.
    types.assign(grid.size(), 0);
    tiles = std::move(grid);
}

void TileMap::setTileTypes(std::vector<std::vector<int32_t>> bits, std::vector<std::vector<std::vector<int32_t>>> lists) {
    tileTypeBits = std::move(bits);
    tileTypeTiles = std::move(lists);
}

void TileMap::setMapNames(std::vector<std::string> names) { mapNames = std::move(names); }

// ---------------------------------------------------------------- tile types

void TileMap::applyTileTypes(int32_t s) {
    // The pixel size is set before the checks below, so it follows width and height even when the
    // map turns out to be broken.
    pixelWidth = tileSize * width;
    pixelHeight = tileSize * height;
    DebugLog::log("load tile ID= " + std::to_string(tileSetId));
    const int64_t cells = int64_t(width) * height;
    const char* missing = nullptr;
    // The order of the tests matters: the first one proves that s - 1 is a valid index in both
    // tables, which the second one relies on. Equal entry counts let the joining loop use one
    // index j for both lists.
    if (s < 1 || size_t(s) > tileTypeBits.size() || size_t(s) > tileTypeTiles.size()) missing = "no tile types for the set";
    else if (tileTypeBits[size_t(s - 1)].size() != tileTypeTiles[size_t(s - 1)].size()) missing = "a broken tile type entry";
    else if (cells < 0 || int64_t(tiles.size()) < cells || int64_t(types.size()) < cells) missing = "no grid";
    if (missing) {
        // The player reads why before the game closes (the dialog's OK exits); a map sent again
        // meanwhile neither logs nor asks again.
        if (brokenMapShown) return;
        // Set before the dialog is requested, so a repeated call returns quietly above while the
        // player is still reading.
        brokenMapShown = true;
        DebugLog::log("Error Load Map");
        host::Log::error("Error Load Map: " + std::string(missing) + " (map " + std::to_string(mapId) + ", tile set " +
                         std::to_string(s) + ")");
        // The dialog's command (8885) is the application's exit.
        if (GameCanvas::messageDialog) GameCanvas::showActionDialog(brokenMapText, 8885, {});
        else if (Midlet::instance) Midlet::instance->exit();
        // No type bits are added to a broken map, so its types stay as the grid loader left them.
        return;
    }
    // Bits are only added, so the entries of one tile index can be joined first: one look-up per cell.
    const auto& bits = tileTypeBits[size_t(s - 1)];
    const auto& lists = tileTypeTiles[size_t(s - 1)];
    // Holds the joined bits per tile index: if tile 5 is listed under the entries for 2 and 64,
    // byTile[5] becomes 66. Indices outside 0 to 255 are skipped here and again per cell, which
    // keeps both array accesses in range.
    std::array<int32_t, 256> byTile{};
    for (size_t j = 0; j < bits.size(); ++j)
        for (int32_t t : lists[j])
            if (t >= 0 && t < 256) byTile[size_t(t)] |= bits[j];
    // Stops at width x height, so trailing elements get no bits. The bits are OR-ed in, so the
    // types must have been zeroed by the grid loader, or those of an earlier call would remain.
    for (int64_t i = 0; i < cells; ++i) {
        const int32_t t = tiles[size_t(i)];
        if (t >= 0 && t < 256) types[size_t(i)] |= byTile[size_t(t)];
    }
}

// ---------------------------------------------------------------- loading

void TileMap::loadShadowAndLight() {
    shadowImage = GameCanvas::loadImageX4("/mainImage/myTexture2dbong.png");
    // At zoom 1 and on the two named devices the light image is loaded only while it is null;
    // elsewhere each call loads it again.
    if ((DrawContext::zoom != 1 && !Main::isIpod && !Main::isIphone4) || !lightImage)
        lightImage = GameCanvas::loadImageX4("/bg/light.png");
}

void TileMap::loadWaterImages() {
    // Each slot is filled only while null, so a picture already there, such as a surface put in
    // for a background, is kept.
    if (!waterfallImage) waterfallImage = GameCanvas::loadZoomImage("/tWater/wtf.png");
    if (!waterfallTopImage) waterfallTopImage = GameCanvas::loadZoomImage("/tWater/twtf.png");
    if (!waterSurfaceImage) waterSurfaceImage = GameCanvas::loadZoomImage("/tWater/wts.png");
    if (!waterSurfaceImageB) waterSurfaceImageB = GameCanvas::loadZoomImage("/tWater/wtsN.png");
    if (!waterSurfaceImageC) waterSurfaceImageC = GameCanvas::loadZoomImage("/tWater/wtsN2.png");
    SystemUtil::freeMemory();
}

void TileMap::loadMapFile(int32_t id) {
    const std::string name = "/mymap/" + std::to_string(id);
    const auto data = ResourceLoader::load(name);
    if (!data) throw ReadError("no map file " + name);
    // Both sizes are single bytes, so the grid is at most 255 x 255 = 65025 cells and the product
    // below fits an int32_t.
    const int32_t w = data->readUnsignedByte();
    const int32_t h = data->readUnsignedByte();
    const int32_t left = data->remaining();
    const int32_t grid = w * h;
    if (left < grid)
        host::Log::warning("map file " + name + " holds " + std::to_string(left) + " of " + std::to_string(w) + " x " +
                           std::to_string(h) + " tile bytes; the rest are empty");
    // At least the whole grid, so that every cell of the window exists.
    std::vector<int32_t> cells(size_t(std::max(left, grid)), 0);
    // A 2 x 2 map with 3 tile bytes gets 4 cells, the last one 0. With 6 bytes it gets 6 elements,
    // of which 4 are read and the last two stay 0.
    const int32_t filled = std::min(left, grid);
    for (int32_t i = 0; i < filled; ++i) cells[size_t(i)] = data->readUnsignedByte();
    // The class fields change only after all reading is done, so a missing file or a failed read
    // leaves the previous grid and its size consistent.
    width = w;
    height = h;
    types.assign(cells.size(), 0);
    tiles = std::move(cells);
}

void TileMap::reloadTileImagesIfNeeded() {
    // loadedTileSetId starts at -1, which differs from the starting tileSetId of 0, so the first
    // call loads even for set 0.
    if (tileSetId == loadedTileSetId) return;
    loadTileImages();
    loadedTileSetId = tileSetId;
}

void TileMap::releaseTileImages() {
    // Drops the texture inside each image and not just the list's reference, so any other holder
    // of the same Image loses its picture too.
    for (auto& image : tileImages)
        if (image) image->texture.reset();
    tileImages.clear();
    SystemUtil::freeMemory();
}

void TileMap::loadTileImages() {
    const std::string s = std::to_string(tileSetId);
    const int32_t z = DrawContext::zoom;
    // These client kinds take their pictures from the /tx1 folder: a single sheet at zoom 1, else
    // 100 numbered images. The list's size is what later tells paintTileAt and coversView which
    // form is loaded.
    if (Main::typeClient == 3 || Main::typeClient == 5) {
        if (z == 1) {
            tileImages = {GameCanvas::loadImageX4("/tx1/" + s + ".png")};
        } else {
            tileImages.assign(100, nullptr);
            for (int32_t k = 0; k < 100; ++k)
                tileImages[size_t(k)] = GameCanvas::loadImageX4("/tx1/" + s + "/" + std::to_string(k + 1) + ".png");
        }
        return;
    }
    if (z == 1) {
        // The old textures are released before the new ones load, so the two sets do not have to
        // be in memory together.
        releaseTileImages();
        tileImages.assign(100, nullptr);
        // File numbers are k + 1 with a zero in front up to 9: k = 8 gives t_09, k = 9 gives t_10
        // and k = 99 gives t_100.
        for (int32_t k = 0; k < 100; ++k)
            tileImages[size_t(k)] =
                GameCanvas::loadImageX4("/tx1/" + s + (k <= 8 ? "/t_0" : "/t_") + std::to_string(k + 1));
        return;
    }
    // The first numbered image decides the form: if it loads, the set is taken as 100 separate
    // images, else as one sheet.
    if (auto first = GameCanvas::loadZoomImage("/t/" + s + "$1.png")) {
        Rms::deleteFile("x" + std::to_string(z) + "t" + s);
        tileImages.assign(100, nullptr);
        tileImages[0] = std::move(first);
        for (int32_t k = 1; k < 100; ++k)
            tileImages[size_t(k)] = GameCanvas::loadZoomImage("/t/" + s + "$" + std::to_string(k + 1) + ".png");
        return;
    }
    // The list is replaced only when the sheet loads; otherwise tileImages keeps what it held.
    if (auto sheet = GameCanvas::loadZoomImage("/t/" + s + ".png")) tileImages = {std::move(sheet)};
}

// ---------------------------------------------------------------- painting

void TileMap::paintTile(DrawContext& g, int32_t k, int32_t column, int32_t row) {
    paintTileAt(g, k, tileSize * column, tileSize * row, tileSize);
}

void TileMap::paintTileAt(DrawContext& g, int32_t k, int32_t x, int32_t y, int32_t size) {
    // k is the tile index minus 1, so an empty cell (0) arrives as -1 and is dropped here.
    if (tileImages.empty() || k < 0) return;
    if (tileImages.size() == 1) {
        const auto& sheet = tileImages[0];
        // A tile index past the end of the sheet has no picture.
        if (!sheet || int64_t(k + 1) * size > sheet->getHeight()) return;
        g.drawRegion(sheet, 0, size * k, size, size, 0, x, y, 0);
        return;
    }
    // Separate images are drawn whole; size matters only for cutting a sheet.
    if (size_t(k) >= tileImages.size()) return;
    g.drawImage(tileImages[size_t(k)], x, y, 0);
}

namespace {

// The game screen's tile window, kept inside the grid.
struct Window {
    // Half-open ranges: columns c0 to c1 - 1 and rows r0 to r1 - 1. When an end is not above its
    // start, the painting loops simply do not run.
    int32_t c0, c1, r0, r1;
};

Window tileWindow() {
    return {std::max(0, GameScr::firstTileCol), std::min(GameScr::endTileCol, TileMap::width),
            std::max(0, GameScr::firstTileRow), std::min(GameScr::endTileRow, TileMap::height)};
}

}  // namespace

void TileMap::paintTiles(DrawContext& g) {
    // Nothing is painted while a map loads, since the grid and the images may then belong to
    // different maps.
    if (Char::mapLoading) return;
    GameScr::paintBlendLayer(g, 1);
    for (const auto& item : GameScr::groundItems)
        if (item) item->paintSparkle(g);
    // Runs through frames 0 to 3, two ticks each: ticks 0 and 1 show frame 0, ticks 6 and 7 show
    // frame 3.
    const int32_t frame = (GameCanvas::gameTick % 8) / 2;
    const Window w = tileWindow();
    const int32_t camX = GameScr::cameraX, half = GameScr::viewHalfWidth;
    for (int32_t c = w.c0; c < w.c1; ++c) {
        // The first and last columns are left out here and filled after the loop from columns 1
        // and width - 2.
        if (c == 0 || c == width - 1) continue;
        for (int32_t r = w.r0; r < w.r1; ++r) {
            const int64_t index = int64_t(c) + int64_t(r) * width;
            if (index >= int64_t(tiles.size())) continue;
            const int32_t t = tiles[size_t(index)];
            const int32_t ty = typeAtTile(c, r);
            const int32_t x = tileSize * c, y = tileSize * r;
            // The order of these tests is the precedence: hidden beats everything, and a waterfall
            // replaces the cell's own tile, even where the tile index is 0.
            if (ty & TILE_HIDDEN) continue;
            if (ty & TILE_WATERFALL) {
                g.drawRegion(waterfallImage, 0, tileSize * frame, tileSize, tileSize, 0, x, y, 0);
            } else if (ty & TILE_WATERFALL_TOP) {
                g.drawRegion(waterfallTopImage, 0, tileSize * frame, tileSize, tileSize, 0, x, y, 0);
            } else if (tileSetId == 13 && t != 0) {
                // This set shows only its waterfalls.
            } else if (t != 0) {
                // On set 2 a cell that is both pressed and parallax gets an unshifted pair of
                // copies here as well as the shifted one below.
                if (tileSetId == 2 && (ty & TILE_PRESSED)) {
                    paintTileAt(g, t - 1, x, y, tileSize);
                    paintTileAt(g, t - 1, x, y + 1, tileSize);
                }
                if (ty & TILE_PARALLAX) {
                    // Pulls the tile towards the middle of the view by 1/12 of its distance. With
                    // camX 88, half 200 and x 528 the distance is 240, scaled to 220, so the tile
                    // lands at 508 and appears to scroll more slowly than the map.
                    paintTileAt(g, t - 1, half + (22 * (x - camX - half)) / 24 + camX, y, tileSize);
                } else if (ty & TILE_PRESSED) {
                    paintTileAt(g, t - 1, x, y, tileSize);
                    paintTileAt(g, t - 1, x, y + 1, tileSize);
                } else {
                    paintTile(g, t - 1, c, r);
                }
            }
        }
    }
    // The border columns show their inner neighbours, whatever their own type bits say.
    if (width < 2) return;
    // Column 0 covers map pixels 0 to 23, so it can be in view only up to this camera position;
    // each row repeats the tile of column 1.
    if (GameScr::cameraX <= 23) {
        for (int32_t r = w.r0; r < w.r1; ++r) {
            const int64_t index = int64_t(r) * width + 1;
            if (index < int64_t(tiles.size()) && tiles[size_t(index)] != 0) paintTile(g, tiles[size_t(index)] - 1, 0, r);
        }
    }
    // The same for the right edge: the tile of column width - 2 is painted in column width - 1.
    if (GameScr::cameraX > GameScr::cameraMaxX) {
        for (int32_t r = w.r0; r < w.r1; ++r) {
            const int64_t index = int64_t(r) * width + width - 2;
            if (index < int64_t(tiles.size()) && tiles[size_t(index)] != 0)
                paintTile(g, tiles[size_t(index)] - 1, width - 1, r);
        }
    }
}

// Answers false whenever any visible cell might let something show through. A wrong true would
// leave unpainted pixels on the screen, so a change to how paintTiles places cells has to be
// carried over here.
bool TileMap::coversView(int32_t viewW, int32_t viewH) {
    if (Char::mapLoading || tileSetId == 13 || tileImages.empty() || tileSize <= 0 || viewW <= 0 || viewH <= 0)
        return false;
    const int64_t x0 = GameScr::cameraX, y0 = GameScr::cameraY;
    if (x0 < 0 || y0 < 0) return false;
    // The last visible pixel is x0 + viewW - 1: a camera at 48 with a view 240 wide spans pixels
    // 48 to 287, columns 2 to 11.
    const int64_t c0 = x0 / tileSize, c1 = (x0 + viewW - 1) / tileSize;
    const int64_t r0 = y0 / tileSize, r1 = (y0 + viewH - 1) / tileSize;
    const Window w = tileWindow();
    // The border columns paint their neighbours' tiles: left to the plain clear.
    if (c0 < std::max(w.c0, 1) || c1 >= std::min<int64_t>(w.c1, width - 1) || r0 < w.r0 || r1 >= w.r1) return false;
    // Applies the same limits as paintTileAt, since a tile that has no picture there leaves a
    // hole. A null image or one without a texture counts as not opaque.
    const auto opaqueTile = [](int32_t k) {
        const std::shared_ptr<Image>* image = nullptr;
        if (tileImages.size() == 1) {
            if (!tileImages[0] || int64_t(k + 1) * tileSize > tileImages[0]->getHeight()) return false;
            image = &tileImages[0];
        } else if (size_t(k) < tileImages.size()) {
            image = &tileImages[size_t(k)];
        }
        return image && *image && (*image)->texture && (*image)->texture->opaque();
    };
    // Cells with any of these bits are not filled by their own tile at their own position.
    // TILE_PRESSED is absent because its first copy is drawn in place and the second one only a
    // pixel lower.
    constexpr int32_t kNotInPlace = TILE_HIDDEN | TILE_WATERFALL | TILE_WATERFALL_TOP | TILE_PARALLAX;
    for (int64_t c = c0; c <= c1; ++c) {
        for (int64_t r = r0; r <= r1; ++r) {
            const int64_t index = c + r * width;
            if (index >= int64_t(tiles.size())) return false;
            const int32_t t = tiles[size_t(index)];
            if (t == 0 || (typeAtTile(int32_t(c), int32_t(r)) & kNotInPlace) || !opaqueTile(t - 1)) return false;
        }
    }
    return true;
}

void TileMap::paintWater(DrawContext& g) {
    // Returns before the sparkles as well, and leaves waterLineY untouched.
    if (GameCanvas::lowGraphics) return;
    // A reference, so no shared pointer is copied on each paint.
    const auto& image = tileSetId == 5 ? waterSurfaceImageB : tileSetId == 8 ? waterSurfaceImageC : waterSurfaceImage;
    // Two frames of four ticks each: ticks 0 to 3 show frame 0, ticks 4 to 7 frame 1.
    const int32_t frame = (GameCanvas::gameTick % 8) / 4;
    const bool line = hasWaterLine();
    const Window w = tileWindow();
    for (int32_t c = w.c0; c < w.c1; ++c) {
        for (int32_t r = w.r0; r < w.r1; ++r) {
            if ((typeAtTile(c, r) & TILE_WATER) == 0) continue;
            const int32_t x = tileSize * c, y = tileSize * r;
            if (!line) {
                // Maps without a water line get two still copies of frame 0, 1 and 3 pixels up,
                // beneath the animated surface.
                g.drawRegion(image, 0, 0, tileSize, tileSize, 0, x, y - 1, 0);
                g.drawRegion(image, 0, 0, tileSize, tileSize, 0, x, y - 3, 0);
            }
            g.drawRegion(image, 0, tileSize * frame, tileSize, tileSize, 0, x, y - 12, 0);
            // Zero can serve as "none yet" because y is a multiple of 24, so y - 12 is never 0.
            // The scan goes column by column, so the line comes from the topmost water cell of the
            // leftmost visible column that has one. Row 10 gives y = 240, waterLineY = 228, and
            // 243 for addWater.
            if (waterLineY == 0 && line) {
                waterLineY = y - 12;
                int32_t colour = 0xFFFFFF;
                switch (GameCanvas::bgType) {
                    case 2: colour = 0xA5E1F7; break;
                    case 4: colour = 0x7BC56E; break;
                    case 7: colour = 0x56DEC5; break;
                    case 19: colour = 0xFF0000; break;
                    default: break;
                }
                BgEffect::addWater(colour, waterLineY + 15);
            }
        }
    }
    BgEffect::paintSparkles(g);
}

// ---------------------------------------------------------------- reset

void TileMap::resetState() {
    // Images are only dereferenced below, unlike in releaseTileImages: a texture lives on while
    // something else holds its image.
    width = height = 0;
    pixelWidth = pixelHeight = 0;
    tiles.clear();
    types.clear();
    tileSetId = 0;
    // The -1 here and in lastBgType and lastBgVariant means nothing is loaded, so a comparison
    // with a set numbered 0 still finds a difference.
    loadedTileSetId = -1;
    tileTypeBits.clear();
    tileTypeTiles.clear();
    mapId = 0;
    mapName.clear();
    zoneId = 0;
    planetId = 0;
    worldMapPlanet = 255;
    bgTypeId = 0;
    bgVariant = 0;
    lastBgType = -1;
    lastBgVariant = -1;
    blackBackdrop = false;
    waterLineY = 0;
    mapNames.clear();
    // Lets a broken map be reported again after the reset.
    brokenMapShown = false;
    loadedMaps.clear();
    waypoints.clear();
    sceneryTemplates.clear();
    sceneryItems.clear();
    activityWindow = {};
    shadowImage.reset();
    cloudImage.reset();
    lightImage.reset();
    waterfallImage.reset();
    waterfallTopImage.reset();
    waterSurfaceImage.reset();
    waterSurfaceImageB.reset();
    waterSurfaceImageC.reset();
    tileImages.clear();
}
