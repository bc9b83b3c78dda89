#pragma once
// Popups in the map world. Completed later with the map (the text boxes over map exits); for now
// the image load at start, the frame painter that boxes across the interface use, and the least
// caption popup of a map exit: its text, anchor, visibility and command.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectList.h"

class Command;
class DrawContext;
class Image;

class WorldPopup {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // "/mainImage/myTexture2dbd3.png" (a 7 x 6 corner), "/mainImage/myTexture2dimgPopup.png" and
    // "...imgPopup2.png" (columns of eight 10 x 10 frame tiles).
    inline static std::shared_ptr<Image> frameCornerImage, frameImage, frameImage2;

    // Loads the frame images, each only when missing.
    static void loadImages();
    // A box: tiled, a bitmap frame with a light centre (colour 1 picks the second frame image);
    // plain, a rounded rectangle with a black outline filled with the colour (0xRRGGBB).
    static void paintFrame(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour, bool tiled);

    // ---- map exit captions (completed later with the map) ----
    // The registered popups.
    inline static ObjectList<std::shared_ptr<WorldPopup>> popups;

    // Completed later with the popup layout: for now one line anchored at the point.
    WorldPopup(std::string text, int32_t anchorX, int32_t anchorY);
    static void registerPopup(const std::shared_ptr<WorldPopup>& popup) { popups.add(popup); }
    // A task-bound popup is shown from its 11th update on. Completed later.
    void update();

    std::vector<std::string> lines;
    int32_t x = 0, y = 0;
    bool taskBound = false;
    int32_t taskTicks = 0;
    bool shown = true;
    std::shared_ptr<Command> command;
};
