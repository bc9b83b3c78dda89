#pragma once
// Our scene registry: build index 0 "Main", 1 a second copy of "Main", 2 "Start" (the launch scene).
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/App.h"

namespace host {

class SceneLoad {
public:
    virtual ~SceneLoad() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const = 0;
};
using SceneLoadPtr = std::shared_ptr<SceneLoad>;

// A handle on one loaded scene; invalid once the scene is unloaded.
class SceneRef {
public:
    SceneRef() = default;
    bool isValid() const;
    std::string name() const;
    int buildIndex() const;
    bool operator==(const SceneRef& o) const { return id_ == o.id_; }

private:
    friend class Scenes;
    SceneRef(const Scenes* owner, uint64_t id) : owner_(owner), id_(id) {}
    const Scenes* owner_ = nullptr;
    uint64_t id_ = 0;
};

class Scenes {
public:
    using Factory = std::function<std::vector<std::shared_ptr<SceneObject>>()>;

    void registerScene(int buildIndex, std::string name, Factory factory);
    // The active scene's name on the main thread, "" on any other thread.
    std::string activeName() const;
    // Replaces all loaded scenes between frames; persistent objects stay.
    void load(std::string_view name);
    // Loads beside the others; completes after at least one frame.
    SceneLoadPtr loadAdditive(int buildIndex);
    int loadedCount() const;
    SceneRef sceneAt(int i) const;  // load order
    SceneRef active() const;
    void setActive(SceneRef scene);
    // Takes effect at the end of the frame.
    void unload(SceneRef scene);
    // Objects that survive scene changes.
    void addPersistent(std::shared_ptr<SceneObject> object);

    // Driver side (the loop and HeadlessLoop): every object of every loaded scene plus the
    // persistent ones, in load order; and the between-frames step that applies loads and unloads.
    std::vector<std::shared_ptr<SceneObject>> objects() const;
    // Objects created since the last call that have not had onStart yet.
    std::vector<std::shared_ptr<SceneObject>> takeUnstarted();
    void applyPending();
    // Drops every loaded scene and persistent object (the loop's shutdown, before the renderer goes).
    void clear();

    // Implementation state; see Scenes.cpp.
    struct Impl;
    Scenes();
    ~Scenes();

private:
    friend class SceneRef;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
