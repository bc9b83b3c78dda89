#pragma once
// Text that measures fixed advances (half the pixel size per byte) and draws nothing: it allocates
// nothing, so the allocations a drawing benchmark counts are the painters' own.
#include <memory>
#include <string>
#include <string_view>

#include "host/Surface.h"
#include "host/Text.h"

namespace benchtext {

class QuietText final : public host::TextService {
public:
    class QuietFont final : public host::Font {
    public:
        std::string name() const override { return "Saira-Bold"; }
    };
    host::FontPtr font = std::make_shared<QuietFont>();
    host::FontPtr load(std::string_view) override { return font; }
    host::Vec2 measure(const host::TextStyle& style, std::string_view utf8) override {
        return {0.5f * float(style.pixelSize) * float(utf8.size()), float(style.pixelSize + 2)};
    }
    bool hasGlyph(const host::FontPtr&, char32_t) override { return true; }
    void drawLabel(host::Surface&, host::RectF, std::string_view, const host::TextStyle&) override {}
};

}  // namespace benchtext
