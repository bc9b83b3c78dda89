// Tinting one 256 x 256 scenery image at zoom 2 (the blend toward the tile set's colour, its PNG
// encoding and the store write, as a map does once per image, zoom and layer), beside its floor
// in the same run doing the same work the plainest way: the same blend written inline into a new
// texture, the same pixels encoded to PNG, the bytes written to a file beside the store's, through
// a temporary file renamed over it as the store does. The tinted pixels must be the floor's, byte
// for byte. Counters: pixels that differ, microseconds of the blend alone, of the whole tint and of
// the floor, then the ratio (tint time / floor time). The store lives in a temporary data folder.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/Codec.h"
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

// The floor: the blend worked out inline (the context's channel rule, its tintable test and its
// rounding), the pixels encoded and written to a file through a temporary one.
std::shared_ptr<Image> plainTint(const std::shared_ptr<Image>& from, const std::filesystem::path& file) {
    const host::PixelBuffer& src = from->texture->pixels();
    auto out = Image::createImage(src.w, src.h);
    host::PixelBuffer& dst = out->texture->pixels();
    const float target[3] = {float((kColour >> 16) & 0xFF) * 0.00390625f, float((kColour >> 8) & 0xFF) * 0.00390625f,
                             float(kColour & 0xFF) * 0.00390625f};
    for (size_t i = 0; i < src.px.size(); ++i) {
        const host::Rgba c = host::toRgba(src.px[i]);
        if (!DrawContext::isTintable(c)) {
            dst.px[i] = src.px[i];
            continue;
        }
        const float in[3] = {c.r, c.g, c.b};
        float v[3];
        for (int k = 0; k < 3; ++k) v[k] = std::clamp(in[k] + (target[k] - in[k]) * kLevel, 0.f, 1.f);
        dst.px[i] = host::toRgba8({v[0], v[1], v[2], c.a});
    }
    out->texture->commit();
    const auto png = host::encodePng(dst);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (png) f.write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }
    std::filesystem::rename(temp, file);
    return out;
}

long differingPixels(const std::shared_ptr<Image>& a, const std::shared_ptr<Image>& b) {
    const auto& x = a->texture->pixels().px;
    const auto& y = b->texture->pixels().px;
    if (x.size() != y.size()) return long(std::max(x.size(), y.size()));
    long n = 0;
    for (size_t i = 0; i < x.size(); ++i) n += x[i] == y[i] ? 0 : 1;
    return n;
}

void BM_SceneryTint256(benchmark::State& state) {
    Stage stage;
    double blendSeconds = 0, tintSeconds = 0, floorSeconds = 0;
    const std::filesystem::path floorFile = stage.dataDir / "floor-tint.png";
    long differ = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto blended = DrawContext::blend(stage.source, kLevel, kColour);
        const auto t1 = Clock::now();
        auto tinted = ImageBlend::tint(stage.source, kLayer, kImageId);
        const auto t2 = Clock::now();
        auto plain = plainTint(stage.source, floorFile);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(blended);
        benchmark::DoNotOptimize(tinted);
        benchmark::DoNotOptimize(plain);
        blendSeconds += seconds(t0, t1);
        tintSeconds += seconds(t1, t2);
        floorSeconds += seconds(t2, t3);
        state.SetIterationTime(seconds(t1, t2));
        if (differ == 0) differ = differingPixels(tinted, plain) + differingPixels(blended, plain);
    }
    if (differ != 0) {
        state.SkipWithError("the tint and its floor give different pixels");
        return;
    }
    const double n = double(state.iterations());
    state.counters["differ_pixels"] = double(differ);
    state.counters["blend_us"] = n > 0 ? blendSeconds / n * 1e6 : 0;
    state.counters["image_tint_us"] = n > 0 ? tintSeconds / n * 1e6 : 0;
    state.counters["floor_us"] = n > 0 ? floorSeconds / n * 1e6 : 0;
    state.counters["ratio"] = floorSeconds > 0 ? tintSeconds / floorSeconds : 0;
}

}  // namespace

BENCHMARK(BM_SceneryTint256)->UseManualTime()->Unit(benchmark::kMicrosecond);

AMBREL_BENCH_MAIN()
