/*
 * Draws fills, lines, text and image regions on the host surface, turning logical coordinates into
 * device pixels through the zoom and the current translation. Fills and slanted lines stretch a
 * cached one-pixel texture of the current colour. Image calls end in blitWhole, which works in
 * whole numbers, or in blitRect, which works in floats and also does quarter turns. Translation,
 * clip and colour persist between calls, so the order of translate, setClip and the colour setters
 * matters. Without a surface the drawing calls do nothing.
 */
#include "media/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "host/Services.h"
#include "host/Surface.h"
#include "media/CanvasBase.h"
#include "media/GuiScale.h"
#include "media/Image.h"

namespace {

// Null while no surface exists, so every caller tests the result before using it.
host::Surface* surfaceOrNull() { return host::services().surface.get(); }

int32_t saturate(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A key part that tells every float apart: its four bytes as they are (a fill makes its key
// every call, so it is short and made in one step).
void appendBits(std::string& key, float f) {
    char bytes[sizeof f];
    std::memcpy(bytes, &f, sizeof f);
    key.append(bytes, sizeof f);
}

}  // namespace

// ---- translation, clip, colour ----

int32_t DrawContext::zoomed(int64_t v) { return saturate(int64_t(saturate(v)) * zoom); }

// Only v is logical; the translation is already in device pixels and isn't zoomed again. At zoom 2
// with a translation of 6, v = 10 lands on 26.
int32_t DrawContext::placed(int32_t v, int32_t translation) { return saturate(int64_t(zoomed(v)) + translation); }

// Uses the translation recorded by setClip, not the current one, so a later translate moves what
// is drawn but leaves the clip where it was.
int32_t DrawContext::clipLeft() const { return saturate(int64_t(clipX) + clipOriginX); }

int32_t DrawContext::clipTop() const { return saturate(int64_t(clipY) + clipOriginY); }

void DrawContext::translate(int32_t dx, int32_t dy) {
    // Steps accumulate: the new offset is zoomed and added to the translation already in force.
    translateX = placed(dx, translateX);
    translateY = placed(dy, translateY);
}

int32_t DrawContext::getTranslateX() const { return translateX / zoom; }

int32_t DrawContext::getTranslateY() const { return keyboardOffset + translateY / zoom; }

// Replaces the previous clip rather than intersecting with it. The current translation is stored
// as the clip's origin, so translate first if the clip is to move along.
void DrawContext::setClip(int32_t x, int32_t y, int32_t w, int32_t h) {
    clipOn = true;
    clipX = zoomed(x);
    clipY = zoomed(y);
    clipWidth = zoomed(w);
    clipHeight = zoomed(h);
    clipOriginX = translateX;
    clipOriginY = translateY;
}

void DrawContext::coverScreen() {
    if (host::Surface* s = surfaceOrNull()) s->coverScreen();
}

// Clearing clipOn is enough to drop the clip: its old numbers remain, but they decide nothing
// until setClip turns it on again.
void DrawContext::reset() {
    translateX = 0;
    translateY = 0;
    clipOn = false;
}

host::Affine2 DrawContext::matrix() const {
    const host::Surface* s = surfaceOrNull();
    return s ? s->matrix() : host::Affine2{};
}

void DrawContext::setMatrix(const host::Affine2& m) {
    if (host::Surface* s = surfaceOrNull()) s->setMatrix(m);
}

// The pivot is a logical point under the current translation. The scale stays in the surface's
// matrix afterwards, so a caller that wants it for a few draws takes matrix() first and hands it
// back to setMatrix.
void DrawContext::scaleAbout(float k, int32_t x, int32_t y) {
    if (host::Surface* s = surfaceOrNull()) s->scaleAboutPivot({k, k}, {float(x * zoom + translateX), float(y * zoom + translateY)});
}

// Also returns alpha to 1, which ends any translucency left by an earlier setColorAlpha or
// fillRectAlpha.
void DrawContext::setColor(int32_t rgb) { setColorAlpha(rgb, 1.f); }

void DrawContext::setColorAlpha(int32_t rgb, float alpha) {
    colourRed = channel(rgb, 16);
    colourGreen = channel(rgb, 8);
    colourBlue = channel(rgb, 0);
    colourAlpha = alpha;
}

// Alpha keeps its previous value here; colour.a is not read.
void DrawContext::setColorChannels(const host::Rgba& colour) {
    colourRed = colour.r;
    colourGreen = colour.g;
    colourBlue = colour.b;
}

// ---- the texture cache ----

void DrawContext::cacheTexture(const std::string& key, host::TexturePtr texture) {
    if (!texture) return;
    const int64_t limit = int64_t(CanvasBase::width) * CanvasBase::height;
    // Textures with at least as many pixels as the logical canvas stay out of the cache. While the
    // canvas is still 0 x 0 this turns away even a one-pixel texture, and colourTexture then makes
    // a new one on each call.
    if (int64_t(texture->width()) * texture->height() >= limit) return;
    // The cache is emptied as a whole, with no eviction by age. Doing it before the insert keeps
    // the new entry.
    if (textureCache.size() > kTextureCacheLimit) textureCache.clear();
    textureCache.insert_or_assign(key, std::move(texture));
}

// The key has to encode every channel that goes into the pixel, since a hit is returned without
// comparing colours. Null means no surface or no texture, which the drawing callers accept.
host::TexturePtr DrawContext::colourTexture(const std::string& key, float r, float g, float b, float a) {
    auto it = textureCache.find(key);
    // A texture of a surface that has gone (the renderer was replaced) counts as a miss.
    if (it != textureCache.end() && it->second->isAlive()) return it->second;
    host::Surface* s = surfaceOrNull();
    if (!s) return nullptr;
    host::TexturePtr tex = s->createTexture(1, 1);
    if (!tex) return nullptr;
    tex->setPixel(0, 0, host::toRgba8({r, g, b, a}));
    tex->commit();
    cacheTexture(key, tex);
    return tex;
}

// ---- fills and outlines ----

void DrawContext::drawStretched(const host::TexturePtr& tex, DeviceRect d) {
    host::Surface* s = surfaceOrNull();
    if (!s || !tex) return;
    if (clipOn) {
        // The texture is one colour, so cutting the rectangle to the clip first changes no pixel;
        // it spares renderers that lose a stretched texel cut below one texel by their clip.
        const float left = float(clipLeft()), top = float(clipTop());
        const float x0 = std::max(d.x, left), y0 = std::max(d.y, top);
        const float x1 = std::min(d.x + d.w, left + float(clipWidth)), y1 = std::min(d.y + d.h, top + float(clipHeight));
        if (x1 <= x0 || y1 <= y0) return;
        s->beginClipGroup({clipLeft(), clipTop(), clipWidth, clipHeight});
        // Positions inside a clip group count from the group's corner, hence the subtraction. With
        // the clip's left edge at 20, a rectangle spanning 10 to 40 is cut to 20..40 and drawn at
        // 0 with width 20.
        s->drawTexture(tex, {x0 - left, y0 - top, x1 - x0, y1 - y0});
        s->endClipGroup();
    } else {
        s->drawTexture(tex, {d.x, d.y, d.w, d.h});
    }
}

void DrawContext::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dw = zoomed(w), dh = zoomed(h);
    // A negative size draws nothing; the rectangle isn't flipped to the other side.
    if (dw < 0 || dh < 0) return;
    const int32_t dx = placed(x, translateX), dy = placed(y, translateY);
    // One key buffer for every fill (main thread only): no allocation per call.
    static std::string key;
    // The prefix keeps fill keys apart from the "dl" keys of drawRotatedBand, which shares the
    // cache but always uses alpha 1 and so leaves alpha out.
    key.assign("fr11");
    appendBits(key, colourRed);
    appendBits(key, colourGreen);
    appendBits(key, colourBlue);
    appendBits(key, colourAlpha);
    host::TexturePtr tex = colourTexture(key, colourRed, colourGreen, colourBlue, colourAlpha);
    drawStretched(tex, {float(dx), float(dy), float(dw), float(dh)});
}

void DrawContext::fillRectAlpha(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rgb, float alpha) {
    // The colour and alpha stay set after the fill and apply to later fills too.
    setColorAlpha(rgb, alpha);
    fillRect(x, y, w, h);
}

// The fill has alpha 0.5 whatever level is passed.
void DrawContext::fillRectTranslucent(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rgb, int32_t /*level*/) {
    setColorAlpha(rgb, 0.5f);
    fillRect(x, y, w, h);
}

void DrawContext::fillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t, int32_t) { fillRect(x, y, w, h); }

