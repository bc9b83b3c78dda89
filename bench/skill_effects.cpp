// A whirlwind holding 20 monsters on its circle and a volley of 15 shots, updated through the
// skill-effect lists and painted at zoom 2 on SDL's software renderer, beside their floor in the
// same run: the same circle points and shot steps computed plainly (sine and cosine of the same
// angles, FlyingProjectile::moveToward on plain copies of the shots). Both must give the same
// positions. Every C++ allocation is counted: a tick that creates no muzzle, column or blast makes
// none in the update. Counters: allocations per tick of update and paint and of the update alone
// (ticks without a created effect), the position check,
// microseconds per tick of each side, then the ratio (effects update / floor).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/GameUtil.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "game/GameScr.h"
#include "host/SdlSurface.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "world/Char.h"
#include "world/EffectImage.h"
#include "world/FlyingProjectile.h"
#include "world/Mob.h"
#include "world/SkillEffect.h"

namespace benchalloc {
std::atomic<int64_t> allocations{0};
}  // namespace benchalloc

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // these new and delete are malloc and free
#endif
void* operator new(std::size_t n) {
    benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kW = 1280, kH = 720, kZoom = 2, kTargets = 20;

struct Renderer {
    SDL_Surface* memory = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(memory);
    ~Renderer() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(memory);
    }
};

struct Stage {
    Renderer hosted;
    std::shared_ptr<host::SdlSurface> surface;
    std::unique_ptr<host::ScopedServices> services;
    std::shared_ptr<Char> caster = std::make_shared<Char>();
    std::shared_ptr<SkillEffect> whirl, volley;
    int64_t clock = 0;

    Stage() {
        host::Thread::setCurrentName("Main");
        surface = std::make_shared<host::SdlSurface>(hosted.r);
        host::Services s = host::servicesSnapshot();
        s.surface = surface;
        services = std::make_unique<host::ScopedServices>(s);
        DrawContext::zoom = kZoom;
        GameCanvas::width = kW / kZoom;
        GameCanvas::height = kH / kZoom;
        SkillEffectList::resetState();
        GameScr::mobs.clear();
        for (int i = 0; i < kTargets; ++i) {
            auto m = std::make_shared<Mob>();
            m->mobId = i;
            GameScr::mobs.add(m);
        }
        caster->x = 100;
        caster->y = 300;
        caster->facing = 1;
        restart();
    }
    ~Stage() {
        SkillEffectList::resetState();
        SkillEffect::resetState();
        GameScr::mobs.clear();
        services.reset();
        surface.reset();
    }
    // A fresh whirlwind at the start of its spin and a fresh volley.
    void restart() {
        SkillEffectList::resetState();
        SkillEffect::Targets records;
        for (int i = 0; i < kTargets; ++i) {
            auto r = std::make_shared<FlyingProjectile>();
            r->targetId = i;
            records.push_back(r);
        }
        clock = SystemUtil::currentTimeMillis();
        GameCanvas::clockMillis = clock;
        whirl = GameScr::addSkillEffect(SkillEffect::KIND_WHIRLWIND, 0, 1, 400, 250, 1, 0, 30000, records, 0);
        auto point = std::make_shared<FlyingProjectile>();
        point->x = 600;
        point->y = 200;
        volley = GameScr::addSkillEffect(SkillEffect::KIND_VOLLEY, 0, 1, caster, point, 1, 1500, 20, 0);
        // Past the opening: the spin holds the targets from here on.
        for (int i = 0; i < 16; ++i) tick();
        // The drawing context makes each new image's texture on its first draw: draw every image
        // of the two sets once before the ticks are counted.
        DrawContext g;
        for (const auto& e : {whirl, volley})
            for (const auto& img : e->images)
                if (img) img->paintFrame(0, 0, 0, 0, 0, g);
    }
    void tick() {
        clock += 20;
        GameCanvas::clockMillis = clock;
        ++GameCanvas::gameTick;
        SkillEffectList::updateAll();
    }
    // Every effect of the four lists.
    static void listEffects(std::vector<const SkillEffect*>& out) {
        out.clear();
        for (const SkillEffectList* l : {&SkillEffectList::topLayer, &SkillEffectList::frontLayer,
                                         &SkillEffectList::middleLayer, &SkillEffectList::backLayer})
            for (int i = 0; i < l->size(); ++i) out.push_back(l->get(i).get());
    }
};

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The floor's state: the circle's numbers and plain copies of the shots.
struct Plain {
    int32_t spinTicks, spinSpeed, baseAngle, angleStep, cx, cy;
    std::vector<FlyingProjectile> shots;
    std::vector<int32_t> xs = std::vector<int32_t>(kTargets), ys = std::vector<int32_t>(kTargets);
};

