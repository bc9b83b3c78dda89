#pragma once
// The loop that drives scene objects: onStart, fixed ticks, GUI events, repaint, pause and quit.
//
// Frame order (the SDL loop and HeadlessLoop share it):
//  1. frameCount++; real dt since the previous frame, capped at 0.333 s; events polled into this
//     frame's event list and per-frame input state.
//  2. acc += dt * timeScale; while acc >= 20 ms: serve postToMain, onFixedTick(), acc -= 20 ms.
//  3. routines resume (each at most once), the skeletal runtime advances by dt * timeScale and
//     fires completion handlers, finished HTTP requests become done.
//  4. enabled skeletal cameras render into their targets.
//  5. onGuiEvent for every input event in arrival order; then the surface begins the frame (opaque
//     black, identity, no clip group), onGuiEvent(Repaint), present.
//  6. wait for the next frame's deadline; scene loads and unloads take effect between frames.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/Input.h"
#include "host/Types.h"

namespace host {

struct GuiEvent {
    enum class Type { Repaint, KeyDown, KeyUp, MouseDown, MouseDrag, MouseUp, MouseMove, ScrollWheel, Other };
    Type type = Type::Other;
    Key key = Key::Other;
    bool repeat = false;
    int button = 0;   // 0 = left mouse button or the first touch
    Vec2 pos;         // device px, top-left origin
    float wheel = 0;  // +0.1 per notch away from the user
    void use() { used_ = true; }
    bool used() const { return used_; }

private:
    bool used_ = false;
};

struct SceneObject {
    virtual ~SceneObject() = default;
    virtual void onStart() {}
    virtual void onFixedTick() {}
    virtual void onGuiEvent(GuiEvent&) {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}
};

struct AppConfig {
    std::string title = "Ambrel";
    int width = 1024;
    int height = 600;
    bool fullscreen = false;
    std::string launchScene;  // name of the first scene to load
};

class Scenes;

// Opens the window, renderer and audio, installs the real services, loads the launch scene and runs
// frames until quit. Returns the exit code.
int runApp(const AppConfig& config, Scenes& scenes);

// Any thread: a FIFO served on the main thread at the start of every fixed tick.
void postToMain(std::function<void()> fn);
// Runs what was posted (the loop calls it; tests may too). Main thread.
void servePostedToMain();

// A scene object's call that failed (its step name, e.g. "onFixedTick", and the failure's text)
// is handed here; the game installs its one guard's report, which logs each distinct failure once.
// Without one, each failure is logged. An empty function removes it. Main thread.
using StepFailureReporter = std::function<void(std::string_view step, std::string_view what)>;
void setStepFailureReporter(StepFailureReporter reporter);

}  // namespace host
