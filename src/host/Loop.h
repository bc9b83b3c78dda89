#pragma once
// Loop settings and counters read by the client.
namespace host {

class Loop {
public:
    virtual ~Loop() = default;
    // Frames (GUI events + repaint) per second: 30 at start.
    virtual void setTargetFrameRate(int fps) = 0;
    virtual int targetFrameRate() const = 0;
    // Game speed: scales the fixed-tick rate (one tick per 20 ms of game time), the skeletal step
    // and timed waits.
    virtual void setTimeScale(float scale) = 0;
    virtual float timeScale() const = 0;
    virtual void setVSyncCount(int count) = 0;
    virtual void setAntiAliasing(int level) = 0;  // recorded, no effect
    virtual void setShadows(bool on) = 0;          // recorded, no effect
    virtual void setAnisotropic(bool on) = 0;      // recorded, no effect
    // Incremented once per frame, before that frame's ticks.
    virtual int frameCount() const = 0;
    // Real time since the previous frame; 0 on the first frame.
    virtual float unscaledDeltaSeconds() const = 0;
    // Ends the loop after the current frame; onQuit follows once.
    virtual void requestQuit() = 0;
    virtual bool quitRequested() const = 0;
};

constexpr int kFixedTickMillis = 20;

}  // namespace host
