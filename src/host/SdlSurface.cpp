#include "host/SdlSurface.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "host/Backends.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/Thread.h"

namespace host {
namespace {

class SdlTexture;
class SdlTarget;

// What the surface shares with its textures and targets, which may outlive it.
struct SdlContext {
    SDL_Renderer* renderer = nullptr;  // null once the surface is gone
    SdlSurface::Impl* owner = nullptr;
    std::mutex mutex;  // guards the registries and the doomed list
    std::unordered_set<SdlTexture*> textures;
    std::unordered_set<SdlTarget*> targets;
    std::vector<SDL_Texture*> doomed;  // released off the main thread; destroyed at the next frame
};

// SDL_IntersectRect adds x + w in int: a rectangle that reaches the int limit is cut in 64 bits here.
bool intersectRects(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int64_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int64_t x1 = std::min(int64_t(a.x) + a.w, int64_t(b.x) + b.w);
    const int64_t y1 = std::min(int64_t(a.y) + a.h, int64_t(b.y) + b.h);
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || x1 <= x0 || y1 <= y0) return false;
    out = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return true;
}

int saturatedSum(int a, int b) {
    return int(std::clamp<int64_t>(int64_t(a) + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// byte = lround(clamp01(f) * 255), without the library call: this runs for every draw.
uint8_t fastByte(float f) {
    const float c = f < 0 ? 0.f : (f > 1 ? 1.f : f);
    return uint8_t(c * 255.f + 0.5f);
}
constexpr SDL_Color kOpaqueWhite{255, 255, 255, 255};

SDL_Color toColor(const Rgba& c) {
    if (c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) return {255, 255, 255, 255};
    return {fastByte(c.r), fastByte(c.g), fastByte(c.b), fastByte(c.a)};
}

bool sameColor(SDL_Color a, SDL_Color b) {
    uint32_t x, y;  // the four channels compared at once
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

SDL_ScaleMode scaleOf(Filter f) { return f == Filter::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest; }

class SdlTexture final : public Texture {
public:
    // external: the picture of a render target; it keeps no CPU copy and the target owns the handle.
    SdlTexture(std::shared_ptr<SdlContext> ctx, int w, int h, bool external)
        : Texture(external ? 0 : w, external ? 0 : h), ctx_(std::move(ctx)), external_(external) {
        if (external) {
            cpu_.w = w;
            cpu_.h = h;
            blank_ = false;  // its picture is the target's; it keeps no pixels
        }
        std::lock_guard lock(ctx_->mutex);
        ctx_->textures.insert(this);
    }

    ~SdlTexture() override {
        std::lock_guard lock(ctx_->mutex);
        ctx_->textures.erase(this);
        if (!ctx_->renderer) return;
        const bool main = Thread::isMainThread();
        for (SDL_Texture* m : mirrors_)
            if (m) main ? SDL_DestroyTexture(m) : ctx_->doomed.push_back(m);
        if (!handle_ || external_) return;
        if (main) {
            SDL_DestroyTexture(handle_);
        } else {
            ctx_->doomed.push_back(handle_);
        }
    }

    void commit() override {
        if (!alive_ || external_ || !ctx_->renderer) return;
        if (!Thread::isMainThread()) {
            Log::error("Texture::commit called off the main thread; ignored");
            return;
        }
        committed_ = true;
        upload();
    }

    void setFilter(Filter f) override {
        if (f == filter_) return;
        filter_ = f;
        if (!handle_ || !ctx_->renderer || !Thread::isMainThread()) return;
        SDL_RenderFlush(ctx_->renderer);  // queued draws sample with the mode they were made under
        SDL_SetTextureScaleMode(handle_, scaleOf(f));
        for (SDL_Texture* m : mirrors_)
            if (m) SDL_SetTextureScaleMode(m, scaleOf(f));
    }

    void destroy() override {
        if (handle_ && !external_ && ctx_->renderer) SDL_DestroyTexture(handle_);
        dropMirrors();
        handle_ = nullptr;
        committed_ = false;
        Texture::destroy();
    }

    // Makes the GPU texture when missing and copies the CPU pixels into it.
    void upload() {
        realize();
        if (!handle_) {
            handle_ = SDL_CreateTexture(ctx_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, cpu_.w,
                                        cpu_.h);
            if (!handle_) {
                Log::error(std::string("SDL_CreateTexture failed: ") + SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(handle_, scaleOf(filter_));
            mod_ = {255, 255, 255, 255};
        }
        SDL_UpdateTexture(handle_, nullptr, cpu_.px.data(), cpu_.w * int(sizeof(Rgba8)));
        oneTexel_ = cpu_.w == 1 && cpu_.h == 1;
        if (oneTexel_) texel_ = cpu_.px[0];
        dropMirrors();
        measureCoverage();
    }

    // Forgets the GPU copy without destroying it (the renderer is gone or already freed it).
    void forgetHandle() {
        handle_ = nullptr;
        mod_ = {255, 255, 255, 255};
        oneTexel_ = false;
        opaque_ = false;
        visible_.clear();
        mirrors_ = {};
    }
    void markDead() {
        forgetHandle();
        alive_ = false;
    }
    // Frees the GPU copies (the texture's and its mirrors') while the renderer still lives.
    void freeGpu() {
        if (handle_ && !external_) SDL_DestroyTexture(handle_);
        dropMirrors();
    }
    void setExternalHandle(SDL_Texture* h) {
        handle_ = h;
        oneTexel_ = false;
        mod_ = {255, 255, 255, 255};
        if (h) SDL_SetTextureScaleMode(h, scaleOf(filter_));
    }

    // Device lost: the old texture is freed and a new one filled from the CPU copy.
    void recreate() {
        if (external_ || !handle_) return;
        SDL_DestroyTexture(handle_);
        dropMirrors();
        forgetHandle();
        if (committed_) upload();
    }

    // ---- what the uploaded pixels let a draw skip ----

    // Every texel opaque: a copy of it leaves nothing of what was below.
    bool opaque() const override { return opaque_; }

    // Cuts a source rectangle (and its destination's top-left (x, y), 1:1, flipped as given) to the box of its
    // visible texels: the cut-off texels are transparent, so a blended copy leaves their pixels as
    // they were. False when none is visible.
    bool trim(SDL_Rect& src, int& x, int& y, int flip) const {
        if (opaque_ || visible_.empty() || src.w <= 0 || src.h <= 0) return true;  // opaque: nothing to cut
        // The same parts of a sheet are drawn over and over: their cuts are kept, the search
        // starting at the one last used (a character's next draw is often the same frame).
        Cut* cut = nullptr;
        for (size_t i = 0, n = cuts_.size(); i < n; ++i) {
            Cut& c = cuts_[(lastCut_ + i) % n];
            if (SDL_RectEquals(&c.src, &src)) {
                cut = &c;
                break;
            }
        }
        if (!cut) {
            nextCut_ = (nextCut_ + 1) % cuts_.size();
            cut = &cuts_[nextCut_];
            cut->src = src;
            cut->visible = findVisible(src, cut->kept);
        }
        lastCut_ = size_t(cut - cuts_.data());
        if (!cut->visible) return false;
        const int x0 = cut->kept.x, x1 = cut->kept.x + cut->kept.w, y0 = cut->kept.y, y1 = cut->kept.y + cut->kept.h;
        x += (flip & SDL_FLIP_HORIZONTAL) ? src.x + src.w - x1 : x0 - src.x;
        y += (flip & SDL_FLIP_VERTICAL) ? src.y + src.h - y1 : y0 - src.y;
        src = cut->kept;
        return true;
    }

    // The texture mirrored as flip says (horizontally, vertically or both), made from the CPU
    // copy when first asked and kept until the next upload: a plain copy from it draws the same
    // pixels as a flipped copy of the texture, at the cost of an unflipped one. Null when it
    // cannot be made.
    SDL_Texture* mirror(int flip) {
        SDL_Texture*& m = mirrors_[size_t(flip - 1)];
        if (m || external_ || !handle_) return m;
        realize();
        if (cpu_.px.size() != size_t(cpu_.w) * size_t(cpu_.h)) return nullptr;
        m = SDL_CreateTexture(ctx_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, cpu_.w, cpu_.h);
        if (!m) return nullptr;
        SDL_SetTextureBlendMode(m, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m, scaleOf(filter_));
        mirrorMods_[size_t(flip - 1)] = {255, 255, 255, 255};
        static std::vector<Rgba8> flipped;  // main thread only
        flipped.resize(cpu_.px.size());
        const int w = cpu_.w, h = cpu_.h;
        for (int y = 0; y < h; ++y) {
            const int from = (flip & SDL_FLIP_VERTICAL) ? h - 1 - y : y;
            const Rgba8* in = &cpu_.px[size_t(from) * size_t(w)];
            Rgba8* out = &flipped[size_t(y) * size_t(w)];
            if (flip & SDL_FLIP_HORIZONTAL) std::reverse_copy(in, in + w, out);
            else std::copy(in, in + w, out);
        }
        SDL_UpdateTexture(m, nullptr, flipped.data(), w * int(sizeof(Rgba8)));
        return m;
    }
    void setMirrorMod(int flip, SDL_Color c) {
        SDL_Color& mod = mirrorMods_[size_t(flip - 1)];
        if (sameColor(c, mod)) return;
        SDL_SetTextureColorMod(mirrors_[size_t(flip - 1)], c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(mirrors_[size_t(flip - 1)], c.a);
        mod = c;
    }

    // Colour and alpha modulation, set only when it changes.
    void setMod(SDL_Color c) {
        if (sameColor(c, mod_)) return;
        SDL_SetTextureColorMod(handle_, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(handle_, c.a);
        mod_ = c;
    }

    SDL_Texture* handle() const { return handle_; }
    const SdlContext* context() const { return ctx_.get(); }
    bool external() const { return external_; }
    // The one texel of a 1x1 texture as last uploaded (what the renderer samples), if it is one.
    const Rgba8* uploadedTexel() const { return oneTexel_ ? &texel_ : nullptr; }

private:
    void dropMirrors() {
        for (SDL_Texture*& m : mirrors_) {
            if (m && ctx_->renderer) SDL_DestroyTexture(m);
            m = nullptr;
        }
    }

    // The smallest part of src that holds all its visible texels; false when there is none.
    bool findVisible(const SDL_Rect& src, SDL_Rect& kept) const {
        const int x0 = src.x, x1 = src.x + src.w - 1;  // inclusive
        const int w0 = x0 / 64, w1 = x1 / 64;
        const uint64_t firstMask = ~uint64_t(0) << (x0 % 64), lastMask = ~uint64_t(0) >> (63 - x1 % 64);
        int top = -1, bottom = -1, left = x1 + 1, right = x0 - 1;
        for (int y = src.y; y < src.y + src.h; ++y) {
            const uint64_t* bits = &visible_[size_t(y) * size_t(rowWords_)];
            bool any = false;
            for (int w = w0; w <= w1; ++w) {
                uint64_t word = bits[w];
                if (w == w0) word &= firstMask;
                if (w == w1) word &= lastMask;
                if (!word) continue;
                any = true;
                left = std::min(left, w * 64 + std::countr_zero(word));
                right = std::max(right, w * 64 + 63 - std::countl_zero(word));
            }
            if (!any) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        if (top < 0) return false;
        kept = {left, top, right + 1 - left, bottom + 1 - top};
        return true;
    }

    // One pass over the uploaded texels: whether all are opaque, and which are visible.
    void measureCoverage() {
        opaque_ = false;
        visible_.clear();
        cuts_ = {};
        if (cpu_.px.size() != size_t(cpu_.w) * size_t(cpu_.h) || cpu_.px.empty()) return;
        rowWords_ = (cpu_.w + 63) / 64;
        visible_.assign(size_t(cpu_.h) * size_t(rowWords_), 0);
        bool opaque = true;
        for (int y = 0; y < cpu_.h; ++y) {
            const Rgba8* row = &cpu_.px[size_t(y) * size_t(cpu_.w)];
            uint64_t* bits = &visible_[size_t(y) * size_t(rowWords_)];
            for (int x = 0; x < cpu_.w; ++x) {
                const uint8_t a = row[x].a;
                opaque = opaque && a == 255;
                bits[x / 64] |= uint64_t(a != 0) << (x % 64);
            }
        }
        opaque_ = opaque;
        if (opaque_) visible_ = {};  // nothing to cut: the bits are not kept
    }

    std::shared_ptr<SdlContext> ctx_;
    SDL_Texture* handle_ = nullptr;
    SDL_Color mod_{255, 255, 255, 255};
    bool committed_ = false;
    bool external_;
    bool oneTexel_ = false;
    Rgba8 texel_{};
    bool opaque_ = false;
    // A bit per texel that is not fully transparent, rowWords_ words a row (none when opaque).
    std::vector<uint64_t> visible_;
    struct Cut {
        SDL_Rect src{0, 0, 0, 0};  // never a query: trim is not asked for empty sources
        SDL_Rect kept{0, 0, 0, 0};
        bool visible = false;
    };
    mutable std::array<Cut, 16> cuts_{};
    mutable size_t nextCut_ = 0, lastCut_ = 0;
    int rowWords_ = 0;
    std::array<SDL_Texture*, 3> mirrors_{};
    std::array<SDL_Color, 3> mirrorMods_{};
};

// A clip group: its cut in target pixels (already intersected with the enclosing groups) and its
// origin, the screen position of its top-left corner.
struct Group {
    SDL_Rect clip{0, 0, 0, 0};
    int ox = 0, oy = 0;
    bool empty = false;
};

struct DrawState {
    Affine2 m;
    std::vector<Group> groups;
};

class SdlTarget final : public RenderTarget {
public:
    SdlTarget(std::shared_ptr<SdlContext> ctx, SDL_Texture* tex, int w, int h)
        : ctx_(std::move(ctx)), tex_(tex), w_(w), h_(h) {
        std::lock_guard lock(ctx_->mutex);
        ctx_->targets.insert(this);
    }
    ~SdlTarget() override;

    int width() const override { return w_; }
    int height() const override { return h_; }
    void clear(Rgba colour) override;
    TexturePtr readToTexture(std::optional<IntRect> r) override;
    TexturePtr texture() override;
    void release() override;
    bool released() const override { return tex_ == nullptr; }

    SDL_Texture* handle() const { return tex_; }
    const SdlContext* context() const { return ctx_.get(); }
    DrawState state;

    // The renderer is gone: forget everything without touching SDL.
    void abandon() {
        tex_ = nullptr;
        if (picture_) picture_->markDead();
    }
    // Device lost: a fresh target texture, cleared.
    void recreate();

private:
    std::shared_ptr<SdlContext> ctx_;
    SDL_Texture* tex_;
    int w_, h_;
    std::shared_ptr<SdlTexture> picture_;
};

// One axis of a quad: destination from d0 to d1 shows source texels s0..s1 (s0 <= s1).
struct Span {
    float d0, d1, s0, s1;
};
constexpr int kMaxSpans = 5;

// Nearest integer of a pixel or texel coordinate; from 2^23 on every float is one already (a
// rectangle scaled from a server number may reach the int limit).
[[gnu::always_inline]] inline float nearest(float v) {
    if (!(std::fabs(v) < 8388608.f)) return v;
    return float(int(v + (v >= 0 ? 0.5f : -0.5f)));
}

// nearest(v) == v, without the rounding: a whole number is its own truncation.
[[gnu::always_inline]] inline bool whole(float v) {
    if (!(std::fabs(v) < 8388608.f)) return v == v;
    return float(int(v)) == v;
}

[[gnu::always_inline]] inline bool wholeTexel(float s, int& out) {
    const float r = nearest(s);
    if (std::fabs(s - r) > 1e-3f) return false;
    out = int(r);
    return true;
}
bool wholeTexel(float s) {
    int ignored;
    return wholeTexel(s, ignored);
}

// Rounding noise of the matrix (cos 90 is not 0 in float) must not cost a pixel: the software
// renderer truncates rects.
float snap(float v) {
    const float r = nearest(v);
    return std::fabs(v - r) < 1e-3f ? r : v;
}

// Splits one axis of a draw into spans. The parts beyond the texture's edges show the edge texel
// stretched (SDL refuses or clips coordinates outside the texture). With point sampling a partial
// texel at either end becomes a span of its own showing that whole texel, so every span has
// whole-texel sources and can go through SDL_RenderCopy: exact, and the software renderer's
// geometry would truncate fractional sources anyway. Returns the number of spans.
int splitAxis(float u, float uw, float x, float w, int size, bool point, Span out[kMaxSpans]) {
    if (uw == 0 || w == 0 || size <= 0) return 0;
    if (uw < 0) {  // a reversed source is a mirrored destination
        u += uw;
        uw = -uw;
        x += w;
        w = -w;
    }
    const float n = float(size);
    const float t0 = u * n, t1 = (u + uw) * n;  // the source in texels
    auto at = [&](float t) { return x + (t - t0) / (t1 - t0) * w; };
    // Beyond an edge: the edge texel; with bilinear sampling its centre, so no neighbour bleeds in.
    const float lo0 = point ? 0.f : 0.5f, lo1 = point ? 1.f : 0.5f;
    const float hi0 = point ? n - 1 : n - 0.5f, hi1 = point ? n : n - 0.5f;
    int k = 0;
    if (t0 < 0) out[k++] = {at(t0), at(std::min(t1, 0.f)), lo0, lo1};
    const float a = std::max(t0, 0.f), b = std::min(t1, n);
    if (b > a) {
        if (!point || (wholeTexel(a) && wholeTexel(b))) {
            out[k++] = {at(a), at(b), a, b};
        } else if (std::floor(a) == std::floor(b) || (wholeTexel(b) && std::round(b) - std::floor(a) <= 1)) {
            const float texel = std::floor(a);  // inside one texel
            out[k++] = {at(a), at(b), texel, texel + 1};
        } else {
            float from = a;
            if (!wholeTexel(a)) {
                const float first = std::floor(a);
                out[k++] = {at(a), at(first + 1), first, first + 1};
                from = first + 1;
            } else {
                from = std::round(a);
            }
            const float last = wholeTexel(b) ? std::round(b) : std::floor(b);
            if (last > from) out[k++] = {at(from), at(last), from, last};
            if (!wholeTexel(b)) out[k++] = {at(last), at(b), last, last + 1};
        }
    }
    if (t1 > n) out[k++] = {at(std::max(t0, n)), at(t1), hi0, hi1};
    return k;
}

}  // namespace

struct SdlSurface::Impl {
    SDL_Renderer* r;
    std::shared_ptr<SdlContext> ctx = std::make_shared<SdlContext>();
    int maxSize = 8192;
    DrawState screen;
    SdlTarget* active = nullptr;  // null = the screen
    bool clipOn = false;  // what the renderer currently has, when clipKnown
    bool clipKnown = false;
    bool clipDirty = true;
    SDL_Rect applied{0, 0, 0, 0};
    std::shared_ptr<SdlTexture> white;

    // The frame's clear, held back while only opaque draws have reached the screen: what they
    // cover is never cleared, and a fill of the whole screen before any draw only changes its
    // colour. Each screen row keeps one covered span [from, to) (none when from == to), kept as
    // runs of rows that share it, top to bottom, each ending at y1 and no two neighbours alike:
    // opaque draws come as tiles and panels, which a handful of runs hold.
    bool clearHeld = false;
    SDL_Color clearColour{0, 0, 0, 255};
    bool anyCovered = false;
    struct CoverRun {
        int y1, from, to;
    };
    std::vector<CoverRun> coverRuns;
    int fullRows = 0;  // rows covered from edge to edge: at screenH nothing is left to clear
    int screenW = 0, screenH = 0;
    // The caller promised that its next draws hide the screen (coverScreen): draws that are not
    // opaque no longer bring the clear back before them.
    bool clearPromised = false;
    bool brokenPromiseLogged = false;

    explicit Impl(SDL_Renderer* renderer) : r(renderer) {
        ctx->renderer = renderer;
        ctx->owner = this;
        SDL_RendererInfo info{};
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
            const int m = std::min(info.max_texture_width, info.max_texture_height);
            if (m > 0) maxSize = m;
        }
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    ~Impl() {
        white.reset();
        if (r) SDL_SetRenderTarget(r, nullptr);
        // Under the lock throughout, so a texture dropped on another thread meanwhile either lands
        // in the doomed list first or finds the renderer gone.
        std::lock_guard lock(ctx->mutex);
        for (SdlTexture* t : ctx->textures) {
            t->freeGpu();
            t->markDead();
        }
        for (SdlTarget* t : ctx->targets) {
            if (t->handle()) SDL_DestroyTexture(t->handle());
            t->abandon();
        }
        for (SDL_Texture* t : ctx->doomed) SDL_DestroyTexture(t);
        ctx->doomed.clear();
        ctx->renderer = nullptr;
        ctx->owner = nullptr;
    }

    void drainDoomed() {
        std::vector<SDL_Texture*> doomed;
        {
            std::lock_guard lock(ctx->mutex);
            doomed.swap(ctx->doomed);
        }
        for (SDL_Texture* t : doomed) SDL_DestroyTexture(t);
    }

    // Beyond this a float no longer holds every whole number: positions past it take the general way.
    static constexpr float kFar = 1 << 24;

    DrawState& state() { return active ? active->state : screen; }
    const DrawState& state() const { return active ? active->state : screen; }

    SDL_Rect bounds() const {
        if (active) return {0, 0, active->width(), active->height()};
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        return {0, 0, w, h};
    }

    // Holds the clear of a new frame back (see clearHeld).
    void holdClear(SDL_Color c) {
        clearHeld = true;
        clearColour = c;
        anyCovered = false;
        fullRows = 0;
        clearPromised = false;
        SDL_GetRendererOutputSize(r, &screenW, &screenH);
        coverRuns.clear();
        coverRuns.reserve(size_t(std::max(screenH, 0)));  // a run holds a row at least: no growth within a frame
        if (screenH > 0) coverRuns.push_back({screenH, 0, 0});
    }
    int runTop(size_t k) const { return k ? coverRuns[k - 1].y1 : 0; }

    // Records an opaque draw of whole pixels on the screen: its rect inside the current clip. The
    // spans must stay exact (what they hold is never cleared): false, recording nothing, when the
    // rect would leave a row with two spans apart.
    bool cover(const SDL_Rect& d) {
        SDL_Rect box{0, 0, screenW, screenH};
        if (clipKnown && clipOn) SDL_IntersectRect(&box, &applied, &box);
        const int x0 = std::max(d.x, box.x), x1 = std::min(d.x + d.w, box.x + box.w);
        const int y0 = std::max(d.y, box.y), y1 = std::min(d.y + d.h, box.y + box.h);
        if (x1 <= x0 || y1 <= y0) return true;
        size_t first = 0;  // the run that holds row y0
        while (coverRuns[first].y1 <= y0) ++first;
        for (size_t k = first; k < coverRuns.size() && runTop(k) < y1; ++k) {
            const CoverRun& run = coverRuns[k];
            if (run.from != run.to && (x0 > run.to || x1 < run.from)) return false;
        }
        anyCovered = true;
        // Runs split at y0 and y1, so that runs first..last hold exactly the rect's rows.
        if (runTop(first) < y0) {
            coverRuns.insert(coverRuns.begin() + std::ptrdiff_t(first), {y0, coverRuns[first].from, coverRuns[first].to});
            ++first;
        }
        size_t last = first;
        while (coverRuns[last].y1 < y1) ++last;
        if (coverRuns[last].y1 > y1)
            coverRuns.insert(coverRuns.begin() + std::ptrdiff_t(last), {y1, coverRuns[last].from, coverRuns[last].to});
        const auto edgeToEdge = [&](int a, int b) { return a == 0 && b == screenW; };
        for (size_t k = first; k <= last; ++k) {
            CoverRun& run = coverRuns[k];
            const int na = run.from == run.to ? x0 : std::min(run.from, x0), nb = std::max(run.to, x1);
            fullRows += (run.y1 - runTop(k)) * (int(edgeToEdge(na, nb)) - int(edgeToEdge(run.from, run.to)));
            run.from = na;
            run.to = nb;
        }
        // Alike neighbours made one again (only the changed runs and theirs can be).
        const size_t lo = first ? first - 1 : 0, hi = std::min(last + 1, coverRuns.size() - 1);
        size_t kept = lo;
        for (size_t k = lo + 1; k <= hi; ++k) {
            if (coverRuns[k].from == coverRuns[kept].from && coverRuns[k].to == coverRuns[kept].to)
                coverRuns[kept].y1 = coverRuns[k].y1;
            else
                coverRuns[++kept] = coverRuns[k];
        }
        coverRuns.erase(coverRuns.begin() + std::ptrdiff_t(kept + 1), coverRuns.begin() + std::ptrdiff_t(hi + 1));
        if (fullRows == screenH) clearHeld = clearPromised = false;  // the whole screen is drawn over
        return true;
    }

    // Clears what the held clear must still clear (the whole screen, or beside the covered spans),
    // then lets draws go on as usual.
    void releaseClear() {
        if (!clearHeld || active || clearPromised) return;
        clearHeld = false;
        SDL_SetRenderDrawColor(r, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
        if (!anyCovered) {
            SDL_RenderClear(r);
            return;
        }
        SDL_RenderSetClipRect(r, nullptr);
        clipOn = false;
        clipDirty = true;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        // A run of rows with the same gaps makes one rectangle on each side.
        for (size_t k = 0; k < coverRuns.size(); ++k) {
            const CoverRun& run = coverRuns[k];
            const int top = runTop(k), a = run.from == run.to ? screenW : run.from, b = run.from == run.to ? screenW : run.to;
            const SDL_FRect left{0, float(top), float(a), float(run.y1 - top)};
            const SDL_FRect right{float(b), float(top), float(screenW - b), float(run.y1 - top)};
            if (left.w > 0) SDL_RenderFillRectF(r, &left);
            if (right.w > 0) SDL_RenderFillRectF(r, &right);
        }
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        syncClip();
    }

    // The frame ends with the promise of coverScreen unkept (a draw that was to cover failed): the
    // pixels left uncovered keep the last frame's, which shows the same place, rather than black
    // drawn over whatever came after.
    void endPromise() {
        if (!clearHeld || !clearPromised) return;
        clearHeld = clearPromised = false;
        if (brokenPromiseLogged) return;
        brokenPromiseLogged = true;
        Log::warning("coverScreen: the frame's draws left part of the screen uncovered");
    }

    // Before a draw reaches the renderer: while the clear is held, an opaque draw of whole pixels
    // on the screen is noted as covering, anything else first has the clear done.
    void beforeDraw(bool opaque, const SDL_FRect& d) {
        const bool pixels = std::fabs(d.x) < kFar && std::fabs(d.y) < kFar && d.w < kFar && d.h < kFar &&
                            whole(d.x) && whole(d.y) && whole(d.w) && whole(d.h) && d.w > 0 && d.h > 0;
        beforeDraw(opaque && pixels, pixels ? SDL_Rect{int(d.x), int(d.y), int(d.w), int(d.h)} : SDL_Rect{});
    }
    // The same for a draw of whole pixels (its width and height above 0 when opaque).
    void beforeDraw(bool opaque, const SDL_Rect& d) {
        if (!clearHeld || active) return;
        if (opaque && cover(d)) return;
        releaseClear();
    }

    // Makes the renderer's clip rect match the innermost open group of the active state. Done
    // lazily before a draw, so a group opened and closed around every blit (as the drawing context
    // does) costs no renderer call while its rect stays the same.
    void syncClip() {
        if (!clipDirty) return;
        clipDirty = false;
        const DrawState& s = state();
        if (s.groups.empty()) {
            if (!clipKnown || clipOn) SDL_RenderSetClipRect(r, nullptr);
            clipOn = false;
        } else {
            const Group& g = s.groups.back();  // never empty here: draws in empty groups stop earlier
            if (!clipKnown || !clipOn || !SDL_RectEquals(&applied, &g.clip)) SDL_RenderSetClipRect(r, &g.clip);
            applied = g.clip;
            clipOn = true;
        }
        clipKnown = true;
    }

    // Switches the renderer to a target (null = screen). The renderer swaps its own clip state on
    // the switch, so ours is set again before the next draw.
    void bind(SdlTarget* t) {
        active = t;
        SDL_SetRenderTarget(r, t ? t->handle() : nullptr);
        clipKnown = false;
        clipDirty = true;
    }

    SdlTexture* own(const TexturePtr& tex) const {
        // SdlTexture is final: comparing the type is the cast, at a fraction of a dynamic_cast.
        Texture* base = tex.get();
        if (!base || typeid(*base) != typeid(SdlTexture)) return nullptr;
        auto* t = static_cast<SdlTexture*>(base);
        if (t->context() != ctx.get()) return nullptr;
        t->prepareDraw();  // a deferred picture is made when first drawn
        if (!t->handle() || !t->isAlive()) return nullptr;
        return t;
    }
    SdlTarget* own(const RenderTargetPtr& target) const {
        auto* t = dynamic_cast<SdlTarget*>(target.get());
        if (!t || t->context() != ctx.get() || !t->handle()) return nullptr;
        return t;
    }

    std::shared_ptr<SdlTexture> newTexture(int w, int h) { return std::make_shared<SdlTexture>(ctx, w, h, false); }

    SdlTexture& whiteTexture() {
        if (!white) {
            white = newTexture(1, 1);
            white->setPixel(0, 0, {255, 255, 255, 255});
            white->upload();
        }
        return *white;
    }

    // A 1x1 texture stretched over whole device pixels is a fill: drawn through the renderer's own
    // rectangle fill, which gives the same pixels, opaque or blended, when the texel or the tint is
    // white (the colour is then the other one). The software renderer stretches a texel through its
    // slowest blitter: a full-screen fill at 1024x600 took about 14 ms that way, against 0.3 ms as
    // an opaque fill and a third of the time blended. False, drawing nothing, for any other case
    // (both coloured, or a fractional edge, which the two round differently).
    bool fillWholePixels(Rgba8 texel, SDL_Color tint, const SDL_FRect& dst) {
        constexpr float kLimit = 1 << 24;
        for (float v : {dst.x, dst.y, dst.w, dst.h})
            if (!(std::fabs(v) < kLimit) || !whole(v)) return false;
        if (dst.w < 1 || dst.h < 1) return false;
        SDL_Color c;
        if (texel.r == 255 && texel.g == 255 && texel.b == 255 && texel.a == 255) c = tint;
        else if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) c = {texel.r, texel.g, texel.b, texel.a};
        else return false;
        if (c.a == 0) return true;
        const SDL_Rect screenRect{0, 0, screenW, screenH};
        if (clearHeld && !active && c.a == 255 && !anyCovered && (!clipOn || !clipKnown || SDL_RectEquals(&applied, &screenRect)) &&
            dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= float(screenW) && dst.y + dst.h >= float(screenH)) {
            clearColour = c;  // the whole screen, before anything else: the clear's colour
            return true;
        }
        beforeDraw(c.a == 255, dst);
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);
        return true;
    }

    // An upright copy on the screen's axes: src shows in dst, mirrored as flip says. A one-texel
    // texture stretched over whole pixels is a fill; a copy at 1:1 on whole pixels goes to
    // copyTexels.
    void copyUpright(SdlTexture& t, SDL_Rect s, SDL_FRect dst, int flip, SDL_Color c) {
        if (const Rgba8* texel = t.uploadedTexel(); texel && fillWholePixels(*texel, c, dst)) return;
        if (dst.w == float(s.w) && dst.h == float(s.h) && std::fabs(dst.x) < kFar && std::fabs(dst.y) < kFar &&
            whole(dst.x) && whole(dst.y) && !t.external()) {
            copyTexels(t, s, int(dst.x), int(dst.y), flip, c);
            return;
        }
        beforeDraw(t.opaque() && c.a == 255, dst);
        t.setMod(c);
        if (flip == 0) SDL_RenderCopyF(r, t.handle(), &s, &dst);
        else SDL_RenderCopyExF(r, t.handle(), &s, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
    }

    // A copy at 1:1, its top-left at the whole screen pixel (x, y), every texel one pixel: the
    // transparent margins are left out and a mirrored copy of the texture stands in for a flip
    // (the renderer's flipped copy is the slow one). Not for a one-texel texture (a fill) nor a
    // target's picture.
    void copyTexels(SdlTexture& t, SDL_Rect s, int x, int y, int flip, SDL_Color c) {
        if (t.filter() == Filter::Point && !t.trim(s, x, y, flip)) return;
        SDL_Texture* tex = t.handle();
        if (flip != 0) {
            if (SDL_Texture* mirrored = t.mirror(flip)) {
                tex = mirrored;
                if (flip & SDL_FLIP_HORIZONTAL) s.x = t.width() - s.x - s.w;
                if (flip & SDL_FLIP_VERTICAL) s.y = t.height() - s.y - s.h;
            }
        }
        beforeDraw(t.opaque() && c.a == 255, SDL_Rect{x, y, s.w, s.h});
        const SDL_FRect dst{float(x), float(y), float(s.w), float(s.h)};
        if (tex != t.handle()) {
            t.setMirrorMod(flip, c);
            SDL_RenderCopyF(r, tex, &s, &dst);
        } else if (flip == 0) {
            t.setMod(c);
            SDL_RenderCopyF(r, tex, &s, &dst);
        } else {
            t.setMod(c);
            SDL_RenderCopyExF(r, tex, &s, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        }
    }

    // The rect (screen pixels) lies inside the open group's clip, or no group is open: nothing of it
    // is cut. In double, which holds the int and float numbers given and their sums exactly.
    static bool insideGroup(const Group* g, double x, double y, double w, double h) {
        return !g || (x >= g->clip.x && y >= g->clip.y && x + w <= double(g->clip.x) + g->clip.w &&
                      y + h <= double(g->clip.y) + g->clip.h);
    }

    // Whole texels at 1:1, their top-left at whole screen pixels (x, y), straight to copyUpright
    // when no matrix applies and the copy lies inside the open group, so nothing is split or cut.
    // False, drawing nothing, for anything else, left to the general way (which gives these the
    // very same calls).
    bool copyWhole(SdlTexture& t, SDL_Rect src, float x, float y, int flip, SDL_Color c, const Group* g) {
        if (!state().m.isIdentity()) return false;
        const float w = float(src.w), h = float(src.h);
        if (!(std::fabs(x) < kFar && std::fabs(y) < kFar) || !whole(x) || !whole(y)) return false;
        if (!insideGroup(g, x, y, w, h)) return false;
        syncClip();
        copyUpright(t, src, {x, y, w, h}, flip, c);
        return true;
    }

    // The common draw given as a region: whole texels inside the texture shown at 1:1.
    bool drawPlain(SdlTexture& t, const RectF& uv, const RectF& dst, SDL_Color c, const Group* g) {
        if (!(uv.w > 0) || !(uv.h > 0)) return false;
        const float n = float(t.width()), k = float(t.height());
        const float u0 = uv.x * n, u1 = (uv.x + uv.w) * n, v0 = uv.y * k, v1 = (uv.y + uv.h) * k;
        if (!(u0 >= 0) || !(v0 >= 0) || !(u1 <= n) || !(v1 <= k)) return false;
        int sx0, sx1, sy0, sy1;
        if (!wholeTexel(u0, sx0) || !wholeTexel(u1, sx1) || !wholeTexel(v0, sy0) || !wholeTexel(v1, sy1) || sx1 <= sx0 ||
            sy1 <= sy0)
            return false;
        if (std::fabs(dst.w) != float(sx1 - sx0) || std::fabs(dst.h) != float(sy1 - sy0)) return false;
        const float x = dst.x + float(g ? g->ox : 0) + std::min(dst.w, 0.f), y = dst.y + float(g ? g->oy : 0) + std::min(dst.h, 0.f);
        const int flip = (dst.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (dst.h < 0 ? SDL_FLIP_VERTICAL : 0);
        return copyWhole(t, {sx0, sy0, sx1 - sx0, sy1 - sy0}, x, y, flip, c, g);
    }

    void drawTexels(SdlTexture& t, IntRect src, int x, int y, bool mirrorX, bool mirrorY) {
        const DrawState& s = state();
        const Group* g = s.groups.empty() ? nullptr : &s.groups.back();
        if ((g && g->empty) || src.empty()) return;
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        // Inside the texture, no matrix, inside the open group: the copy as it stands, in whole pixels.
        if (src.x >= 0 && src.y >= 0 && src.x <= t.width() - src.w && src.y <= t.height() - src.h && s.m.isIdentity()) {
            const int64_t X = int64_t(x) + (g ? g->ox : 0), Y = int64_t(y) + (g ? g->oy : 0);
            if (std::abs(X) < int64_t(kFar) && std::abs(Y) < int64_t(kFar) &&
                insideGroup(g, double(X), double(Y), src.w, src.h)) {
                syncClip();
                const SDL_Rect texels{src.x, src.y, src.w, src.h};
                if (t.uploadedTexel() || t.external())
                    copyUpright(t, texels, {float(X), float(Y), float(src.w), float(src.h)}, flip, kOpaqueWhite);
                else
                    copyTexels(t, texels, int(X), int(Y), flip, kOpaqueWhite);
                return;
            }
        }
        // Anything else the general way, given what drawTextureRegion would be.
        const Surface::Region r = Surface::texelRegion(src, x, y, mirrorX, mirrorY, t.width(), t.height());
        drawRegion(t, r.uv, r.dst, {});
    }

    // One quad in group coordinates: corner (xs.d0, ys.d0) shows texel (xs.s0, ys.s0) and corner
    // (xs.d1, ys.d1) texel (xs.s1, ys.s1). Upright and quarter-turned quads with whole-texel sources
    // go through SDL_RenderCopyExF (exact on every renderer); anything else through
    // SDL_RenderGeometry.
    void drawQuad(SdlTexture& t, const Span& xs, const Span& ys, SDL_Color c, const Group* g) {
        const Affine2& m = state().m;
        const float ox = g ? float(g->ox) : 0.f, oy = g ? float(g->oy) : 0.f;
        constexpr float eps = 1e-5f;
        const bool upright = std::fabs(m.b) < eps && std::fabs(m.c) < eps;
        const bool quarter = !upright && std::fabs(m.a) < eps && std::fabs(m.d) < eps;
        int sx0, sx1, sy0, sy1;
        if ((upright || quarter) && wholeTexel(xs.s0, sx0) && wholeTexel(xs.s1, sx1) && wholeTexel(ys.s0, sy0) &&
            wholeTexel(ys.s1, sy1) && sx1 > sx0 && sy1 > sy0) {
            const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
            if (upright) {
                const float X0 = snap(m.a * (xs.d0 + ox) + m.tx), X1 = snap(m.a * (xs.d1 + ox) + m.tx);
                const float Y0 = snap(m.d * (ys.d0 + oy) + m.ty), Y1 = snap(m.d * (ys.d1 + oy) + m.ty);
                const SDL_FRect dst{std::min(X0, X1), std::min(Y0, Y1), std::fabs(X1 - X0), std::fabs(Y1 - Y0)};
                const int flip = (X1 < X0 ? SDL_FLIP_HORIZONTAL : 0) | (Y1 < Y0 ? SDL_FLIP_VERTICAL : 0);
                copyUpright(t, src, dst, flip, c);
            } else {
                releaseClear();
                t.setMod(c);
                // The source's x runs along the screen's y and its y along the screen's x: an
                // upright rect turned 90 degrees clockwise about the centre, flipped as needed.
                const float X0 = snap(m.c * (ys.d0 + oy) + m.tx), X1 = snap(m.c * (ys.d1 + oy) + m.tx);
                const float Y0 = snap(m.b * (xs.d0 + ox) + m.ty), Y1 = snap(m.b * (xs.d1 + ox) + m.ty);
                const float bw = std::fabs(X1 - X0), bh = std::fabs(Y1 - Y0);
                const float cx = std::min(X0, X1) + bw / 2, cy = std::min(Y0, Y1) + bh / 2;
                const SDL_FRect dst{cx - bh / 2, cy - bw / 2, bh, bw};
                const int flip = (Y1 < Y0 ? SDL_FLIP_HORIZONTAL : 0) | (X1 > X0 ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyExF(r, t.handle(), &src, &dst, 90.0, nullptr, SDL_RendererFlip(flip));
            }
            return;
        }
        const float iw = 1.f / float(t.width()), ih = 1.f / float(t.height());
        const float px[4] = {xs.d0, xs.d1, xs.d1, xs.d0}, py[4] = {ys.d0, ys.d0, ys.d1, ys.d1};
        const float su[4] = {xs.s0, xs.s1, xs.s1, xs.s0}, sv[4] = {ys.s0, ys.s0, ys.s1, ys.s1};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = m.apply({px[i] + ox, py[i] + oy});
            v[i].position = {p.x, p.y};
            v[i].color = c;
            v[i].tex_coord = {su[i] * iw, sv[i] * ih};
        }
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        releaseClear();
        t.setMod({255, 255, 255, 255});  // the tint rides on the vertices
        SDL_RenderGeometry(r, t.handle(), v, 4, indices, 6);
    }

    // Cuts an upright draw to the open group's rectangle, source and destination together. The
    // software renderer drops a stretched texel that its clip rect cuts below one source texel (a
    // 1x1 texture stretched to 30 px and clipped to 10 px vanishes), so the renderer's clip must
    // never have to cut an upright quad. False when nothing is left.
    bool cutToGroup(const Group& g, RectF& uv, RectF& dst) const {
        const Affine2& m = state().m;
        constexpr float eps = 1e-5f;
        if (std::fabs(m.b) >= eps || std::fabs(m.c) >= eps || std::fabs(m.a) < eps || std::fabs(m.d) < eps) return true;
        // The group's rectangle in the draw's own coordinates (inverse of the upright matrix).
        auto back = [](float screen, float scale, float shift, int origin) { return (screen - shift) / scale - float(origin); };
        const float x0 = back(float(g.clip.x), m.a, m.tx, g.ox), x1 = back(float(g.clip.x + g.clip.w), m.a, m.tx, g.ox);
        const float y0 = back(float(g.clip.y), m.d, m.ty, g.oy), y1 = back(float(g.clip.y + g.clip.h), m.d, m.ty, g.oy);
        return cutAxis(dst.x, dst.w, uv.x, uv.w, std::min(x0, x1), std::max(x0, x1)) &&
               cutAxis(dst.y, dst.h, uv.y, uv.h, std::min(y0, y1), std::max(y0, y1));
    }

    // One axis of cutToGroup: the part of d..d+dw (dw may be negative, mirrored) inside lo..hi.
    static bool cutAxis(float& d, float& dw, float& u, float& uw, float lo, float hi) {
        if (dw == 0) return false;
        float t0 = (lo - d) / dw, t1 = (hi - d) / dw;
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.f);
        t1 = std::min(t1, 1.f);
        // What is left is measured in pixels: a draw far larger than the rectangle keeps its part.
        if ((t1 - t0) * std::fabs(dw) <= 1e-4f) return false;
        if (t0 == 0.f && t1 == 1.f) return true;
        d += t0 * dw;
        u += t0 * uw;
        dw *= (t1 - t0);
        uw *= (t1 - t0);
        return true;
    }

    void drawRegion(SdlTexture& t, RectF uv, RectF dst, Rgba tint) {
        const DrawState& s = state();
        const Group* g = s.groups.empty() ? nullptr : &s.groups.back();
        if (g && g->empty) return;
        const SDL_Color c = toColor(tint);
        if (c.a == 0) return;
        // A one-texel texture stretched over whole pixels inside the open group, no matrix: a fill
        // at once (the general way below comes to the very same one).
        if (const Rgba8* texel = t.uploadedTexel(); texel && uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1 &&
                                                   dst.w > 0 && dst.h > 0 && s.m.isIdentity()) {
            const float x = dst.x + float(g ? g->ox : 0), y = dst.y + float(g ? g->oy : 0);
            if (std::fabs(x) + dst.w < kFar && std::fabs(y) + dst.h < kFar && insideGroup(g, x, y, dst.w, dst.h)) {
                syncClip();
                if (fillWholePixels(*texel, c, {x, y, dst.w, dst.h})) return;
            }
        }
        if (drawPlain(t, uv, dst, c, g)) return;
        if (g && !cutToGroup(*g, uv, dst)) return;
        // A draw far beyond any screen (a rectangle scaled from a server number) is cut to the
        // target first: the renderers' own integer arithmetic would overflow on it.
        if (!g && !(std::fabs(dst.x) + std::fabs(dst.w) < kFar && std::fabs(dst.y) + std::fabs(dst.h) < kFar)) {
            Group whole;
            whole.clip = bounds();
            if (!cutToGroup(whole, uv, dst)) return;
        }
        syncClip();
        if (uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1) {  // the whole texture: one quad
            if (dst.w == 0 || dst.h == 0) return;
            const Span xs{dst.x, dst.x + dst.w, 0, float(t.width())}, ys{dst.y, dst.y + dst.h, 0, float(t.height())};
            drawQuad(t, xs, ys, c, g);
            return;
        }
        const bool point = t.filter() == Filter::Point;
        Span xs[kMaxSpans], ys[kMaxSpans];
        const int nx = splitAxis(uv.x, uv.w, dst.x, dst.w, t.width(), point, xs);
        if (nx == 0) return;
        const int ny = splitAxis(uv.y, uv.h, dst.y, dst.h, t.height(), point, ys);
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) drawQuad(t, xs[i], ys[j], c, g);
        }
    }

    // Runs fn with the renderer on target t, then returns to the previously active one.
    template <class Fn>
    void onTarget(SdlTarget* t, Fn fn) {
        SdlTarget* prev = active;
        if (prev != t) bind(t);
        fn();
        if (prev != t) bind(prev);
    }

    void forgetTarget(SdlTarget* t) {
        if (active == t) bind(nullptr);
    }
};

SdlTarget::~SdlTarget() {
    release();
    std::lock_guard lock(ctx_->mutex);
    ctx_->targets.erase(this);
}

void SdlTarget::clear(Rgba colour) {
    SdlSurface::Impl* s = ctx_->owner;
    if (!s || !tex_) return;
    s->onTarget(this, [&] {
        const SDL_Color c = toColor(colour);
        SDL_SetRenderDrawColor(s->r, c.r, c.g, c.b, c.a);
        SDL_RenderClear(s->r);
    });
}

TexturePtr SdlTarget::readToTexture(std::optional<IntRect> r) {
    SdlSurface::Impl* s = ctx_->owner;
    if (!s || !tex_) return nullptr;
    const IntRect want = r.value_or(IntRect{0, 0, w_, h_});
    SDL_Rect rect{want.x, want.y, want.w, want.h}, all{0, 0, w_, h_}, cut;
    if (want.empty() || !intersectRects(rect, all, cut)) return nullptr;
    auto out = s->newTexture(cut.w, cut.h);
    int rc = -1;
    s->onTarget(this, [&] {
        rc = SDL_RenderReadPixels(s->r, &cut, SDL_PIXELFORMAT_RGBA32, out->pixels().px.data(),
                                  cut.w * int(sizeof(Rgba8)));
    });
    if (rc != 0) {
        Log::error(std::string("SDL_RenderReadPixels failed: ") + SDL_GetError());
        return nullptr;
    }
    out->commit();
    return out;
}

TexturePtr SdlTarget::texture() {
    if (!picture_ && ctx_->renderer) {
        picture_ = std::make_shared<SdlTexture>(ctx_, w_, h_, true);
        picture_->setExternalHandle(tex_);
        if (!tex_) picture_->markDead();
    }
    return picture_;
}

void SdlTarget::release() {
    if (!tex_) return;
    if (SdlSurface::Impl* s = ctx_->owner) s->forgetTarget(this);
    if (ctx_->renderer) SDL_DestroyTexture(tex_);
    tex_ = nullptr;
    if (picture_) picture_->markDead();
}

void SdlTarget::recreate() {
    SdlSurface::Impl* s = ctx_->owner;
    if (!s || !tex_) return;
    SDL_DestroyTexture(tex_);
    tex_ = SDL_CreateTexture(s->r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w_, h_);
    if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    if (picture_) {
        picture_->setExternalHandle(tex_);
        if (!tex_) picture_->markDead();
    }
    clear({0, 0, 0, 0});
}

namespace {

[[gnu::cold, gnu::noinline]] void refuseOffMainThread(const char* op) {
    Log::error(std::string(op) + " called off the main thread; refused");
}

// Drawing state and the renderer belong to the main thread: a call from elsewhere is refused.
inline bool onMainThread(const char* op) {
    if (Thread::isMainThread()) [[likely]]
        return true;
    refuseOffMainThread(op);
    return false;
}

}  // namespace

SdlSurface::SdlSurface(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}
SdlSurface::~SdlSurface() = default;


TexturePtr SdlSurface::createTexture(int w, int h) {
    if (!onMainThread("createTexture")) return nullptr;
    if (w <= 0 || h <= 0 || w > impl_->maxSize || h > impl_->maxSize) {
        Log::warning("createTexture refused: " + std::to_string(w) + "x" + std::to_string(h));
        return nullptr;
    }
    return impl_->newTexture(w, h);
}

int SdlSurface::maxTextureSize() const { return impl_->maxSize; }

void SdlSurface::drawTexture(const TexturePtr& tex, RectF dst, Rgba tint) {
    if (!onMainThread("drawTexture")) return;
    if (SdlTexture* t = impl_->own(tex)) impl_->drawRegion(*t, {0, 0, 1, 1}, dst, tint);
}

void SdlSurface::drawTextureRegion(const TexturePtr& tex, RectF uv, RectF dst, Rgba tint) {
    if (!onMainThread("drawTextureRegion")) return;
    if (SdlTexture* t = impl_->own(tex)) impl_->drawRegion(*t, uv, dst, tint);
}

void SdlSurface::drawTexels(const TexturePtr& tex, IntRect src, int x, int y, bool mirrorX, bool mirrorY) {
    if (!onMainThread("drawTexels")) return;
    if (SdlTexture* t = impl_->own(tex)) impl_->drawTexels(*t, src, x, y, mirrorX, mirrorY);
}

void SdlSurface::fillRect(RectF r, Rgba colour) {
    if (!onMainThread("fillRect")) return;
    SdlTexture& w = impl_->whiteTexture();
    if (w.handle()) impl_->drawRegion(w, {0, 0, 1, 1}, r, colour);
}

void SdlSurface::beginClipGroup(IntRect r) {
    if (!onMainThread("beginClipGroup")) return;
    DrawState& s = impl_->state();
    Group parent;
    if (s.groups.empty()) {
        parent.clip = impl_->bounds();
    } else {
        parent = s.groups.back();
    }
    Group g;
    g.ox = saturatedSum(parent.ox, r.x);
    g.oy = saturatedSum(parent.oy, r.y);
    g.empty = parent.empty || r.empty();
    if (!g.empty) {
        const SDL_Rect want{g.ox, g.oy, r.w, r.h};
        g.empty = !intersectRects(want, parent.clip, g.clip);
    }
    s.groups.push_back(g);
    impl_->clipDirty = true;
}

void SdlSurface::endClipGroup() {
    if (!onMainThread("endClipGroup")) return;
    DrawState& s = impl_->state();
    if (s.groups.empty()) return;
    s.groups.pop_back();
    impl_->clipDirty = true;
}

Affine2 SdlSurface::matrix() const { return impl_->state().m; }
void SdlSurface::setMatrix(const Affine2& m) {
    if (onMainThread("setMatrix")) impl_->state().m = m;
}

void SdlSurface::rotateAboutPivot(float degrees, Vec2 pivot) {
    if (onMainThread("rotateAboutPivot")) applyAboutPivot(Affine2::rotate(degrees), pivot);
}

void SdlSurface::scaleAboutPivot(Vec2 k, Vec2 pivot) {
    if (onMainThread("scaleAboutPivot")) applyAboutPivot(Affine2::scale(k.x, k.y), pivot);
}

void SdlSurface::applyAboutPivot(const Affine2& op, Vec2 pivot) {
    // The pivot is given in the current clip group's coordinates.
    DrawState& s = impl_->state();
    if (!s.groups.empty()) {
        pivot.x += float(s.groups.back().ox);
        pivot.y += float(s.groups.back().oy);
    }
    s.m = Affine2::aboutPivot(pivot, op) * s.m;
}

void SdlSurface::drawLabel(RectF rect, std::string_view utf8, const TextStyle& style) {
    if (!onMainThread("drawLabel")) return;
    if (const auto& text = services().text) text->drawLabel(*this, rect, utf8, style);
}

RenderTargetPtr SdlSurface::createRenderTarget(int w, int h) {
    if (!onMainThread("createRenderTarget")) return nullptr;
    if (w <= 0 || h <= 0 || w > impl_->maxSize || h > impl_->maxSize) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(impl_->r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) {
        Log::error(std::string("render target not made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto target = std::make_shared<SdlTarget>(impl_->ctx, tex, w, h);
    target->clear({0, 0, 0, 0});
    return target;
}

void SdlSurface::setActiveTarget(const RenderTargetPtr& target) {
    if (!onMainThread("setActiveTarget")) return;
    if (!target) {
        if (impl_->active) impl_->bind(nullptr);
        return;
    }
    SdlTarget* t = impl_->own(target);
    if (!t) {
        Log::warning("setActiveTarget: target released or not of this surface");
        return;
    }
    if (t != impl_->active) impl_->bind(t);
}

void SdlSurface::blitIntoTarget(const TexturePtr& tex, const RenderTargetPtr& target) {
    if (!onMainThread("blitIntoTarget")) return;
    SdlTexture* t = impl_->own(tex);
    SdlTarget* tg = impl_->own(target);
    if (!t || !tg) return;
    SDL_Renderer* r = impl_->r;
    impl_->onTarget(tg, [&] {
        // A plain copy over the whole target: no clip, no blending, bilinear.
        SDL_RenderSetClipRect(r, nullptr);
        impl_->clipKnown = false;
        impl_->clipDirty = true;
        SDL_SetTextureScaleMode(t->handle(), SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(t->handle(), SDL_BLENDMODE_NONE);
        t->setMod({255, 255, 255, 255});
        SDL_RenderCopy(r, t->handle(), nullptr, nullptr);
        SDL_RenderFlush(r);  // the queued copy reads the texture's modes when it runs
        SDL_SetTextureBlendMode(t->handle(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t->handle(), scaleOf(t->filter()));
    });
}

void SdlSurface::drawTextureFit(const TexturePtr& tex, RectF box) {
    if (!onMainThread("drawTextureFit")) return;
    SdlTexture* t = impl_->own(tex);
    if (!t || box.w <= 0 || box.h <= 0 || t->width() <= 0 || t->height() <= 0) return;
    const float k = std::min(box.w / float(t->width()), box.h / float(t->height()));
    const float w = float(t->width()) * k, h = float(t->height()) * k;
    impl_->drawRegion(*t, {0, 0, 1, 1}, {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h}, {});
}

void SdlSurface::beginFrame() {
    if (!onMainThread("beginFrame")) return;
    impl_->drainDoomed();
    impl_->screen.m = Affine2{};
    impl_->screen.groups.clear();
    impl_->bind(nullptr);
    impl_->holdClear({0, 0, 0, 255});
}

void SdlSurface::endFrame() {
    if (!onMainThread("endFrame")) return;
    if (impl_->active) impl_->bind(nullptr);
    impl_->endPromise();
    impl_->releaseClear();
    SDL_RenderPresent(impl_->r);
}

void SdlSurface::coverScreen() {
    if (!onMainThread("coverScreen")) return;
    if (impl_->clearHeld && !impl_->active) impl_->clearPromised = true;
}

void SdlSurface::flush() {
    if (!onMainThread("flush")) return;
    impl_->onTarget(nullptr, [&] { impl_->releaseClear(); });
}

PixelBuffer SdlSurface::readScreen() {
    PixelBuffer out;
    if (!onMainThread("readScreen")) return out;
    impl_->onTarget(nullptr, [&] {
        impl_->releaseClear();
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(impl_->r, &w, &h) != 0 || w <= 0 || h <= 0) return;
        out = PixelBuffer(w, h);
        const SDL_Rect all{0, 0, w, h};
        if (SDL_RenderReadPixels(impl_->r, &all, SDL_PIXELFORMAT_RGBA32, out.px.data(), w * int(sizeof(Rgba8))) != 0) {
            Log::error(std::string("SDL_RenderReadPixels failed: ") + SDL_GetError());
            out = PixelBuffer();
        }
    });
    return out;
}

Vec2 SdlSurface::sizePx() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->r, &w, &h);
    return {float(w), float(h)};
}

void SdlSurface::handleRenderReset(bool deviceLost) {
    impl_->drainDoomed();
    if (!impl_->active) impl_->releaseClear();
    std::vector<SdlTexture*> textures;
    std::vector<SdlTarget*> targets;
    {
        std::lock_guard lock(impl_->ctx->mutex);
        textures.assign(impl_->ctx->textures.begin(), impl_->ctx->textures.end());
        targets.assign(impl_->ctx->targets.begin(), impl_->ctx->targets.end());
    }
    SdlTarget* active = impl_->active;
    impl_->bind(nullptr);
    if (deviceLost) {
        for (SdlTexture* t : textures) t->recreate();
        for (SdlTarget* t : targets) t->recreate();
    } else {
        for (SdlTarget* t : targets) t->clear({0, 0, 0, 0});
    }
    impl_->bind(active && active->handle() ? active : nullptr);
    Log::info(deviceLost ? "renderer device reset: textures re-uploaded" : "render targets reset");
}

std::shared_ptr<Surface> makeSdlSurface(SDL_Renderer* renderer) { return std::make_shared<SdlSurface>(renderer); }

}  // namespace host