void DrawContext::fillArea(int32_t x, int32_t y, int32_t w, int32_t h, int32_t, int32_t) { fillRect(x, y, w, h); }

// Lays half-transparent black over the rectangle; the image has no influence on it.
void DrawContext::shadeRect(const std::shared_ptr<Image>&, int32_t x, int32_t y, int32_t w, int32_t h) {
    setColorAlpha(0, 0.5f);
    fillRect(x, y, w, h);
}

void DrawContext::drawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    fillRect(x, y, w, 1);
    fillRect(x, y, 1, h);
    // The right and bottom edges lie at x + w and y + h, outside the w x h area, and the extra 1
    // closes their shared corner. A 10 x 5 outline therefore covers 11 x 6 logical pixels.
    fillRect(x + w, y, 1, h + 1);
    fillRect(x, y + h, w + 1, 1);
}

void DrawContext::drawRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t, int32_t) { drawRect(x, y, w, h); }

// ---- lines ----

void DrawContext::drawRotatedBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float height) {
    host::Surface* s = surfaceOrNull();
    if (!s) return;
    const float px1 = float(placed(x1, translateX)), py1 = float(placed(y1, translateY));
    const float px2 = float(placed(x2, translateX)), py2 = float(placed(y2, translateY));
    static std::string key;
    key.assign("dl");
    appendBits(key, colourRed);
    appendBits(key, colourGreen);
    appendBits(key, colourBlue);
    host::TexturePtr tex = colourTexture(key, colourRed, colourGreen, colourBlue, 1.f);
    if (!tex) return;
    const float dx = px2 - px1, dy = py2 - py1;
    // atan only gives -90 to 90 degrees, so lines running left get half a turn more: from (0, 0)
    // to (-10, 10) it yields -45, corrected to 135. A vertical line divides by zero, and the
    // infinite quotient gives 90 or -90.
    float angle = std::atan(dy / dx) * 57.29578f;
    if (dx < 0) angle += 180.f;
    const float length = std::sqrt(dx * dx + dy * dy);
    float ox = 0, oy = 0;
    if (clipOn) {
        s->beginClipGroup({clipLeft(), clipTop(), clipWidth, clipHeight});
        ox = float(clipLeft());
        oy = float(clipTop());
    }
    // The rotation goes into the surface's shared matrix, so the old one is put back before
    // anything else is drawn.
    const host::Affine2 before = s->matrix();
    s->rotateAboutPivot(angle, {px1 - ox, py1 - oy});
    s->drawTexture(tex, {px1 - ox, py1 - oy, length, height});
    s->setMatrix(before);
    if (clipOn) s->endClipGroup();
}

