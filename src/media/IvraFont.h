#pragma once
// The text renderer of the new interface over the font resource "ivraui/font/Saira-Bold": a point
// size and an 0xRRGGBB colour become cached text styles of the platform (one per pixel size,
// alignment and colour, never dropped); texts are measured in logical pixels, drawn left, centred
// or right aligned with an optional drop shadow one pixel lower, and wrapped into lines of a width.
// Without the font resource every operation falls back to a classic style (FontStyle), so the
// panels stay readable. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/Text.h"
#include "host/Types.h"

class DrawContext;
class FontStyle;

class IvraFont {
public:
    // A missing font resource gives a font in fallback mode; a resource that is there but is not a
    // font throws std::runtime_error (a failure of the caller's step).
    static std::shared_ptr<IvraFont> create(int32_t size, int32_t rgb);

    // A new size forgets the measured line height.
    IvraFont& setSize(int32_t size);
    IvraFont& setColor(int32_t rgb);
    // Width in logical pixels (the measured width truncated, divided by the zoom); 0 for an empty text.
    int32_t getWidth(std::string_view text) const;
    // Line height in logical pixels: "Adg" measured once per size and zoom, plus 2 device pixels.
    int32_t getHeight();
    // x is the left edge, the right edge or the centre of the text by the alignment (FontStyle's
    // LEFT, RIGHT, CENTER); y its top.
    void drawString(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align) const;
    // The text at (x, y + 1) in shadowColour first (not in low graphics), then in the font's colour.
    // In fallback mode the text is drawn once, without a shadow.
    void drawStringShadowColor(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                               int32_t shadowColour) const;
    // The same with the shadow in shadowFont's colour, 0x303030 without one.
    void drawStringShadow(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                          const IvraFont* shadowFont) const;
    void drawStringShadow(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                          const std::shared_ptr<IvraFont>& shadowFont) const {
        drawStringShadow(g, text, x, y, align, shadowFont.get());
    }
    // Lines no wider than width: carriage returns dropped, a line feed starts a paragraph (an empty
    // one gives an empty line), blanks at a line start skipped, a line broken before its last blank
    // or else before the character that overflows, keeping at least one character, trailing white
    // space removed. An empty text gives one empty line; a width below 1 the whole text.
    std::vector<std::string> splitToWidth(std::string_view text, int32_t width) const;

    // The cached style for the alignment and colour at the current pixel size. Its key: pixel size
    // in the high 32 bits, (colour & 0xFFFFFF) | (alignment << 24) in the low ones.
    const host::TextStyle& styleFor(int32_t align, int32_t rgb) const;
    static uint64_t styleKey(int32_t pixelSize, int32_t align, int32_t rgb);
    // Factor 1, 1.792, 2.716, 3.689 for zoom 1 to 4 (the zoom itself above) times the point size,
    // rounded half to even.
    int32_t pixelSize() const;
    // The drawing context's zoom, at least 1.
    static int32_t zoomLevel();
    // Added to the y of every label: the classic styles' shift of zooms above 1. Their -3 at zoom 1
    // suits the classic metrics; with it the new interface's captions, laid out for a line of 14,
    // rise out of their buttons.
    static constexpr int32_t kVerticalShift = 1;
    // Each channel / 256, alpha 1.
    static host::Rgba toColor(int32_t rgb);
    bool isFallback() const { return !font; }
    size_t cachedStyleCount() const { return styles_.size(); }

    host::FontPtr font;
    int32_t size = 8;
    int32_t colour = 0xFFFFFF;

private:
    // The classic style that stands in without the font: white for light colours, brown otherwise.
    FontStyle* fallbackStyle() const;
    void drawPass(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align, int32_t rgb) const;

    mutable std::unordered_map<uint64_t, host::TextStyle> styles_;
    int32_t cachedHeight = 0, measuredZoom = 0, measuredSize = 0;
};
