/*
 * Gives the loop tests a scene object that turns each call into a short word, and a rig that wires
 * a headless loop to real scenes and tasks with a fake device and clock. A test builds the rig,
 * hands its recorders to launch, injects input, runs frames and compares the words with the
 * expected order. Recorders of one test usually share one log vector, so the order between objects
 * shows as well.
 */
#pragma once
// Helpers of the loop tests: a scene object that writes down every call it gets, and a small
// service set around a HeadlessLoop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/App.h"
#include "host/Loop.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "host/Tasks.h"
#include "host/Thread.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/HeadlessLoop.h"
#include "host/testing/ManualClock.h"

namespace looptest {

// Of the key events only a key press tells a repeat from a first press.
inline std::string eventName(const host::GuiEvent& e) {
    using T = host::GuiEvent::Type;
    switch (e.type) {
        case T::Repaint: return "repaint";
        case T::KeyDown: return e.repeat ? "keydown-repeat" : "keydown";
        case T::KeyUp: return "keyup";
        case T::MouseDown: return "down";
        case T::MouseDrag: return "drag";
        case T::MouseUp: return "up";
        case T::MouseMove: return "move";
        case T::ScrollWheel: return "wheel";
        case T::Other: return "other";
    }
    return "?";
}

// Each call is logged before its hook runs, so whatever a hook logs or triggers comes after the
// entry. The log is held by reference and must outlive the object.
struct Recorder : host::SceneObject {
    explicit Recorder(std::vector<std::string>& log, std::string tag = "") : log(log), tag(std::move(tag)) {}
    void onStart() override { log.push_back(tag + "start"); }
    void onFixedTick() override {
        log.push_back(tag + "tick");
        if (tickHook) tickHook();
    }
    void onGuiEvent(host::GuiEvent& e) override {
        log.push_back(tag + eventName(e));
        // Stored before the hook, which gets the event by reference, so changes made there don't
        // show in this copy.
        events.push_back(e);
        if (guiHook) guiHook(e);
    }
    void onPause(bool paused) override { log.push_back(tag + (paused ? "pause" : "resume")); }
    void onQuit() override {
        log.push_back(tag + "quit");
        if (quitHook) quitHook();
    }
    std::vector<std::string>& log;
    std::string tag;
    std::vector<host::GuiEvent> events;
    std::function<void()> tickHook, quitHook;
    std::function<void(host::GuiEvent&)> guiHook;
};

// Scenes, tasks, a manual clock, a fake device and a headless loop, installed as services.
struct LoopRig {
    LoopRig() {
        host::Thread::setCurrentName("Main");
        host::Services s;
        s.clock = clock;
        s.scenes = scenes;
        s.tasks = tasks;
        s.device = device;
        s.osk = device->keyboardService();
        s.loop = loop.loopService();
        s.input = loop.inputService();
        installed = std::make_unique<host::ScopedServices>(std::move(s));
    }
    ~LoopRig() {
        // Cleared while the services are still installed, so objects that are released here can
        // still reach them.
        scenes->clear();
        installed.reset();
    }
    // Build index 0 "Main" with these objects, loaded now.
    void launch(std::vector<std::shared_ptr<host::SceneObject>> objects) {
        // The factory hands out the same shared objects each time, so loading "Main" again would
        // bring back used recorders, not fresh ones.
        scenes->registerScene(0, "Main", [objects] { return objects; });
        scenes->load("Main");
        // A load is only a request until this call applies it.
        scenes->applyPending();
    }
    std::shared_ptr<host::testing::ManualClock> clock = std::make_shared<host::testing::ManualClock>();
    std::shared_ptr<host::Scenes> scenes = std::make_shared<host::Scenes>();
    std::shared_ptr<host::Tasks> tasks = std::make_shared<host::Tasks>();
    std::shared_ptr<host::testing::FakeDevice> device = std::make_shared<host::testing::FakeDevice>();
    // Must stay below scenes, clock and device: members are built in declaration order and this
    // initialiser dereferences all three.
    host::testing::HeadlessLoop loop{*scenes, {device.get(), clock.get()}};
    std::unique_ptr<host::ScopedServices> installed;
};

}  // namespace looptest
