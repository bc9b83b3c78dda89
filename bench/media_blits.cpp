// A full screen of image regions through the drawing context (2,000 regions per frame with mixed
// transforms, a third of them under clips, some cutting them, at zoom 2) beside its floor in the
// same run: a replay of the very SDL calls the context issued for that frame, recorded by wrapping
// SDL's functions at link time, on the same renderer; both frames must be the same pixels. Beside
// them, for scale, the naive raw blits (every region straight to SDL with the clip set, on an
// identical renderer): its differing pixels are counted. A second benchmark paints 2,000 fills
// through the drawing context beside the same rectangles through SDL's own rectangle fill in the
// colours of the context's 1/256 rule: both must give the same pixels, and the pixels the rule
// moves off the colours as written are counted (by at most one step).
// Counters: frames per second of each side, the pixel checks, then the ratio (context time / floor
// time).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/GameCanvas.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/Image.h"

#include "SdlCallRecorder.h"
#include "SoftRenderer.h"

namespace {

constexpr int kW = 1280, kH = 720, kBlits = 2000, kZoom = 2;
constexpr int kTex = 64;       // device pixels of the sheet
constexpr int kRegion = 16;    // logical side of a region: 32 device pixels

struct Renderer : benchsdl::Renderer {
    Renderer() : benchsdl::Renderer(kW, kH) {}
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

using sdlrec::Call;
using sdlrec::recording;
using sdlrec::replay;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

using benchsdl::pixelsOf;

// The pixels that differ between two frames: how many, and the largest channel difference.
struct Difference {
    size_t pixels = 0;
    int maxChannel = 0;
};

Difference compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Difference d;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++d.pixels;
        for (int shift = 0; shift < 32; shift += 8)
            d.maxChannel = std::max(d.maxChannel, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
    }
    return d;
}

// One frame of the regions through the drawing context.
void contextFrame(Stage& st, const std::vector<Blit>& blits) {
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
    st.surface->flush();
    SDL_RenderFlush(st.hosted.r);
}

// The same regions straight to SDL, every one, the clip set on the renderer.
void naiveFrame(Stage& st, const std::vector<Blit>& blits) {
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
}

void BM_ContextBlits2000(benchmark::State& state) {
    Stage st;
    const std::vector<Blit> blits = frameBlits();
    contextFrame(st, blits);  // the first frame makes what the context caches
    std::vector<Call> calls;
    recording = &calls;
    contextFrame(st, blits);
    recording = nullptr;
    const std::vector<uint32_t> contextPixels = pixelsOf(st.hosted);
    replay(calls);
    SDL_RenderFlush(st.hosted.r);
    const Difference replayDiff = compare(contextPixels, pixelsOf(st.hosted));
    if (replayDiff.pixels != 0) {
        state.SkipWithError("the replayed SDL calls paint other pixels than the drawing context");
        return;
    }
    naiveFrame(st, blits);
    const Difference naiveDiff = compare(contextPixels, pixelsOf(st.raw));

    double contextSeconds = 0, replaySeconds = 0, naiveSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        contextFrame(st, blits);
        const auto t1 = Clock::now();
        replay(calls);
        SDL_RenderFlush(st.hosted.r);
        const auto t2 = Clock::now();
        naiveFrame(st, blits);
        const auto t3 = Clock::now();
        contextSeconds += seconds(t0, t1);
        replaySeconds += seconds(t1, t2);
        naiveSeconds += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double frames = double(state.iterations());
    state.counters["calls_per_frame"] = double(calls.size());
    state.counters["differ_naive"] = double(naiveDiff.pixels);
    state.counters["differ_replay"] = double(replayDiff.pixels);
    state.counters["fps_context"] = contextSeconds > 0 ? frames / contextSeconds : 0;
    state.counters["fps_naive"] = naiveSeconds > 0 ? frames / naiveSeconds : 0;
    state.counters["fps_replay"] = replaySeconds > 0 ? frames / replaySeconds : 0;
    state.counters["naive_ratio"] = naiveSeconds > 0 ? contextSeconds / naiveSeconds : 0;
    state.counters["ratio"] = replaySeconds > 0 ? contextSeconds / replaySeconds : 0;
}
BENCHMARK(BM_ContextBlits2000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The drawing context's colour bytes: a channel is its 8-bit value times 1/256, which the surface
// rounds back to a byte over 255 steps, so 255 becomes 254 and every value 128 and above moves
// down by one step (none more). The floor fills with the bytes of that rule, so both must give the
// very same pixels; how many of them the rule moved off the colours as written is counted.
uint8_t ruleByte(uint32_t rgb, int shift) { return uint8_t(std::lround(double((rgb >> shift) & 0xFF) / 256.0 * 255.0)); }
constexpr int kRuleBound = 1;

// Fills: 2,000 rectangles per frame in eight colours, every fourth at half opacity, through the
// drawing context, beside the same device rectangles in the same colours through SDL's own
// rectangle fill on an identical renderer, opaque ones without blending and translucent ones
// blended (the fills the context's surface makes).
void BM_ContextFills2000(benchmark::State& state) {
    Stage st;
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x202020, 0xE0E0E0, 0x8040C0, 0x40C080};
    constexpr int kFillW = 20, kFillH = 12;  // logical
    auto translucentAt = [](int i) { return i % 4 == 0; };
    auto logicalX = [](int i) { return (i * 37) % (kW / kZoom - kFillW); };
    auto logicalY = [](int i) { return (i * 53) % (kH / kZoom - kFillH); };
    auto contextFrame = [&] {
        st.surface->beginFrame();
        DrawContext g;
        for (int i = 0; i < kBlits; ++i) {
            if (translucentAt(i))
                g.setColorAlpha(int32_t(colours[i % 8]), 0.5f);
            else
                g.setColor(int32_t(colours[i % 8]));
            g.fillRect(logicalX(i), logicalY(i), kFillW, kFillH);
        }
        st.surface->flush();
        SDL_RenderFlush(st.hosted.r);
    };
    // The opacity the context gives half: the alpha of its colour.
    const Uint8 half = 128;
    auto fillFrame = [&](bool rule) {
        SDL_SetRenderDrawColor(st.raw.r, 0, 0, 0, 255);
        SDL_RenderClear(st.raw.r);
        for (int i = 0; i < kBlits; ++i) {
            const uint32_t c = colours[i % 8];
            const bool translucent = translucentAt(i);
            SDL_SetRenderDrawBlendMode(st.raw.r, translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            if (rule)
                SDL_SetRenderDrawColor(st.raw.r, ruleByte(c, 16), ruleByte(c, 8), ruleByte(c, 0), translucent ? half : 255);
            else
                SDL_SetRenderDrawColor(st.raw.r, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), translucent ? half : 255);
            const SDL_Rect r{logicalX(i) * kZoom, logicalY(i) * kZoom, kFillW * kZoom, kFillH * kZoom};
            SDL_RenderFillRect(st.raw.r, &r);
        }
        SDL_RenderFlush(st.raw.r);
    };
    contextFrame();
    fillFrame(false);
    const Difference ruled = compare(pixelsOf(st.hosted), pixelsOf(st.raw));
    fillFrame(true);
    const Difference diff = compare(pixelsOf(st.hosted), pixelsOf(st.raw));
    if (diff.pixels != 0) {
        state.SkipWithError("the context's fills and SDL's differ beyond the 1/256 rule");
        return;
    }
    if (ruled.maxChannel > kRuleBound) {
        state.SkipWithError("the 1/256 rule moved a colour by more than its bound");
        return;
    }

    double contextSeconds = 0, fillSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        contextFrame();
        const auto t1 = Clock::now();
        fillFrame(true);
        const auto t2 = Clock::now();
        contextSeconds += seconds(t0, t1);
        fillSeconds += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double frames = double(state.iterations());
    state.counters["differ_pixels"] = double(diff.pixels);
    state.counters["rule_max_step"] = ruled.maxChannel;
    state.counters["rule_moved_pixels"] = double(ruled.pixels);
    state.counters["fps_context"] = contextSeconds > 0 ? frames / contextSeconds : 0;
    state.counters["fps_fillrect"] = fillSeconds > 0 ? frames / fillSeconds : 0;
    state.counters["ratio"] = fillSeconds > 0 ? contextSeconds / fillSeconds : 0;
    benchmain::goal("fills: context / SDL_RenderFillRect (at most 1.1)", state.counters["ratio"], 1.1);
}
BENCHMARK(BM_ContextFills2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
