#pragma once
// The tile map: the one map the own character is on, as class-level state that every part of the
// client reads. Its identity (id, name, zone, planet, tile set, background type and variant), the
// grid of tile indices with one word of type bits per cell, the exits and scenery of the map, the
// tile-type table of every tile set, and the shared images (shadow, light, water, tiles).
//
// The type queries by map pixel are the movement code's contract: the cell is column x / 24 and
// row y / 24 (division toward zero), and only the combined index column + width x row is checked
// against the array, so a negative x with a valid index reads the end of the previous row. A
// position outside the array answers OUTSIDE_TYPE (or false) and the bit setters do nothing. Every
// query is one division pair and one array access, and allocates nothing.
//
// The grid comes from a map file "/mymap/<id>" or from the server's map template; tile images are
// loaded per tile set in one of four ways (client kind and zoom); the painter draws only the cells
// in the game screen's tile window. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectList.h"

class BgItem;
class DrawContext;
class Image;
class MapExit;

class TileMap {
public:
    // ---- tile type bits (the server's table may carry others; they are kept and ignored) ----
    static constexpr int32_t TILE_GROUND = 2;
    static constexpr int32_t TILE_WALL_LEFT = 4;
    static constexpr int32_t TILE_WALL_RIGHT = 8;
    static constexpr int32_t TILE_PARALLAX = 16;
    static constexpr int32_t TILE_WATERFALL = 32;
    static constexpr int32_t TILE_WATER = 64;
    static constexpr int32_t TILE_WATERFALL_TOP = 128;
    static constexpr int32_t TILE_HIDDEN = 256;
    static constexpr int32_t TILE_PRESSED = 512;
    static constexpr int32_t TILE_SINKING = 1024;
    static constexpr int32_t TILE_CEILING = 8192;
    // What the type queries answer outside the array: not zero (occupied for any-bit tests), and
    // without TILE_GROUND (nothing stands outside the map).
    static constexpr int32_t OUTSIDE_TYPE = 1000;

    // ---- grid ----
    static constexpr int32_t tileSize = 24;
    // Columns and rows of the grid.
    inline static int32_t width = 0;
    inline static int32_t height = 0;
    // tileSize x width and tileSize x height; set by applyTileTypes.
    inline static int32_t pixelWidth = 0;
    inline static int32_t pixelHeight = 0;
    // Row-major: cell (c, r) is element c + r x width. 0 is no tile; k from 1 is tile image k - 1.
    // May be longer than width x height (a map file with trailing bytes); elements past the grid
    // are never tiles of the map. Empty while no grid is loaded.
    inline static std::vector<int32_t> tiles;
    // One word of type bits per element of tiles.
    inline static std::vector<int32_t> types;
    inline static int32_t tileSetId = 0;
    // The tile set whose images are loaded; -1 until the first map.
    inline static int32_t loadedTileSetId = -1;
    // The tile-type table, one entry per tile set (index tileSetId - 1): entry j gives the bits
    // tileTypeBits[s - 1][j] to every cell whose tile index is listed in tileTypeTiles[s - 1][j].
    inline static std::vector<std::vector<int32_t>> tileTypeBits;
    inline static std::vector<std::vector<std::vector<int32_t>>> tileTypeTiles;

    // ---- identity and state of the current map ----
    inline static int32_t mapId = 0;
    inline static std::string mapName;
    // The zone (instance) shown after the name.
    inline static int32_t zoneId = 0;
    // The region the map belongs to.
    inline static int8_t planetId = 0;
    // The planet whose world-map picture the classic panel has loaded; 255 for none.
    inline static uint8_t worldMapPlanet = 255;
    // The background type the map message names (the start screens choose one of 0 to 8).
    inline static int32_t bgTypeId = 0;
    // The background variant sent at the end of the map information.
    inline static int8_t bgVariant = 0;
    // The type and variant the background loader loaded last, stored as signed bytes.
    inline static int8_t lastBgType = -1;
    inline static int8_t lastBgVariant = -1;
    // The background is painted plain black and scenery is drawn mirrored too.
    inline static bool blackBackdrop = false;
    // Map y of the first water surface painted since the last background load; 0 for none yet.
    inline static int32_t waterLineY = 0;
    // The name of every map id, from the stored map data set.
    inline static std::vector<std::string> mapNames;
    // Maps loaded in this session (their ids).
    inline static ObjectList<int32_t> loadedMaps;
    // The map's exits in map order.
    inline static ObjectList<std::shared_ptr<MapExit>> waypoints;
    // The scenery templates, numbered by their templateId, and the items placed on this map.
    inline static ObjectList<std::shared_ptr<BgItem>> sceneryTemplates;
    inline static ObjectList<std::shared_ptr<BgItem>> sceneryItems;
    // A tile window around the own character that the game screen keeps here for its own use.
    struct ActivityWindow {
        int32_t firstCol, endCol, firstRow, endRow, width, height;
    };
    inline static ActivityWindow activityWindow{};

