#pragma once
// The drawing context every paint operation receives. Callers speak logical pixels; the context
// multiplies them by one zoom factor into device pixels, keeps a translation, one clip rectangle
// that stays where it was put and a current colour, and draws through the host's drawing surface.
// Fills and lines draw cached 1 x 1 colour textures stretched, so a colour costs one texture for
// the whole run. Main thread only, during the repaint event.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/Text.h"
#include "host/Texture.h"
#include "host/Types.h"

class Image;

class DrawContext {
public:
    // Anchor bits: which point of a drawn rectangle lands on the given position. Only HCENTER,
    // VCENTER, RIGHT and BOTTOM move anything.
    static constexpr int32_t ANCHOR_HCENTER = 1;
    static constexpr int32_t ANCHOR_VCENTER = 2;
    static constexpr int32_t ANCHOR_LEFT = 4;
    static constexpr int32_t ANCHOR_RIGHT = 8;
    static constexpr int32_t ANCHOR_TOP = 16;
    static constexpr int32_t ANCHOR_BOTTOM = 32;

    // Device pixels per logical pixel: 1 to 4, chosen once at start-up by the display scaler.
    inline static int32_t zoom = 1;
    // 1 x 1 colour textures by key; emptied wholesale once it holds more than kTextureCacheLimit.
    inline static std::unordered_map<std::string, host::TexturePtr> textureCache;
    static constexpr size_t kTextureCacheLimit = 400;
    // Logical pixels by which the scene is lifted while the on-screen keyboard shows.
    inline static int32_t keyboardOffset = 0;
    inline static const host::Rgba transparentWhite{1, 1, 1, 0};

    // Current colour, each channel 0..1; all 0 when the context is made.
    float colourRed = 0, colourGreen = 0, colourBlue = 0, colourAlpha = 0;
    // The clip rectangle as set, times zoom (device pixels).
    int32_t clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    bool clipOn = false;
    // Translation in device pixels.
    int32_t translateX = 0, translateY = 0;
    // The translation in effect when the clip was set: the clip stays where it was put.
    int32_t clipOriginX = 0, clipOriginY = 0;
    // Kept while a rotated blit draws.
    host::Affine2 savedTransform;

    // A channel of 0xRRGGBB as a float: the 8-bit value times 1/256.
    static float channel(int32_t rgb, int shift) { return float((rgb >> shift) & 0xFF) * 0.00390625f; }

    void translate(int32_t dx, int32_t dy);
    int32_t getTranslateX() const;
    // Includes keyboardOffset.
    int32_t getTranslateY() const;
    void setClip(int32_t x, int32_t y, int32_t w, int32_t h);
    // No translation, no clip; the entry object calls it after every repaint.
    void reset();

    void setColor(int32_t rgb);
    void setColorAlpha(int32_t rgb, float alpha);
    // Takes red, green and blue; the alpha stays as it was.
    void setColorChannels(const host::Rgba& colour);

    void fillRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void fillRectAlpha(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rgb, float alpha);
    // Half opacity; level has no effect.
    void fillRectTranslucent(int32_t x, int32_t y, int32_t w, int32_t h, int32_t rgb, int32_t level);
    // The arcs have no effect.
    void fillRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t arcWidth, int32_t arcHeight);
    void fillArea(int32_t x, int32_t y, int32_t w, int32_t h, int32_t a, int32_t b);
    // Black at half opacity over the rectangle; the image has no effect.
    void shadeRect(const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w, int32_t h);
    // Covers x..x+w and y..y+h inclusive, one logical pixel thick.
    void drawRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void drawRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t arcWidth, int32_t arcHeight);
    // Opaque, in the current colour; axis-parallel lines are zoom device pixels thick and leave out
    // their end pixel, diagonal ones one device pixel.
    void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // A band thickness device pixels wide on the right-hand side of the line from the first point.
    void drawThickLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness);
    // One label in the rectangle (x, y, device screen width, 100 device pixels).
    void drawTextLabel(std::string_view text, int32_t x, int32_t y, const host::TextStyle& style);

    // Stores a texture, emptying the whole cache first when it already holds more than the limit.
    static void cacheTexture(const std::string& key, host::TexturePtr texture);

private:
    struct DeviceRect {
        float x, y, w, h;
    };
    // The 1 x 1 texture of a colour, made and cached on a miss.
    static host::TexturePtr colourTexture(const std::string& key, float r, float g, float b, float a);
    // Draws tex stretched to a device rectangle, inside the clip group when clipOn.
    void drawStretched(const host::TexturePtr& tex, DeviceRect d);
    void drawRotatedBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float height);
    int32_t clipLeft() const { return clipX + clipOriginX; }
    int32_t clipTop() const { return clipY + clipOriginY; }
};
