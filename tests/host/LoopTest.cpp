// The frame order shared by the window loop and HeadlessLoop: ticks against GUI events and the
// repaint, the 20 ms accumulator under the time scale, the dt cap, frameCount, start, pause, quit
// and work posted from other threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <thread>

#include "host/Log.h"
#include "host/FrameRunner.h"
#include "host/InputState.h"
#include "host/Surface.h"
#include "LoopSupport.h"
#include "host/testing/RecordingSurface.h"

namespace {

using host::InputEvent;
using looptest::LoopRig;
using looptest::Recorder;
using Log = std::vector<std::string>;

// Writes the frame bracket into the log.
class BracketSurface final : public host::testing::RecordingSurface {
public:
    // The log is kept by reference and must outlive the surface; the size of one pixel is enough
    // as only the bracket calls matter.
    explicit BracketSurface(Log& log) : RecordingSurface(1, 1), log_(log) {}
    void beginFrame() override { log_.push_back("begin"); }
    void endFrame() override { log_.push_back("present"); }

private:
    Log& log_;
};

TEST(FrameOrder, TicksThenGuiEventsThenOneRepaintInsideTheSurfaceBracket) {
    LoopRig rig;
    Log log;
    // Set after the rig is built, because the rig installs the services this changes. Tests
    // without this surface see no "begin" or "present" in their logs.
    host::services().surface = std::make_shared<BracketSurface>(log);
    rig.launch({std::make_shared<Recorder>(log)});

    rig.loop.inject(InputEvent::pointerDown(5, 5));
    rig.loop.inject(InputEvent::keyDown(host::Key::A));
    rig.loop.inject(InputEvent::pointerUp(5, 5));
    rig.loop.frame(45);  // two ticks, 5 ms left over
    // 45 ms hold two steps of 20. The three input events keep the order of injection, though
    // pointer and key events are mixed, and reach the object after both ticks.
    EXPECT_EQ(log, (Log{"start", "tick", "tick", "down", "keydown", "up", "begin", "repaint", "present"}));

    log.clear();
    rig.loop.frame(15);  // 5 + 15 = 20 ms: one tick
    EXPECT_EQ(log, (Log{"tick", "begin", "repaint", "present"}));

    log.clear();
    rig.loop.frame(5);  // no tick, still one repaint
    EXPECT_EQ(log, (Log{"begin", "repaint", "present"}));
}

TEST(FrameOrder, EveryObjectGetsEachCallInLoadOrder) {
    LoopRig rig;
    Log log;
    rig.launch({std::make_shared<Recorder>(log, "a:"), std::make_shared<Recorder>(log, "b:")});
    // A persistent object added after the launch comes behind the scene's own objects in each
    // round of calls.
    rig.scenes->addPersistent(std::make_shared<Recorder>(log, "p:"));
    rig.loop.frame(20);
    EXPECT_EQ(log, (Log{"a:start", "b:start", "p:start", "a:tick", "b:tick", "p:tick", "a:repaint", "b:repaint",
                        "p:repaint"}));
}

struct TickCase {
    float scale;
    std::vector<double> frameMs;
    int ticks;
};

// GoogleTest finds this by name and uses it to print the parameter, so a failing case shows its
// scale and frame times instead of raw bytes.
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << "scale " << c.scale << ", frames";
    for (double ms : c.frameMs) *os << " " << ms;
    *os << " ms";
}

class TickAccumulator : public ::testing::TestWithParam<TickCase> {};

// Scaled time carries over between frames: at scale 0.5, frames of 30 and 10 ms give 15 + 5 = 20
// ms and so one tick. The cap of 333 ms applies to the real step before scaling, so at scale 10 a
// second becomes 3330 ms and 166 ticks, not 500.
TEST_P(TickAccumulator, OneTickPer20MsOfScaledGameTime) {
    const TickCase c = GetParam();
    LoopRig rig;
    Log log;
    rig.launch({std::make_shared<Recorder>(log)});
    rig.loop.loop().setTimeScale(c.scale);
    for (double ms : c.frameMs) rig.loop.frame(ms);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick"), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickAccumulator,
    ::testing::Values(TickCase{1, {19.9}, 0}, TickCase{1, {20}, 1}, TickCase{1, {10, 10}, 1},
                      TickCase{1, {59.9}, 2}, TickCase{1.5f, {40}, 3},     // 60 ms of game time
                      TickCase{1.5f, {1000.0 / 30, 1000.0 / 30, 1000.0 / 30}, 7},  // 150 ms: 7, 10 ms left
                      TickCase{0.5f, {30, 10}, 1}, TickCase{0, {500}, 0},
                      TickCase{1, {1000}, 16},     // capped at 333 ms: 16 ticks, the rest dropped
                      TickCase{10, {1000}, 166}));  // 3.33 s of game time

