// 2,000 textured blits per frame through the host surface beside the same blits as raw SDL calls on
// an identical software renderer; reports both and their ratio.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "host/SdlSurface.h"
#include "host/Thread.h"

#include "SoftRenderer.h"

namespace {

// Times two renderers drawing the same sprites in alternation: each benchmark iteration runs the
// raw loop, then the hosted loop, and adds each span to its own total. Both halves take their
// pixels from one texel buffer and their positions from the same index formulas, so the difference
// lies in the path to SDL. The benchmark arguments are stored in the two globals below before
// anything is drawn.
constexpr int kW = 1280, kH = 720, kBlits = 2000, kTex = 32;
// Destination side: 32 for sprite-sized blits, 1 where the call overhead itself dominates.
int side = kTex;
// Whether each hosted blit sits in its own clip group, as the drawing context's clipped draws do
// (the raw baseline sets the same clip rect once).
bool clipped = false;

struct Renderer : benchsdl::Renderer {
    Renderer() : benchsdl::Renderer(kW, kH) {}
};

std::vector<uint8_t> texels() {
    std::vector<uint8_t> px(kTex * kTex * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // The byte wraps every 64 pixels, so red repeats every two rows.
        px[i] = uint8_t(i);
        px[i + 1] = 200;
        px[i + 2] = 40;
        // Every third pixel is half transparent (pixels 0, 3, 6), so blending has real work to do.
        px[i + 3] = (i / 4) % 3 ? 255 : 128;
    }
    return px;
}

// The modulus keeps a full 32-pixel sprite on the target: x stays below 1248, and i = 40 gives
// 1480 % 1248 = 232.
float xAt(int i) { return float((i * 37) % (kW - kTex)); }
float yAt(int i) { return float((i * 53) % (kH - kTex)); }

void BM_Blits2000(benchmark::State& state) {
    side = int(state.range(0));
    clipped = state.range(1) != 0;
    // yAt reaches 687, so a 32-pixel blit can end at 719 and be cut at 700; 1-pixel blits are
    // never cut.
    const SDL_Rect clipRect{0, 0, kW, kH - 20};
    host::Thread::setCurrentName("Main");
    const auto px = texels();

    Renderer raw;
    // RGBA32 means R, G, B, A in byte order on any platform, matching texels().
    SDL_Texture* rawTex = SDL_CreateTexture(raw.r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kTex, kTex);
    SDL_UpdateTexture(rawTex, nullptr, px.data(), kTex * 4);
    SDL_SetTextureBlendMode(rawTex, SDL_BLENDMODE_BLEND);

    Renderer hosted;
    auto surface = std::make_unique<host::SdlSurface>(hosted.r);
    auto tex = surface->createTexture(kTex, kTex);
    std::memcpy(tex->pixels().px.data(), px.data(), px.size());
    tex->commit();

    double rawSeconds = 0, surfaceSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        SDL_RenderClear(raw.r);
        if (clipped) SDL_RenderSetClipRect(raw.r, &clipRect);
        for (int i = 0; i < kBlits; ++i) {
            const SDL_Rect src{0, 0, kTex, kTex};
            const SDL_FRect dst{xAt(i), yAt(i), float(side), float(side)};
            SDL_RenderCopyF(raw.r, rawTex, &src, &dst);
        }
        // SDL may queue draws, so flushing before the clock is read charges the pixel work to this
        // half.
        SDL_RenderFlush(raw.r);
        SDL_RenderSetClipRect(raw.r, nullptr);
        auto t1 = Clock::now();
        surface->beginFrame();
        for (int i = 0; i < kBlits; ++i) {
            if (clipped) surface->beginClipGroup({clipRect.x, clipRect.y, clipRect.w, clipRect.h});
            surface->drawTexture(tex, {xAt(i), yAt(i), float(side), float(side)});
            if (clipped) surface->endClipGroup();
        }
        SDL_RenderFlush(hosted.r);
        auto t2 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        surfaceSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the hosted half becomes the benchmark's reported time; the raw half shows up in the
        // counters alone.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double frames = double(state.iterations());
    // Microseconds per blit: a 4 ms frame gives 0.004 / 2000 * 1e6 = 2.
    state.counters["blit_us_raw"] = rawSeconds / frames / kBlits * 1e6;
    state.counters["blit_us_surface"] = surfaceSeconds / frames / kBlits * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? surfaceSeconds / rawSeconds : 0;
    // Textures are released while their renderers still exist, because SDL frees a renderer's
    // textures with it.
    tex.reset();
    surface.reset();
    SDL_DestroyTexture(rawTex);
}
// Each pair is the destination side, then the clip flag.
BENCHMARK(BM_Blits2000)->Args({32, 0})->Args({1, 0})->Args({32, 1})->Args({1, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
