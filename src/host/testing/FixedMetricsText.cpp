/*
 * Measures and draws text with no real font: a code point advances by a fixed factor times the
 * pixel size, and a line is the pixel size plus 2 high. measure and drawLabel both take their line
 * lengths from lineLengths, so the filled boxes match the measured size.
 */
#include "host/testing/FixedMetricsText.h"

#include <algorithm>
#include <vector>

#include "host/Surface.h"

namespace host::testing {
namespace {

class FixedFont final : public Font {
public:
    explicit FixedFont(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }

private:
    std::string name_;
};

std::string lastSegment(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

// Code points per line ("\n" separates lines); continuation bytes are not counted.
std::vector<int> lineLengths(std::string_view utf8) {
    // Starting with one line makes empty text count as a line, so measure never takes the maximum
    // of an empty vector.
    std::vector<int> out(1, 0);
    for (char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\n') {
            out.push_back(0);
        } else if ((b & 0xC0) != 0x80) {
            ++out.back();
        }
    }
    return out;
}

}  // namespace

FixedMetricsText::FixedMetricsText(float advancePerPixelSize) : k_(advancePerPixelSize) {}

FontPtr FixedMetricsText::load(std::string_view resourceName) {
    const std::string last = lastSegment(resourceName);
    // Refusing "Body" also refuses "fonts/Body", but refusing "fonts/Body" leaves "ui/Body"
    // loadable.
    if (resourceName.empty() || refused_.count(std::string(resourceName)) || refused_.count(last)) return nullptr;
    return std::make_shared<FixedFont>(last);
}

Vec2 FixedMetricsText::measure(const TextStyle& style, std::string_view utf8) {
    if (!style.font || style.pixelSize <= 0) return {0, 0};
    const std::vector<int> lines = lineLengths(utf8);
    const int longest = *std::max_element(lines.begin(), lines.end());
    // With a factor of 0.5 and size 20, "ab\ncde" gives 3 * 0.5 * 20 = 30 wide and 2 * 22 = 44
    // high.
    return {float(longest) * k_ * float(style.pixelSize), float(lines.size()) * float(style.pixelSize + 2)};
}

bool FixedMetricsText::hasGlyph(const FontPtr& font, char32_t) { return font != nullptr; }

void FixedMetricsText::drawLabel(Surface& surface, RectF rect, std::string_view utf8, const TextStyle& style) {
    if (!style.font || style.pixelSize <= 0) return;
    if (style.borderWidth > 0 && style.border.a > 0) {
        drawBorderedAsNine(*this, surface, rect, utf8, style);
        return;
    }
    const float advance = k_ * float(style.pixelSize), lineHeight = float(style.pixelSize + 2);
    const std::vector<int> lengths = lineLengths(utf8);
    size_t pos = 0;
    for (size_t line = 0; line < lengths.size(); ++line) {
        // The last line has no newline after it, so the search result is clamped to the end of the
        // text.
        const size_t end = std::min(utf8.find('\n', pos), utf8.size());
        const float width = float(lengths[line]) * advance;
        float x = rect.x;
        // Alignment is worked out per line: a 30 wide line in a 100 wide rect starts 35 in, and
        // one wider than the rect sticks out equally on both sides.
        if (style.align == Align::UpperCenter) x = rect.x + (rect.w - width) / 2;
        if (style.align == Align::UpperRight) x = rect.x + rect.w - width;
        const float y = rect.y + float(line) * lineHeight;
        int column = 0;
        for (size_t i = pos; i < end; ++i) {
            const auto b = static_cast<unsigned char>(utf8[i]);
            // Skipped before column moves, so a multi-byte character fills one cell, as
            // lineLengths counted it.
            if ((b & 0xC0) == 0x80) continue;
            // One box per code point; a space leaves its cell empty so words stay apart.
            if (b != ' ') surface.fillRect({x + float(column) * advance, y, advance, float(style.pixelSize)}, style.colour);
            ++column;
        }
        pos = end + 1;
    }
}

}  // namespace host::testing
