#include "host/Text.h"

#include "host/Services.h"

namespace host {

FontPtr Fonts::load(std::string_view resourceName) { return host::text().load(resourceName); }

bool Fonts::hasGlyph(const FontPtr& font, char32_t codePoint) { return host::text().hasGlyph(font, codePoint); }

Vec2 Text::measure(const TextStyle& style, std::string_view utf8) { return host::text().measure(style, utf8); }

}  // namespace host
