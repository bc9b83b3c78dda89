// Routines: resumed at most once per frame, waits in scaled game time or real time, stop destroys
// the frame, exceptions end the routine and are logged only when asked.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/Log.h"
#include "host/Tasks.h"
#include "LoopSupport.h"

namespace {

using looptest::LoopRig;

// The zero-length frame runs before a test can start a routine, so the frames a test counts begin
// after launch.
struct TaskRig : LoopRig {
    TaskRig() {
        launch({});
        loop.frame(0);
    }
    host::Tasks& t() { return *tasks; }
};

// The increment comes before the suspension, so n equals the number of resumes. The loop has no
// end of its own: only stop() or destruction of the scheduler finishes it. The frame keeps a
// reference to n, so n must outlive every resume.
host::Routine counter(int& n) {
    for (;;) {
        ++n;
        co_await host::nextFrame();
    }
}

TEST(Tasks, ARoutineRunsAtMostOncePerFrame) {
    TaskRig r;
    int n = 0;
    auto h = r.t().run(counter(n));
    EXPECT_EQ(n, 0);  // the first step comes with the next frame
    EXPECT_TRUE(h.isRunning());
    r.loop.frame(100);  // five ticks, one resume
    EXPECT_EQ(n, 1);
    // A tick outside a frame resumes nothing.
    r.loop.tick();
    EXPECT_EQ(n, 1);
    // Each 10 ms frame is shorter than the 20 ms tick, yet each gives one resume: 1 + 4 = 5.
    r.loop.frames(4, 10);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(r.t().runningCount(), 1u);
    h.stop();
    EXPECT_FALSE(h.isRunning());
    r.loop.frame(10);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(r.t().runningCount(), 0u);
}

// The waits run in sequence: the real-time one starts counting only in the frame where the
// game-time one ends. The log's size therefore shows how far the routine got.
host::Routine waiter(std::vector<std::string>& log, float gameSeconds, float realSeconds) {
    log.push_back("begin");
    co_await host::waitSeconds(gameSeconds);
    log.push_back("game");
    co_await host::waitRealtime(realSeconds);
    log.push_back("real");
}

TEST(Tasks, WaitSecondsUsesScaledGameTimeAndWaitRealtimeTheClock) {
    TaskRig r;
    // At scale 2 a 100 ms frame is 0.2 s of game time. The first frame only begins the wait, so it
    // ends four plus one frames later. The second wait needs ten frames; measured in scaled time
    // it would end after five.
    r.loop.loop().setTimeScale(2);
    std::vector<std::string> log;
    r.t().run(waiter(log, 1.0f, 1.0f));
    r.loop.frame(100);
    ASSERT_EQ(log, (std::vector<std::string>{"begin"}));
    r.loop.frames(4, 100);  // 0.8 s of game time since the wait began
    EXPECT_EQ(log.size(), 1u);
    r.loop.frame(100);  // 1.0 s
    ASSERT_EQ(log.size(), 2u);
    r.loop.frames(9, 100);  // 0.9 s of real time
    EXPECT_EQ(log.size(), 2u);
    r.loop.frame(100);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(r.t().runningCount(), 0u);
}

// load is taken by reference because the caller's pointer is still null when the routine is
// created. It is read only after flag turns true; a by-value parameter would keep the null in the
// frame.
host::Routine conditional(const bool& flag, const host::SceneLoadPtr& load, int& stage) {
    co_await host::until([&] { return flag; });
    stage = 1;
    co_await host::await(load);
    stage = 2;
}

TEST(Tasks, UntilAndAwaitPollOncePerFrame) {
    TaskRig r;
    r.scenes->registerScene(1, "Main", [] { return std::vector<std::shared_ptr<host::SceneObject>>{}; });
    bool flag = false;
    int stage = 0;
    host::SceneLoadPtr load;
    r.t().run(conditional(flag, load, stage));
    r.loop.frames(3, 20);
    EXPECT_EQ(stage, 0);
    flag = true;
    // Set before the next frame, because that frame passes until() and goes straight on to
    // await(load).
    load = r.scenes->loadAdditive(1);
    r.loop.frame(20);
    EXPECT_EQ(stage, 1);  // the load is done only after this frame
    r.loop.frame(20);
    EXPECT_EQ(stage, 2);
}

// Counts destructor runs through a reference. As a local of a routine it shows when the coroutine
// frame is destroyed, and a count above 1 would reveal a double destruction.
struct Disposable {
    explicit Disposable(int& disposed) : disposed(disposed) {}
    ~Disposable() { ++disposed; }
    int& disposed;
};

// The 100 s wait is far longer than the time these tests simulate, so finished turns true only if
// a routine is wrongly resumed.
host::Routine holder(int& disposed, bool& finished) {
    Disposable request(disposed);
    co_await host::waitSeconds(100);
    finished = true;
}

TEST(Tasks, StopDestroysTheFrameAndItsMembers) {
    TaskRig r;
    int disposed = 0;
    bool finished = false;
    auto h = r.t().run(holder(disposed, finished));
    // Needed to enter the body: before its first step the routine has not constructed request, and
    // stopping it would leave disposed at 0.
    r.loop.frame(20);
    EXPECT_EQ(disposed, 0);
    h.stop();
    EXPECT_EQ(disposed, 1);
    r.loop.frames(3, 20);
    EXPECT_FALSE(finished);
    EXPECT_EQ(disposed, 1);
    h.stop();  // twice is fine
}

// self is a reference because run() returns the handle after the routine object was made. The
// first step comes a frame later, when the caller has already assigned it.
host::Routine selfStopping(host::TaskHandle& self, int& disposed, int& steps) {
    Disposable request(disposed);
    ++steps;
    // The body is still executing here, so its frame cannot be destroyed yet. The stop takes
    // effect at the co_await below, and the second increment is never reached.
    self.stop();
    co_await host::nextFrame();
    ++steps;
}

TEST(Tasks, ARoutineStoppingItselfEndsAtItsNextSuspension) {
    TaskRig r;
    int disposed = 0, steps = 0;
    host::TaskHandle self;
    self = r.t().run(selfStopping(self, disposed, steps));
    r.loop.frame(20);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(self.isRunning());
}

// Throws on its second resume, so a test needs two frames to see the failure.
host::Routine failing(int& disposed) {
    Disposable request(disposed);
    co_await host::nextFrame();
    throw std::runtime_error("bad data");
}

TEST(Tasks, AnExceptionEndsTheRoutineAndIsLoggedOnlyWhenAsked) {
    TaskRig r;
    std::vector<std::string> lines;
    auto previous = host::Log::setSink([&](host::LogLevel, const std::string& s) { lines.push_back(s); });
    int disposedQuiet = 0, disposedLoud = 0;
    auto quiet = r.t().run(failing(disposedQuiet));
    auto loud = r.t().run(failing(disposedLoud), host::LogFailures::Yes);
    r.loop.frames(2, 20);
    // Restored before the checks: the sink refers to the local lines, and a failed ASSERT returns
    // from the test at once.
    host::Log::setSink(std::move(previous));
    EXPECT_FALSE(quiet.isRunning());
    EXPECT_FALSE(loud.isRunning());
    EXPECT_EQ(disposedQuiet, 1);
    EXPECT_EQ(disposedLoud, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad data"), std::string::npos);
}

TEST(Tasks, AfterRunsTheContinuationOnceItsGameTimeHasPassed) {
    TaskRig r;
    int calls = 0;
    r.loop.loop().setTimeScale(1.5f);
    r.t().after(1.0f, [&] { ++calls; });
    // Each frame adds 0.15 s, so six give 0.9 and the seventh 1.05. Unlike the wait inside waiter,
    // the first frame after the call already counts.
    r.loop.frames(6, 100);  // 0.9 s of game time
    EXPECT_EQ(calls, 0);
    r.loop.frame(100);
    EXPECT_EQ(calls, 1);
    r.loop.frames(20, 100);
    EXPECT_EQ(calls, 1);
}

TEST(Tasks, DestroyingTasksDestroysWaitingRoutines) {
    int disposed = 0;
    bool finished = false;
    {
        host::Tasks tasks;
        tasks.run(holder(disposed, finished));
        // Without a loop the test drives the scheduler itself. This one step brings holder to its
        // wait, with request alive in the frame.
        tasks.resumeAll(0.1f);
    }
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(finished);
}

}  // namespace
