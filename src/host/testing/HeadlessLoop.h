#pragma once
// Runs the frame order of host/App.h without a window: the same frame runner as the SDL loop.
//
//   HeadlessLoop loop(scenes, {&fakeDevice, &manualClock});
//   loop.inject(InputEvent::pointerDown(10, 20));  // applies to the next frame
//   loop.frame(20);                                // one frame of 20 ms real time
//   loop.tick();                                   // exactly one fixed tick, no frame
//
// Install loopService() and inputService() as the Loop and Input services (the test harness does).
#include <memory>
#include <vector>

#include "host/FrameRunner.h"
#include "host/InputState.h"

namespace host {
class Scenes;
}

namespace host::testing {

class FakeDevice;
class ManualClock;

class HeadlessLoop {
public:
    struct Options {
        // Receives the delivered pauses and the quit; its keyboard model takes typed text and keys.
        FakeDevice* device = nullptr;
        // Advanced by each frame's real time before the frame runs.
        ManualClock* clock = nullptr;
    };

    explicit HeadlessLoop(Scenes& scenes);
    HeadlessLoop(Scenes& scenes, Options options);

    // One frame with realMs of real time (capped at 333 ms) and the input injected since the last
    // frame. Returns false once the loop has quit; a quit loop runs nothing more.
    bool frame(double realMs = 1000.0 / 30);
    bool frames(int count, double realMs = 1000.0 / 30);
    // Exactly one fixed tick (onStart of new objects, posted work, onFixedTick), outside any frame.
    void tick();
    // Queues an input event (device px) for the next frame, in arrival order.
    void inject(InputEvent event);
    // Delivers onQuit now if the loop has not quit yet (end of a test).
    void quit();

    Loop& loop() { return *runner_.loopService(); }
    const Input& input() const { return *runner_.inputService(); }
    std::shared_ptr<Loop> loopService() const { return runner_.loopService(); }
    std::shared_ptr<Input> inputService() const { return runner_.inputService(); }
    // onQuit has been delivered.
    bool hasQuit() const { return runner_.finished(); }
    // Game time waiting for the next tick, in ms.
    double pendingTickMs() const { return runner_.accumulatorSeconds() * 1000.0; }

private:
    FrameRunner runner_;
    Options options_;
    std::vector<InputEvent> pending_;
    double clockCarryMs_ = 0;
};

}  // namespace host::testing
