/*
 * Drives a FrameRunner by hand: injected input waits in pending_, and frame() first moves the
 * optional manual clock, then hands the batch to the runner.
 */
#include "host/testing/HeadlessLoop.h"

#include <cmath>

#include "host/testing/FakeDevice.h"
#include "host/testing/ManualClock.h"

namespace host::testing {

HeadlessLoop::HeadlessLoop(Scenes& scenes) : HeadlessLoop(scenes, Options{}) {}

HeadlessLoop::HeadlessLoop(Scenes& scenes, Options options) : runner_(scenes), options_(options) {
    if (options_.device) {
        // The hooks keep this raw pointer, so the device must outlive the loop.
        FakeDevice* device = options_.device;
        runner_.setOsk(&device->keyboard());
        runner_.setHooks(FrameRunner::Hooks{
            nullptr,
            nullptr,
            [device](bool paused) { device->recordPause(paused); },
            [device] { device->recordQuit(); },
        });
    }
}

bool HeadlessLoop::frame(double realMs) {
    if (runner_.finished()) return false;
    if (options_.clock && realMs > 0) {
        // The manual clock counts whole ms; the fraction is carried to the next frame.
        clockCarryMs_ += realMs;
        // Two frames of 20.5 ms advance the clock by 20 and then 21, with 0.5 carried in between.
        const double whole = std::floor(clockCarryMs_);
        clockCarryMs_ -= whole;
        options_.clock->advanceMs(static_cast<int64_t>(whole));
    }
    std::vector<InputEvent> events;
    // The swap empties pending_ before the frame runs, so an event injected during the frame waits
    // for the next one.
    events.swap(pending_);
    runner_.runFrame(realMs / 1000.0, events);
    return !runner_.finished();
}

bool HeadlessLoop::frames(int count, double realMs) {
    for (int i = 0; i < count; ++i)
        if (!frame(realMs)) return false;
    return !runner_.finished();
}

void HeadlessLoop::tick() { runner_.runTick(); }

void HeadlessLoop::inject(InputEvent event) { pending_.push_back(std::move(event)); }

void HeadlessLoop::quit() { runner_.quit(); }

}  // namespace host::testing
