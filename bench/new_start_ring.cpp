// The download panel's progress ring over a whole download on a software renderer: 101 percents,
// three frames each, through NewStartScr.paintProgressRing (the texture written only when the
// percent changes). Beside it in the same run, a comparison and not a floor: the ring's rule
// written out plainly, every pixel worked out from its distance and angle with the library's
// square roots and arc tangents (the kit spares most of that work), uploaded with
// SDL_UpdateTexture when the percent changes and drawn with SDL_RenderCopy. Both must end with the
// same 192 x 192 pixels. Reported: milliseconds per download of both, and the ratio last.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/GameCanvas.h"
#include "core/Main.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "start/NewStartScr.h"

namespace {

constexpr int kW = 480, kH = 320, kRing = 192, kFramesPerPercent = 3;
using Clock = std::chrono::steady_clock;

struct Stage {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(memory);
    std::shared_ptr<host::SdlSurface> surface;
    std::unique_ptr<host::ScopedServices> services;

    Stage() {
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        surface = std::make_shared<host::SdlSurface>(renderer);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = 1;
        DrawContext::textureCache.clear();
        GameCanvas::width = kW;
        GameCanvas::height = kH;
        NewStartScr::resetState();
    }
    ~Stage() {
        NewStartScr::resetState();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(memory);
    }
};

uint8_t byteOf(double f) { return uint8_t(std::nearbyint(std::clamp(f, 0.0, 1.0) * 255.0)); }

// The ring rule written out plainly, top row first (SDL's order).
void plainRing(std::vector<uint8_t>& rgba, int percent) {
    const double pi = std::numbers::pi, theta = percent * 2 * pi / 100;
    for (int row = 0; row < kRing; ++row) {
        const double Y = (kRing - 1 - row) + 0.5 - 96;
        for (int c = 0; c < kRing; ++c) {
            const double X = c + 0.5 - 96, d = std::sqrt(X * X + Y * Y);
            double r = 0, g = 0, b = 0, a = 0;
            if (d < 65) {
                const double t = std::clamp((Y + 65) / 130, 0.0, 1.0);
                r = 236 + 19 * t, g = 185 + 55 * t, b = 105 + 92 * t, a = std::min(1.0, 65 - d);
            } else if (std::abs(d - 77) < 8) {
                double angle = std::atan2(X, -Y);
                if (angle < 0) angle += 2 * pi;
                const bool filled = percent >= 1 && (angle <= theta || std::hypot(X, Y + 77) <= 7 ||
                                                     std::hypot(X - 77 * std::sin(theta), Y + 77 * std::cos(theta)) <= 7);
                const double t = std::clamp((Y + 85) / 170, 0.0, 1.0);
                if (filled) r = 217 + 38 * t, g = 120 + 105 * t, b = 24 + 113 * t;
                else r = 171, g = 125, b = 70;
                a = std::clamp(8 - std::abs(d - 77), 0.0, 1.0);
            } else if (std::abs(d - 89) < 1.5) {
                r = 177, g = 129, b = 64, a = 0.65 * std::min(1.0, 1.5 - std::abs(d - 89));
            }
            uint8_t* p = &rgba[size_t(row * kRing + c) * 4];
            p[0] = byteOf(r / 255), p[1] = byteOf(g / 255), p[2] = byteOf(b / 255), p[3] = byteOf(a);
        }
    }
}

void BM_DownloadRing(benchmark::State& state) {
    Stage st;
    SDL_Texture* plain = SDL_CreateTexture(st.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kRing, kRing);
    SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(plain, SDL_ScaleModeLinear);
    std::vector<uint8_t> rgba(size_t(kRing) * kRing * 4);
    const SDL_Rect dst{240 - 47, 160 - 47, 94, 94};
    double kitSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        NewStartScr::ringPercent = -1;
        const auto t0 = Clock::now();
        for (int percent = 0; percent <= 100; ++percent)
            for (int f = 0; f < kFramesPerPercent; ++f) {
                DrawContext g;
                NewStartScr::paintProgressRing(g, 240, 160, 47, percent);
            }
        SDL_RenderFlush(st.renderer);
        const auto t1 = Clock::now();
        int made = -1;
        for (int percent = 0; percent <= 100; ++percent)
            for (int f = 0; f < kFramesPerPercent; ++f) {
                if (percent != made) {
                    plainRing(rgba, percent);
                    SDL_UpdateTexture(plain, nullptr, rgba.data(), kRing * 4);
                    made = percent;
                }
                SDL_RenderCopy(st.renderer, plain, nullptr, &dst);
            }
        SDL_RenderFlush(st.renderer);
        const auto t2 = Clock::now();
        kitSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // The same last picture: the kit's texture (top row first) against the floor's buffer.
    const auto kit = NewStartScr::ringImage->texture->readPixels(host::RowOrder::TopDown);
    bool same = kit.size() * 4 == rgba.size();
    for (size_t i = 0; same && i < kit.size(); ++i)
        same = kit[i].r == rgba[i * 4] && kit[i].g == rgba[i * 4 + 1] && kit[i].b == rgba[i * 4 + 2] &&
               kit[i].a == rgba[i * 4 + 3];
    SDL_DestroyTexture(plain);
    if (!same) state.SkipWithError("the kit's ring and the floor's differ");
    benchmain::comparison("BM_DownloadRing", "the ring's rule worked out per pixel with square roots and arc tangents");
    const double runs = double(state.iterations());
    state.counters["kit_ms_per_download"] = runs > 0 ? kitSeconds * 1000 / runs : 0;
    state.counters["floor_ms_per_download"] = runs > 0 ? floorSeconds * 1000 / runs : 0;
    state.counters["ratio"] = floorSeconds > 0 ? kitSeconds / floorSeconds : 0;
}
BENCHMARK(BM_DownloadRing)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
