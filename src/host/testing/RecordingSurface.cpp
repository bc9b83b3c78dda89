/*
 * Turns Surface calls into DrawCall entries instead of pixels. Each recording method starts from
 * base(), which copies the current matrix and open clip groups, then fills in its own arguments
 * and appends the entry to calls_. The order of state change and recording therefore decides what
 * an entry shows: a clip group is pushed after its entry is built, while a matrix is stored
 * before. Textures and targets are stand-alone objects with sizes and ids but no renderer behind
 * them.
 */
#include "host/testing/RecordingSurface.h"

#include <algorithm>

namespace host::testing {
namespace {

// A texture with its CPU copy only; commit() has nothing to upload but notes whether it is opaque.
class RecordedTexture final : public Texture {
public:
    RecordedTexture(int w, int h) : Texture(w, h) {}
    void commit() override {
        // all_of is true for an empty range, so the empty check keeps a texture without pixels
        // from counting as opaque. The result is fixed at commit(); later pixel edits count only
        // after another commit.
        opaque_ = !cpu_.px.empty() && std::all_of(cpu_.px.begin(), cpu_.px.end(), [](Rgba8 p) { return p.a == 255; });
    }
    bool opaque() const override { return opaque_; }

private:
    bool opaque_ = false;
};

// Keeps just a size and a released flag; clear() does nothing because no drawn content is stored.
class RecordedTarget final : public RenderTarget {
public:
    RecordedTarget(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void clear(Rgba) override {}
    TexturePtr readToTexture(std::optional<IntRect> r) override {
        // No rect means the whole target. The result has the size of the cut but receives no
        // pixels from the target.
        const IntRect cut = r.value_or(IntRect{0, 0, w_, h_});
        if (released_ || cut.empty()) return nullptr;
        return std::make_shared<RecordedTexture>(cut.w, cut.h);
    }
    TexturePtr texture() override {
        // Created on first use and then kept, so repeated calls give the same texture and the same
        // id.
        if (!picture_) picture_ = std::make_shared<RecordedTexture>(w_, h_);
        return picture_;
    }
    void release() override { released_ = true; }
    bool released() const override { return released_; }

private:
    int w_, h_;
    bool released_ = false;
    TexturePtr picture_;
};

// A null texture leaves id 0 and size 0x0 in the entry, so the draw is still recorded.
void describe(DrawCall& c, const TexturePtr& tex) {
    if (!tex) return;
    c.textureId = tex->id();
    c.texW = tex->width();
    c.texH = tex->height();
}

// The pivot is in the innermost group's coordinates; the groups' origins add up.
Vec2 toScreen(const std::vector<IntRect>& clips, Vec2 p) {
    // With groups at (100, 50) and (10, 5), pivot (3, 4) becomes (113, 59).
    for (const IntRect& r : clips) {
        p.x += float(r.x);
        p.y += float(r.y);
    }
    return p;
}

}  // namespace

RecordingSurface::RecordingSurface(int w, int h) : w_(w), h_(h) {}

std::vector<DrawCall> RecordingSurface::callsOf(DrawCall::Op op) const {
    std::vector<DrawCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out), [op](const DrawCall& c) { return c.op == op; });
    return out;
}

// The clip chain and matrix are copied, so later changes do not alter entries already recorded.
DrawCall RecordingSurface::base(DrawCall::Op op) const {
    DrawCall c;
    c.op = op;
    c.clipChain = clips_;
    c.matrix = matrix_;
    return c;
}

TexturePtr RecordingSurface::createTexture(int w, int h) {
    // A refused size returns null and leaves no entry.
    if (w <= 0 || h <= 0 || w > maxTextureSize() || h > maxTextureSize()) return nullptr;
    auto tex = std::make_shared<RecordedTexture>(w, h);
    DrawCall c = base(DrawCall::Op::CreateTexture);
    describe(c, tex);
    calls_.push_back(std::move(c));
    return tex;
}

void RecordingSurface::drawTexture(const TexturePtr& tex, RectF dst, Rgba tint) {
    DrawCall c = base(DrawCall::Op::DrawTexture);
    describe(c, tex);
    // The full 0..1 range, so a whole-texture draw can be compared with a region draw.
    c.uv = {0, 0, 1, 1};
    c.dst = dst;
    c.tint = tint;
    calls_.push_back(std::move(c));
}

