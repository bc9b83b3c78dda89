#pragma once
// Fonts and text labels. The resources "FontSys/barmeneb", "FontSys/chelthm", "FontSys/staccato" and
// "ivraui/font/Saira-Bold" map to <name>.ttf in the packaged resources (DejaVu copies).
#include <memory>
#include <string>
#include <string_view>

#include "host/Types.h"

namespace host {

class Surface;

class Font {
public:
    virtual ~Font() = default;
    // Last segment of the resource name ("barmeneb").
    virtual std::string name() const = 0;
};
using FontPtr = std::shared_ptr<Font>;

enum class Align { UpperLeft, UpperCenter, UpperRight };

struct TextStyle {
    FontPtr font;
    int pixelSize = 12;  // = point size
    Rgba colour;
    Align align = Align::UpperLeft;
    bool wrap = false;
    bool clipToRect = false;
    // A border: with borderWidth > 0 and a visible border colour, the label is drawn first in the
    // border colour borderWidth device px away toward each of its eight neighbours, then in its own
    // colour on top (a service may give that picture in one draw).
    Rgba border{0, 0, 0, 0};
    int borderWidth = 0;
};

// The eight neighbours a border is drawn toward, in the order of its draws.
inline constexpr int kBorderOffsets[8][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};

class TextService;
// A bordered label drawn as its nine labels through the service: the border toward each neighbour,
// then the text.
void drawBorderedAsNine(TextService& text, Surface& surface, RectF rect, std::string_view utf8, const TextStyle& style);

class TextService {
public:
    virtual ~TextService() = default;
    // nullptr when the resource is missing or not a font.
    virtual FontPtr load(std::string_view resourceName) = 0;
    // Width = advance width with kerning (device px); height = line height, one more per "\n".
    // An empty text is 0 wide.
    virtual Vec2 measure(const TextStyle& style, std::string_view utf8) = 0;
    virtual bool hasGlyph(const FontPtr& font, char32_t codePoint) = 0;
    // Draws one label onto the surface: each "\n" starts a line, no other wrapping; each line is
    // aligned in rect horizontally, its top at rect.y; glyphs beyond rect are not cut. Drawn under
    // the surface's current matrix and clip group. A missing glyph draws a box.
    virtual void drawLabel(Surface& surface, RectF rect, std::string_view utf8, const TextStyle& style) = 0;
    // Once per frame: trims the label cache.
    virtual void endFrame() {}
    // Drops fonts nothing references.
    virtual void releaseUnused() {}
};

namespace Fonts {
FontPtr load(std::string_view resourceName);
bool hasGlyph(const FontPtr& font, char32_t codePoint);
}  // namespace Fonts

namespace Text {
Vec2 measure(const TextStyle& style, std::string_view utf8);
}  // namespace Text

}  // namespace host
