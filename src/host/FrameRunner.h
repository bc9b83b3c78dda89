#pragma once
// Host-internal: the one implementation of the frame order of App.h, shared by the SDL loop
// (runApp) and the headless driver (testing/HeadlessLoop), so the two cannot diverge.
#include <functional>
#include <memory>
#include <vector>

#include "host/App.h"
#include "host/InputState.h"
#include "host/Loop.h"

namespace host {

class Scenes;
class OskModel;

// The Loop service: settings and counters of the running loop.
class LoopState final : public Loop {
public:
    void setTargetFrameRate(int fps) override { fps_ = fps; }
    int targetFrameRate() const override { return fps_; }
    void setTimeScale(float scale) override { scale_ = scale > 0 ? scale : 0.f; }
    float timeScale() const override { return scale_; }
    void setVSyncCount(int count) override;
    void setAntiAliasing(int level) override { antiAliasing_ = level; }
    void setShadows(bool on) override { shadows_ = on; }
    void setAnisotropic(bool on) override { anisotropic_ = on; }
    int frameCount() const override { return frames_; }
    float unscaledDeltaSeconds() const override { return dt_; }
    void requestQuit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

    int vSyncCount() const { return vsync_; }
    int antiAliasing() const { return antiAliasing_; }
    bool shadows() const { return shadows_; }
    bool anisotropic() const { return anisotropic_; }
    // The SDL loop maps vsync to the renderer.
    std::function<void(int)> onVSync;

private:
    friend class FrameRunner;
    int fps_ = 30;
    float scale_ = 1.f;
    int vsync_ = 0, antiAliasing_ = 1;
    bool shadows_ = false, anisotropic_ = false;
    int frames_ = 0;
    float dt_ = 0;
    bool quit_ = false;
};

// A frame's real step is capped; the excess is dropped.
constexpr double kMaxFrameSeconds = 0.333;

class FrameRunner {
public:
    struct Hooks {
        std::function<void()> beforePresent;  // after the Repaint event, before present (screenshots)
        std::function<void()> afterPresent;   // after present (the text cache's frame end)
        std::function<void(bool)> paused;     // an onPause was delivered
        std::function<void()> quit;           // onQuit was delivered
    };

    explicit FrameRunner(Scenes& scenes);

    std::shared_ptr<LoopState> loopService() const { return loop_; }
    std::shared_ptr<InputState> inputService() const { return input_; }
    void setOsk(OskModel* osk) { osk_ = osk; }
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // Runs one whole frame (steps 1-5 and the between-frames step) with this frame's real time
    // step and its input events in arrival order. Does nothing once the loop has quit.
    void runFrame(double realSeconds, const std::vector<InputEvent>& events);
    // Exactly one fixed tick (posted work first), outside the frame accounting.
    void runTick();
    // The loop has ended: onQuit was delivered.
    bool finished() const { return finished_; }
    // Delivers onQuit now unless it already came (the loop ended some other way).
    void quit();
    // Game time not yet spent on ticks, in seconds.
    double accumulatorSeconds() const { return acc_; }

private:
    using Call = std::function<void(SceneObject&)>;
    void startPending();
    void each(const char* what, const Call& call);
    void tickOnce();

    Scenes& scenes_;
    std::shared_ptr<LoopState> loop_;
    std::shared_ptr<InputState> input_;
    OskModel* osk_ = nullptr;
    Hooks hooks_;
    double acc_ = 0;
    bool finished_ = false;
};

}  // namespace host
