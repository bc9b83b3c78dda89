// 200 running effects of cached data, updated and painted once per frame at zoom 2 on SDL's
// software renderer (half of them mirrored, every frame placing two pieces), beside their floor in
// the same run: the same blits issued straight to SDL (the pieces of each effect's current frame,
// their device rectangles worked out plainly; a mirrored piece copied from the sheet mirrored once,
// the cheapest way SDL draws it) on an identical renderer with the same sheet. Both
// must paint the same pixels. The effects' side must allocate nothing per frame: the counter
// allocs_per_frame counts operator new between the update and the end of the paint.
// Counters: blits per frame, allocations per frame, pixels that differ, microseconds per frame of
// each side, then the ratio (effects time / floor time).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/GameCanvas.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "world/Effect.h"
#include "world/EffectData.h"
#include "world/EffectList.h"
#include "world/TileMap.h"

#include "AllocCounter.h"
#include "SoftRenderer.h"

// Allocations counted while `counting` is set.
namespace {
auto& counting = benchalloc::counting;
auto& allocations = benchalloc::allocations;
}  // namespace

namespace {

constexpr int kW = 1280, kH = 720, kZoom = 2, kEffects = 200;
constexpr int kPieces = 4, kPiece = 16;  // logical side of a piece
constexpr int kFrames = 6;
constexpr int kId = 900;
constexpr int kCameraX = 100, kCameraY = 50;

struct Renderer : benchsdl::Renderer {
    Renderer() : benchsdl::Renderer(kW, kH) {}
};

// The sheet in device pixels: four pieces side by side, each its own colours, partly translucent.
constexpr int kSheetW = kPieces * kPiece * kZoom, kSheetH = kPiece * kZoom;
std::vector<uint8_t> texels() {
    std::vector<uint8_t> px(size_t(kSheetW) * kSheetH * 4);
    for (int y = 0; y < kSheetH; ++y) {
        for (int x = 0; x < kSheetW; ++x) {
            uint8_t* p = &px[(size_t(y) * kSheetW + x) * 4];
            const int piece = x / (kPiece * kZoom);
            p[0] = uint8_t(60 * piece + x);
            p[1] = uint8_t(4 * y);
            p[2] = uint8_t(200 - 40 * piece);
            p[3] = (x + y) % 7 ? 255 : 120;
        }
    }
    return px;
}

// Frame k places piece k mod 4 and piece (k + 1) mod 4 beside it.
std::vector<int8_t> dataBytes() {
    std::vector<int8_t> b;
    const auto put16 = [&](int v) {
        b.push_back(int8_t(v >> 8));
        b.push_back(int8_t(v));
    };
    b.push_back(kPieces);
    for (int k = 0; k < kPieces; ++k) {
        b.push_back(int8_t(k));
        b.push_back(int8_t(k * kPiece));
        b.push_back(0);
        b.push_back(kPiece);
        b.push_back(kPiece);
    }
    put16(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        b.push_back(2);
        put16(-kPiece);
        put16(-kPiece);
        b.push_back(int8_t(f % kPieces));
        put16(0);
        put16(-kPiece / 2);
        b.push_back(int8_t((f + 1) % kPieces));
    }
    put16(kFrames);
    for (int f = 0; f < kFrames; ++f) put16(f);
    return b;
}

struct Stage {
    Renderer raw, hosted;
    SDL_Texture* rawTex = nullptr;
    SDL_Texture* rawMirrored = nullptr;  // the sheet mirrored left to right
    std::shared_ptr<host::SdlSurface> surface;
    std::unique_ptr<host::ScopedServices> services;
    std::shared_ptr<EffectData> data;

