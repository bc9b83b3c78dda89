#pragma once
// A Surface over SDL's software renderer drawing into an in-memory RGBA32 surface: no window, no
// video driver needed. Pixels are exact for integer-aligned point-sampled draws.
#include <memory>
#include <string>

#include "host/Surface.h"

namespace host::testing {

class HeadlessSurface : public Surface {
public:
    HeadlessSurface(int w, int h);
    ~HeadlessSurface() override;

    Rgba8 pixel(int x, int y);
    // Writes the current screen as PNG into logs/ of the data root (for human review).
    bool savePng(const std::string& name);

    TexturePtr createTexture(int w, int h) override;
    int maxTextureSize() const override;
    void drawTexture(const TexturePtr& tex, RectF dst, Rgba tint = {}) override;
    void drawTextureRegion(const TexturePtr& tex, RectF uv, RectF dst, Rgba tint = {}) override;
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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host::testing
