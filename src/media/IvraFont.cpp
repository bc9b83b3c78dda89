/*
 * Turns a font, a size and a colour into measured, drawn and wrapped text. Measuring and drawing
 * both take their style from styleFor, so a width is measured at the pixel size the label is drawn
 * with. The zoom is read anew at each call, so a zoom change leads to other cached styles without
 * any reset. While no font is loaded, measuring and drawing go to the style from fallbackStyle,
 * and splitToWidth follows suit because it measures through getWidth.
 */
#include "media/IvraFont.h"

#include <cmath>
#include <stdexcept>

#include "base/Utf8.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "media/CanvasBase.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"

namespace {

constexpr const char* kFontResource = "ivraui/font/Saira-Bold";

bool isBlank(std::string_view c) { return c == " "; }
bool isWhite(std::string_view c) { return c == " " || c == "\t" || c == "\f" || c == "\v"; }

std::string trimEnd(const std::vector<std::string>& chars, size_t from, size_t to) {
    while (to > from && isWhite(chars[to - 1])) --to;
    std::string out;
    for (size_t i = from; i < to; ++i) out += chars[i];
    return out;
}

}  // namespace

std::shared_ptr<IvraFont> IvraFont::create(int32_t size, int32_t rgb) {
    auto f = std::make_shared<IvraFont>();
    f->font = host::Fonts::load(kFontResource);
    if (!f->font && host::resources().exists(std::string(kFontResource) + ".ttf"))
        throw std::runtime_error(std::string("not a font: ") + kFontResource);
    f->size = size;
    f->colour = rgb;
    return f;
}

IvraFont& IvraFont::setSize(int32_t s) {
    if (s != size) cachedHeight = 0;
    size = s;
    return *this;
}

IvraFont& IvraFont::setColor(int32_t rgb) {
    colour = rgb;
    return *this;
}

int32_t IvraFont::zoomLevel() { return DrawContext::zoom > 0 ? DrawContext::zoom : 1; }

host::Rgba IvraFont::toColor(int32_t rgb) {
    // Division by 256 keeps a full channel just below one: 0xFF becomes 255 / 256, about 0.996.
    return {float((rgb >> 16) & 0xFF) / 256.f, float((rgb >> 8) & 0xFF) / 256.f, float(rgb & 0xFF) / 256.f, 1.f};
}

int32_t IvraFont::pixelSize() const {
    static constexpr double kFactor[5] = {1.0, 1.0, 1.792, 2.716, 3.689};
    const int32_t z = zoomLevel();
    // The table is indexed by the zoom itself; slot 0 is filler, since zoomLevel gives at least 1.
    // Size 8 at zoom 2 gives 1.792 * 8 = 14.336, so 14 pixels; at zoom 5 it gives 40.
    const double factor = z <= 4 ? kFactor[z] : double(z);
    // nearbyint rounds half to even in the default rounding mode.
    return int32_t(std::nearbyint(factor * size));
}

uint64_t IvraFont::styleKey(int32_t pixels, int32_t align, int32_t rgb) {
    // The mask keeps colour bits above the lower 24 from running into the alignment.
    const uint32_t low = (uint32_t(rgb) & 0xFFFFFFu) | (uint32_t(align) << 24);
    return (uint64_t(uint32_t(pixels)) << 32) | low;
}

// The returned reference stays valid while later styles are added, because an unordered_map does
// not move its elements and no style is erased. The font is not part of the key, so a cached style
// keeps the font it was made with.
const host::TextStyle& IvraFont::styleFor(int32_t align, int32_t rgb) const {
    const int32_t p = pixelSize();
    const uint64_t key = styleKey(p, align, rgb);
    if (const auto it = styles_.find(key); it != styles_.end()) return it->second;
    host::TextStyle style;
    style.font = font;
    style.pixelSize = p;
    style.colour = toColor(rgb);
    style.align = align == FontStyle::RIGHT    ? host::Align::UpperRight
                  : align == FontStyle::CENTER ? host::Align::UpperCenter
                                               : host::Align::UpperLeft;
    style.wrap = false;
    style.clipToRect = false;
    return styles_.emplace(key, std::move(style)).first->second;
}

FontStyle* IvraFont::fallbackStyle() const {
    // The border is a channel sum of 384: 0xFF8000 gives 255 + 128 + 0 = 383 and takes brown,
    // 0xFF8100 gives 384 and takes white.
    const int32_t sum = ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF);
    return (sum >= 3 * 128 ? FontStyle::whiteMedium : FontStyle::brownMedium).get();
}

int32_t IvraFont::getWidth(std::string_view text) const {
    if (text.empty()) return 0;
    if (!font) {
        FontStyle* classic = fallbackStyle();
        return classic ? classic->getWidth(text) : 0;
    }
    // Truncated before the integer division: a measured 25.9 at zoom 2 gives 25 / 2 = 12.
    return int32_t(host::Text::measure(styleFor(FontStyle::LEFT, colour), text).x) / zoomLevel();
}

