// The scene registry: build indices, additive loads done after a frame, unloads at the end of the
// frame, the active name only on the main thread, persistent objects.
#include <gtest/gtest.h>

#include <thread>

#include "LoopSupport.h"

namespace {

using looptest::LoopRig;
using looptest::Recorder;
using Log = std::vector<std::string>;

// Drives the scene registry through whole frames and checks the order of the callbacks that
// follow. The rig registers factories for build indices 0 to 2, and each factory makes a Recorder
// that writes to one shared log under its index, so "2:tick" comes from scene 2. Tests load a
// scene, call applyPending() or run a frame to make it real, clear the log and then compare the
// next frame. The frame argument decides the ticks: frame(40) gives two, frame(20) one and
// frame(0) none, while repaint still runs once.
struct SceneRig : LoopRig {
    SceneRig() {
        for (int i = 0; i < 3; ++i) {
            // Indices 0 and 1 share the name "Main", so a load by name has to choose: it takes
            // index 0, as the "0:" log entries show.
            const std::string name = i == 2 ? "Start" : "Main";
            scenes->registerScene(i, name, [this, i] {
                return std::vector<std::shared_ptr<host::SceneObject>>{
                    std::make_shared<Recorder>(log, std::to_string(i) + ":")};
            });
        }
    }
    Log log;
};

TEST(Scenes, AdditiveLoadCompletesAfterAFrameBesideTheOthers) {
    SceneRig r;
    r.scenes->load("Start");
    r.scenes->applyPending();
    EXPECT_EQ(r.scenes->activeName(), "Start");

    auto load = r.scenes->loadAdditive(1);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(load->progress(), 0.f);
    EXPECT_EQ(r.scenes->loadedCount(), 1);
    r.loop.frame(20);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.f);
    ASSERT_EQ(r.scenes->loadedCount(), 2);
    EXPECT_EQ(r.scenes->sceneAt(1).name(), "Main");
    EXPECT_EQ(r.scenes->sceneAt(1).buildIndex(), 1);
    EXPECT_EQ(r.scenes->activeName(), "Start");  // loading does not switch

    r.log.clear();
    r.loop.frame(20);
    // The new object starts in the frame after its load completed, ahead of that frame's ticks.
    EXPECT_EQ(r.log, (Log{"1:start", "2:tick", "1:tick", "2:repaint", "1:repaint"}));

    r.scenes->setActive(r.scenes->sceneAt(1));
    EXPECT_EQ(r.scenes->activeName(), "Main");
    EXPECT_EQ(r.scenes->active().buildIndex(), 1);
    EXPECT_EQ(r.scenes->loadAdditive(7), nullptr);
}

TEST(Scenes, UnloadTakesEffectAtTheEndOfTheFrame) {
    SceneRig r;
    r.scenes->load("Main");
    r.scenes->applyPending();
    r.scenes->loadAdditive(2);
    r.loop.frame(0);
    const host::SceneRef start = r.scenes->sceneAt(1);
    ASSERT_EQ(start.name(), "Start");
    r.scenes->setActive(start);

    r.log.clear();
    bool unloaded = false;
    auto watcher = std::make_shared<Recorder>(r.log, "w:");
    watcher->tickHook = [&] {
        // The hook runs on both ticks of frame(40); the flag keeps the second one from asking for
        // another unload.
        if (unloaded) return;
        unloaded = true;
        r.scenes->unload(r.scenes->sceneAt(1));
    };
    r.scenes->addPersistent(watcher);
    r.loop.frame(40);
    // Still there for the rest of the frame.
    EXPECT_EQ(r.log, (Log{"2:start", "w:start", "0:tick", "2:tick", "w:tick", "0:tick", "2:tick", "w:tick", "0:repaint",
                          "2:repaint", "w:repaint"}));
    // The handle outlives its scene and turns invalid, answering with an empty name and -1.
    EXPECT_FALSE(start.isValid());
    EXPECT_EQ(start.name(), "");
    EXPECT_EQ(start.buildIndex(), -1);
    EXPECT_EQ(r.scenes->loadedCount(), 1);
    EXPECT_EQ(r.scenes->activeName(), "Main");  // the active scene went: the first one left takes over
    EXPECT_FALSE(r.scenes->sceneAt(5).isValid());
}

TEST(Scenes, ActiveNameIsEmptyOffTheMainThread) {
    SceneRig r;
    r.scenes->load("Main");
    r.scenes->applyPending();
    EXPECT_EQ(r.scenes->activeName(), "Main");
    std::string seen = "unset";
    // join() comes before the read of seen, so the two threads do not race on the string.
    std::thread([&] { seen = r.scenes->activeName(); }).join();
    EXPECT_EQ(seen, "");
}

TEST(Scenes, LoadReplacesTheScenesButKeepsPersistentObjects) {
    SceneRig r;
    r.scenes->load("Start");
    r.scenes->applyPending();
    auto keeper = std::make_shared<Recorder>(r.log, "p:");
    r.scenes->addPersistent(keeper);
    r.loop.frame(0);
    const host::SceneRef before = r.scenes->sceneAt(0);

    r.scenes->load("Main");
    EXPECT_EQ(r.scenes->activeName(), "Start");  // between frames only
    r.log.clear();
    r.loop.frame(20);
    EXPECT_EQ(r.log, (Log{"2:tick", "p:tick", "2:repaint", "p:repaint"}));
    EXPECT_FALSE(before.isValid());
    EXPECT_EQ(r.scenes->activeName(), "Main");
    EXPECT_EQ(r.scenes->loadedCount(), 1);

    r.log.clear();
    r.loop.frame(20);
    // The persistent object is not started again, and it now runs ahead of the newly loaded
    // scene's object.
    EXPECT_EQ(r.log, (Log{"0:start", "p:tick", "0:tick", "p:repaint", "0:repaint"}));
}

TEST(Scenes, AnObjectMadePersistentSurvivesItsScene) {
    SceneRig r;
    std::shared_ptr<host::SceneObject> first;
    r.scenes->registerScene(3, "Own", [&] {
        // The factory hands the object out through first, so the test can make it persistent once
        // applyPending() has built the scene.
        first = std::make_shared<Recorder>(r.log, "o:");
        return std::vector<std::shared_ptr<host::SceneObject>>{first};
    });
    r.scenes->load("Own");
    r.scenes->applyPending();
    r.scenes->addPersistent(first);
    r.loop.frame(0);
    r.scenes->load("Start");
    r.loop.frame(0);
    r.log.clear();
    r.loop.frame(0);
    EXPECT_EQ(r.log, (Log{"2:start", "o:repaint", "2:repaint"}));
}

}  // namespace
