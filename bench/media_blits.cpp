// A full screen of image regions through the drawing context beside the same blits issued
// straight to SDL's renderer, on identical software renderers in the same run: 2,000 regions per
// frame with mixed transforms, a third of them under clips (some cutting them), at zoom 2. A second
// benchmark paints 2,000 fills through the drawing context beside SDL's own rectangle fills.
// Reports frames per second of both and their ratio (drawing context time / raw time).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "core/GameCanvas.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/Image.h"

namespace {

constexpr int kW = 1280, kH = 720, kBlits = 2000, kZoom = 2;
constexpr int kTex = 64;       // device pixels of the sheet
constexpr int kRegion = 16;    // logical side of a region: 32 device pixels

struct Renderer {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = nullptr;
    Renderer() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        r = SDL_CreateSoftwareRenderer(memory);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    ~Renderer() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(memory);
    }
};

std::vector<uint8_t> texels() {
    std::vector<uint8_t> px(kTex * kTex * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(i * 7);
        px[i + 1] = uint8_t(i / 64);
        px[i + 2] = 90;
        px[i + 3] = (i / 4) % 5 ? 255 : 140;
    }
    return px;
}

// One blit of the frame, in logical pixels.
struct Blit {
    int sx, sy, transform, x, y;
    int clip;  // -1 none, else index into clips()
};

struct Clip {
    int x, y, w, h;  // logical
};

const std::vector<Clip>& clips() {
    static const std::vector<Clip> c{{0, 0, kW / kZoom, kH / kZoom - 20}, {40, 30, 300, 200}, {320, 100, 250, 220}};
    return c;
}

std::vector<Blit> frameBlits() {
    std::vector<Blit> out;
    out.reserve(kBlits);
    for (int i = 0; i < kBlits; ++i) {
        Blit b;
        b.sx = (i % 2) * kRegion;
        b.sy = ((i / 2) % 2) * kRegion;
        b.transform = i % 8;
        b.x = (i * 37) % (kW / kZoom - kRegion);
        b.y = (i * 53) % (kH / kZoom - kRegion);
        b.clip = i % 3 == 0 ? (i / 3) % 3 : -1;
        out.push_back(b);
    }
    return out;
}

