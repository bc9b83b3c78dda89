/*
 * Tracks which scenes are loaded, which objects belong to them and which scene is active. Requests
 * to load or unload are just recorded; applyPending() carries them out in a fixed order: unloads,
 * then the replacement, then additive loads. Scenes are known by a running id instead of a
 * pointer, so a SceneRef is looked up afresh when it is queried. New objects are also queued for
 * takeUnstarted(), through which the driver learns what to start.
 */
#include "host/Scenes.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "host/Log.h"
#include "host/Thread.h"

namespace host {
namespace {

// Shared by the caller and the queue. applyPending() or clear() sets done, and progress jumps from
// 0 to 1 with nothing between.
class PendingLoad final : public SceneLoad {
public:
    bool isDone() const override { return done; }
    float progress() const override { return done ? 1.f : 0.f; }
    bool done = false;
};

struct Registered {
    std::string name;
    Scenes::Factory factory;
};

struct Loaded {
    uint64_t id;
    int buildIndex;
    std::string name;
    bool unloadPending = false;
};

struct Entry {
    std::shared_ptr<SceneObject> object;
    uint64_t sceneId;  // 0 = persistent
};

}  // namespace

struct Scenes::Impl {
    std::map<int, Registered> registry;
    std::vector<Loaded> loaded;  // load order
    std::vector<Entry> objects;  // load order
    // Weak, so an object dropped before its start is skipped by takeUnstarted() instead of being
    // kept alive.
    std::vector<std::weak_ptr<SceneObject>> unstarted;
    // Ids start at 1, since 0 marks persistent objects and the lack of an active scene. They are
    // not reused, so a stale SceneRef cannot match a later scene.
    uint64_t nextId = 1;
    uint64_t activeId = 0;
    std::optional<std::string> pendingReplace;
    std::vector<std::pair<int, std::shared_ptr<PendingLoad>>> pendingAdditive;

    mutable std::mutex nameMutex;  // activeName is read from any thread
    std::string activeName;

