#include "media/IvraFont.h"

#include <cmath>

#include "media/CanvasBase.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"

namespace {

int32_t zoomLevel() { return DrawContext::zoom > 0 ? DrawContext::zoom : 1; }

}  // namespace

std::shared_ptr<IvraFont> IvraFont::create(int32_t size, int32_t rgb) {
    auto f = std::make_shared<IvraFont>();
    f->font = host::Fonts::load("ivraui/font/Saira-Bold");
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

int32_t IvraFont::pixelSize() const {
    static constexpr double kFactor[5] = {1.0, 1.0, 1.792, 2.716, 3.689};
    const int32_t z = zoomLevel();
    const double factor = z <= 4 ? kFactor[z] : double(z);
    return int32_t(std::nearbyint(factor * size));
}

host::TextStyle IvraFont::styleFor(int32_t align) const {
    host::TextStyle style;
    style.font = font;
    style.pixelSize = pixelSize();
    style.colour = FontStyle::colourOfRgb(colour);
    style.align = align == FontStyle::RIGHT    ? host::Align::UpperRight
                  : align == FontStyle::CENTER ? host::Align::UpperCenter
                                               : host::Align::UpperLeft;
    return style;
}

int32_t IvraFont::getWidth(std::string_view text) const {
    if (!font || text.empty()) return 0;
    return int32_t(host::Text::measure(styleFor(FontStyle::LEFT), text).x) / zoomLevel();
}

int32_t IvraFont::getHeight() {
    if (!font) return 0;
    if (cachedHeight == 0 || measuredZoom != zoomLevel() || measuredSize != size) {
        cachedHeight = int32_t(host::Text::measure(styleFor(FontStyle::LEFT), "Adg").y) + 2;
        measuredZoom = zoomLevel();
        measuredSize = size;
    }
    return cachedHeight / zoomLevel();
}

void IvraFont::drawString(DrawContext& g, std::string_view text, int32_t x, int32_t y, int32_t align) const {
    if (!font) return;
    if (align == FontStyle::RIGHT) x -= CanvasBase::width;
    else if (align == FontStyle::CENTER) x -= CanvasBase::width / 2;
    g.drawTextLabel(text, x, y + FontStyle::verticalShift, styleFor(align));
}
