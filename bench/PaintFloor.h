#pragma once
// The new interface's painters against a floor, at zoom 2 on a 960 x 640 software renderer: a tee
// surface passes every call on to the renderer and, while recording, keeps the calls that draw; the
// floor issues one recorded frame's calls again, with no layout, wrapping or text composing around
// them. Both must leave the same pixels. Text is measured but not drawn (a quiet text service), so
// the allocations counted are the painters'. A benchmark sets its scene up on a Stage, measures its
// frame against the floor and reports frames per second of both, the heap allocations of one frame
// once the images are cached (the goal is none) and the ratio last; a mismatch or an allocation
// makes the program end with 1.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "host/Resources.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Surface.h"
#include "host/Text.h"
#include "host/Thread.h"
#include "host/testing/FakeDevice.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/GuiScale.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"

#include "AllocCounter.h"
#include "QuietText.h"

namespace benchpaint {

constexpr int kW = 960, kH = 640, kZoom = 2;
using Clock = std::chrono::steady_clock;

class TeeSurface final : public host::Surface {
public:
    struct Call {
        enum Op { Whole, Region, Fill, BeginClip, EndClip, Matrix, Label } op = Whole;
        host::TexturePtr tex;
        host::RectF uv, dst;
        host::Rgba tint;
        host::IntRect clip;
        host::Affine2 matrix;
        std::string text;
        host::TextStyle style;
    };
    explicit TeeSurface(std::shared_ptr<host::SdlSurface> real) : real_(std::move(real)) {}
    bool recording = false;
    std::vector<Call> calls;
    // Drawing calls since the last reset (counted without allocating).
    size_t drawn = 0;

    void replay() {
        for (const Call& c : calls) {
            switch (c.op) {
                case Call::Whole: real_->drawTexture(c.tex, c.dst, c.tint); break;
                case Call::Region: real_->drawTextureRegion(c.tex, c.uv, c.dst, c.tint); break;
                case Call::Fill: real_->fillRect(c.dst, c.tint); break;
                case Call::BeginClip: real_->beginClipGroup(c.clip); break;
                case Call::EndClip: real_->endClipGroup(); break;
                case Call::Matrix: real_->setMatrix(c.matrix); break;
                case Call::Label: real_->drawLabel(c.dst, c.text, c.style); break;
            }
        }
    }

    host::TexturePtr createTexture(int w, int h) override { return real_->createTexture(w, h); }
    int maxTextureSize() const override { return real_->maxTextureSize(); }
    void drawTexture(const host::TexturePtr& tex, host::RectF dst, host::Rgba tint = {}) override {
        keep(draw(Call::Whole, tex, {}, dst, tint));
        real_->drawTexture(tex, dst, tint);
    }
    void drawTextureRegion(const host::TexturePtr& tex, host::RectF uv, host::RectF dst,
                           host::Rgba tint = {}) override {
        keep(draw(Call::Region, tex, uv, dst, tint));
        real_->drawTextureRegion(tex, uv, dst, tint);
    }
    void fillRect(host::RectF r, host::Rgba colour) override {
        keep(draw(Call::Fill, nullptr, {}, r, colour));
        real_->fillRect(r, colour);
    }
    void beginClipGroup(host::IntRect r) override {
        Call c;
        c.op = Call::BeginClip;
        c.clip = r;
        keep(std::move(c));
        real_->beginClipGroup(r);
    }
    void endClipGroup() override {
        Call c;
        c.op = Call::EndClip;
        keep(std::move(c));
        real_->endClipGroup();
    }
    host::Affine2 matrix() const override { return real_->matrix(); }
    void setMatrix(const host::Affine2& m) override {
        real_->setMatrix(m);
        keepMatrix();
    }
    void rotateAboutPivot(float degrees, host::Vec2 pivot) override {
        real_->rotateAboutPivot(degrees, pivot);
        keepMatrix();
    }
    void scaleAboutPivot(host::Vec2 s, host::Vec2 pivot) override {
        real_->scaleAboutPivot(s, pivot);
        keepMatrix();
    }
    void drawLabel(host::RectF rect, std::string_view utf8, const host::TextStyle& style) override {
        ++drawn;
        if (recording) {
            Call c = draw(Call::Label, nullptr, {}, rect, {});
            c.text = std::string(utf8);
            c.style = style;
            calls.push_back(std::move(c));
        }
        real_->drawLabel(rect, utf8, style);
    }
    host::RenderTargetPtr createRenderTarget(int w, int h) override { return real_->createRenderTarget(w, h); }
    void setActiveTarget(const host::RenderTargetPtr& target) override { real_->setActiveTarget(target); }
    void blitIntoTarget(const host::TexturePtr& tex, const host::RenderTargetPtr& target) override {
        real_->blitIntoTarget(tex, target);
    }
    void drawTextureFit(const host::TexturePtr& tex, host::RectF box) override { real_->drawTextureFit(tex, box); }
    void beginFrame() override { real_->beginFrame(); }
    void endFrame() override { real_->endFrame(); }
    host::PixelBuffer readScreen() override { return real_->readScreen(); }
    host::Vec2 sizePx() const override { return real_->sizePx(); }

private:
    static Call draw(Call::Op op, const host::TexturePtr& tex, host::RectF uv, host::RectF dst, host::Rgba tint) {
        Call c;
        c.op = op;
        c.tex = tex;
        c.uv = uv;
        c.dst = dst;
        c.tint = tint;
        return c;
    }
    void keep(Call c) {
        ++drawn;
        if (recording) calls.push_back(std::move(c));
    }
    void keepMatrix() {
        Call c;
        c.op = Call::Matrix;
        c.matrix = real_->matrix();
        keep(std::move(c));
    }
    std::shared_ptr<host::SdlSurface> real_;
};

// The renderer behind the tee with the quiet text, the packaged resources and a fake device of the
// frame's size installed; the canvas at 480 x 320 logical pixels in the new interface, touch on.
struct Stage {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<host::SdlSurface> sdl;
    std::shared_ptr<TeeSurface> surface;
    std::unique_ptr<host::ScopedServices> services;