void RecordingSurface::drawTextureRegion(const TexturePtr& tex, RectF uv, RectF dst, Rgba tint) {
    DrawCall c = base(DrawCall::Op::DrawTextureRegion);
    describe(c, tex);
    c.uv = uv;
    c.dst = dst;
    c.tint = tint;
    calls_.push_back(std::move(c));
}

void RecordingSurface::fillRect(RectF r, Rgba colour) {
    DrawCall c = base(DrawCall::Op::FillRect);
    c.dst = r;
    c.tint = colour;
    calls_.push_back(std::move(c));
}

void RecordingSurface::beginClipGroup(IntRect r) {
    // Built before the push, so clipChain lists only the enclosing groups; the new rect is in
    // clip.
    DrawCall c = base(DrawCall::Op::BeginClip);
    c.clip = r;
    calls_.push_back(std::move(c));
    clips_.push_back(r);
}

void RecordingSurface::endClipGroup() {
    // Popped before recording, so BeginClip and EndClip of one group show the same chain. An end
    // with no open group is recorded but pops nothing.
    if (!clips_.empty()) clips_.pop_back();
    calls_.push_back(base(DrawCall::Op::EndClip));
}

void RecordingSurface::setMatrix(const Affine2& m) {
    // Stored first, so the SetMatrix entry carries the new matrix.
    matrix_ = m;
    calls_.push_back(base(DrawCall::Op::SetMatrix));
}

void RecordingSurface::rotateAboutPivot(float degrees, Vec2 pivot) {
    const Vec2 p = toScreen(clips_, pivot);
    // Goes through setMatrix(), so a rotation appears in the log as SetMatrix with the combined
    // result, not as an operation of its own. Scaling works the same way.
    setMatrix(Affine2::aboutPivot(p, Affine2::rotate(degrees)) * matrix_);
}

void RecordingSurface::scaleAboutPivot(Vec2 s, Vec2 pivot) {
    const Vec2 p = toScreen(clips_, pivot);
    setMatrix(Affine2::aboutPivot(p, Affine2::scale(s.x, s.y)) * matrix_);
}

void RecordingSurface::drawLabel(RectF rect, std::string_view utf8, const TextStyle& style) {
    DrawCall c = base(DrawCall::Op::DrawLabel);
    c.dst = rect;
    c.text = std::string(utf8);
    c.style = style;
    // The label colour is copied to tint, so tests can check colour in one field for labels, fills
    // and textures.
    c.tint = style.colour;
    calls_.push_back(std::move(c));
}

RenderTargetPtr RecordingSurface::createRenderTarget(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    // Targets have no id in the log; only their size identifies them.
    DrawCall c = base(DrawCall::Op::CreateTarget);
    c.texW = w;
    c.texH = h;
    calls_.push_back(std::move(c));
    return std::make_shared<RecordedTarget>(w, h);
}

void RecordingSurface::setActiveTarget(const RenderTargetPtr& target) {
    DrawCall c = base(DrawCall::Op::SetTarget);
    // A null target is recorded as size 0x0.
    if (target) {
        c.texW = target->width();
        c.texH = target->height();
    }
    calls_.push_back(std::move(c));
}

void RecordingSurface::blitIntoTarget(const TexturePtr& tex, const RenderTargetPtr& target) {
    DrawCall c = base(DrawCall::Op::BlitIntoTarget);
    describe(c, tex);
    // The destination is the full target area, starting at 0, 0.
    if (target) c.dst = {0, 0, float(target->width()), float(target->height())};
    calls_.push_back(std::move(c));
}

void RecordingSurface::drawTextureFit(const TexturePtr& tex, RectF box) {
    DrawCall c = base(DrawCall::Op::DrawTextureFit);
    describe(c, tex);
    c.dst = box;
    calls_.push_back(std::move(c));
}

void RecordingSurface::beginFrame() {
    // Matrix and clip groups are reset before recording, so state left by the previous frame does
    // not leak into BeginFrame. The log itself keeps growing across frames.
    matrix_ = {};
    clips_.clear();
    calls_.push_back(base(DrawCall::Op::BeginFrame));
}

void RecordingSurface::endFrame() { calls_.push_back(base(DrawCall::Op::EndFrame)); }
void RecordingSurface::coverScreen() { calls_.push_back(base(DrawCall::Op::CoverScreen)); }

}  // namespace host::testing
