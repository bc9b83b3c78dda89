#pragma once
// The drawing context every paint operation receives. Callers speak logical pixels; the context
// multiplies them by one zoom factor into device pixels, keeps a translation, one clip rectangle
// that stays where it was put and a current colour, and draws through the host's drawing surface.
// Fills and lines draw cached 1 x 1 colour textures stretched, so a colour costs one texture for
// the whole run. Images are drawn whole or by region, placed by an anchor, mirrored or turned by
// one of eight transform codes; blits are cut to the clip arithmetically, so a blit outside it
// costs no drawing call. Main thread only, during the repaint event.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/Text.h"
#include "host/Texture.h"
#include "host/Types.h"

class Image;
class Small;

class DrawContext {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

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
    // What is drawn next hides the whole screen under opaque pixels (see host::Surface).
    void coverScreen();
    // The surface's drawing matrix, to be put back with setMatrix (also after a failure).
    host::Affine2 matrix() const;
    void setMatrix(const host::Affine2& m);
    // Later drawing scaled by k about the point (x, y) of the current origin. The clip stays as
    // set; blits are still cut to it unscaled.
    void scaleAbout(float k, int32_t x, int32_t y);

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

    // ---- image blits (logical pixels unless noted); an absent image or one without pixels draws
    // nothing ----
    void drawImage(const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t anchor);
    void drawImageTopLeft(const std::shared_ptr<Image>& image, int32_t x, int32_t y);
    void drawImageWhole(const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t anchor);
    void drawImageAtFloat(const std::shared_ptr<Image>& image, float fx, float fy, int32_t anchor);
    void drawRegion(const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                    int32_t transform, int32_t x, int32_t y, int32_t anchor);
    // sx x zoom and sy x zoom are formed in 64 bits.
    void drawRegion64(const std::shared_ptr<Image>& image, int64_t sx, int64_t sy, int32_t sw, int32_t sh,
                      int32_t transform, int32_t x, int32_t y, int32_t anchor);
    void drawRegionAtFloat(const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                           int32_t transform, float fx, float fy, int32_t anchor);
    // The flag has no effect.
    void drawRegionWithFlag(const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                            int32_t transform, int32_t x, int32_t y, int32_t anchor, bool flag);
    // The source region stretched to fw x fh; the transform has no effect.
    void drawRegionScaled(const std::shared_ptr<Image>& image, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                          int32_t transform, float fx, float fy, float fw, float fh, int32_t anchor);
    // The blit itself, in device pixels; the anchor shift is truncated toward zero.
    void blitDevice(const std::shared_ptr<Image>& image, float sx, float sy, int32_t sw, int32_t sh, int32_t transform,
                    int32_t x, int32_t y, int32_t anchor);
    // The same at a float position, the anchor shift unrounded.
    void blitDeviceAtFloat(const std::shared_ptr<Image>& image, float sx, float sy, float sw, float sh,
                           int32_t transform, float fx, float fy, int32_t anchor);
    // The whole image stretched to (x, y, w, h) plus the translation, not clipped; a non-zero flip
    // mirrors it to span from x - w to x.
    void drawImageStretched(const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w, int32_t h,
                            int32_t flip);
    // The whole image stretched to (x, y, w, h), ignoring translation and clip.
    void drawImageOnScreen(const std::shared_ptr<Image>& image, int32_t x, int32_t y, int32_t w, int32_t h);
    // Draws nothing.
    void drawSmallRegion(const std::shared_ptr<Small>& small, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                         int32_t transform, int32_t x, int32_t y, int32_t anchor);
    static int32_t imageWidth(const std::shared_ptr<Image>& image);
    static int32_t imageHeight(const std::shared_ptr<Image>& image);
    // Larger left and top, smaller right and bottom; each truncated toward zero.
    static host::RectF intersectRect(const host::RectF& a, const host::RectF& b);

    // ---- colour values and tint ----
    // False for transparent black and for transparentWhite.
    static bool isTintable(const host::Rgba& c);
    // A new image: img0's tintable pixels moved toward rgb by level; img0 is left alone.
    static std::shared_ptr<Image> blend(const std::shared_ptr<Image>& img0, float level, int32_t rgb);
    static int32_t blendChannel(float level, int32_t from, int32_t to);
    // 0xRRGGBB, each channel times 255, truncated.
    static int32_t rgbOfColour(const host::Rgba& c);

private:
    struct DeviceRect {
        float x, y, w, h;
    };
    // The 1 x 1 texture of a colour, made and cached on a miss.
    static host::TexturePtr colourTexture(const std::string& key, float r, float g, float b, float a);
    // Draws tex stretched to a device rectangle, inside the clip group when clipOn.
    void drawStretched(const host::TexturePtr& tex, DeviceRect d);
    void drawRotatedBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float height);
    // The blit after the anchor: D in device pixels, with the shift already added.
    void blitRect(const Image& image, float sx, float sy, host::RectF d, int32_t transform);
    // blitRect's plain and mirrored blits in whole numbers, for a blit placed at whole pixels; false,
    // drawing nothing, where the float way's numbers would not be exact.
    bool blitWhole(const Image& image, int64_t sx, int64_t sy, int32_t sw, int32_t sh, int32_t transform, int32_t x,
                   int32_t y, int32_t anchor);
    // blitDevice after blitWhole: the float way.
    void blitPlaced(const Image& image, float sx, float sy, int32_t sw, int32_t sh, int32_t transform, int32_t x,
                    int32_t y, int32_t anchor);
    // v x zoom, and a logical position in device pixels after the translation, each held within the
    // int range: a rectangle scaled from a server number saturates instead of overflowing.
    static int32_t zoomed(int64_t v);
    static int32_t placed(int32_t v, int32_t translation);
    int32_t clipLeft() const;
    int32_t clipTop() const;
};
