// ambrel-client: the game scene "Main" (build index 0), its second copy for the automation's
// second tab (1), and "Start" (2), which holds the entry object too until the start scene with the
// token fetch exists. The client launches "Main" and opens on the loading screen.
#include <memory>
#include <vector>

#include "core/Main.h"
#include "host/App.h"
#include "host/Scenes.h"

namespace {

std::vector<std::shared_ptr<host::SceneObject>> mainScene() { return {std::make_shared<Main>()}; }

}  // namespace

int main() {
    host::Scenes scenes;
    scenes.registerScene(0, "Main", mainScene);
    scenes.registerScene(1, "Main", mainScene);
    scenes.registerScene(2, "Start", mainScene);
    host::AppConfig config;
    config.title = "Ambrel";
    config.launchScene = "Main";
    return host::runApp(config, scenes);
}
