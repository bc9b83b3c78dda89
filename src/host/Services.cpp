/*
 * Keeps one process-wide set of shared service pointers and hands out references to the objects in
 * it. An accessor either builds a missing service on first use through lazy() or throws through
 * required(). ScopedServices swaps the whole set, so an accessor answers from whichever set is
 * installed when it is called.
 */
#include "host/Services.h"

#include <mutex>

#include "host/Audio.h"
#include "host/Browser.h"
#include "host/Clipboard.h"
#include "host/Clock.h"
#include "host/Config.h"
#include "host/Device.h"
#include "host/Http.h"
#include "host/Input.h"
#include "host/Keyboard.h"
#include "host/Loop.h"
#include "host/Resources.h"
#include "host/Scenes.h"
#include "host/Skeletal.h"
#include "host/Store.h"
#include "host/Surface.h"
#include "host/Tasks.h"
#include "host/Text.h"
#include "host/Types.h"

namespace host {
namespace {

// Recursive because a factory may call another accessor while lazy() holds the lock: the first
// store() locks, then its factory calls config(), which locks again on the same thread.
std::recursive_mutex& registryMutex() {
    static std::recursive_mutex m;
    return m;
}

Services& current() {
    static Services s;
    return s;
}

// Check and creation share one lock, so threads racing on the first call get the same object. If
// make throws, the slot stays empty and the next call tries again.
template <class T, class Make>
T& lazy(std::shared_ptr<T>& slot, Make make) {
    std::lock_guard lock(registryMutex());
    if (!slot) slot = make();
    return *slot;
}

template <class T>
T& required(const std::shared_ptr<T>& slot, const char* name) {
    std::lock_guard lock(registryMutex());
    if (!slot) throw HostError(std::string("host service not installed: ") + name);
    return *slot;
}

}  // namespace

Services& services() { return current(); }

// The copied pointers share ownership, so these services outlive a later swap; slots not yet
// created are null in the copy.
Services servicesSnapshot() {
    std::lock_guard lock(registryMutex());
    return current();
}

// Nothing is merged: a slot left null in s hides the previous service, and clock(), for one, then
// creates a new object in this set.
ScopedServices::ScopedServices(Services s) {
    std::lock_guard lock(registryMutex());
    previous_ = current();
    current() = std::move(s);
}

// Nested scopes must end in reverse order, since each puts back the set it found.
ScopedServices::~ScopedServices() {
    std::lock_guard lock(registryMutex());
    current() = std::move(previous_);
}

Clock& clock() {
    return lazy(current().clock, [] { return std::make_shared<SystemClock>(); });
}
Config& config() {
    return lazy(current().config, [] { return std::make_shared<Config>(resolveDataRoot()); });
}
Store& store() {
    // The root comes from the installed Config, so a set with its own Config moves the store too.
    return lazy(current().store, [] { return std::make_shared<Store>(config().dataRoot()); });
}
Logs& logs() {
    return lazy(current().logs, [] { return std::make_shared<Logs>(config().dataRoot()); });
}
Resources& resources() {
    return lazy(current().resources, [] { return std::make_shared<Resources>(resolveResourceRoot()); });
}
Scenes& scenes() {
    return lazy(current().scenes, [] { return std::make_shared<Scenes>(); });
}
Tasks& tasks() {
    return lazy(current().tasks, [] { return std::make_shared<Tasks>(); });
}
Skeletal& skeletal() {
    return lazy(current().skeletal, [] { return makeSkeletal(); });
}
Http& http() {
    return lazy(current().http, [] { return makeCurlHttp(); });
}

Loop& loop() { return required(current().loop, "loop"); }
Input& input() { return required(current().input, "input"); }
Osk& osk() { return required(current().osk, "osk"); }
Device& device() { return required(current().device, "device"); }
Clipboard& clipboard() { return required(current().clipboard, "clipboard"); }
Browser& browser() { return required(current().browser, "browser"); }
Surface& surface() { return required(current().surface, "surface"); }
TextService& text() { return required(current().text, "text"); }
Audio& audio() { return required(current().audio, "audio"); }

bool hasSurface() {
    std::lock_guard lock(registryMutex());
    return current().surface != nullptr;
}
bool hasAudio() {
    std::lock_guard lock(registryMutex());
    return current().audio != nullptr;
}

}  // namespace host
