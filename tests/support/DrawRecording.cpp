/*
 * Puts a surface in front of the installed one that passes each call on and also records what
 * lands on the screen, so that a test gets real pixels and a list of draw calls from the same
 * frame. The record covers one frame, being emptied when the next begins. From it, texts() works
 * out the box of each visible label, using the clip groups and the matrix stored with the call.
 */
#include "support/DrawRecording.h"

#include <algorithm>

#include "host/Services.h"
#include "host/Text.h"

namespace test {

using host::testing::DrawCall;

// Each drawing call goes to the real surface first and is recorded only while no render target is
// active. Questions about size, pixels or textures are answered by the real surface alone.
class DrawRecording::Tee final : public host::Surface {
public:
    explicit Tee(std::shared_ptr<host::Surface> pixels) : pixels_(std::move(pixels)) {}

    const std::vector<DrawCall>& calls() const { return record_.calls(); }

    host::TexturePtr createTexture(int w, int h) override { return pixels_->createTexture(w, h); }
    int maxTextureSize() const override { return pixels_->maxTextureSize(); }
    void drawTexture(const host::TexturePtr& tex, host::RectF dst, host::Rgba tint) override {
        pixels_->drawTexture(tex, dst, tint);
        if (onScreen()) record_.drawTexture(tex, dst, tint);
    }
    void drawTextureRegion(const host::TexturePtr& tex, host::RectF uv, host::RectF dst, host::Rgba tint) override {
        pixels_->drawTextureRegion(tex, uv, dst, tint);
        if (onScreen()) record_.drawTextureRegion(tex, uv, dst, tint);
    }
    void fillRect(host::RectF r, host::Rgba colour) override {
        pixels_->fillRect(r, colour);
        if (onScreen()) record_.fillRect(r, colour);
    }
    void beginClipGroup(host::IntRect r) override {
        pixels_->beginClipGroup(r);
        // Clips and matrices are recorded even while a render target is active. Skipping them
        // would leave the record's state out of step with the real surface once drawing returns to
        // the screen.
        record_.beginClipGroup(r);
    }
    void endClipGroup() override {
        pixels_->endClipGroup();
        record_.endClipGroup();
    }
    host::Affine2 matrix() const override { return pixels_->matrix(); }
    void setMatrix(const host::Affine2& m) override {
        pixels_->setMatrix(m);
        record_.setMatrix(m);
    }
    void rotateAboutPivot(float degrees, host::Vec2 pivot) override {
        pixels_->rotateAboutPivot(degrees, pivot);
        record_.rotateAboutPivot(degrees, pivot);
    }
    void scaleAboutPivot(host::Vec2 s, host::Vec2 pivot) override {
        pixels_->scaleAboutPivot(s, pivot);
        record_.scaleAboutPivot(s, pivot);
    }
    void drawLabel(host::RectF rect, std::string_view utf8, const host::TextStyle& style) override {
        pixels_->drawLabel(rect, utf8, style);
        if (onScreen()) record_.drawLabel(rect, utf8, style);
    }
    host::RenderTargetPtr createRenderTarget(int w, int h) override { return pixels_->createRenderTarget(w, h); }
    void setActiveTarget(const host::RenderTargetPtr& target) override {
        pixels_->setActiveTarget(target);
        target_ = target;
    }
    void blitIntoTarget(const host::TexturePtr& tex, const host::RenderTargetPtr& target) override {
        // Not recorded, because the result lands in a render target and not on the screen.
        pixels_->blitIntoTarget(tex, target);
    }
    void drawTextureFit(const host::TexturePtr& tex, host::RectF box) override {
        pixels_->drawTextureFit(tex, box);
        if (onScreen()) record_.drawTextureFit(tex, box);
    }
    void beginFrame() override {
        pixels_->beginFrame();
        // Without this the record would grow from frame to frame, and texts of screens already
        // left would be checked again.
        record_.clear();
        record_.beginFrame();
        // A new frame counts as drawing to the screen, even if the last one ended with a target
        // still set.
        target_.reset();
    }
    void endFrame() override {
        pixels_->endFrame();
        record_.endFrame();
    }
    host::PixelBuffer readScreen() override { return pixels_->readScreen(); }
    host::Vec2 sizePx() const override { return pixels_->sizePx(); }

private:
    bool onScreen() const { return !target_; }