    Stage() {
        host::Thread::setCurrentName("Main");
        const auto px = texels();
        rawTex = SDL_CreateTexture(raw.r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kSheetW, kSheetH);
        SDL_UpdateTexture(rawTex, nullptr, px.data(), kSheetW * 4);
        SDL_SetTextureBlendMode(rawTex, SDL_BLENDMODE_BLEND);
        std::vector<uint8_t> mirrored(px.size());
        for (int y = 0; y < kSheetH; ++y)
            for (int x = 0; x < kSheetW; ++x)
                std::memcpy(&mirrored[(size_t(y) * kSheetW + size_t(kSheetW - 1 - x)) * 4], &px[(size_t(y) * kSheetW + size_t(x)) * 4], 4);
        rawMirrored = SDL_CreateTexture(raw.r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kSheetW, kSheetH);
        SDL_UpdateTexture(rawMirrored, nullptr, mirrored.data(), kSheetW * 4);
        SDL_SetTextureBlendMode(rawMirrored, SDL_BLENDMODE_BLEND);
        surface = std::make_shared<host::SdlSurface>(hosted.r);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GameCanvas::width = kW / kZoom;
        GameCanvas::height = kH / kZoom;
        TileMap::mapId = 5;
        Effect::resetState();
        EffectList::resetState();
        // Cached data with its sheet: the effects find it and never ask for it.
        data = std::make_shared<EffectData>();
        data->id = kId;
        data->fromBytes(dataBytes());
        data->image = Image::createImage(kSheetW, kSheetH);
        std::memcpy(data->image->texture->pixels().px.data(), px.data(), px.size());
        data->image->texture->commit();
        Effect::cacheData(data);
        for (int i = 0; i < kEffects; ++i) {
            auto e = std::make_shared<Effect>(kId, kCameraX + 20 + (i * 37) % (kW / kZoom - 40),
                                              kCameraY + 20 + (i * 53) % (kH / kZoom - 20), 3, -1, 1);
            e->flip = i % 2 ? 1 : -1;
            e->cursor = i % kFrames;
            EffectList::add(e);
        }
    }
    ~Stage() {
        EffectList::resetState();
        Effect::resetState();
        data.reset();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
        SDL_DestroyTexture(rawTex);
        SDL_DestroyTexture(rawMirrored);
    }
};

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

using benchsdl::pixelsOf;

void clear(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

// One tick and one paint of the effects through the effect list and the drawing context.
long effectsFrame(Stage& st) {
    clear(st.hosted.r);
    st.surface->beginFrame();
    allocations = 0;
    counting = true;
    EffectList::updateAll();
    {
        DrawContext g;
        g.translate(-kCameraX, -kCameraY);
        EffectList::paintLayer3(g);
    }
    counting = false;
    SDL_RenderFlush(st.hosted.r);
    return allocations.load();
}

// The same pieces of the same frames straight to SDL; returns the blits issued.
int floorFrame(Stage& st) {
    clear(st.raw.r);
    const EffectData& d = *st.data;
    const int lift = GameCanvas::mapOffsetY;
    int n = 0;
    for (const auto& e : EffectList::effects) {
        if (!e->visible) continue;
        const EffectFrame& f = d.frames[size_t(e->frame)];
        for (size_t i = 0; i < f.pieceIds.size(); ++i) {
            const ImagePiece& p = d.pieces[size_t(f.pieceIds[i])];
            const SDL_Rect src{p.x * kZoom, p.y * kZoom, p.w * kZoom, p.h * kZoom};
            if (e->flip == 1) {
                const int left = e->x - f.dx[i] - p.w - kCameraX, top = e->y + f.dy[i] - lift - kCameraY;
                const SDL_FRect dst{float(left * kZoom), float(top * kZoom), float(p.w * kZoom), float(p.h * kZoom)};
                const SDL_Rect from{kSheetW - src.x - src.w, src.y, src.w, src.h};
                SDL_RenderCopyF(st.raw.r, st.rawMirrored, &from, &dst);
            } else {
                const int left = e->x + f.dx[i] - kCameraX, top = e->y + f.dy[i] - kCameraY;
                const SDL_FRect dst{float(left * kZoom), float(top * kZoom), float(p.w * kZoom), float(p.h * kZoom)};
                SDL_RenderCopyF(st.raw.r, st.rawTex, &src, &dst);
            }
            ++n;
        }
    }
    SDL_RenderFlush(st.raw.r);
    return n;
}

void BM_Effects200(benchmark::State& state) {
    Stage st;
    // Warm-up frames make what the drawing context caches; then one frame of each side over the
    // same effect states must be the same pixels.
    for (int i = 0; i < 3; ++i) effectsFrame(st);
    const long allocsAfterWarmUp = effectsFrame(st);
    const int blits = floorFrame(st);
    size_t differ = 0;
    {
        const auto a = pixelsOf(st.hosted), b = pixelsOf(st.raw);
        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    }
    if (differ != 0) {
        state.SkipWithError("the effects paint other pixels than the same blits straight to SDL");
        return;
    }
    if (blits != 2 * kEffects) {
        state.SkipWithError("not every effect was drawn");
        return;
    }

    double effectsSeconds = 0, floorSeconds = 0;
    long allocs = allocsAfterWarmUp;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        allocs += effectsFrame(st);
        const auto t1 = Clock::now();
        floorFrame(st);
        const auto t2 = Clock::now();
        effectsSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double frames = double(state.iterations());
    state.counters["allocs_per_frame"] = double(allocs) / (frames + 1);
    state.counters["blits_per_frame"] = double(blits);
    state.counters["differ_pixels"] = double(differ);
    state.counters["effects_us_per_frame"] = frames > 0 ? effectsSeconds / frames * 1e6 : 0;
    state.counters["floor_us_per_frame"] = frames > 0 ? floorSeconds / frames * 1e6 : 0;
    state.counters["ratio"] = floorSeconds > 0 ? effectsSeconds / floorSeconds : 0;
}
BENCHMARK(BM_Effects200)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