void DrawContext::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Level and upright lines become plain fills, which need no rotation and keep the current
    // alpha. The far end is left out: x from 3 to 8 fills 3 to 7, and two equal points fill
    // nothing.
    if (y1 == y2) {
        fillRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
        return;
    }
    if (x1 == x2) {
        fillRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1));
        return;
    }
    drawRotatedBand(x1, y1, x2, y2, 1.f);
}

void DrawContext::drawThickLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness) {
    // Equal points give drawRotatedBand no direction, so they stop here.
    if (x1 == x2 && y1 == y2) return;
    drawRotatedBand(x1, y1, x2, y2, float(thickness));
}

// ---- text ----

void DrawContext::drawTextLabel(std::string_view text, int32_t x, int32_t y, const host::TextStyle& style) {
    host::Surface* s = surfaceOrNull();
    if (!s) return;
    float px = float(placed(x, translateX)), py = float(placed(y, translateY));
    // The label's box is as wide as the screen and 100 high in device pixels, wherever the text
    // starts; only its position is zoomed and translated.
    const float width = float(GuiScale::screenWidthPx());
    if (clipOn) {
        s->beginClipGroup({clipLeft(), clipTop(), clipWidth, clipHeight});
        s->drawLabel({px - float(clipLeft()), py - float(clipTop()), width, 100.f}, text, style);
        s->endClipGroup();
    } else {
        s->drawLabel({px, py, width, 100.f}, text, style);
    }
}

