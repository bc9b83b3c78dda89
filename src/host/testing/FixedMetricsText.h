#pragma once
// Deterministic text: advance = k * pixelSize per code point, line height = pixelSize + 2, labels
// drawn as filled boxes (one per code point) in the label colour.
#include <set>
#include <string>

#include "host/Text.h"

namespace host::testing {

class FixedMetricsText : public TextService {
public:
    explicit FixedMetricsText(float advancePerPixelSize = 0.5f);
    FontPtr load(std::string_view resourceName) override;
    Vec2 measure(const TextStyle& style, std::string_view utf8) override;
    bool hasGlyph(const FontPtr& font, char32_t codePoint) override;
    void drawLabel(Surface& surface, RectF rect, std::string_view utf8, const TextStyle& style) override;
    // Names that load() refuses (to test the fallbacks).
    void refuse(std::string name) { refused_.insert(std::move(name)); }

private:
    float k_;
    std::set<std::string> refused_;
};

}  // namespace host::testing
