#pragma once
// The immediate-mode drawing surface. Device pixels, top-left origin; draws appear in call order;
// alpha blending src*a + dst*(1-a).
#include <memory>
#include <string_view>

#include "host/RenderTarget.h"
#include "host/Text.h"
#include "host/Texture.h"
#include "host/Types.h"

namespace host {

class Surface {
public:
    virtual ~Surface() = default;

    // RGBA8, transparent black, point sampling, clamped edges. nullptr off the main thread or above
    // maxTextureSize().
    virtual TexturePtr createTexture(int w, int h) = 0;
    virtual int maxTextureSize() const = 0;

    // Whole texture stretched into a device rectangle.
    virtual void drawTexture(const TexturePtr& tex, RectF dst, Rgba tint = {}) = 0;
    // uv normalised with a top-left origin; negative dst.w or dst.h mirrors on that axis; uv outside
    // 0..1 repeats the edge texels. Drawn under the current matrix and clip group.
    virtual void drawTextureRegion(const TexturePtr& tex, RectF uv, RectF dst, Rgba tint = {}) = 0;
    // The common draw in whole numbers: the texels src at 1:1 with their top-left at (x, y),
    // mirrored as mirrorX / mirrorY say. The same picture as drawTextureRegion given the same
    // numbers (which this one is by default); a surface may take a shorter way.
    virtual void drawTexels(const TexturePtr& tex, IntRect src, int x, int y, bool mirrorX, bool mirrorY) {
        if (!tex || src.empty() || tex->width() <= 0 || tex->height() <= 0) return;
        const Region r = texelRegion(src, x, y, mirrorX, mirrorY, tex->width(), tex->height());
        drawTextureRegion(tex, r.uv, r.dst);
    }
    // drawTexels' numbers as drawTextureRegion takes them, for a texture of w x h texels.
    struct Region {
        RectF uv, dst;
    };
    static Region texelRegion(IntRect src, int x, int y, bool mirrorX, bool mirrorY, int w, int h) {
        const float tw = float(w), th = float(h);
        RectF dst{float(x), float(y), float(src.w), float(src.h)};
        if (mirrorX) dst = {dst.x + dst.w, dst.y, -dst.w, dst.h};
        if (mirrorY) dst = {dst.x, dst.y + dst.h, dst.w, -dst.h};
        return {{float(src.x) / tw, float(src.y) / th, float(src.w) / tw, float(src.h) / th}, dst};
    }
    // Optional solid fill for host-internal use and test pictures.
    virtual void fillRect(RectF r, Rgba colour) = 0;

    // r is relative to the enclosing group; drawing inside is cut to r ∩ parent and positioned
    // relative to r's top-left. An empty r draws nothing.
    virtual void beginClipGroup(IntRect r) = 0;
    virtual void endClipGroup() = 0;

    // Affine transform in screen px; positive degrees turn clockwise. The pivot is in the current
    // clip group's coordinates: M' = T(p) R T(-p) M.
    virtual Affine2 matrix() const = 0;
    virtual void setMatrix(const Affine2& m) = 0;
    virtual void rotateAboutPivot(float degrees, Vec2 pivot) = 0;
    virtual void scaleAboutPivot(Vec2 s, Vec2 pivot) = 0;

    // One text label (see TextService::drawLabel).
    virtual void drawLabel(RectF rect, std::string_view utf8, const TextStyle& style) = 0;

    // Render targets: draws go into the active target (nullptr = screen); matrix and clip state are
    // kept per target.
    virtual RenderTargetPtr createRenderTarget(int w, int h) = 0;
    virtual void setActiveTarget(const RenderTargetPtr& target) = 0;
    // Whole texture stretched over the whole target with bilinear filtering.
    virtual void blitIntoTarget(const TexturePtr& tex, const RenderTargetPtr& target) = 0;
    // Scaled to fit the box with its aspect ratio kept, centred.
    virtual void drawTextureFit(const TexturePtr& tex, RectF box) = 0;

    // Host-internal frame bracket: clear to opaque black, identity matrix, no group; then present.
    virtual void beginFrame() = 0;
    // A promise from the caller: what it draws next on the screen hides all of it under opaque
    // pixels, so the frame's clear may be left out. Nothing for a surface that always clears.
    virtual void coverScreen() {}
    virtual void endFrame() = 0;
    // Pixels of the frame drawn so far.
    virtual PixelBuffer readScreen() = 0;
    // Size of the screen in device px.
    virtual Vec2 sizePx() const = 0;
};

}  // namespace host