    Stage() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        renderer = SDL_CreateSoftwareRenderer(memory);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        sdl = std::make_shared<host::SdlSurface>(renderer);
        surface = std::make_shared<TeeSurface>(sdl);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        s.text = std::make_shared<benchtext::QuietText>();
        s.resources = std::make_shared<host::Resources>(AMBREL_ASSETS_DIR);
        s.device = std::make_shared<host::testing::FakeDevice>(host::Vec2{float(kW), float(kH)});
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GuiScale::screenWidth = kW;
        GuiScale::screenHeight = kH;
        GameCanvas::width = kW / kZoom;
        GameCanvas::height = kH / kZoom;
        GameCanvas::halfWidth = GameCanvas::width / 2;
        GameCanvas::halfHeight = GameCanvas::height / 2;
        GameCanvas::isNewInterface = GameCanvas::isTouch = GameCanvas::isWidthAtLeast240 = true;
        FontStyle::loadStyles();
        FontStyle::resetIvraFonts();
        IvraImages::resetState();
    }
    ~Stage() {
        IvraImages::resetState();
        FontStyle::resetIvraFonts();
        GameScr::clearInstance();
        ChatTextField::resetState();
        Char::resetState();
        Char::resetMe();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
        sdl.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(memory);
    }
    std::vector<uint32_t> pixels() const {
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const uint32_t*>(memory->pixels);
        return {p, p + size_t(kW) * size_t(kH)};
    }
};

struct Result {
    double paintSeconds = 0, floorSeconds = 0, frames = 0;
    long allocations = -1;
    size_t paintCalls = 0, floorCalls = 0, differ = 0;
    bool ran = false;
};

// Warms the frame up (every image loads, every style is made, every text wrapped once), records
// one frame and compares the floor's pixels, then times the painters and the floor per iteration.
template <class Frame>
void measure(benchmark::State& state, Stage& st, Result& r, Frame frame) {
    for (int i = 0; i < 5; ++i) {
        st.sdl->beginFrame();
        frame();
    }
    st.sdl->beginFrame();
    st.surface->recording = true;
    frame();
    st.surface->recording = false;
    const std::vector<uint32_t> painted = st.pixels();
    st.sdl->beginFrame();
    st.surface->replay();
    const std::vector<uint32_t> floor = st.pixels();
    r.differ = 0;
    for (size_t i = 0; i < painted.size(); ++i) r.differ += painted[i] != floor[i];
    r.floorCalls = st.surface->calls.size();
    for (auto _ : state) {
        st.sdl->beginFrame();
        st.surface->drawn = 0;
        const auto t0 = Clock::now();
        benchalloc::allocations = 0;
        benchalloc::counting = true;
        frame();
        benchalloc::counting = false;
        SDL_RenderFlush(st.renderer);
        const auto t1 = Clock::now();
        r.allocations = long(benchalloc::allocations.load());
        r.paintCalls = st.surface->drawn;
        st.sdl->beginFrame();
        st.surface->replay();
        SDL_RenderFlush(st.renderer);
        const auto t2 = Clock::now();
        r.paintSeconds += std::chrono::duration<double>(t1 - t0).count();
        r.floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    r.frames += double(state.iterations());
    r.ran = true;
    state.counters["paint_fps"] = r.paintSeconds > 0 ? r.frames / r.paintSeconds : 0;
    state.counters["floor_fps"] = r.floorSeconds > 0 ? r.frames / r.floorSeconds : 0;
    state.counters["calls"] = double(r.floorCalls);
    state.counters["differ_pixels"] = double(r.differ);
    state.counters["allocs_per_frame"] = double(r.allocations);
}

// The figures, the ratio last; 1 on a mismatch or an allocation.
inline int report(const Result& r) {
    if (!r.ran) return 0;
    bool ok = true;
    if (r.differ != 0 || r.paintCalls != r.floorCalls || r.floorCalls == 0) {
        std::printf("MISMATCH: the floor issued %zu drawing calls for the painters' %zu and left %zu other pixels\n",
                    r.floorCalls, r.paintCalls, r.differ);
        ok = false;
    }
    std::printf("allocations per frame once the images are cached: %ld (goal 0)\n", r.allocations);
    if (r.allocations != 0) ok = false;
    if (r.floorSeconds > 0) std::printf("ratio painters / floor: %.2f\n", r.paintSeconds / r.floorSeconds);
    return ok ? 0 : 1;
}

// The benchmarks of the command line, then the report of their figures.
inline int runAndReport(int argc, char** argv, const Result& r) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return report(r);
}

}  // namespace benchpaint
