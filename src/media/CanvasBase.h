#pragma once
// What drawing, sound, the text table and the image stores read of the canvas: its logical size,
// the tick and the clock it keeps, the graphics level, the interface mode and the sound switch,
// and the canvas's image loaders. GameCanvas derives from this class, so every name here is also
// the canvas's own (GameCanvas::width is CanvasBase::width); code above media/ keeps writing
// GameCanvas::..., code of the lower floors reads CanvasBase::....
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class DrawContext;
class Image;

class CanvasBase {
public:
    // Logical size of the canvas (device pixels divided by the zoom).
    inline static int32_t width = 0, height = 0;
    // Counts the canvas's updates; wraps to 0 past 10000.
    inline static int32_t gameTick = 0;
    // The wall clock, read every fifth update.
    inline static int64_t clockMillis = 0;
    inline static bool lowGraphics = false;
    inline static bool isNewInterface = false;
    inline static bool isPlaySound = true;
    // The text table was filled once.
    inline static bool textsLoaded = false;

    // Returns every field above to its starting value.
    static void resetState();

    // The translation undone and the clip set to the whole canvas.
    static void resetDrawContext(DrawContext& g);

    // ---- images: the image or null on any failure ----
    static std::shared_ptr<Image> loadImage(std::string_view path);
    static std::shared_ptr<Image> loadImageX4(std::string_view path);
    // The picture of the current zoom, else its stored copy (zoom + name, restored); null when
    // neither exists.
    static std::shared_ptr<Image> loadZoomImage(std::string_view path);
    static std::string stripPngExtension(std::string_view path);
};