    // ---- shared images ----
    // "/mainImage/myTexture2dbong.png", under map objects.
    inline static std::shared_ptr<Image> shadowImage;
    // The cloud row along the top of the map; the game screen draws it when set. No map data names
    // its picture, so nothing loads it.
    inline static std::shared_ptr<Image> cloudImage;
    // "/bg/light.png".
    inline static std::shared_ptr<Image> lightImage;
    // "/tWater/wtf.png" and "/tWater/twtf.png": four frames of 24 x 24 one under the other.
    inline static std::shared_ptr<Image> waterfallImage, waterfallTopImage;
    // "/tWater/wts.png" (replaced by background types 2 and 19), "wtsN.png" (tile set 5),
    // "wtsN2.png" (tile set 8): two frames of 24 x 24.
    inline static std::shared_ptr<Image> waterSurfaceImage, waterSurfaceImageB, waterSurfaceImageC;
    // The tile images of the loaded set: empty, one sheet (tile k at y = 24 k) or 100 images
    // (image k is tile k; a missing one is null).
    inline static std::vector<std::shared_ptr<Image>> tileImages;

    // ---- queries by map pixel and by cell ----
    static int32_t typeAt(int32_t x, int32_t y);
    // Every bit of bits is set in the cell; false outside the array.
    static bool hasType(int32_t x, int32_t y, int32_t bits);
    static void addType(int32_t x, int32_t y, int32_t bits);
    static void removeType(int32_t x, int32_t y, int32_t bits);
    static int32_t typeAtTile(int32_t column, int32_t row);
    // The value minus its remainder by 24 (the remainder has the sign of the value).
    static int32_t snapToTileX(int32_t x) { return x - x % tileSize; }
    static int32_t snapToTileY(int32_t y) { return y - y % tileSize; }

    // ---- map tests ----
    // Map 21, 22, 23, 39, 40 or 41.
    static bool isHomeArea() { return mapId == 21 || mapId == 22 || mapId == 23 || isHomeCliffMap(); }
    // Map 39, 40 or 41.
    static bool isHomeCliffMap() { return mapId == 39 || mapId == 40 || mapId == 41; }
    // Map 45, 46 or 48.
    static bool isSkyMap() { return mapId == 45 || mapId == 46 || mapId == 48; }
    // Map 51, 103, 112, 113, 129 or 130.
    static bool isArenaMap();
    static bool mirrorsScenery();
    // Water surfaces start the water sparkles; none on maps 54 to 57, 138 and 167.
    static bool hasWaterLine();
    // The game screen's battlefield record names this map.
    static bool isBattlefieldMap();
    // The first template whose templateId is id, or null.
    static std::shared_ptr<BgItem> findSceneryTemplate(int32_t id);
    // More than two items of that template are placed already (never for templates 156, 330, 334
    // and 345, nor on maps 54 to 59 and 103): the item may be drawn mirrored.
    static bool isRepeatedScenery(int32_t templateId);

    // ---- what the server sets ----
    // The identity of the map being entered, in the order the map message gives it.
    static void setIdentity(int32_t mapId, int8_t planetId, int8_t tileSetId, int8_t bgTypeId, std::string mapName,
                            int8_t zoneId);
    // No grid while the server's map template is read.
    static void clearGrid();
    // The server's grid of width x height tile indices, with zeroed types.
    static void setGrid(int32_t width, int32_t height, std::vector<int32_t> tiles);
    static void setTileTypes(std::vector<std::vector<int32_t>> bits, std::vector<std::vector<std::vector<int32_t>>> tiles);
    static void setMapNames(std::vector<std::string> names);

    // ---- types, loading ----
    // Gives every cell the bits of the table entries of tile set s that list its tile index. A
    // missing grid or table entry writes "Error Load Map" and asks the application to exit: the
    // player is shown why first (brokenMapText), and the dialog's command exits. Once a run.
    static void applyTileTypes(int32_t s);
    inline static const std::string brokenMapText =
        "Không tải được bản đồ: thiếu dữ liệu địa hình của bản đồ này. Trò chơi sẽ thoát, hãy vào lại để tải dữ liệu mới.";
    // The broken map has been reported (and the exit asked for) this run.
    inline static bool brokenMapShown = false;
    // The shadow image and, off zoom 1 and off the two old devices, the light image (which the
    // first call loads anyway, as the class's start does).
    static void loadShadowAndLight();
    // Each of the five water images that is missing, from the zoom folder.
    static void loadWaterImages();
    // The grid of "/mymap/<id>": width and height bytes, then one unsigned byte per cell. Fewer
    // tile bytes than the grid holds give a zero-filled grid (logged); a missing file throws.
    static void loadMapFile(int32_t id);
    static void reloadTileImagesIfNeeded();
    static void loadTileImages();

    // ---- painting (map coordinates: the game screen has translated by the camera) ----
    // Tile k at cell (column, row); nothing for a tile beyond the loaded images.
    static void paintTile(DrawContext& g, int32_t k, int32_t column, int32_t row);
    static void paintTileAt(DrawContext& g, int32_t k, int32_t x, int32_t y, int32_t size);
    // The layer-1 scenery, the ground items' sparkles and the cells of the game screen's tile
    // window; the border columns show their inner neighbours at the map edges.
    static void paintTiles(DrawContext& g);
    // Whether the tiles paintTiles draws hide a view of w x h at the camera under opaque pixels:
    // every cell it shows holds a tile of an opaque picture in its own place (no border column, no
    // waterfall, no parallax). What is painted before them then never shows.
    static bool coversView(int32_t w, int32_t h);
    // The water surfaces of the tile window (not in low graphics), then the water sparkles.
    static void paintWater(DrawContext& g);

    // Every class-level field back to its starting value.
    static void resetState();

private:
    static bool validIndex(int64_t index) { return index >= 0 && index < int64_t(types.size()); }
    static int64_t indexAt(int32_t x, int32_t y) {
        return int64_t(x / tileSize) + int64_t(width) * (y / tileSize);
    }
    static void releaseTileImages();
};
