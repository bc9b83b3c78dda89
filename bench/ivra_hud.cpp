// The new interface over the game screen at zoom 2 on a software renderer: the launcher open (its
// three top buttons, eleven icons and the chat button), the quest box with a task of three counted
// steps, and the zone window with forty zones (its rows within the list), painted by IvraHud,
// HudSideBoxes and UIZone. The floor, in the same run, draws the same images and texts directly:
// the drawing calls of one such frame, recorded once and issued again with no layout, wrapping or
// text composing around them. Both must leave the same pixels. Text is measured but not drawn (a
// quiet text service), so the allocations counted are the painters'. Reported: frames per second
// of both, the heap allocations of one frame once the images are cached (the goal is none), and
// the ratio last; a mismatch or an allocation ends the program with 1.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/ChatTextField.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "game/GameScr.h"
#include "game/HudSideBoxes.h"
#include "game/UIZone.h"
#include "host/Resources.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Text.h"
#include "host/Thread.h"
#include "host/testing/FakeDevice.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/GuiScale.h"
#include "ui2/IvraHud.h"
#include "ui2/IvraImages.h"
#include "world/Char.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"

#include "AllocCounter.h"
#include "QuietText.h"

namespace {

constexpr int kW = 960, kH = 640, kZoom = 2, kZones = 40;
using Clock = std::chrono::steady_clock;

using benchtext::QuietText;

// The renderer's surface, passing every call on; while recording it also keeps the calls that
// draw, so that the floor can issue them again.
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
        s.text = std::make_shared<QuietText>();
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
        setUpGame();
    }
    ~Stage() {
        UIZone::resetState();
        HudSideBoxes::resetState();
        IvraHud::resetState();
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
    static void setUpGame() {
        TileMap::mapId = 5;
        TileMap::mapName = "Đồng Cỏ Sương";
        TileMap::zoneId = 3;
        auto task = std::make_shared<TaskRecord>();
        task->titleLines = {"Hành trình qua rừng thông [12]"};
        task->stepGoals = {"Hạ 5 con sói xám ở bìa rừng phía tây", "Nhặt 3 bình nước trong bên bờ suối",
                           "Trở về làng gặp trưởng làng để nhận thưởng"};
        task->stepCounts = {5, 3, 1};
        task->currentCount = 2;
        Char::me()->task = task;
        GameScr& game = GameScr::getInstance();
        for (int32_t i = 0; i < kZones; ++i) {
            game.zoneIds.push_back(i);
            game.zoneStates.push_back(i % 3);
            game.zonePlayers.push_back(i % 21);
            game.zoneMaxPlayers.push_back(20);
            game.zoneTopRankA.push_back(0);
            game.zoneTopRankB.push_back(0);
            game.zoneTopNameA.emplace_back();
            game.zoneTopNameB.emplace_back();
        }
        // The window lays itself out and loads its images as the zone list opens it; the game
        // screen stays the current screen, so that the launcher and the box show beside it.
        UIZone::getInstance().show();
        GameCanvas::currentScreen = GameScr::instance;
        GameScr::isLoadingMap = false;
        IvraHud::menuOpen = true;
    }
};

void kitFrame() {
    DrawContext g;
    IvraHud::paint(g);
    HudSideBoxes::paintQuestBox(g);
    UIZone::getInstance().paintWindow(g);
}

std::vector<uint32_t> pixels(const Stage& st) {
    SDL_RenderFlush(st.renderer);
    const auto* p = static_cast<const uint32_t*>(st.memory->pixels);
    return {p, p + size_t(kW) * size_t(kH)};
}

struct Result {
    double kitSeconds = 0, floorSeconds = 0, frames = 0;
    long allocations = -1;
    size_t kitCalls = 0, floorCalls = 0, differ = 0;
    bool ran = false;
} result;

void BM_IvraHud(benchmark::State& state) {
    Stage st;
    // Warm-up: every image loads, every style is made and every text wrapped once.
    for (int i = 0; i < 5; ++i) {
        st.sdl->beginFrame();
        kitFrame();
    }
    st.sdl->beginFrame();
    st.surface->recording = true;
    kitFrame();
    st.surface->recording = false;
    const std::vector<uint32_t> kitPixels = pixels(st);
    st.sdl->beginFrame();
    st.surface->replay();
    result.differ = 0;
    const std::vector<uint32_t> floorPixels = pixels(st);
    for (size_t i = 0; i < kitPixels.size(); ++i) result.differ += kitPixels[i] != floorPixels[i];
    result.floorCalls = st.surface->calls.size();

    for (auto _ : state) {
        st.sdl->beginFrame();
        st.surface->drawn = 0;
        const auto t0 = Clock::now();
        benchalloc::allocations = 0;
        benchalloc::counting = true;
        kitFrame();
        benchalloc::counting = false;
        SDL_RenderFlush(st.renderer);
        const auto t1 = Clock::now();
        result.allocations = long(benchalloc::allocations.load());
        result.kitCalls = st.surface->drawn;
        st.sdl->beginFrame();
        st.surface->replay();
        SDL_RenderFlush(st.renderer);
        const auto t2 = Clock::now();
        result.kitSeconds += std::chrono::duration<double>(t1 - t0).count();
        result.floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    result.frames += double(state.iterations());
    result.ran = true;
    state.counters["kit_fps"] = result.kitSeconds > 0 ? result.frames / result.kitSeconds : 0;
    state.counters["floor_fps"] = result.floorSeconds > 0 ? result.frames / result.floorSeconds : 0;
    state.counters["calls"] = double(result.floorCalls);
    state.counters["differ_pixels"] = double(result.differ);
    state.counters["allocs_per_frame"] = double(result.allocations);
}
BENCHMARK(BM_IvraHud)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!result.ran) return 0;
    bool ok = true;
    if (result.differ != 0 || result.kitCalls != result.floorCalls || result.floorCalls == 0) {
        std::printf("MISMATCH: the floor issued %zu drawing calls for the painters' %zu and left %zu other pixels\n",
                    result.floorCalls, result.kitCalls, result.differ);
        ok = false;
    }
    std::printf("allocations per frame once the images are cached: %ld (goal 0)\n", result.allocations);
    if (result.allocations != 0) ok = false;
    if (result.floorSeconds > 0) std::printf("ratio painters / floor: %.2f\n", result.kitSeconds / result.floorSeconds);
    return ok ? 0 : 1;
}