int32_t IvraFont::getHeight() {
    if (!font) {
        FontStyle* classic = fallbackStyle();
        return classic ? classic->getHeight() : 0;
    }
    // Size and zoom are kept with the height because both change the pixel size. The colour does
    // not, so setColor leaves the measurement alone.
    if (cachedHeight == 0 || measuredZoom != zoomLevel() || measuredSize != size) {
        // The 2 is added before the division by the zoom: a measured 31.6 at zoom 2 gives (31 + 2)
        // / 2 = 16.
        cachedHeight = int32_t(host::Text::measure(styleFor(FontStyle::LEFT, colour), "Adg").y) + 2;
        measuredZoom = zoomLevel();
        measuredSize = size;
    }
    return cachedHeight / zoomLevel();
}

void IvraFont::drawPass(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                        int32_t rgb) const {
    // Moving left by a whole canvas width makes x the right edge, by half a width the centre;
    // left-aligned text needs no shift.
    if (align == FontStyle::RIGHT) x -= CanvasBase::width;
    else if (align == FontStyle::CENTER) x -= CanvasBase::width / 2;
    g.drawTextLabel(text, x, y + kVerticalShift, styleFor(align, rgb));
}

void IvraFont::drawString(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align) const {
    if (text.empty()) return;
    if (!font) {
        if (FontStyle* classic = fallbackStyle()) classic->drawString(g, text, x, y, align);
        return;
    }
    drawPass(g, text, x, y, align, colour);
}

void IvraFont::drawStringShadowColor(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                                     int32_t shadowColour) const {
    if (text.empty()) return;
    if (!font) {
        drawString(g, text, x, y, align);
        return;
    }
    // The shadow is drawn first so that the text covers it where the two overlap.
    if (!CanvasBase::lowGraphics) drawPass(g, text, x, y + 1, align, shadowColour);
    drawPass(g, text, x, y, align, colour);
}

void IvraFont::drawStringShadow(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align,
                                const IvraFont* shadowFont) const {
    drawStringShadowColor(g, text, x, y, align, shadowFont ? shadowFont->colour : 0x303030);
}

std::vector<std::string> IvraFont::splitToWidth(std::string_view text, int32_t width) const {
    if (text.empty()) return {""};
    if (width < 1) return {std::string(text)};
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != '\r') plain += c;
    std::vector<std::string> lines;
    size_t start = 0;
    // One round per paragraph. A text ending in a line feed has an empty last paragraph, so "a"
    // plus a line feed gives the lines "a" and "".
    for (;;) {
        const size_t feed = plain.find('\n', start);
        const std::string_view paragraph =
            std::string_view(plain).substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        if (paragraph.empty()) {
            lines.emplace_back();
        } else {
            // Split into whole characters so that a break cannot fall inside a multi-byte one.
            const std::vector<std::string> chars = utf8::chars(paragraph);
            size_t pos = 0;
            for (;;) {
                while (pos < chars.size() && isBlank(chars[pos])) ++pos;
                // A paragraph of blanks alone ends here without adding a line, unlike an empty
                // paragraph.
                if (pos >= chars.size()) break;
                std::string candidate;
                size_t end = pos;
                size_t lastBlank = std::string::npos;
                bool overflow = false;
                // Grows the line by one character and measures the whole of it each time, until it
                // is too wide or the paragraph ends.
                while (end < chars.size()) {
                    candidate += chars[end];
                    if (isBlank(chars[end])) lastBlank = end;
                    ++end;
                    if (getWidth(candidate) > width) {
                        overflow = true;
                        break;
                    }
                }
                if (!overflow) {
                    lines.push_back(trimEnd(chars, pos, chars.size()));
                    break;
                }
                const size_t overflowAt = end - 1;
                // If "ab cd" has room for four characters, the d at index 4 overflows and the last
                // blank is at 2: the line is "ab" and the next starts at 3. The blank may itself
                // be the overflowing character, which then simply ends the line.
                if (lastBlank != std::string::npos && lastBlank > pos) {
                    lines.push_back(trimEnd(chars, pos, lastBlank));
                    pos = lastBlank + 1;
                } else if (overflowAt > pos) {
                    lines.push_back(trimEnd(chars, pos, overflowAt));
                    pos = overflowAt;
                } else {
                    // Not even one character fits: the line keeps it.
                    lines.push_back(chars[pos]);
                    pos = pos + 1;
                }
            }
        }
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
    // Still empty when the text held only blanks; the caller gets one line even then.
    if (lines.empty()) lines.emplace_back();
    return lines;
}
