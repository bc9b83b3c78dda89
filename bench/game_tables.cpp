// The game screen's five drawing tables of data set 0 read from storage into their tables: body
// parts, hit animations, arrows, darts and skill animations in the test server's own form, at the
// size of a full set (3000 parts, 1500 hit animations, 300 arrows, 240 darts, 1100 skill
// animations over a skill table of 1100 skills, about 0.3 MB), loaded back from local storage
// (manifest, lengths and hashes checked) and read by the registered readers of the set. The floor,
// in the same run: the same set loaded from storage the same way and its fields walked in order
// with a plain reader into plain records. Both must find the same numbers of records. The goal is
// at most 50 ms for the load; the ratio is last.
//
// Beside it, the camera's step per tick, which must allocate nothing: its allocations are counted
// (any at all fails the benchmark), next to a floor that steps the same numbers in locals.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "TempDataDir.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "base/DataReader.h"
#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "dispatch/DataSets.h"
#include "dispatch/GameScrHandlers.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "host/Thread.h"
#include "net/Message.h"
#include "testserver/Wire.h"
#include "testserver/world/TablesPart.h"
#include "world/BodyPart.h"
#include "world/Char.h"
#include "world/SkillAnimation.h"
#include "world/Skill.h"
#include "world/SkillTable.h"
#include "world/TileMap.h"

#include "AllocCounter.h"

namespace {
auto& allocations = benchalloc::allocations;
}  // namespace

