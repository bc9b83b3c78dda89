/*
 * Draws into a memory surface through SDL's software renderer, so a test can read back real
 * pixels. Nearly every Surface call is forwarded to the SdlSurface held in Impl; labels go to the
 * text service instead, which draws back through this object. Impl owns the memory, the renderer
 * and the SdlSurface, each built on the one before and torn down in reverse. pixel() flushes
 * pending draws and then reads the memory directly, while savePng() goes through readScreen().
 */
#include "host/testing/HeadlessSurface.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "host/Codec.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Store.h"

namespace host::testing {

struct HeadlessSurface::Impl {
    SDL_Surface* memory = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlSurface> surface;

    // Sizes below 1 are raised to 1, so HeadlessSurface(0, 0) gives a 1x1 surface. SDL failures
    // become a HostError carrying SDL's own text.
    Impl(int w, int h) {
        // A software renderer over a surface never batches (whatever the hint says): each draw's
        // pixels are there as soon as it returns.
        memory = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
        if (!memory) throw HostError(std::string("headless surface: ") + SDL_GetError());
        renderer = SDL_CreateSoftwareRenderer(memory);
        if (!renderer) {
            // A throwing constructor never reaches ~Impl(), so the memory surface has to be freed
            // here by hand.
            SDL_FreeSurface(memory);
            throw HostError(std::string("headless renderer: ") + SDL_GetError());
        }
        surface = std::make_unique<SdlSurface>(renderer);
        surface->beginFrame();
    }

    ~Impl() {
        surface.reset();  // frees its textures while the renderer lives
        // The renderer draws into the memory surface, so it goes first and the memory last.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(memory);
    }
};

HeadlessSurface::HeadlessSurface(int w, int h) : impl_(std::make_unique<Impl>(w, h)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
HeadlessSurface::~HeadlessSurface() = default;

Rgba8 HeadlessSurface::pixel(int x, int y) {
    SDL_Surface* m = impl_->memory;
    // A point outside the surface gives a default Rgba8 rather than an out-of-bounds read.
    if (x < 0 || y < 0 || x >= m->w || y >= m->h) return {};
    // Flushes the wrapper first and SDL's queue second, so that whatever the wrapper still holds
    // reaches SDL before the memory is read.
    impl_->surface->flush();
    SDL_RenderFlush(impl_->renderer);
    Rgba8 out;
    // Rows are pitch bytes apart, which may be more than width * 4. With a pitch of 40, pixel (3,
    // 2) starts at byte 2 * 40 + 3 * 4 = 92. RGBA32 stores the bytes as r, g, b, a on either
    // endianness.
    std::memcpy(&out, static_cast<const uint8_t*>(m->pixels) + size_t(y) * size_t(m->pitch) + size_t(x) * 4, 4);
    return out;
}

bool HeadlessSurface::savePng(const std::string& name) {
    const auto png = encodePng(readScreen());
    // If encoding gives no result, nothing is written and the answer is false.
    return png && logs().writeFile(name, *png);
}

TexturePtr HeadlessSurface::createTexture(int w, int h) { return impl_->surface->createTexture(w, h); }
int HeadlessSurface::maxTextureSize() const { return impl_->surface->maxTextureSize(); }
void HeadlessSurface::drawTexture(const TexturePtr& tex, RectF dst, Rgba tint) {
    impl_->surface->drawTexture(tex, dst, tint);
}
void HeadlessSurface::drawTextureRegion(const TexturePtr& tex, RectF uv, RectF dst, Rgba tint) {
    impl_->surface->drawTextureRegion(tex, uv, dst, tint);
}
void HeadlessSurface::fillRect(RectF r, Rgba colour) { impl_->surface->fillRect(r, colour); }
void HeadlessSurface::beginClipGroup(IntRect r) { impl_->surface->beginClipGroup(r); }
void HeadlessSurface::endClipGroup() { impl_->surface->endClipGroup(); }
Affine2 HeadlessSurface::matrix() const { return impl_->surface->matrix(); }
void HeadlessSurface::setMatrix(const Affine2& m) { impl_->surface->setMatrix(m); }
void HeadlessSurface::rotateAboutPivot(float degrees, Vec2 pivot) { impl_->surface->rotateAboutPivot(degrees, pivot); }
void HeadlessSurface::scaleAboutPivot(Vec2 s, Vec2 pivot) { impl_->surface->scaleAboutPivot(s, pivot); }
void HeadlessSurface::drawLabel(RectF rect, std::string_view utf8, const TextStyle& style) {
    // Passes *this rather than the inner surface, so the text service's drawing comes back through
    // the methods here. Without a text service the label is skipped.
    if (const auto& text = services().text) text->drawLabel(*this, rect, utf8, style);
}
RenderTargetPtr HeadlessSurface::createRenderTarget(int w, int h) { return impl_->surface->createRenderTarget(w, h); }
void HeadlessSurface::setActiveTarget(const RenderTargetPtr& target) { impl_->surface->setActiveTarget(target); }
void HeadlessSurface::blitIntoTarget(const TexturePtr& tex, const RenderTargetPtr& target) {
    impl_->surface->blitIntoTarget(tex, target);
}
void HeadlessSurface::drawTextureFit(const TexturePtr& tex, RectF box) { impl_->surface->drawTextureFit(tex, box); }
void HeadlessSurface::beginFrame() { impl_->surface->beginFrame(); }
void HeadlessSurface::coverScreen() { impl_->surface->coverScreen(); }
void HeadlessSurface::endFrame() { impl_->surface->endFrame(); }
PixelBuffer HeadlessSurface::readScreen() { return impl_->surface->readScreen(); }
Vec2 HeadlessSurface::sizePx() const { return impl_->surface->sizePx(); }

}  // namespace host::testing
