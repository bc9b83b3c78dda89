/*
 * Loads a second scene beside the first, makes it active and can unload it again.
 * LoadNewSceneAsync loads only while newSceneLoaded is false, then hands over to switchToNewScene.
 * unloadNewScene clears both the handle and the flag, so a later call loads afresh.
 */
#include "core/SceneSwitcher.h"

#include <optional>

#include "game/GameScr.h"
#include "host/Log.h"
#include "host/Services.h"

namespace {

// The scene active at the first use: the process's first "Main".
std::optional<host::SceneRef>& firstScene() {
    static std::optional<host::SceneRef> scene;
    return scene;
}

}  // namespace

host::SceneRef& SceneSwitcher::oldScene() {
    if (!firstScene()) firstScene() = host::scenes().active();
    return *firstScene();
}


host::Routine SceneSwitcher::LoadNewSceneAsync(int32_t buildIndex) {
    // Called for its side effect: the first scene has to be recorded before another becomes
    // active.
    oldScene();
    if (host::scenes().active().buildIndex() == buildIndex) co_return;
    if (!newSceneLoaded) {
        auto load = host::scenes().loadAdditive(buildIndex);
        co_await host::await(load);
        // The handle is looked up only after the awaited load has finished.
        newScene = host::scenes().sceneAt(buildIndex);
        newSceneLoaded = true;
    }
    switchToNewScene();
}

void SceneSwitcher::switchToNewScene() {
    if (oldScene().isValid()) GameScr::firstSceneActive = false;
    if (!newScene.isValid()) {
        host::Log::warning("New scene is not valid!");
        return;
    }
    host::scenes().setActive(newScene);
    host::Log::info("Switched to new scene: " + newScene.name());
}

void SceneSwitcher::unloadNewScene() {
    if (!newSceneLoaded || !newScene.isValid()) {
        host::Log::warning("New scene is not loaded or not valid!");
        return;
    }
    host::scenes().unload(newScene);
    newScene = host::SceneRef();
    newSceneLoaded = false;
    host::Log::info("Unloaded new scene");
}

std::string SceneSwitcher::activeSceneName() { return host::scenes().activeName(); }

void SceneSwitcher::resetProcessStart() {
    // The next oldScene call records whichever scene is active then.
    firstScene().reset();
    newScene = {};
    newSceneLoaded = false;
}
