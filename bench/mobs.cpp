// A hundred monsters of four kinds (walkers, fliers, still ones and hoppers) on a map with a ground
// row, updated and painted once per frame through the game screen's map-object steps at zoom 2 on
// SDL's software renderer, beside their floor in the same run: the very shadow and frame blits of
// that frame issued straight through the drawing context from the monsters' positions, without
// any of the monsters' logic. Both must paint the same pixels. Every C++ allocation of the program
// is counted: a frame of the monsters makes none. Counters: allocations per frame, frames per
// second of each side, the pixel check, then the ratio (monsters / floor).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/Image.h"
#include "media/TransformCodes.h"
#include "world/Char.h"
#include "world/EffectData.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/TileMap.h"

#include "AllocCounter.h"
#include "SoftRenderer.h"

namespace {
auto& gAllocations = benchalloc::allocations;
}  // namespace

namespace {

constexpr int kW = 1024, kH = 600, kZoom = 2, kMobs = 100;
constexpr int kCellW = 30, kCellH = 40;  // logical

struct Renderer : benchsdl::Renderer {
    Renderer() : benchsdl::Renderer(kW, kH) {}
};

// A sheet of 16 frames (4 x 4 cells) and the kinds' shared data.
std::shared_ptr<EffectData> sheetData() {
    auto d = std::make_shared<EffectData>();
    for (int k = 0; k < 16; ++k) {
        d->pieces.push_back({k, (k % 4) * kCellW, (k / 4) * kCellH, kCellW, kCellH});
        d->frames.push_back({{int16_t(-kCellW / 2)}, {int16_t(-kCellH)}, {int8_t(k)}});
    }
    d->indexPieces();
    d->width = kCellW;
    d->height = kCellH;
    d->image = Image::createImage(4 * kCellW * kZoom, 4 * kCellH * kZoom);
    auto& px = d->image->texture->pixels().px;
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = {uint8_t(i * 7), uint8_t(i / 97), 90, uint8_t(i % 5 ? 255 : 150)};
    d->image->texture->commit();
    return d;
}

struct Stage {
    Renderer renderer;
    std::shared_ptr<host::SdlSurface> surface;
    std::unique_ptr<host::ScopedServices> services;
    std::unique_ptr<DrawContext> g;

    Stage() {
        host::Thread::setCurrentName("Main");
        surface = std::make_shared<host::SdlSurface>(renderer.r);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        DrawContext::textureCache.clear();
        GameCanvas::width = GameScr::viewWidth = kW / kZoom;
        GameCanvas::height = GameScr::viewHeight = kH / kZoom;
        GameScr::cameraX = GameScr::cameraY = 0;
        TileMap::setGrid(64, 14, std::vector<int32_t>(64 * 14, 0));
        for (int c = 0; c < 64; ++c) TileMap::types[size_t(10 * 64 + c)] = TileMap::TILE_GROUND;
        TileMap::pixelWidth = 64 * 24;
        TileMap::pixelHeight = 14 * 24;
        TileMap::shadowImage = Image::createImage(24 * kZoom, 8 * kZoom);
        for (auto& p : TileMap::shadowImage->texture->pixels().px) p = {0, 0, 0, 90};
        TileMap::shadowImage->texture->commit();
        const auto data = sheetData();
        const int8_t kinds[][3] = {{10, Mob::MOB_TYPE_GROUND, 2}, {60, Mob::MOB_TYPE_FLY, 1}, {74, Mob::MOB_TYPE_STILL, 0},
                                   {12, Mob::MOB_TYPE_HOP, 1}};
        Mob::templates.assign(80, nullptr);
        for (const auto& k : kinds) {
            auto t = std::make_shared<MobTemplate>();
            t->templateId = k[0];
            t->type = k[1];
            t->speed = k[2];
            t->rangeMove = 40;
            t->hp = 100;
            t->data = data;
            Mob::templates[size_t(k[0])] = t;
        }
        GameScr::mobs.clear();
        Char::me()->x = 2000;  // far from every walker
        for (int i = 0; i < kMobs; ++i) {
            const auto& k = kinds[i % 4];
            const int16_t y = k[1] == Mob::MOB_TYPE_FLY ? 170 : 240;
            GameScr::mobs.add(std::make_shared<Mob>(i, false, false, false, false, false, k[0], 0, 100, int8_t(1), 100,
                                                    int16_t(40 + i * 4), y, int8_t(Mob::MOB_WALK), int8_t(0)));
        }
        GameScr::getInstance();
        g = std::make_unique<DrawContext>();
    }
    ~Stage() {
        g.reset();
        GameScr::mobs.clear();
        GameScr::clearInstance();
        Mob::resetState();
        TileMap::resetState();
        DrawContext::textureCache.clear();
        services.reset();
        surface.reset();
    }
};

void clear(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 40, 90, 140, 255);
    SDL_RenderClear(r);
}