// The raw SDL form of a blit: the same source and destination in device pixels, flipped or
// turned about the centre of the destination, the clip set on the renderer.
void rawBlit(SDL_Renderer* r, SDL_Texture* tex, const Blit& b) {
    const SDL_Rect src{b.sx * kZoom, b.sy * kZoom, kRegion * kZoom, kRegion * kZoom};
    const SDL_FRect dst{float(b.x * kZoom), float(b.y * kZoom), float(kRegion * kZoom), float(kRegion * kZoom)};
    double angle = 0;
    int flip = SDL_FLIP_NONE;
    switch (b.transform) {
        case 1: flip = SDL_FLIP_VERTICAL; break;
        case 2: flip = SDL_FLIP_HORIZONTAL; break;
        case 3: angle = 180; break;
        case 4:
            angle = 270;
            flip = SDL_FLIP_HORIZONTAL;
            break;
        case 5: angle = 90; break;
        case 6: angle = 270; break;
        case 7:
            angle = 270;
            flip = SDL_FLIP_VERTICAL;
            break;
        default: break;
    }
    if (angle == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, tex, &src, &dst);
    else
        SDL_RenderCopyExF(r, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
}

struct Stage {
    Renderer raw, hosted;
    SDL_Texture* rawTex = nullptr;
    std::shared_ptr<host::SdlSurface> surface;
    std::unique_ptr<host::ScopedServices> services;
    ImagePtr image;

    Stage() {
        host::Thread::setCurrentName("Main");
        const auto px = texels();
        rawTex = SDL_CreateTexture(raw.r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kTex, kTex);
        SDL_UpdateTexture(rawTex, nullptr, px.data(), kTex * 4);
        SDL_SetTextureBlendMode(rawTex, SDL_BLENDMODE_BLEND);
        surface = std::make_shared<host::SdlSurface>(hosted.r);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GameCanvas::width = kW / kZoom;
        GameCanvas::height = kH / kZoom;
        image = Image::createImage(kTex, kTex);
        std::memcpy(image->texture->pixels().px.data(), px.data(), px.size());
        image->texture->commit();
    }
    ~Stage() {
        image.reset();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
        SDL_DestroyTexture(rawTex);
    }
};

using Clock = std::chrono::steady_clock;

void report(benchmark::State& state, double rawSeconds, double contextSeconds) {
    const double frames = double(state.iterations());
    state.counters["raw_fps"] = rawSeconds > 0 ? frames / rawSeconds : 0;
    state.counters["context_fps"] = contextSeconds > 0 ? frames / contextSeconds : 0;
    state.counters["ratio"] = rawSeconds > 0 ? contextSeconds / rawSeconds : 0;
}

void BM_ContextBlits2000(benchmark::State& state) {
    Stage st;
    const std::vector<Blit> blits = frameBlits();
    double rawSeconds = 0, contextSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        SDL_SetRenderDrawColor(st.raw.r, 0, 0, 0, 255);
        SDL_RenderClear(st.raw.r);
        int current = -2;
        for (const Blit& b : blits) {
            if (b.clip != current) {
                current = b.clip;
                if (b.clip < 0) {
                    SDL_RenderSetClipRect(st.raw.r, nullptr);
                } else {
                    const Clip& c = clips()[size_t(b.clip)];
                    const SDL_Rect r{c.x * kZoom, c.y * kZoom, c.w * kZoom, c.h * kZoom};
                    SDL_RenderSetClipRect(st.raw.r, &r);
                }
            }
            rawBlit(st.raw.r, st.rawTex, b);
        }
        SDL_RenderSetClipRect(st.raw.r, nullptr);
        SDL_RenderFlush(st.raw.r);
        auto t1 = Clock::now();

        st.surface->beginFrame();
        DrawContext g;
        for (const Blit& b : blits) {
            if (b.clip < 0) {
                g.clipOn = false;
            } else {
                const Clip& c = clips()[size_t(b.clip)];
                g.setClip(c.x, c.y, c.w, c.h);
            }
            g.drawRegion(st.image, b.sx, b.sy, kRegion, kRegion, b.transform, b.x, b.y, 0);
        }
        SDL_RenderFlush(st.hosted.r);
        auto t2 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        contextSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    report(state, rawSeconds, contextSeconds);
    // Both pictures of the last frame, compared: the share of pixels that differ.
    SDL_RenderFlush(st.raw.r);
    SDL_RenderFlush(st.hosted.r);
    const auto* a = static_cast<const uint32_t*>(st.raw.memory->pixels);
    const auto* b = static_cast<const uint32_t*>(st.hosted.memory->pixels);
    size_t differ = 0;
    for (size_t i = 0; i < size_t(kW) * kH; ++i) differ += a[i] != b[i];
    state.counters["pixels_differ"] = double(differ) / (double(kW) * kH);
}
BENCHMARK(BM_ContextBlits2000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Fills: the drawing context stretches one cached 1 x 1 texture per colour. The baseline issues
// the same stretched 1 x 1 textures straight to SDL; SDL's own rectangle fill is reported beside
// them (fillrect_fps) for scale.
void BM_ContextFills2000(benchmark::State& state) {
    Stage st;
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x202020, 0xE0E0E0, 0x8040C0, 0x40C080};
    auto alphaOf = [](int i) { return i % 4 ? 255 : 128; };
    // One 1 x 1 texture per colour and opacity, as the cache holds them.
    SDL_Texture* ones[16];
    for (int k = 0; k < 16; ++k) {
        ones[k] = SDL_CreateTexture(st.raw.r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, 1, 1);
        const uint32_t c = colours[k / 2];
        const uint8_t px[4] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(k % 2 ? 128 : 255)};
        SDL_UpdateTexture(ones[k], nullptr, px, 4);
        SDL_SetTextureBlendMode(ones[k], SDL_BLENDMODE_BLEND);
    }
    auto rect = [](int i) { return SDL_FRect{float((i * 37) % (kW - 40)), float((i * 53) % (kH - 24)), 40, 24}; };
    double rawSeconds = 0, contextSeconds = 0, fillSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        SDL_SetRenderDrawColor(st.raw.r, 0, 0, 0, 255);
        SDL_RenderClear(st.raw.r);
        for (int i = 0; i < kBlits; ++i) {
            const SDL_FRect r = rect(i);
            SDL_RenderCopyF(st.raw.r, ones[(i % 8) * 2 + (alphaOf(i) == 255 ? 0 : 1)], nullptr, &r);
        }
        SDL_RenderFlush(st.raw.r);
        auto t1 = Clock::now();

        st.surface->beginFrame();
        DrawContext g;
        for (int i = 0; i < kBlits; ++i) {
            if (alphaOf(i) == 255)
                g.setColor(int32_t(colours[i % 8]));
            else
                g.setColorAlpha(int32_t(colours[i % 8]), 0.5f);
            const SDL_FRect r = rect(i);
            g.fillRect(int(r.x) / kZoom, int(r.y) / kZoom, 20, 12);
        }
        SDL_RenderFlush(st.hosted.r);
        auto t2 = Clock::now();

        SDL_SetRenderDrawColor(st.raw.r, 0, 0, 0, 255);
        SDL_RenderClear(st.raw.r);
        for (int i = 0; i < kBlits; ++i) {
            const uint32_t c = colours[i % 8];
            SDL_SetRenderDrawColor(st.raw.r, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(alphaOf(i)));
            const SDL_FRect r = rect(i);
            SDL_RenderFillRectF(st.raw.r, &r);
        }
        SDL_RenderFlush(st.raw.r);
        auto t3 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        contextSeconds += std::chrono::duration<double>(t2 - t1).count();
        fillSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    report(state, rawSeconds, contextSeconds);
    state.counters["fillrect_fps"] = fillSeconds > 0 ? double(state.iterations()) / fillSeconds : 0;
    for (SDL_Texture* t : ones) SDL_DestroyTexture(t);
}
BENCHMARK(BM_ContextFills2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
