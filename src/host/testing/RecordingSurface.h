/*
 * Declares a flat log entry and the surface that fills it. Drawing methods append entries to
 * calls_, and tests read them whole through calls() or filtered by operation through callsOf().
 * The matrix and the open clip groups are live state, copied into each entry as it is made.
 */
#pragma once
// A Surface that records every call and draws no pixels: for tests where the order is the behaviour.
#include <string>
#include <vector>

#include "host/Surface.h"

namespace host::testing {

// One type serves all operations; fields that an operation does not use keep their defaults, so
// read them according to op.
struct DrawCall {
    enum class Op {
        CreateTexture, DrawTexture, DrawTextureRegion, FillRect, BeginClip, EndClip, SetMatrix,
        DrawLabel, CreateTarget, SetTarget, BlitIntoTarget, DrawTextureFit, BeginFrame, EndFrame, CoverScreen
    };
    Op op;
    // Stays 0 when the call had no texture.
    uint64_t textureId = 0;
    int texW = 0, texH = 0;
    RectF uv;
    RectF dst;
    IntRect clip;                  // BeginClip: the rect as given
    std::vector<IntRect> clipChain;  // the open groups at the time of the call, outermost first
    // The matrix in force at the call; for SetMatrix, the new one.
    Affine2 matrix;
    Rgba tint;
    std::string text;
    TextStyle style;
};

class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(int w = 1280, int h = 720);

    // A reference to the live log: later calls extend it and clear() empties it, whereas callsOf()
    // returns a copy.
    const std::vector<DrawCall>& calls() const { return calls_; }
    std::vector<DrawCall> callsOf(DrawCall::Op op) const;
    // Drops the entries only. The matrix and open groups remain, so the next entries still show
    // them.
    void clear() { calls_.clear(); }

    TexturePtr createTexture(int w, int h) override;
    // createTexture() checks each side against this: 8192 is accepted, 8193 gives null.
    int maxTextureSize() const override { return 8192; }
    void drawTexture(const TexturePtr& tex, RectF dst, Rgba tint = {}) override;
    void drawTextureRegion(const TexturePtr& tex, RectF uv, RectF dst, Rgba tint = {}) override;
    void fillRect(RectF r, Rgba colour) override;
    void beginClipGroup(IntRect r) override;
    void endClipGroup() override;
    Affine2 matrix() const override { return matrix_; }
    void setMatrix(const Affine2& m) override;
    void rotateAboutPivot(float degrees, Vec2 pivot) override;
    void scaleAboutPivot(Vec2 s, Vec2 pivot) override;
    void drawLabel(RectF rect, std::string_view utf8, const TextStyle& style) override;
    RenderTargetPtr createRenderTarget(int w, int h) override;
    void setActiveTarget(const RenderTargetPtr& target) override;
    void blitIntoTarget(const TexturePtr& tex, const RenderTargetPtr& target) override;
    void drawTextureFit(const TexturePtr& tex, RectF box) override;
    void beginFrame() override;
    void endFrame() override;
    void coverScreen() override;
    // Has the screen's size but none of the recorded drawing.
    PixelBuffer readScreen() override { return PixelBuffer(w_, h_); }
    Vec2 sizePx() const override { return {float(w_), float(h_)}; }

private:
    DrawCall base(DrawCall::Op op) const;
    int w_, h_;
    Affine2 matrix_;
    // Open groups, outermost first; beginFrame() empties it even if some were never ended.
    std::vector<IntRect> clips_;
    std::vector<DrawCall> calls_;
};

}  // namespace host::testing
