#pragma once
// One line of text painted into a box: centred when it fits, otherwise a marquee that pauses,
// scrolls left, slides back in from the right and pauses again. One marquee state is shared by every
// caller, so two texts painted in one frame restart each other. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

class DrawContext;
class FontStyle;

class FlashText {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    // Offset of the text to the left in logical pixels; negative while it slides back in.
    inline static int32_t scrollX = 0;
    inline static int32_t pauseTicks = 0;
    inline static int32_t textWidth = 0;
    // Sliding back and pausing at the start.
    inline static bool returning = false;
    inline static std::string currentText;

    static void reset();
    // Paints text in the box (x, y, w, h) and advances the marquee by one tick.
    static void paint(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t w, int32_t h,
                      FontStyle& font);
};
