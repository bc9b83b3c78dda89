#include "media/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/DisplayScaler.h"
#include "core/GameCanvas.h"
#include "host/Services.h"
#include "host/Surface.h"

namespace {

host::Surface* surfaceOrNull() { return host::services().surface.get(); }

// A key part that tells every float apart: its bits in hex.
void appendBits(std::string& key, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", bits);
    key.append(buf, 8);
}

}  // namespace

// ---- translation, clip, colour ----

void DrawContext::translate(int32_t dx, int32_t dy) {
    translateX += dx * zoom;
    translateY += dy * zoom;
}

int32_t DrawContext::getTranslateX() const { return translateX / zoom; }

int32_t DrawContext::getTranslateY() const { return keyboardOffset + translateY / zoom; }

void DrawContext::setClip(int32_t x, int32_t y, int32_t w, int32_t h) {
    clipOn = true;
    clipX = x * zoom;
    clipY = y * zoom;
    clipWidth = w * zoom;
    clipHeight = h * zoom;
    clipOriginX = translateX;
    clipOriginY = translateY;
}

void DrawContext::reset() {
    translateX = 0;
    translateY = 0;
    clipOn = false;
}

void DrawContext::setColor(int32_t rgb) { setColorAlpha(rgb, 1.f); }

void DrawContext::setColorAlpha(int32_t rgb, float alpha) {
    colourRed = channel(rgb, 16);
    colourGreen = channel(rgb, 8);
    colourBlue = channel(rgb, 0);
    colourAlpha = alpha;
}

void DrawContext::setColorChannels(const host::Rgba& colour) {
    colourRed = colour.r;
    colourGreen = colour.g;
    colourBlue = colour.b;
}

// ---- the texture cache ----

void DrawContext::cacheTexture(const std::string& key, host::TexturePtr texture) {
    if (!texture) return;
    const int64_t limit = int64_t(GameCanvas::width) * GameCanvas::height;
    if (int64_t(texture->width()) * texture->height() >= limit) return;
    if (textureCache.size() > kTextureCacheLimit) textureCache.clear();
    textureCache.insert_or_assign(key, std::move(texture));
}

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
        s->drawTexture(tex, {x0 - left, y0 - top, x1 - x0, y1 - y0});
        s->endClipGroup();
    } else {
        s->drawTexture(tex, {d.x, d.y, d.w, d.h});
    }
}

void DrawContext::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    const int32_t dw = w * zoom, dh = h * zoom;
    if (dw < 0 || dh < 0) return;
    const int32_t dx = x * zoom + translateX, dy = y * zoom + translateY;
    std::string key = "fr11";
    key.reserve(4 + 32);
    appendBits(key, colourRed);
    appendBits(key, colourGreen);
    appendBits(key, colourBlue);
    appendBits(key, colourAlpha);
    host::TexturePtr tex = colourTexture(key, colourRed, colourGreen, colourBlue, colourAlpha);
    drawStretched(tex, {float(dx), float(dy), float(dw), float(dh)});
}

void DrawContext::fillRectAlpha(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rgb, float alpha) {
    setColorAlpha(rgb, alpha);
    fillRect(x, y, w, h);
}

void DrawContext::fillRectTranslucent(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rgb, int32_t /*level*/) {
    setColorAlpha(rgb, 0.5f);
    fillRect(x, y, w, h);
}

void DrawContext::fillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t, int32_t) { fillRect(x, y, w, h); }

void DrawContext::fillArea(int32_t x, int32_t y, int32_t w, int32_t h, int32_t, int32_t) { fillRect(x, y, w, h); }

void DrawContext::shadeRect(const std::shared_ptr<Image>&, int32_t x, int32_t y, int32_t w, int32_t h) {
    setColorAlpha(0, 0.5f);
    fillRect(x, y, w, h);
}

void DrawContext::drawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    fillRect(x, y, w, 1);
    fillRect(x, y, 1, h);
    fillRect(x + w, y, 1, h + 1);
    fillRect(x, y + h, w + 1, 1);
}

void DrawContext::drawRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t, int32_t) { drawRect(x, y, w, h); }

// ---- lines ----

void DrawContext::drawRotatedBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float height) {
    host::Surface* s = surfaceOrNull();
    if (!s) return;
    const float px1 = float(x1 * zoom + translateX), py1 = float(y1 * zoom + translateY);
    const float px2 = float(x2 * zoom + translateX), py2 = float(y2 * zoom + translateY);
    std::string key = "dl";
    key.reserve(2 + 24);
    appendBits(key, colourRed);
    appendBits(key, colourGreen);
    appendBits(key, colourBlue);
    host::TexturePtr tex = colourTexture(key, colourRed, colourGreen, colourBlue, 1.f);
    if (!tex) return;
    const float dx = px2 - px1, dy = py2 - py1;
    float angle = std::atan(dy / dx) * 57.29578f;
    if (dx < 0) angle += 180.f;
    const float length = std::sqrt(dx * dx + dy * dy);
    float ox = 0, oy = 0;
    if (clipOn) {
        s->beginClipGroup({clipLeft(), clipTop(), clipWidth, clipHeight});
        ox = float(clipLeft());
        oy = float(clipTop());
    }
    const host::Affine2 before = s->matrix();
    s->rotateAboutPivot(angle, {px1 - ox, py1 - oy});
    s->drawTexture(tex, {px1 - ox, py1 - oy, length, height});
    s->setMatrix(before);
    if (clipOn) s->endClipGroup();
}

void DrawContext::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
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
    if (x1 == x2 && y1 == y2) return;
    drawRotatedBand(x1, y1, x2, y2, float(thickness));
}

// ---- text ----

void DrawContext::drawTextLabel(std::string_view text, int32_t x, int32_t y, const host::TextStyle& style) {
    host::Surface* s = surfaceOrNull();
    if (!s) return;
    float px = float(x * zoom + translateX), py = float(y * zoom + translateY);
    const float width = float(DisplayScaler::getInstance().screenWidth());
    if (clipOn) {
        s->beginClipGroup({clipLeft(), clipTop(), clipWidth, clipHeight});
        s->drawLabel({px - float(clipLeft()), py - float(clipTop()), width, 100.f}, text, style);
        s->endClipGroup();
    } else {
        s->drawLabel({px, py, width, 100.f}, text, style);
    }
}
