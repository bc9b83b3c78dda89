/*
 * Runs the game loop's frame: input, fixed ticks, routines and animation, GUI events, repaint,
 * then scene changes. Object callbacks go through a guard that reports an exception and carries
 * on, so one failing object does not keep the others from their turn. GUI events are collected
 * while input is applied but delivered only after the ticks and routines. Once quit() has run,
 * further frames and ticks do nothing.
 */
#include "host/FrameRunner.h"

#include <exception>
#include <string>

#include "host/Http.h"
#include "host/Log.h"
#include "host/OskModel.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "host/Skeletal.h"
#include "host/Surface.h"
#include "host/Tasks.h"

namespace host {
namespace {

constexpr double kTickSeconds = kFixedTickMillis / 1000.0;
// Sums of float steps land a hair below a whole tick; they still count as one.
constexpr double kTickSlack = 1e-9;

StepFailureReporter& reporter() {
    static StepFailureReporter r;
    return r;
}

void logFailure(const char* what, const char* detail) {
    // With no reporter installed, failures go to the log.
    if (const auto& report = reporter()) {
        report(what, detail);
        return;
    }
    Log::error(std::string(what) + " failed: " + detail);
}

template <class F>
void guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logFailure(what, e.what());
    } catch (...) {
        logFailure(what, "unknown exception");
    }
}

}  // namespace

void setStepFailureReporter(StepFailureReporter r) { reporter() = std::move(r); }

void LoopState::setVSyncCount(int count) {
    vsync_ = count;
    if (onVSync) onVSync(count);
}

FrameRunner::FrameRunner(Scenes& scenes)
    : scenes_(scenes), loop_(std::make_shared<LoopState>()), input_(std::make_shared<InputState>()) {}

void FrameRunner::each(const char* what, const Call& call) {
    for (const auto& object : scenes_.objects()) guarded(what, [&] { call(*object); });
}

void FrameRunner::startPending() {
    // Asks again after each batch, because an onStart may itself create objects that need
    // starting.
    for (;;) {
        auto fresh = scenes_.takeUnstarted();
        if (fresh.empty()) return;
        for (const auto& object : fresh) guarded("onStart", [&] { object->onStart(); });
    }
}

void FrameRunner::tickOnce() {
    startPending();
    servePostedToMain();
    each("onFixedTick", [](SceneObject& o) { o.onFixedTick(); });
}

void FrameRunner::runTick() {
    if (finished_) return;
    tickOnce();
}

void FrameRunner::runFrame(double realSeconds, const std::vector<InputEvent>& events) {
    if (finished_) return;

    // 1. Frame count, real step, this frame's input.
    ++loop_->frames_;
    // A step of -0.1 becomes 0 and one of 0.5 becomes 0.333, which bounds the ticks a long stall
    // can cause.
    const double dt = realSeconds < 0 ? 0 : (realSeconds > kMaxFrameSeconds ? kMaxFrameSeconds : realSeconds);
    loop_->dt_ = static_cast<float>(dt);
    startPending();
    // Has to run before the events are applied, or it would wipe this frame's presses.
    input_->beginFrame();
    std::vector<GuiEvent> gui;
    for (const auto& e : events) {
        // Delivered at once in arrival order, bypassing both the on-screen keyboard and the input
        // state.
        if (e.type == InputEvent::Type::Pause || e.type == InputEvent::Type::Resume) {
            const bool paused = e.type == InputEvent::Type::Pause;
            each("onPause", [paused](SceneObject& o) { o.onPause(paused); });
            if (hooks_.paused) hooks_.paused(paused);
            continue;
        }
        // An event the on-screen keyboard takes changes no input state and yields no GUI event.
        if (osk_ && osk_->handle(e)) continue;
        if (auto g = input_->apply(e)) gui.push_back(*g);
    }

    // 2. Fixed ticks, one per 20 ms of game time.
    const double scaled = dt * loop_->timeScale();
    acc_ += scaled;
    // With 20 ms ticks, 0.05 s of game time runs two and leaves about 0.01 s for the next frame.
    // At time scale 0 nothing is added, so no new ticks fall due.
    while (acc_ + kTickSlack >= kTickSeconds) {
        tickOnce();
        acc_ -= kTickSeconds;
    }
    // The slack can let a tick run slightly early and leave a tiny negative rest.
    if (acc_ < 0) acc_ = 0;

    // 3. Routines, skeletal runtime, HTTP hand-over. 4. Skeletal cameras.
    {
        const Services s = servicesSnapshot();
        const float step = static_cast<float>(scaled);
        if (s.tasks) guarded("routines", [&] { s.tasks->resumeAll(step); });
        if (s.skeletal) guarded("skeletal update", [&] { s.skeletal->advance(step); });
        if (s.http) guarded("http update", [&] { s.http->update(); });
        if (s.skeletal && s.surface) guarded("skeletal cameras", [&] { s.skeletal->renderCameras(*s.surface); });
    }

    // 5. GUI events, then the repaint between begin and present.
    startPending();
    for (auto& g : gui) each("onGuiEvent", [&g](SceneObject& o) { o.onGuiEvent(g); });
    {
        // One snapshot serves both beginFrame and endFrame, so the pair always reaches the same
        // surface.
        const Services s = servicesSnapshot();
        if (s.surface) s.surface->beginFrame();
        // Starts objects created by the GUI handlers above before they are asked to repaint.
        startPending();
        GuiEvent repaint;
        repaint.type = GuiEvent::Type::Repaint;
        repaint.pos = input_->pointerPos();
        each("onGuiEvent", [&repaint](SceneObject& o) { o.onGuiEvent(repaint); });
        if (hooks_.beforePresent) guarded("frame hook", hooks_.beforePresent);
        if (s.surface) s.surface->endFrame();
        if (hooks_.afterPresent) guarded("frame hook", hooks_.afterPresent);
    }

    // 6. Between frames: scene loads and unloads, then quit.
    scenes_.applyPending();
    // A quit requested during the frame waits until here, so that frame is still presented.
    if (loop_->quit_) quit();
}

void FrameRunner::quit() {
    if (finished_) return;
    // Set before the callbacks, so a quit() called from within onQuit returns at once.
    finished_ = true;
    loop_->quit_ = true;
    each("onQuit", [](SceneObject& o) { o.onQuit(); });
    if (hooks_.quit) hooks_.quit();
}

}  // namespace host
