#pragma once
// Names the active scene for the frame loop and lets the automation load a second copy of the game
// scene beside the first and switch to it. Main thread, except activeSceneName.
#include <cstdint>
#include <string>

#include "host/Scenes.h"
#include "host/Tasks.h"

class SceneSwitcher {
public:
    // Which scenes the process has loaded: kept by a second entry object, forgotten by
    // resetProcessStart (the resets of StateReset).
    static void resetProcessStart();

    // The scene active when the class was first used (the game scene).
    static host::SceneRef& oldScene();
    inline static host::SceneRef newScene;
    inline static bool newSceneLoaded = false;

    // Loads the scene with that build index beside the active one, if needed, and switches to it.
    static host::Routine LoadNewSceneAsync(int32_t buildIndex);
    static void switchToNewScene();
    static void unloadNewScene();
    // "" on a thread other than the main thread.
    static std::string activeSceneName();
};