namespace {

using testserver::Body;
using testserver::TablesPart;
using Clock = std::chrono::steady_clock;

constexpr int kParts = 3000, kEffects = 1500, kArrows = 300, kDarts = 240, kSkills = 1100;

void setUp() {
    static const bool once = [] {
        useTempDataDir();
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        host::Log::setSink([](host::LogLevel, const std::string&) {});
        Rms::clearAll(false);
        for (int i = 0; i < kSkills; ++i) {
            auto s = std::make_shared<Skill>();
            s->skillId = static_cast<int16_t>(i);
            SkillTable::addSkill(s);
        }
        Body b;
        b.i8(DataSets::DATA).i8(1).i8(5);
        b.utf("AM_part").bytes32(TablesPart::parts(kParts));
        b.utf("AM_effect").bytes32(TablesPart::effects(kEffects));
        b.utf("AM_arrow").bytes32(TablesPart::arrows(kArrows));
        b.utf("AM_dart").bytes32(TablesPart::darts(kDarts));
        b.utf("AM_skill").bytes32(TablesPart::skills(kSkills));
        Message m(-87, std::vector<int8_t>(b.bytes.begin(), b.bytes.end()));
        DataSets::onDataSet(m);
        GameScrHandlers::registerSetReaders();
        return true;
    }();
    (void)once;
}

// ---- the floor: the fields in order into plain records ----

struct PlainImage {
    int16_t id;
    int8_t dx, dy;
};
struct PlainFrame {
    int32_t v[13];
};
struct PlainDart {
    int16_t id, trail, speed, spark;
    std::vector<std::vector<int16_t>> lists;
};
struct PlainAnimation {
    int16_t id, hit;
    int8_t type;
    std::vector<PlainFrame> ground, air;
};
struct Plain {
    std::vector<std::vector<PlainImage>> parts, effects;
    std::vector<std::array<int16_t, 4>> arrows;
    std::vector<PlainDart> darts;
    std::vector<PlainAnimation> animations;
};

std::vector<int16_t> shorts(DataReader& r) {
    std::vector<int16_t> out(static_cast<size_t>(r.readShort()));
    for (auto& v : out) v = r.readShort();
    return out;
}

std::vector<PlainFrame> frames(DataReader& r) {
    std::vector<PlainFrame> out(static_cast<size_t>(r.readByte()));
    for (auto& f : out) {
        f.v[0] = r.readByte();
        for (int k = 1; k < 13; ++k) f.v[k] = r.readShort();
    }
    return out;
}

void plainRead(const DataSets::DataSet& set, Plain& p) {
    static constexpr int kImages[4] = {3, 17, 14, 2};
    DataReader parts(*set.find("AM_part"));
    for (int n = parts.readShort(); n > 0; --n) {
        auto& images = p.parts.emplace_back(static_cast<size_t>(kImages[parts.readByte() & 3]));
        for (auto& i : images) i = {parts.readShort(), parts.readByte(), parts.readByte()};
    }
    DataReader effects(*set.find("AM_effect"));
    for (int n = effects.readShort(); n > 0; --n) {
        effects.readShort();
        auto& images = p.effects.emplace_back(static_cast<size_t>(effects.readByte()));
        for (auto& i : images) i = {effects.readShort(), effects.readByte(), effects.readByte()};
    }
    DataReader arrows(*set.find("AM_arrow"));
    for (int n = arrows.readShort(); n > 0; --n) {
        auto& a = p.arrows.emplace_back();
        for (auto& v : a) v = arrows.readShort();
    }
    DataReader darts(*set.find("AM_dart"));
    for (int n = darts.readShort(); n > 0; --n) {
        auto& d = p.darts.emplace_back();
        d.id = darts.readShort();
        d.trail = darts.readShort();
        d.speed = darts.readShort();
        d.spark = darts.readShort();
        for (int l = 0; l < 4; ++l) d.lists.push_back(shorts(darts));
        for (int g = 0; g < 2; ++g)
            for (int f = darts.readShort(); f > 0; --f) d.lists.push_back(shorts(darts));
    }
    DataReader skills(*set.find("AM_skill"));
    for (int n = skills.readShort(); n > 0; --n) {
        auto& a = p.animations.emplace_back();
        a.id = skills.readShort();
        a.hit = skills.readShort();
        a.type = skills.readByte();
        a.ground = frames(skills);
        a.air = frames(skills);
    }
}

template <class T>
size_t filled(const std::vector<std::shared_ptr<T>>& table) {
    size_t n = 0;
    for (const auto& r : table) n += r != nullptr;
    return n;
}

void BM_DataSetZeroIntoTheGameScreensTables(benchmark::State& state) {
    setUp();
    double floorSeconds = 0, loadSeconds = 0;
    for (auto _ : state) {
        // A reset forgets the read sets and the registered readers alike; the start registers them.
        DataSets::resetState();
        GameScrHandlers::registerSetReaders();
        const auto t0 = Clock::now();
        Plain plain;
        const auto plainSet = DataSets::loadSet(DataSets::DATA);
        if (!plainSet) {
            state.SkipWithError("set not stored");
            return;
        }
        plainRead(*plainSet, plain);
        const auto t1 = Clock::now();

        // What the start does: the stored set read afresh and handed to its registered readers.
        DataSets::loadStored();
        const auto t2 = Clock::now();

        const bool same = filled(GameScr::partTable) == plain.parts.size() &&
                          filled(GameScr::effectTable) == plain.effects.size() &&
                          filled(GameScr::arrowTemplates) == plain.arrows.size() &&
                          filled(GameScr::dartTemplates) == plain.darts.size() &&
                          filled(GameScr::skillAnimations) == plain.animations.size();
        if (!same || plain.parts.size() != size_t(kParts) || plain.animations.size() != size_t(kSkills)) {
            state.SkipWithError("the readers and the floor found different numbers of records");
            return;
        }
        floorSeconds += std::chrono::duration<double>(t1 - t0).count();
        loadSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(state.iterations());
    state.counters["floor_ms"] = floorSeconds / n * 1000;
    state.counters["load_ms"] = loadSeconds / n * 1000;
    state.counters["ratio"] = floorSeconds > 0 ? loadSeconds / floorSeconds : 0;
}
BENCHMARK(BM_DataSetZeroIntoTheGameScreensTables)->UseManualTime()->Unit(benchmark::kMillisecond);

// The camera chases a target that jumps across a 200 x 60 map every 64 steps.
void BM_CameraStepAllocatesNothing(benchmark::State& state) {
    setUp();
    GameCanvas::width = 480;
    GameCanvas::height = 320;
    TileMap::setGrid(200, 60, std::vector<int32_t>(200 * 60, 0));
    GameScr::loadCamera(-1, -1);
    constexpr int kSteps = 4096;
    double floorSeconds = 0, stepSeconds = 0;
    uint64_t stepAllocations = 0;
    for (auto _ : state) {
        // The floor: the same easing, limits and tile window in locals.
        int32_t x = 24, y = 0, rx = 0, ry = 0, c0 = 0, r0 = 0;
        const auto t0 = Clock::now();
        for (int i = 0; i < kSteps; ++i) {
            const int32_t tx = (i / 64 % 2) ? 4000 : 300, ty = (i / 64 % 3) * 400;
            const int32_t sx = rx + (tx - x) * 4, sy = ry + (ty - y) * 4;
            x += sx >> 4, rx = sx & 15, y += sy >> 4, ry = sy & 15;
            x = std::min(std::max(x, 24), GameScr::cameraMaxX);
            y = std::min(std::max(y, 0), GameScr::cameraMaxY);
            c0 = std::max(0, x / 24 - 1), r0 = std::max(0, y / 24);
            benchmark::DoNotOptimize(c0 + r0);
        }
        const auto t1 = Clock::now();
        GameScr::cameraX = 24;
        GameScr::cameraY = GameScr::cameraStepRemX = GameScr::cameraStepRemY = 0;
        const uint64_t before = allocations.load();
        for (int i = 0; i < kSteps; ++i) {
            GameScr::cameraTargetX = (i / 64 % 2) ? 4000 : 300;
            GameScr::cameraTargetY = (i / 64 % 3) * 400;
            GameScr::updateCamera();
        }
        stepAllocations += allocations.load() - before;
        const auto t2 = Clock::now();
        if (GameScr::cameraX != x || GameScr::cameraY != y || GameScr::firstTileCol != c0) {
            state.SkipWithError("the camera and the floor ended apart");
            return;
        }
        floorSeconds += std::chrono::duration<double>(t1 - t0).count();
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    if (stepAllocations != 0) {
        state.SkipWithError("the camera step allocated");
        return;
    }
    const double n = double(state.iterations()) * kSteps;
    state.counters["allocations"] = double(stepAllocations);
    state.counters["floor_ns_per_step"] = floorSeconds / n * 1e9;
    state.counters["step_ns_per_step"] = stepSeconds / n * 1e9;
    state.counters["ratio"] = floorSeconds > 0 ? stepSeconds / floorSeconds : 0;
}
BENCHMARK(BM_CameraStepAllocatesNothing)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

AMBREL_BENCH_MAIN()
