/*
 * Turns a picture name or number into a cached shared image, and draws images as bars and boxes of
 * a wanted size. The three getters go through cachedOrLoad, which searches the map for that kind
 * of picture and, on a miss, loads from the matching folder and stores the result. The painters
 * keep no state and draw nothing when an image is missing, so a getter's result can be passed to
 * them unchecked.
 */
#include "ui2/IvraImages.h"

#include <algorithm>
#include <exception>

#include "base/DebugLog.h"
#include "media/DrawContext.h"
#include "media/Image.h"

namespace {

// Loads through the image loader (pictures are stored for zoom 4 and scaled to the zoom); a failure is logged with its text and gives none.
std::shared_ptr<Image> loadLogged(const std::string& path, const std::string& what) {
    // The loader reports failure by exception. Catching it here turns a missing picture into a
    // null pointer instead of breaking off the caller's paint.
    try {
        return Image::createScaledImage(path);
    } catch (const std::exception& e) {
        DebugLog::log(what + " (" + e.what() + ")");
        return nullptr;
    }
}

template <class Map, class Key>
std::shared_ptr<Image> cachedOrLoad(Map& cache, const Key& key, const std::string& path, const std::string& what) {
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Image> image = loadLogged(path, what);
    // Only loaded images enter the map, so hasEffect never reports a failed one. The price is that
    // a name that keeps failing goes to the loader and the log on each request.
    if (image) cache.emplace(key, image);
    return image;
}

}  // namespace

std::string IvraImages::baseName(std::string_view name) {
    std::string s(name);
    std::replace(s.begin(), s.end(), '\\', '/');
    if (const size_t slash = s.rfind('/'); slash != std::string::npos) s.erase(0, slash + 1);
    if (s.size() >= 4) {
        std::string end = s.substr(s.size() - 4);
        // The unsigned char parameter matters, because tolower is undefined for negative char
        // values. Only this copy is lowered: the name keeps its case, so "Lock.png" and "lock.png"
        // are two different keys.
        std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (end == ".png") s.resize(s.size() - 4);
    }
    return s;
}

std::shared_ptr<Image> IvraImages::getImage(std::string_view name) {
    const std::string key = baseName(name);
    // Such names would point at a folder, not at a picture in it.
    if (key.empty() || key == "." || key == "..") return nullptr;
    return cachedOrLoad(mainImages, key, mainImageFolder + key, "Ivra UI image not found: " + key);
}

std::shared_ptr<Image> IvraImages::getTabIcon(int32_t n) {
    // A cached icon is found without making its path: panels ask for theirs every frame.
    if (const auto it = tabIcons.find(n); it != tabIcons.end()) return it->second;
    const std::string number = std::to_string(n);
    return cachedOrLoad(tabIcons, n, tabIconFolder + number, "Ivra UI tab icon not found: " + number);
}

std::shared_ptr<Image> IvraImages::getEffect(int32_t n) {
    const std::string number = std::to_string(n);
    return cachedOrLoad(effects, n, effectFolder + number, "Ivra UI VFX not found: " + number);
}

bool IvraImages::hasEffect(int32_t n) { return effects.contains(n); }

void IvraImages::resetState() {
    // This drops only the cache's references. Classes that hold their own pointers keep those
    // images alive until they reset too.
    mainImages.clear();
    tabIcons.clear();
    effects.clear();
}

int32_t IvraImages::barWidth(const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                             const std::shared_ptr<Image>& right, int32_t wanted) {
    if (!left || !middle || !right) return wanted;
    // The same minimum as in drawBar, so a caller can learn the width that will really be drawn.
    return std::max(wanted, left->getWidth() + middle->getWidth() + right->getWidth());
}

void IvraImages::drawBar(const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                         const std::shared_ptr<Image>& right, int32_t x, int32_t y, int32_t width, DrawContext& g) {
    if (!left || !middle || !right) return;
    const int32_t lw = left->getWidth(), mw = middle->getWidth(), rw = right->getWidth();
    const int32_t mh = middle->getHeight();
    // Raising the width keeps the caps from overlapping and leaves room for at least one whole
    // middle piece.
    width = std::max(width, lw + mw + rw);
    const int32_t span = width - lw - rw;
    // A middle of width 0 would never advance the loop. With caps of 5, a middle of 8 and width
    // 30, the span is 20: copies start at 0, 8 and 16, and the last is cut to 4.
    if (mw > 0 && span > 0) {
        for (int32_t offset = 0; offset < span; offset += mw)
            g.drawRegion(middle, 0, 0, std::min(mw, span - offset), mh, 0, x + lw + offset, y, 0);
    }
    g.drawRegion(left, 0, 0, lw, left->getHeight(), 0, x, y, 0);
    g.drawRegion(right, 0, 0, rw, right->getHeight(), 0, x + width - rw, y, 0);
}

void IvraImages::drawPiece(DrawContext& g, const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw,
                           int32_t sh, int32_t tx, int32_t ty, int32_t tw, int32_t th) {
    // Empty source sizes do occur: drawNineSlice passes them when the corners use up a whole side
    // of the image.
    if (!image || sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return;
    g.drawRegionScaled(image, sx, sy, sw, sh, 0, float(tx), float(ty), float(tw), float(th), 0);
}

void IvraImages::drawNineSlice(DrawContext& g, const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w,
                               int32_t h, int32_t corner, int32_t fillColour, bool fill) {
    if (!image || w <= 0 || h <= 0) return;
    const int32_t iw = DrawContext::imageWidth(image), ih = DrawContext::imageHeight(image);
    // Half the shorter side at most, so the corners cannot overlap in the source. A 20 x 10 image
    // with corner 6 gets c = 5, which leaves no height for the side edges and the centre, and
    // drawPiece skips those.
    const int32_t c = std::min(corner, std::min(iw, ih) / 2);
    if (c <= 0 || 2 * c >= w || 2 * c >= h) {
        g.drawImage(image, x + w / 2, y + h / 2, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
        return;
    }
    // The fill goes first so that it shows only through a transparent or skipped centre.
    if (fill) g.fillRectAlpha(x + c, y + c, w - 2 * c, h - 2 * c, fillColour, 1.f);
    g.drawRegion(image, 0, 0, c, c, 0, x, y, 0);
    g.drawRegion(image, iw - c, 0, c, c, 0, x + w - c, y, 0);
    g.drawRegion(image, 0, ih - c, c, c, 0, x, y + h - c, 0);
    g.drawRegion(image, iw - c, ih - c, c, c, 0, x + w - c, y + h - c, 0);
    // For a 30 wide image with c = 6 in a 100 wide box, 18 source pixels are stretched over 88.
    drawPiece(g, image, c, 0, iw - 2 * c, c, x + c, y, w - 2 * c, c);
    drawPiece(g, image, c, ih - c, iw - 2 * c, c, x + c, y + h - c, w - 2 * c, c);
    drawPiece(g, image, 0, c, c, ih - 2 * c, x, y + c, c, h - 2 * c);
    drawPiece(g, image, iw - c, c, c, ih - 2 * c, x + w - c, y + c, c, h - 2 * c);
    drawPiece(g, image, c, c, iw - 2 * c, ih - 2 * c, x + c, y + c, w - 2 * c, h - 2 * c);
}