    std::shared_ptr<host::Surface> pixels_;
    host::testing::RecordingSurface record_;
    host::RenderTargetPtr target_;
};

DrawRecording::DrawRecording() : previous_(host::services().surface) {
    tee_ = std::make_shared<Tee>(previous_);
    host::services().surface = tee_;
}

// Restores the surface found at construction, so nested recordings have to end in the reverse
// order of their making.
DrawRecording::~DrawRecording() { host::services().surface = previous_; }

// This refers to the live record: the next frame empties it, so copy what has to last longer.
const std::vector<DrawCall>& DrawRecording::calls() const { return tee_->calls(); }

namespace {

host::RectF intersect(const host::RectF& a, const host::RectF& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet get a width or height of 0 and never a negative one, which
    // texts() relies on to drop hidden labels.
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
}

bool blank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::vector<DrawnText> DrawRecording::texts() const {
    std::vector<DrawnText> out;
    for (size_t order = 0; order < calls().size(); ++order) {
        const DrawCall& c = calls()[order];
        if (c.op != DrawCall::Op::DrawLabel || blank(c.text)) continue;
        // The groups' origins add up; what is drawn shows only inside all of them.
        float ox = 0, oy = 0;
        // Starts practically unbounded, so a label outside any clip group counts as wholly
        // visible.
        host::RectF visible{-1e9f, -1e9f, 2e9f, 2e9f};
        for (const host::IntRect& r : c.clipChain) {
            // Each group's origin is relative to the one around it: groups at (10, 20) and (5, 5)
            // put the label's origin at (15, 25).
            ox += float(r.x);
            oy += float(r.y);
            visible = intersect(visible, {ox, oy, float(r.w), float(r.h)});
        }
        host::RectF box{0, 0, 0, 0};
        bool any = false;
        float y = c.dst.y;
        size_t pos = 0;
        // The bound includes the text's size so that a last line left empty by a trailing line
        // break is still handled; the break below ends the loop.
        while (pos <= c.text.size()) {
            const size_t end = std::min(c.text.find('\n', pos), c.text.size());
            const std::string_view line = std::string_view(c.text).substr(pos, end - pos);
            const host::Vec2 size = host::Text::measure(c.style, line.empty() ? " " : line);
            if (!blank(line)) {
                float x = c.dst.x;
                // A line wider than its rectangle starts left of it: 120 in a width of 100 moves x
                // by -10, so the overflow shows on both sides.
                if (c.style.align == host::Align::UpperCenter) x += (c.dst.w - size.x) / 2;
                if (c.style.align == host::Align::UpperRight) x += c.dst.w - size.x;
                // The matrix moves (and may scale) the label; a turned label keeps its corners' hull.
                const host::Vec2 a = c.matrix.apply({ox + x, oy + y}), b = c.matrix.apply({ox + x + size.x, oy + y + size.y});
                const host::RectF lineBox{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
                if (!any) box = lineBox;
                else {
                    // Right and bottom are taken before x and y change, since they depend on the
                    // old corner.
                    const float right = std::max(box.x + box.w, lineBox.x + lineBox.w);
                    const float bottom = std::max(box.y + box.h, lineBox.y + lineBox.h);
                    box.x = std::min(box.x, lineBox.x);
                    box.y = std::min(box.y, lineBox.y);
                    box.w = right - box.x;
                    box.h = bottom - box.y;
                }
                any = true;
            }
            y += size.y;
            if (end == c.text.size()) break;
            pos = end + 1;
        }
        // A text its clip hides wholly is not seen; one it cuts is there in full, and overflows.
        if (!any) continue;
        const host::RectF shown = intersect(box, visible);
        if (shown.w <= 0 || shown.h <= 0) continue;
        // The box goes out uncut, so overflow past a clip can be found. order is the label's index
        // in calls(), which ties the text to its place in the drawing order.
        out.push_back({c.text, box, order});
    }
    return out;
}

}  // namespace test