TEST(FrameOrder, RealStepIsCappedAndFrameCountComesBeforeTheTicks) {
    LoopRig rig;
    Log log;
    auto rec = std::make_shared<Recorder>(log);
    std::vector<int> framesSeenByTicks;
    rec->tickHook = [&] { framesSeenByTicks.push_back(rig.loop.loop().frameCount()); };
    rig.launch({rec});

    EXPECT_EQ(rig.loop.loop().frameCount(), 0);
    // A frame of no length still counts as a frame, though it brings no tick.
    rig.loop.frame(0);
    EXPECT_EQ(rig.loop.loop().frameCount(), 1);
    EXPECT_EQ(rig.loop.loop().unscaledDeltaSeconds(), 0.f);
    rig.loop.frame(5000);
    EXPECT_FLOAT_EQ(rig.loop.loop().unscaledDeltaSeconds(), 0.333f);
    // All 16 ticks belong to the second frame and see 2, as the counter goes up before they run.
    EXPECT_EQ(framesSeenByTicks, std::vector<int>(16, 2));
    EXPECT_NEAR(rig.loop.pendingTickMs(), 13, 1e-6);  // 333 - 16 * 20; the excess 4667 ms is gone

    // A bare tick is not a frame.
    rig.loop.tick();
    EXPECT_EQ(rig.loop.loop().frameCount(), 2);
    // The 16 ticks of the long frame plus the bare one.
    EXPECT_EQ(framesSeenByTicks.size(), 17u);
}

TEST(FrameOrder, StartComesOnceBeforeAnObjectsFirstTickEvenWhenAddedMidFrame) {
    LoopRig rig;
    Log log;
    auto first = std::make_shared<Recorder>(log, "a:");
    bool added = false;
    first->tickHook = [&] {
        // The hook runs on each tick of the first object; without this guard a second "b:" object
        // would join on the next one.
        if (added) return;
        added = true;
        rig.scenes->addPersistent(std::make_shared<Recorder>(log, "b:"));
    };
    rig.launch({first});
    rig.loop.frame(40);
    // The newcomer joins during the first tick round but is not ticked in it. It gets its start
    // before the second round, then takes part in that round and the repaint.
    EXPECT_EQ(log, (Log{"a:start", "a:tick", "b:start", "a:tick", "b:tick", "a:repaint", "b:repaint"}));
}

TEST(FrameOrder, QuitEndsTheLoopAfterTheFrameAndOnQuitComesOnce) {
    LoopRig rig;
    Log log;
    auto rec = std::make_shared<Recorder>(log);
    // Asked for in both ticks of the frame, yet the second tick and the repaint still run, and the
    // quit is carried out once at the end.
    rec->tickHook = [&] { rig.loop.loop().requestQuit(); };
    rec->quitHook = [&] { rig.loop.loop().requestQuit(); };  // no recursion, no second onQuit
    rig.launch({rec});

    EXPECT_FALSE(rig.loop.frame(40));
    EXPECT_EQ(log, (Log{"start", "tick", "tick", "repaint", "quit"}));
    EXPECT_TRUE(rig.loop.hasQuit());
    EXPECT_EQ(rig.device->quitCount(), 1);
    // After the quit, frames, ticks and further quits do nothing: the log stays at its five
    // entries.
    EXPECT_FALSE(rig.loop.frame(40));
    rig.loop.tick();
    rig.loop.quit();
    EXPECT_EQ(log.size(), 5u);
}

TEST(FrameOrder, PauseComesOnlyFromLifecycleEvents) {
    LoopRig rig;
    Log log;
    rig.launch({std::make_shared<Recorder>(log)});
    rig.loop.frames(3, 20);
    EXPECT_EQ(std::count(log.begin(), log.end(), "pause"), 0);

    log.clear();
    rig.loop.inject(InputEvent::pause());
    rig.loop.frame(20);
    rig.loop.inject(InputEvent::resume());
    rig.loop.frame(0);
    // Lifecycle events are handed over before the ticks of their frame. A pause doesn't stop the
    // loop by itself: the same frame still ticks and repaints.
    EXPECT_EQ(log, (Log{"pause", "tick", "repaint", "resume", "repaint"}));
    EXPECT_EQ(rig.device->pauses(), (std::vector<bool>{true, false}));
}

