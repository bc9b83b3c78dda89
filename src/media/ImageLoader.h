#pragma once
// The small images: numbered pictures (item icons, body parts, monster and effect frames) drawn by
// number, either from one of five atlases through the stored region table ("AM_image") or from
// their own picture, which comes from the resources, from local storage (zoom + "Small" + number)
// or, failing both, from the server. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "media/Image.h"
#include "media/Small.h"

class DrawContext;

class ImageLoader {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Big-image index, x, y, w, h (logical pixels) of a number's region in its atlas.
    using Region = std::array<int32_t, 5>;

    static constexpr int32_t kBigImages = 5;

    // The current loader, replaced by reload(); making one reads the stored table.
    inline static std::shared_ptr<ImageLoader> instance;
    // Per number; none until read. An entry the reading did not reach stays absent.
    inline static std::optional<std::vector<std::optional<Region>>> imageTable;
    // "/img/Big0.png" .. "/img/Big4.png"; none until loadBigImages(); an atlas that failed is absent.
    inline static std::optional<std::array<ImagePtr, kBigImages>> bigImages;
    // Indexed by number; as many slots as the server announced.
    inline static std::vector<std::shared_ptr<Small>> smallImages;
    inline static int16_t smallImageCount = 0;
    // Per number: the expected length of its stored bytes modulo 127.
    inline static std::optional<std::vector<int8_t>> checkValues;
    // A 1 x 1 opaque black image.
    inline static ImagePtr placeholder;
    // Whether the game screen is current (there a number waits for the region table); installed
    // by the client at start (FloorHooks), false while absent.
    inline static std::function<bool()> gameScreenIsCurrent;

    ImageLoader();

    // Draws small image id; a number beyond the announced count draws nothing and asks nothing.
    static void drawSmallImage(DrawContext& g, int32_t id, int32_t x, int32_t y, int32_t transform, int32_t anchor);
    // Draws frame number frame (frames w x h stacked vertically) of small image id.
    static void drawSmallImageFrame(DrawContext& g, int32_t id, int32_t frame, int32_t x, int32_t y, int32_t w,
                                    int32_t h, int32_t transform, int32_t anchor);
    // Fills smallImages[id] from the resources or local storage, else with the placeholder while
    // the server is asked for it.
    static void loadSmallImage(int32_t id);
    static void loadBigImages();
    static void freeBigImages();
    static void createPlaceholder();
    static void reload();
    // The stored table; nothing changes while none is stored.
    static void readImageTable();
    // The table from a record's bytes.
    static void readImageTable(std::vector<int8_t> record);
    // Every 1000 ticks with low graphics, drops every small image once more than 200 are held.
    static void update();

    // The dispatcher's side. The server announced n small images with their check values.
    static void announceSmallImages(std::vector<int8_t> checks);
    // One small image arrived: stored as it came, then given to its record (a 1 x 1 opaque black
    // image when it does not decode). A number beyond the announced count is ignored.
    static void receiveSmallImage(int32_t id, std::vector<int8_t> bytes);

    // zoom + "Small" + id.
    static std::string storedKey(int32_t id);
    static constexpr const char* kTableKey = "AM_image";

private:
    static bool announced(int32_t id) { return id >= 0 && size_t(id) < smallImages.size(); }
    // The atlas region of id when the table has a drawable one.
    static const Region* regionOf(int32_t id);
};