// ---- image blits ----

namespace {

// The blit helpers that take an Image by reference use its texture without a test, so each path to
// them has to pass this check first.
bool drawable(const std::shared_ptr<Image>& image) { return image && image->texture; }

}  // namespace

// Raw sizes are device pixels, and the division truncates: 33 raw pixels at zoom 2 count as 16, so
// drawImage, which zooms that back, shows 32 of them.
int32_t DrawContext::imageWidth(const std::shared_ptr<Image>& image) { return image ? image->rawWidth / zoom : 0; }

int32_t DrawContext::imageHeight(const std::shared_ptr<Image>& image) { return image ? image->rawHeight / zoom : 0; }

// Rectangles that don't meet give a zero or negative size, which callers test for. Position and
// size are truncated separately, so an overlap narrower than one pixel also counts as empty: spans
// 10.5..15.5 and 0..13 give x = 10, width 2.
host::RectF DrawContext::intersectRect(const host::RectF& a, const host::RectF& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    return {std::trunc(left), std::trunc(top), std::trunc(right - left), std::trunc(bottom - top)};
}

void DrawContext::drawImage(const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t anchor) {
    // A null image is fine here: its size reads as 0 and drawRegion then returns.
    drawRegion(image, 0, 0, imageWidth(image), imageHeight(image), 0, x, y, anchor);
}

void DrawContext::drawImageTopLeft(const std::shared_ptr<Image>& image, int32_t x, int32_t y) {
    drawImage(image, x, y, ANCHOR_LEFT | ANCHOR_TOP);
}

void DrawContext::drawImageWhole(const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t anchor) {
    drawImage(image, x, y, anchor);
}

void DrawContext::drawImageAtFloat(const std::shared_ptr<Image>& image, float fx, float fy, int32_t anchor) {
    drawRegionAtFloat(image, 0, 0, imageWidth(image), imageHeight(image), 0, fx, fy, anchor);
}

void DrawContext::drawRegion(const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                             int32_t transform, int32_t x, int32_t y, int32_t anchor) {
    if (!drawable(image)) return;
    const int32_t dsx = zoomed(sx), dsy = zoomed(sy), dsw = zoomed(sw), dsh = zoomed(sh), dx = zoomed(x), dy = zoomed(y);
    // True from blitWhole means finished, even if nothing was visible; false means the numbers
    // were too large and the float path must draw. Transforms 4 to 7 are quarter turns, which
    // blitWhole doesn't handle.
    if ((transform < 4 || transform > 7) && blitWhole(*image, dsx, dsy, dsw, dsh, transform, dx, dy, anchor)) return;
    blitPlaced(*image, float(dsx), float(dsy), dsw, dsh, transform, dx, dy, anchor);
}

void DrawContext::drawRegion64(const std::shared_ptr<Image>& image, int64_t sx, int64_t sy, int32_t sw, int32_t sh,
                               int32_t transform, int32_t x, int32_t y, int32_t anchor) {
    const float z = float(zoom);
    blitDevice(image, float(sx) * z, float(sy) * z, zoomed(sw), zoomed(sh), transform, zoomed(x), zoomed(y), anchor);
}

