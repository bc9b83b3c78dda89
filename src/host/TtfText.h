#pragma once
// Fonts and labels over SDL2_ttf. A resource name maps to "<name>.ttf" in the packaged resources;
// the file's bytes stay alive for every TTF_Font made from them, one per (font, pixel size).
// Labels are rendered white, kept as surface textures in a cache by (surface, font, size, line)
// that endFrame() trims, and drawn tinted by the label colour. Main thread only.
#include <cstddef>
#include <memory>

#include "host/Text.h"

namespace host {

class TtfText final : public TextService {
public:
    TtfText();
    ~TtfText() override;
    TtfText(const TtfText&) = delete;
    TtfText& operator=(const TtfText&) = delete;

    FontPtr load(std::string_view resourceName) override;
    Vec2 measure(const TextStyle& style, std::string_view utf8) override;
    bool hasGlyph(const FontPtr& font, char32_t codePoint) override;
    void drawLabel(Surface& surface, RectF rect, std::string_view utf8, const TextStyle& style) override;
    void endFrame() override;
    void releaseUnused() override;

    // Rendered lines currently kept.
    size_t cachedLabels() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
