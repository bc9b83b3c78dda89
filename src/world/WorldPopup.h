#pragma once
// Popups in the map world. Completed later with the map (the text boxes over map exits); for now
// the image load at start and the frame painter that boxes across the interface use.
#include <cstdint>
#include <memory>

class DrawContext;
class Image;

class WorldPopup {
public:
    // "/mainImage/myTexture2dbd3.png" (a 7 x 6 corner), "/mainImage/myTexture2dimgPopup.png" and
    // "...imgPopup2.png" (columns of eight 10 x 10 frame tiles).
    inline static std::shared_ptr<Image> frameCornerImage, frameImage, frameImage2;

    // Loads the frame images, each only when missing.
    static void loadImages();
    // A box: tiled, a bitmap frame with a light centre (colour 1 picks the second frame image);
    // plain, a rounded rectangle with a black outline filled with the colour (0xRRGGBB).
    static void paintFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour, bool tiled);
};