// Unlike drawRegion this keeps fractions: neither the position nor the anchor shift is cut to
// whole pixels.
void DrawContext::drawRegionAtFloat(const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw,
                                    int32_t sh, int32_t transform, float fx, float fy, int32_t anchor) {
    const float z = float(zoom);
    blitDeviceAtFloat(image, float(sx) * z, float(sy) * z, float(sw) * z, float(sh) * z, transform, fx * z, fy * z,
                      anchor);
}

void DrawContext::drawRegionWithFlag(const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw,
                                     int32_t sh, int32_t transform, int32_t x, int32_t y, int32_t anchor, bool) {
    drawRegion(image, sx, sy, sw, sh, transform, x, y, anchor);
}

void DrawContext::blitDevice(const std::shared_ptr<Image>& image, float sx, float sy, int32_t sw, int32_t sh,
                             int32_t transform, int32_t x, int32_t y, int32_t anchor) {
    if (!drawable(image)) return;
    // Whole source numbers below 2^22 are exact as integers too.
    constexpr float kExact = 1 << 22;
    // The size test has to precede the casts, because converting a float beyond the int64 range is
    // undefined. NaN fails the comparison as well and goes to blitPlaced.
    if ((transform < 4 || transform > 7) && std::fabs(sx) < kExact && std::fabs(sy) < kExact &&
        float(int64_t(sx)) == sx && float(int64_t(sy)) == sy &&
        blitWhole(*image, int64_t(sx), int64_t(sy), sw, sh, transform, x, y, anchor))
        return;
    blitPlaced(*image, sx, sy, sw, sh, transform, x, y, anchor);
}

void DrawContext::blitPlaced(const Image& image, float sx, float sy, int32_t sw, int32_t sh, int32_t transform,
                             int32_t x, int32_t y, int32_t anchor) {
    // Left and top anchors need no shift, as the position already names that corner. The shift is
    // truncated before use, so an image 15 wide centred on x moves left by 7, not 7.5, the same as
    // blitWhole.
    float shiftX = 0, shiftY = 0;
    if (anchor & ANCHOR_HCENTER) shiftX -= float(sw) / 2;
    if (anchor & ANCHOR_RIGHT) shiftX -= float(sw);
    if (anchor & ANCHOR_VCENTER) shiftY -= float(sh) / 2;
    if (anchor & ANCHOR_BOTTOM) shiftY -= float(sh);
    const float dx = float(saturate(int64_t(x) + translateX)) + std::trunc(shiftX);
    const float dy = float(saturate(int64_t(y) + translateY)) + std::trunc(shiftY);
    blitRect(image, sx, sy, {dx, dy, float(sw), float(sh)}, transform);
}

