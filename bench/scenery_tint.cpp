// Tinting one 256 x 256 scenery image at zoom 2 (the blend toward the tile set's colour, its PNG
// encoding and the store write, as a map does once per image, zoom and layer), beside its floor
// in the same run: a plain pixel copy of the same image into a new texture. The tinted pixels are
// checked against the blend worked out plainly from the copied pixels, and the copy against the
// source. Counters: pixels that differ, microseconds of the blend alone, of the whole tint and of
// the copy, then the ratio (tint time / copy time). The store lives in a temporary data folder.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Texture.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "world/ImageBlend.h"
#include "world/TileMap.h"

namespace {

constexpr int kSide = 256, kLayer = 1, kImageId = 4242;
// Tile set 1: layer 1 goes 0.3 toward 0x0C5414.
constexpr int kTileSet = 1;
constexpr float kLevel = 0.3f;
constexpr int32_t kColour = 0x0C5414;

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Stage {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(memory);
    std::shared_ptr<host::SdlSurface> surface;
    std::unique_ptr<host::ScopedServices> services;
    std::shared_ptr<Image> source;
    std::filesystem::path dataDir;

    Stage() {
        host::Thread::setCurrentName("Main");
        dataDir = std::filesystem::temp_directory_path() / ("ambrel-bench-tint-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        ::setenv("AMBREL_DATA_DIR", dataDir.c_str(), 1);
        surface = std::make_shared<host::SdlSurface>(renderer);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = 2;
        TileMap::tileSetId = kTileSet;
        // A picture of many colours with a transparent border, as scenery images have.
        std::vector<int32_t> px(size_t(kSide) * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const bool border = x < 8 || y < 8 || x >= kSide - 8 || y >= kSide - 8;
                const uint32_t a = border ? 0 : 255;
                px[size_t(y) * kSide + size_t(x)] =
                    int32_t((a << 24) | (uint32_t(x) << 16) | (uint32_t(y) << 8) | uint32_t((x * y) & 0xFF));
            }
        source = Image::createRGBImage(px, kSide, kSide, true);
    }
    ~Stage() {
        services.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(memory);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

// The floor: the same pixels copied into a new texture.
std::shared_ptr<Image> plainCopy(const std::shared_ptr<Image>& from) {
    const host::PixelBuffer& src = from->texture->pixels();
    auto out = Image::createImage(src.w, src.h);
    out->texture->pixels().px = src.px;
    out->texture->commit();
    return out;
}

// The blend worked out plainly from the copied pixels: pixels that differ by more than one step.
long differingPixels(const std::shared_ptr<Image>& tinted, const std::shared_ptr<Image>& copy) {
    const auto& a = tinted->texture->pixels().px;
    const auto& b = copy->texture->pixels().px;
    if (a.size() != b.size()) return long(std::max(a.size(), b.size()));
    const float target[3] = {float((kColour >> 16) & 0xFF), float((kColour >> 8) & 0xFF), float(kColour & 0xFF)};
    long differ = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const uint8_t from[3] = {b[i].r, b[i].g, b[i].b};
        const uint8_t got[3] = {a[i].r, a[i].g, a[i].b};
        bool same = a[i].a == b[i].a;
        for (int c = 0; c < 3 && same; ++c) {
            const float want = b[i].a == 0 ? float(from[c]) : float(from[c]) + (target[c] - float(from[c])) * kLevel;
            same = std::fabs(float(got[c]) - want) <= 1.5f;
        }
        differ += same ? 0 : 1;
    }
    return differ;
}

void BM_SceneryTint256(benchmark::State& state) {
    Stage stage;
    double blendSeconds = 0, tintSeconds = 0, copySeconds = 0;
    long differ = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto blended = DrawContext::blend(stage.source, kLevel, kColour);
        const auto t1 = Clock::now();
        auto tinted = ImageBlend::tint(stage.source, kLayer, kImageId);
        const auto t2 = Clock::now();
        auto copy = plainCopy(stage.source);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(blended);
        benchmark::DoNotOptimize(tinted);
        benchmark::DoNotOptimize(copy);
        blendSeconds += seconds(t0, t1);
        tintSeconds += seconds(t1, t2);
        copySeconds += seconds(t2, t3);
        state.SetIterationTime(seconds(t1, t2));
        if (state.iterations() == 0 || differ == 0) {
            differ = differingPixels(tinted, copy) + differingPixels(blended, copy);
            if (copy->texture->pixels().px != stage.source->texture->pixels().px) differ += kSide * kSide;
        }
    }
    const double n = double(state.iterations());
    state.counters["differ_pixels"] = double(differ);
    state.counters["blend_us"] = n > 0 ? blendSeconds / n * 1e6 : 0;
    state.counters["image_tint_us"] = n > 0 ? tintSeconds / n * 1e6 : 0;
    state.counters["copy_us"] = n > 0 ? copySeconds / n * 1e6 : 0;
    state.counters["ratio"] = copySeconds > 0 ? tintSeconds / copySeconds : 0;
}

}  // namespace

BENCHMARK(BM_SceneryTint256)->UseManualTime()->Unit(benchmark::kMicrosecond);

AMBREL_BENCH_MAIN()