    const Loaded* find(uint64_t id) const {
        for (const auto& l : loaded)
            if (l.id == id) return &l;
        return nullptr;
    }
    // Keeps activeName in step with activeId; an id that is not loaded, such as 0, gives an empty
    // name.
    void setActive(uint64_t id) {
        activeId = id;
        const Loaded* l = find(id);
        std::lock_guard lock(nameMutex);
        activeName = l ? l->name : std::string();
    }
    void instantiate(int buildIndex, const Registered& reg) {
        const uint64_t id = nextId++;
        loaded.push_back({id, buildIndex, reg.name});
        std::vector<std::shared_ptr<SceneObject>> made;
        if (reg.factory) made = reg.factory();
        for (auto& o : made) {
            if (!o) continue;
            unstarted.push_back(o);
            objects.push_back({std::move(o), id});
        }
        // A new scene becomes active only when no loaded scene is. An additive load thus leaves
        // the active one alone, while a replacement takes over because the others were dropped
        // before it.
        if (activeId == 0 || !find(activeId)) setActive(id);
    }
    void drop(uint64_t id) {
        std::erase_if(objects, [id](const Entry& e) { return e.sceneId == id; });
        std::erase_if(loaded, [id](const Loaded& l) { return l.id == id; });
        // The oldest scene left takes over: with ids 3, 4 and 5 loaded and 3 active, dropping 3
        // makes 4 active.
        if (activeId == id) setActive(loaded.empty() ? 0 : loaded.front().id);
    }
};

Scenes::Scenes() : impl_(std::make_unique<Impl>()) {}
Scenes::~Scenes() = default;

bool SceneRef::isValid() const { return owner_ && owner_->impl_->find(id_) != nullptr; }

std::string SceneRef::name() const {
    const Loaded* l = owner_ ? owner_->impl_->find(id_) : nullptr;
    return l ? l->name : std::string();
}

int SceneRef::buildIndex() const {
    const Loaded* l = owner_ ? owner_->impl_->find(id_) : nullptr;
    return l ? l->buildIndex : -1;
}

void Scenes::registerScene(int buildIndex, std::string name, Factory factory) {
    impl_->registry[buildIndex] = {std::move(name), std::move(factory)};
}

std::string Scenes::activeName() const {
    if (!Thread::isMainThread()) return {};
    std::lock_guard lock(impl_->nameMutex);
    return impl_->activeName;
}

void Scenes::load(std::string_view name) {
    for (const auto& [index, reg] : impl_->registry) {
        if (reg.name == name) {
            // A later call before applyPending() overwrites this, so the last registered name
            // wins.
            impl_->pendingReplace = std::string(name);
            return;
        }
    }
    Log::error("Scene not registered: " + std::string(name));
}

SceneLoadPtr Scenes::loadAdditive(int buildIndex) {
    if (!impl_->registry.count(buildIndex)) {
        Log::error("Scene not registered: build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto load = std::make_shared<PendingLoad>();
    impl_->pendingAdditive.emplace_back(buildIndex, load);
    return load;
}

int Scenes::loadedCount() const { return static_cast<int>(impl_->loaded.size()); }

SceneRef Scenes::sceneAt(int i) const {
    if (i < 0 || i >= loadedCount()) return {};
    return SceneRef(this, impl_->loaded[static_cast<size_t>(i)].id);
}

SceneRef Scenes::active() const {
    if (!impl_->find(impl_->activeId)) return {};
    return SceneRef(this, impl_->activeId);
}

void Scenes::setActive(SceneRef scene) {
    if (scene.owner_ != this || !impl_->find(scene.id_)) return;
    impl_->setActive(scene.id_);
}

void Scenes::unload(SceneRef scene) {
    if (scene.owner_ != this) return;
    for (auto& l : impl_->loaded)
        if (l.id == scene.id_) l.unloadPending = true;
}

void Scenes::addPersistent(std::shared_ptr<SceneObject> object) {
    if (!object) return;
    // An object already listed is not added again, which would also queue it for a second start.
    for (auto& e : impl_->objects) {
        if (e.object == object) {
            e.sceneId = 0;  // already loaded: it now survives scene changes
            return;
        }
    }
    impl_->unstarted.push_back(object);
    impl_->objects.push_back({std::move(object), 0});
}

std::vector<std::shared_ptr<SceneObject>> Scenes::objects() const {
    std::vector<std::shared_ptr<SceneObject>> out;
    out.reserve(impl_->objects.size());
    for (const auto& e : impl_->objects) out.push_back(e.object);
    return out;
}

std::vector<std::shared_ptr<SceneObject>> Scenes::takeUnstarted() {
    std::vector<std::shared_ptr<SceneObject>> out;
    for (auto& w : impl_->unstarted)
        if (auto o = w.lock()) out.push_back(std::move(o));
    impl_->unstarted.clear();
    return out;
}

void Scenes::applyPending() {
    auto& m = *impl_;
    // Unloads first: a scene unloaded in the frame is gone before the next one starts.
    std::vector<uint64_t> gone;
    for (const auto& l : m.loaded)
        if (l.unloadPending) gone.push_back(l.id);
    for (uint64_t id : gone) m.drop(id);

    if (m.pendingReplace) {
        const std::string name = std::move(*m.pendingReplace);
        // Cleared before the factory runs, so a load() made from inside it is kept for the next
        // applyPending().
        m.pendingReplace.reset();
        while (!m.loaded.empty()) m.drop(m.loaded.front().id);
        // The map is walked by ascending build index, so of two scenes sharing a name the lower
        // index is loaded.
        for (const auto& [index, reg] : m.registry) {
            if (reg.name == name) {
                m.instantiate(index, reg);
                break;
            }
        }
    }

    // Taken out as a batch, so a loadAdditive() called by one of these factories waits for the
    // next applyPending(). Requests queued before a replacement are still honoured, beside the new
    // scene.
    auto additive = std::move(m.pendingAdditive);
    m.pendingAdditive.clear();
    for (auto& [index, load] : additive) {
        auto it = m.registry.find(index);
        if (it != m.registry.end()) m.instantiate(index, it->second);
        load->done = true;
    }
}

void Scenes::clear() {
    auto& m = *impl_;
    m.pendingReplace.reset();
    // Marked done although nothing was loaded, so that a caller polling isDone() does not wait
    // forever.
    for (auto& [index, load] : m.pendingAdditive) load->done = true;
    m.pendingAdditive.clear();
    m.objects.clear();
    m.loaded.clear();
    m.unstarted.clear();
    m.setActive(0);
}

}  // namespace host
