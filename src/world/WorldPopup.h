#pragma once
// A small box of text in the map world, above a map exit or a magic tree, over a half-transparent
// dark background. It keeps inside the map's horizontal bounds, hides itself when it is far from
// the own character or out of view, and, bound to the tutorial task, shows itself by the task's
// step. Its owner keeps a command with it for a tap on the box.
//
// The class also carries the frame painter that boxes across the interface use.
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

    // The registered popups; the map change that drops the exits empties it.
    inline static ObjectList<std::shared_ptr<WorldPopup>> popups;

    // The text wrapped (font style 5) into lines of at most wrapWidth - 10 pixels, laid out as a
    // box above map point (anchorX, anchorY). The wrap width is 100, 60 for a text of fewer than
    // 10 characters, 128 on a screen 128 pixels wide.
    WorldPopup(const std::string& text, int32_t anchorX, int32_t anchorY);
    // The same layout for the given lines, the wrap width then being the widest line + 20.
    void setLines(std::vector<std::string> lines, int32_t anchorX, int32_t anchorY);

    static void registerPopup(const std::shared_ptr<WorldPopup>& popup) { popups.add(popup); }
    static void updateAll();
    static void paintAll(DrawContext& g);

    // Off-screen test, then for task-bound popups the task's say: with task 0 step 1 shows and
    // steps 0, 2 to 5 hide it; with another task, or none, a hidden popup shows itself on the
    // tenth tick (without a task the guide hand is off until then and on from then).
    void update();
    // Nothing while hidden, off screen, without lines or while a talk popup is open.
    void paint(DrawContext& g);

    int32_t wrapWidth = 100;
    std::vector<std::string> lines;
    // The box in map pixels; width and height are multiples of 10.
    int32_t x = 0, y = 0, width = 0, height = 0;
    // The map point it was laid out above.
    int32_t anchorX = 0, anchorY = 0;
    bool taskBound = false;
    int32_t taskTicks = 0;
    bool shown = true;
    bool offScreen = false;
    std::shared_ptr<Command> command;

private:
    void layout(int32_t ax, int32_t ay);
};
