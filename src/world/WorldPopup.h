#pragma once
// Popups in the map world. Completed later with the map; for now the image load at start and the
// framed box that the start screens draw.
#include <cstdint>

class DrawContext;

class WorldPopup {
public:
    // Loads the frame images of the popups, each only once. Completed later.
    static void loadImages() {}
    // A framed box. Completed later with the tiled frame; the canvas's popup frame stands in.
    static void paintFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t style, int32_t flag);
};
