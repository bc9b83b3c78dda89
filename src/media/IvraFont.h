#pragma once
// The text renderer of the new interface over the font resource "ivraui/font/Saira-Bold". Completed
// later with the new interface; for now only what the skinned text field uses: size, colour,
// width, line height and a plain draw. Without the font it measures 0 and draws nothing.
#include <cstdint>
#include <memory>
#include <string_view>

#include "host/Text.h"

class DrawContext;

class IvraFont {
public:
    static std::shared_ptr<IvraFont> create(int32_t size, int32_t rgb);

    IvraFont& setSize(int32_t size);
    IvraFont& setColor(int32_t rgb);
    // Width in logical pixels; 0 for an empty text.
    int32_t getWidth(std::string_view text) const;
    // Line height in logical pixels.
    int32_t getHeight();
    // x is the left edge, the right edge or the centre of the text by the alignment (FontStyle's
    // LEFT, RIGHT, CENTER); y its top.
    void drawString(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align) const;

    host::FontPtr font;
    int32_t size = 8;
    int32_t colour = 0xFFFFFF;

private:
    host::TextStyle styleFor(int32_t align) const;
    int32_t pixelSize() const;
    int32_t cachedHeight = 0, measuredZoom = 0, measuredSize = 0;
};