TEST(FrameOrder, WorkPostedFromAnotherThreadRunsOnTheMainThreadBeforeTheTick) {
    LoopRig rig;
    Log log;
    auto rec = std::make_shared<Recorder>(log);
    rig.launch({rec});
    rig.loop.frame(0);  // onStart out of the way
    log.clear();

    std::thread worker([&] {
        // The index is copied because the work runs after this loop has ended. The log needs no
        // lock, as the posted work touches it on the main thread.
        for (int i = 0; i < 3; ++i)
            host::postToMain([&log, i] { log.push_back("posted" + std::to_string(i) + (host::Thread::isMainThread() ? "@main" : "@other")); });
    });
    // Joined first, so all three posts are queued before the frame runs.
    worker.join();

    rig.loop.frame(10);  // no tick: the posts wait
    EXPECT_EQ(log, (Log{"repaint"}));
    log.clear();
    // 10 + 10 = 20 ms bring the first tick, and the queue is served just before it, in the order
    // of posting.
    rig.loop.frame(10);
    EXPECT_EQ(log, (Log{"posted0@main", "posted1@main", "posted2@main", "tick", "repaint"}));
}

TEST(FrameOrder, PostsMadeWhileServingWaitForTheNextTick) {
    LoopRig rig;
    Log log;
    rig.launch({std::make_shared<Recorder>(log)});
    // The inner post is made while the queue is being served. It waits for the second tick, so
    // work that keeps posting itself can't hold up a tick forever.
    host::postToMain([&] {
        log.push_back("outer");
        host::postToMain([&] { log.push_back("inner"); });
    });
    rig.loop.tick();
    rig.loop.tick();
    EXPECT_EQ(log, (Log{"start", "outer", "tick", "inner", "tick"}));
}

TEST(FrameOrder, AFailingCallIsLoggedAndTheOthersStillRun) {
    LoopRig rig;
    Log log;
    struct Thrower : host::SceneObject {
        void onFixedTick() override { throw std::runtime_error("boom"); }
    };
    // The throwing object is loaded first, so the recorder's tick shows that the round goes on
    // past the exception.
    rig.launch({std::make_shared<Thrower>(), std::make_shared<Recorder>(log)});
    std::vector<std::string> lines;
    auto previous = host::Log::setSink([&](host::LogLevel, const std::string& s) { lines.push_back(s); });
    rig.loop.frame(20);
    // Put back before the checks, since a failing ASSERT would otherwise leave a sink that refers
    // to dead locals.
    host::Log::setSink(std::move(previous));
    EXPECT_EQ(log, (Log{"start", "tick", "repaint"}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST(LoopSettings, EngineSettingsAreRecorded) {
    host::Scenes scenes;
    host::FrameRunner runner(scenes);
    auto loop = runner.loopService();
    EXPECT_EQ(loop->targetFrameRate(), 30);
    EXPECT_EQ(loop->timeScale(), 1.f);
    int vsync = -1;
    // The loop doesn't touch the display itself; it passes the count on through this callback.
    loop->onVSync = [&](int n) { vsync = n; };
    loop->setVSyncCount(1);
    loop->setTargetFrameRate(60);
    // Game time can't run backwards: a negative scale becomes 0, which stops the ticks.
    loop->setTimeScale(-2);
    loop->setAntiAliasing(4);
    loop->setShadows(true);
    EXPECT_EQ(vsync, 1);
    EXPECT_EQ(loop->targetFrameRate(), 60);
    EXPECT_EQ(loop->timeScale(), 0.f);
    // Infinity is cut to the largest allowed scale, so the tick count of a frame stays finite.
    loop->setTimeScale(std::numeric_limits<float>::infinity());
    EXPECT_EQ(loop->timeScale(), host::LoopState::kMaxTimeScale);
    // NaN needs its own care, because every ordered comparison with it is false and a plain clamp
    // would let it through. It ends as 0, like a negative scale.
    loop->setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(loop->timeScale(), 0.f);
    EXPECT_EQ(loop->antiAliasing(), 4);
    EXPECT_TRUE(loop->shadows());
}

}  // namespace