Plain snapshot(const Stage& st) {
    Plain p{st.whirl->spinTicks, st.whirl->spinSpeed, st.whirl->baseAngle, st.whirl->angleStep, st.whirl->x,
            st.whirl->y, {}};
    for (int i = 0; i < st.volley->pieces.size(); ++i) p.shots.push_back(*st.volley->pieces.get(i));
    return p;
}

// One spin tick and one step of every shot in flight, done plainly.
void floorTick(Plain& p) {
    p.spinTicks -= 1;
    if (p.spinSpeed < 40) p.spinSpeed += 2;
    int32_t a = GameUtil::normalizeAngle(p.baseAngle - p.spinSpeed);
    p.baseAngle = a;
    for (int i = 0; i < kTargets; ++i) {
        a = GameUtil::normalizeAngle(a);
        const int32_t ox = std::abs(p.spinTicks * GameUtil::cos1024(a) / 1024);
        const int32_t oy = std::abs(p.spinTicks * GameUtil::sin1024(a) / 1024);
        p.xs[size_t(i)] = a < 90 || a >= 270 ? p.cx + ox : p.cx - ox;
        p.ys[size_t(i)] = a < 180 ? p.cy - oy : p.cy + oy;
        a -= p.angleStep;
    }
    for (auto& s : p.shots)
        if (s.launched && !s.arrived && !s.done) s.moveToward(s.destX, s.destY);
}

bool samePositions(const Stage& st, const Plain& p) {
    for (int i = 0; i < kTargets; ++i)
        if (st.whirl->heldXs[size_t(i)] != p.xs[size_t(i)] || st.whirl->heldYs[size_t(i)] != p.ys[size_t(i)]) return false;
    for (int i = 0; i < st.volley->pieces.size(); ++i) {
        const auto& s = *st.volley->pieces.get(i);
        const auto& q = p.shots[size_t(i)];
        // A shot launched in this tick starts moving only from the next one.
        if (q.launched && !q.arrived && (s.x != q.x || s.y != q.y)) return false;
    }
    return true;
}

void BM_WhirlwindAndVolley(benchmark::State& state) {
    Stage st;
    int64_t allocs = 0, countedTicks = 0, creationTicks = 0, mismatches = 0;
    int64_t updateAllocs = 0;
    std::vector<const SkillEffect*> before, after;
    before.reserve(256);
    after.reserve(256);
    double effectsSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        if (st.whirl->phase != 0 || st.whirl->spinTicks <= 1 || st.volley->ended) st.restart();
        Plain plain = snapshot(st);
        Stage::listEffects(before);
        st.surface->beginFrame();
        benchalloc::allocations = 0;
        const auto t0 = Clock::now();
        st.tick();
        const int64_t madeByUpdate = benchalloc::allocations.load();
        const auto t1 = Clock::now();
        {
            DrawContext g;
            SkillEffectList::frontLayer.paint(g);
            SkillEffectList::middleLayer.paint(g);
            SkillEffectList::backLayer.paint(g);
        }
        const int64_t made = benchalloc::allocations.load();
        SDL_RenderFlush(st.hosted.r);
        const auto t2 = Clock::now();
        floorTick(plain);
        const auto t3 = Clock::now();
        Stage::listEffects(after);
        bool created = false;
        for (const SkillEffect* e : after) created |= std::find(before.begin(), before.end(), e) == before.end();
        if (created) {
            ++creationTicks;
        } else {
            allocs += made;
            updateAllocs += madeByUpdate;
            ++countedTicks;
        }
        mismatches += samePositions(st, plain) ? 0 : 1;
        effectsSeconds += seconds(t0, t1);
        floorSeconds += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t2));
    }
    if (mismatches != 0) state.SkipWithError("the effects place their targets or shots elsewhere than the plain steps");
    const double n = double(state.iterations());
    state.counters["allocs_per_tick"] = countedTicks > 0 ? double(allocs) / double(countedTicks) : 0;
    state.counters["allocs_in_update_per_tick"] = countedTicks > 0 ? double(updateAllocs) / double(countedTicks) : 0;
    state.counters["creation_ticks"] = double(creationTicks);
    state.counters["mismatches"] = double(mismatches);
    state.counters["effects_us_per_tick"] = n > 0 ? effectsSeconds / n * 1e6 : 0;
    state.counters["floor_us_per_tick"] = n > 0 ? floorSeconds / n * 1e6 : 0;
    state.counters["ratio"] = floorSeconds > 0 ? effectsSeconds / floorSeconds : 0;
}
BENCHMARK(BM_WhirlwindAndVolley)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
