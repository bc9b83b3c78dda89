#pragma once
// The drawing surface over an SDL renderer: streaming RGBA32 textures uploaded on commit(), quads
// through SDL_RenderCopyExF (axis-aligned, whole texels) or SDL_RenderGeometry (anything else),
// clip groups as the renderer's clip rect, render targets as SDL target textures. What the pixels
// would not show is not drawn: the frame's clear where opaque draws cover the screen first (or,
// promised by coverScreen, later), the transparent margins of 1:1 copies; a flipped 1:1 copy is a
// plain copy of a mirrored texture.
#include <memory>

#include "host/Surface.h"

struct SDL_Renderer;

namespace host {

class SdlSurface final : public Surface {
public:
    // Does not own the renderer. Destroy the surface before the renderer: it frees its GPU textures
    // and leaves the textures still referenced as not alive.
    explicit SdlSurface(SDL_Renderer* renderer);
    ~SdlSurface() override;
    SdlSurface(const SdlSurface&) = delete;
    SdlSurface& operator=(const SdlSurface&) = delete;

    TexturePtr createTexture(int w, int h) override;
    int maxTextureSize() const override;
    void drawTexture(const TexturePtr& tex, RectF dst, Rgba tint = {}) override;
    void drawTextureRegion(const TexturePtr& tex, RectF uv, RectF dst, Rgba tint = {}) override;
    void drawTexels(const TexturePtr& tex, IntRect src, int x, int y, bool mirrorX, bool mirrorY) override;
    void fillRect(RectF r, Rgba colour) override;
    void beginClipGroup(IntRect r) override;
    void endClipGroup() override;
    Affine2 matrix() const override;
    void setMatrix(const Affine2& m) override;
    void rotateAboutPivot(float degrees, Vec2 pivot) override;
    void scaleAboutPivot(Vec2 s, Vec2 pivot) override;
    void drawLabel(RectF rect, std::string_view utf8, const TextStyle& style) override;
    RenderTargetPtr createRenderTarget(int w, int h) override;
    void setActiveTarget(const RenderTargetPtr& target) override;
    void blitIntoTarget(const TexturePtr& tex, const RenderTargetPtr& target) override;
    void drawTextureFit(const TexturePtr& tex, RectF box) override;
    void beginFrame() override;
    void coverScreen() override;
    void endFrame() override;
    PixelBuffer readScreen() override;
    Vec2 sizePx() const override;

    // Issues what the surface still holds back of the frame (its clear, until a draw needs it or
    // the frame ends), so that the renderer's screen has every pixel drawn so far: before the
    // pixels are read straight from SDL.
    void flush();

    // The loop calls this on SDL_RENDER_TARGETS_RESET (deviceLost = false: render targets lost
    // their pictures and are cleared) and SDL_RENDER_DEVICE_RESET (deviceLost = true: every GPU
    // texture is made again and re-uploaded from its CPU copy; targets come back cleared).
    void handleRenderReset(bool deviceLost);

    struct Impl;

private:
    void applyAboutPivot(const Affine2& op, Vec2 pivot);
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