bool DrawContext::blitWhole(const Image& image, int64_t sx, int64_t sy, int32_t sw, int32_t sh, int32_t transform,
                            int32_t x, int32_t y, int32_t anchor) {
    // Below 2^22 each number, and so every sum of blitRect, is exact in float: whole numbers give the
    // same ones.
    // The sums are taken in 64 bits unsaturated: beyond the int range they fail the bound anyway.
    constexpr int64_t kExact = 1 << 22;
    auto exact = [](int64_t v) { return v > -kExact && v < kExact; };
    const int64_t ox = int64_t(x) + translateX, oy = int64_t(y) + translateY;
    const int64_t left = int64_t(clipX) + clipOriginX, top = int64_t(clipY) + clipOriginY;
    // The clip's numbers count only while the clip is on; stale large ones must not force the
    // float path.
    if (!exact(sx) || !exact(sy) || !exact(sw) || !exact(sh) || !exact(ox) || !exact(oy) ||
        (clipOn && (!exact(left) || !exact(top) || !exact(clipWidth) || !exact(clipHeight))))
        return false;
    host::Surface* s = surfaceOrNull();
    const host::TexturePtr& tex = image.texture;
    // Nothing to draw is reported as done, otherwise the caller would run the float path for no
    // result.
    if (!s || sw <= 0 || sh <= 0 || tex->width() <= 0 || tex->height() <= 0) return true;
    int64_t shiftX = 0, shiftY = 0;  // in halves, cut toward zero as the float way truncates
    if (anchor & ANCHOR_HCENTER) shiftX -= sw;
    if (anchor & ANCHOR_RIGHT) shiftX -= 2 * int64_t(sw);
    if (anchor & ANCHOR_VCENTER) shiftY -= sh;
    if (anchor & ANCHOR_BOTTOM) shiftY -= 2 * int64_t(sh);
    // Division truncates toward zero: a centred width of 15 gives -15 / 2 = -7.
    const int64_t dx = ox + shiftX / 2, dy = oy + shiftY / 2;
    int64_t x0 = dx, y0 = dy, x1 = dx + sw, y1 = dy + sh;
    if (clipOn) {
        x0 = std::max(x0, left);
        y0 = std::max(y0, top);
        x1 = std::min(x1, left + clipWidth);
        y1 = std::min(y1, top + clipHeight);
        if (x1 <= x0 || y1 <= y0) return true;
    }
    const bool revX = transform == 2 || transform == 3, revY = transform == 1 || transform == 3;
    // The source start skips what the clip cut, measured from the far end on a reversed axis. With
    // dx = 10, sw = 20 and a clip from 15 to 100, the plain blit starts at sx + 5, while the
    // mirrored one starts at sx because the cut pixels are its last columns.
    const int64_t srcX = sx + (revX ? dx + sw - x1 : x0 - dx), srcY = sy + (revY ? dy + sh - y1 : y0 - dy);
    s->drawTexels(tex, {int(srcX), int(srcY), int(x1 - x0), int(y1 - y0)}, int(x0), int(y0), revX, revY);
    return true;
}

void DrawContext::blitDeviceAtFloat(const std::shared_ptr<Image>& image, float sx, float sy, float sw, float sh,
                                    int32_t transform, float fx, float fy, int32_t anchor) {
    if (!drawable(image)) return;
    float shiftX = 0, shiftY = 0;
    if (anchor & ANCHOR_HCENTER) shiftX -= sw / 2;
    if (anchor & ANCHOR_RIGHT) shiftX -= sw;
    if (anchor & ANCHOR_VCENTER) shiftY -= sh / 2;
    if (anchor & ANCHOR_BOTTOM) shiftY -= sh;
    blitRect(*image, sx, sy, {fx + float(translateX) + shiftX, fy + float(translateY) + shiftY, sw, sh}, transform);
}