using benchsdl::pixelsOf;

// The game screen's step: every monster's update, then every monster's paint.
void monstersFrame(Stage& st) {
    ++GameCanvas::gameTick;
    for (const auto& m : GameScr::mobs)
        if (m) m->update();
    clear(st.renderer.r);
    st.g->reset();
    DrawContext& g = *st.g;
    g.translate(0, GameCanvas::mapOffsetY);
    for (const auto& m : GameScr::mobs)
        if (m) m->paint(g);
    g.translate(0, -GameCanvas::mapOffsetY);
    SDL_RenderFlush(st.renderer.r);
}

// The same blits straight: for every monster its shadow and the piece of its frame, where the
// monsters put them (the shadow first unclipped, then the view's clip as the shadow painter sets).
void floorFrame(Stage& st) {
    clear(st.renderer.r);
    DrawContext& g = *st.g;
    g.reset();
    const int32_t off = GameCanvas::mapOffsetY;
    g.translate(0, off);
    bool clipped = false;
    for (const auto& m : GameScr::mobs) {
        g.drawImage(TileMap::shadowImage, m->shadowX, m->shadowY, DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
        if (!clipped) {
            g.setClip(0, -off, GameScr::viewWidth, GameScr::viewHeight + 2 * off);
            clipped = true;
        }
        const auto& data = *m->getTemplate()->data;
        const ImagePiece& p = data.pieces[size_t(m->frame)];
        const int32_t y = m->y + m->bobOffset - kCellH;
        if (m->facing == 1)
            g.drawRegion(data.image, p.x, p.y, p.w, p.h, TransformCodes::TRANSFORM_NONE, m->x - kCellW / 2, y,
                         DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
        else
            g.drawRegion(data.image, p.x, p.y, p.w, p.h, TransformCodes::TRANSFORM_MIRROR, m->x + kCellW / 2, y,
                         DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP);
    }
    SDL_RenderFlush(st.renderer.r);
}

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_HundredMonsters(benchmark::State& state) {
    Stage st;
    // The first frames give the game screen's buffers and the drawing context's caches their room.
    for (int i = 0; i < 30; ++i) monstersFrame(st);
    monstersFrame(st);
    const std::vector<uint32_t> monsters = pixelsOf(st.renderer);
    floorFrame(st);
    const std::vector<uint32_t> floor = pixelsOf(st.renderer);
    int64_t differ = 0;
    for (size_t i = 0; i < monsters.size(); ++i) {
        if (monsters[i] != floor[i] && differ == 0)
            std::fprintf(stderr, "first differing pixel (%d, %d): %08x %08x\n", int(i % kW), int(i / kW), monsters[i], floor[i]);
        differ += monsters[i] != floor[i];
    }
    if (differ != 0) {
        state.SkipWithError("the floor paints other pixels than the monsters");
        return;
    }

    double monstersSeconds = 0, floorSeconds = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = gAllocations.load();
        const auto t0 = Clock::now();
        monstersFrame(st);
        const auto t1 = Clock::now();
        allocations += gAllocations.load() - before;
        floorFrame(st);
        const auto t2 = Clock::now();
        monstersSeconds += seconds(t0, t1);
        floorSeconds += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double frames = double(state.iterations());
    if (allocations != 0) state.SkipWithError("a frame of the monsters allocated");
    state.counters["allocations_per_frame"] = frames > 0 ? double(allocations) / frames : 0;
    state.counters["differ_pixels"] = double(differ);
    state.counters["fps_floor"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["fps_monsters"] = monstersSeconds > 0 ? frames / monstersSeconds : 0;
    state.counters["ratio"] = floorSeconds > 0 ? monstersSeconds / floorSeconds : 0;
}
BENCHMARK(BM_HundredMonsters)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
