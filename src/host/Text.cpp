/*
 * Forwards font and measuring calls to the shared text service, and builds a bordered label from
 * nine plain ones.
 */
#include "host/Text.h"

#include "host/Services.h"

namespace host {

FontPtr Fonts::load(std::string_view resourceName) { return host::text().load(resourceName); }

bool Fonts::hasGlyph(const FontPtr& font, char32_t codePoint) { return host::text().hasGlyph(font, codePoint); }

Vec2 Text::measure(const TextStyle& style, std::string_view utf8) { return host::text().measure(style, utf8); }

void drawBorderedAsNine(TextService& text, Surface& surface, RectF rect, std::string_view utf8, const TextStyle& style) {
    // The copy has no border, so each draw is a plain label.
    TextStyle one = style;
    one.border = {0, 0, 0, 0};
    one.borderWidth = 0;
    one.colour = style.border;
    const float bw = float(style.borderWidth);
    // With borderWidth 2, offset {-1, 1} moves the label 2 left and 2 down.
    for (const auto& d : kBorderOffsets) text.drawLabel(surface, {rect.x + float(d[0]) * bw, rect.y + float(d[1]) * bw, rect.w, rect.h}, utf8, one);
    one.colour = style.colour;
    text.drawLabel(surface, rect, utf8, one);
}

}  // namespace host