// Takes a destination already anchored and translated, in device pixels, and a source region of
// the same size. Image and texture must exist.
void DrawContext::blitRect(const Image& image, float sx, float sy, host::RectF d, int32_t transform) {
    host::Surface* s = surfaceOrNull();
    if (!s || d.w <= 0 || d.h <= 0) return;
    const host::TexturePtr& tex = image.texture;
    const float tw = float(tex->width()), th = float(tex->height());
    if (tw <= 0 || th <= 0) return;
    const host::RectF clip{float(clipLeft()), float(clipTop()), float(clipWidth), float(clipHeight)};

    if (transform < 4 || transform > 7) {
        // Plain and mirrored: cut D to the clip and show from the source what the unclipped blit
        // would show there, counting the cut from the far end along a reversed axis.
        const bool revX = transform == 2 || transform == 3, revY = transform == 1 || transform == 3;
        host::RectF v = d;
        if (clipOn) {
            v = intersectRect(d, clip);
            if (v.w <= 0 || v.h <= 0) return;
        }
        // Measured against the truncated rectangle v, so the source shifts by the same amount as
        // the visible part.
        const float cutL = v.x - d.x, cutT = v.y - d.y;
        const float cutR = (d.x + d.w) - (v.x + v.w), cutB = (d.y + d.h) - (v.y + v.h);
        const float srcX = sx + (revX ? cutR : cutL), srcY = sy + (revY ? cutB : cutT);
        host::RectF dst = v;
        // A mirrored axis is passed as a negative size starting from the far edge: x = 10, width
        // 20 becomes x = 30, width -20.
        if (revX) {
            dst.x += dst.w;
            dst.w = -dst.w;
        }
        if (revY) {
            dst.y += dst.h;
            dst.h = -dst.h;
        }
        // The surface takes the source region as fractions of the texture, hence the divisions by
        // tw and th.
        s->drawTextureRegion(tex, {srcX / tw, srcY / th, v.w / tw, v.h / th}, dst);
        return;
    }

    // Quarter turns about the centre of D. The turned picture covers D turned, so that is what is
    // tested against the clip; the clip group then cuts what finally shows.
    const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
    if (clipOn) {
        // Width and height swap about the same centre: a 40 x 20 rectangle centred on (50, 50)
        // covers x 40..60 and y 30..70 once turned.
        const host::RectF turned{cx - d.h / 2, cy - d.w / 2, d.h, d.w};
        const host::RectF v = intersectRect(turned, clip);
        if (v.w <= 0 || v.h <= 0) return;
        s->beginClipGroup({clipLeft(), clipTop(), clipWidth, clipHeight});
    }
    // With a clip group open, coordinates count from its corner; without one they are already
    // absolute.
    const float ox = clipOn ? clip.x : 0.f, oy = clipOn ? clip.y : 0.f;
    savedTransform = s->matrix();
    // Transform 5 turns by 90 degrees, while 4, 6 and 7 turn by 270; 4 and 7 add a mirror below,
    // which is applied to the rectangle before it is turned.
    s->rotateAboutPivot(transform == 5 ? 90.f : 270.f, {cx - ox, cy - oy});
    host::RectF dst{d.x - ox, d.y - oy, d.w, d.h};
    if (transform == 4) {
        dst.x += dst.w;
        dst.w = -dst.w;
    } else if (transform == 7) {
        dst.y += dst.h;
        dst.h = -dst.h;
    }
    s->drawTextureRegion(tex, {sx / tw, sy / th, d.w / tw, d.h / th}, dst);
    s->setMatrix(savedTransform);
    if (clipOn) s->endClipGroup();
}

void DrawContext::drawRegionScaled(const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw,
                                   int32_t sh, int32_t, float fx, float fy, float fw, float fh, int32_t anchor) {
    // Written as !(fh > 0) so that NaN is refused along with zero and negative sizes; both values
    // are divisors further down.
    if (!drawable(image) || !(fh > 0) || !(fw > 0) || sh < 1 || sw < 1) return;
    host::Surface* s = surfaceOrNull();
    if (!s) return;
    const float z = float(zoom);
    const float W = fw * z, H = fh * z;
    float X = fx * z + float(translateX), Y = fy * z + float(translateY);
    if (anchor & ANCHOR_HCENTER) X -= W / 2;
    if (anchor & ANCHOR_RIGHT) X -= W;
    if (anchor & ANCHOR_VCENTER) Y -= H / 2;
    if (anchor & ANCHOR_BOTTOM) Y -= H;
    const host::RectF d{X, Y, W, H};
    host::RectF v = d;
    if (clipOn) {
        v = intersectRect(d, {float(clipLeft()), float(clipTop()), float(clipWidth), float(clipHeight)});
        if (v.w <= 0 || v.h <= 0) return;
    }
    const float Sx = float(sx) * z, Sy = float(sy) * z, Sw = float(sw) * z, Sh = float(sh) * z;
    // The cut is converted from destination to source scale. If a region 10 wide is drawn 20 wide
    // and the clip removes 5 on the left, the source starts 2.5 further in.
    const float left = Sx + (v.x - d.x) / W * Sw, top = Sy + (v.y - d.y) / H * Sh;
    const float width = v.w / W * Sw, height = v.h / H * Sh;
    const host::TexturePtr& tex = image->texture;
    const float tw = float(tex->width()), th = float(tex->height());
    if (tw <= 0 || th <= 0) return;
    s->drawTextureRegion(tex, {left / tw, top / th, width / tw, height / th}, v);
}

// The clip isn't applied here, so the image can extend beyond it. Any nonzero flip passes the
// width as negative.
void DrawContext::drawImageStretched(const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w, int32_t h,
                                     int32_t flip) {
    host::Surface* s = surfaceOrNull();
    if (!s || !drawable(image)) return;
    const float X = float(placed(x, translateX)), Y = float(placed(y, translateY));
    const float W = float(zoomed(w)), H = float(zoomed(h));
    s->drawTexture(image->texture, flip != 0 ? host::RectF{X, Y, -W, H} : host::RectF{X, Y, W, H});
}

// Neither the translation nor the clip enters: x and y count from the surface's own origin.
void DrawContext::drawImageOnScreen(const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w, int32_t h) {
    host::Surface* s = surfaceOrNull();
    if (!s || !drawable(image)) return;
    s->drawTexture(image->texture, {float(zoomed(x)), float(zoomed(y)), float(zoomed(w)), float(zoomed(h))});
}

void DrawContext::drawSmallRegion(const std::shared_ptr<Small>&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, int32_t) {}

// ---- colour values and tint ----

bool DrawContext::isTintable(const host::Rgba& c) {
    auto same = [&c](const host::Rgba& o) {
        const float dr = c.r - o.r, dg = c.g - o.g, db = c.b - o.b, da = c.a - o.a;
        // Squared distance with a tiny tolerance, so channel values that differ only by rounding
        // still match.
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    };
    return !same({0, 0, 0, 0}) && !same(transparentWhite);
}

// Returns a new image and leaves img0 as it was. Level 0 keeps the colours and level 1 replaces
// them with rgb: a red of 0.2 moved toward 1 at level 0.5 becomes 0.6. Alpha is carried over
// unchanged.
std::shared_ptr<Image> DrawContext::blend(const std::shared_ptr<Image>& img0, float level, int32_t rgb) {
    if (!drawable(img0)) return nullptr;
    const float R = channel(rgb, 16), G = channel(rgb, 8), B = channel(rgb, 0);
    const host::Texture& from = *img0->texture;
    std::shared_ptr<Image> out = Image::createImage(from.width(), from.height());
    if (!out) return nullptr;
    auto clamp01 = [](float f) { return f < 0 ? 0.f : (f > 1 ? 1.f : f); };
    const host::PixelBuffer& src = from.pixels();
    host::PixelBuffer& dst = out->texture->pixels();
    for (size_t i = 0; i < src.px.size() && i < dst.px.size(); ++i) {
        host::Rgba c = host::toRgba(src.px[i]);
        if (isTintable(c)) {
            c.r = clamp01(c.r + (R - c.r) * level);
            c.g = clamp01(c.g + (G - c.g) * level);
            c.b = clamp01(c.b + (B - c.b) * level);
            dst.px[i] = host::toRgba8(c);
        } else {
            // Pixels that aren't tinted are copied in their stored form, with no conversion
            // through float.
            dst.px[i] = src.px[i];
        }
    }
    Image::applyTextureSettings(out);
    // Comes after the pixel loop so that the commit covers the finished pixels.
    out->texture->commit();
    return out;
}

int32_t DrawContext::blendChannel(float level, int32_t from, int32_t to) {
    const float a = float(from & 0xFF) * 0.00390625f, b = float(to & 0xFF) * 0.00390625f;
    float r = a + (a + b * 255.f) * level;
    r = std::clamp(r, 0.f, 255.f);
    return int32_t(r) & 0xFF;
}

int32_t DrawContext::rgbOfColour(const host::Rgba& c) {
    // Truncates instead of rounding, so 0.5 becomes 127. Alpha is dropped.
    auto part = [](float f) { return int32_t(f * 255.f) & 0xFF; };
    return (part(c.r) << 16) | (part(c.g) << 8) | part(c.b);
}

void DrawContext::resetState() {
    // Zoom restarts at 1, not 0, because the size and translation getters divide by it.
    zoom = 1;
    textureCache = {};
    keyboardOffset = 0;
}
