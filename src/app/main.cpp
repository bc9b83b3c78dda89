// ambrel-client: the game scene "Main" (build index 0), its second copy for the automation's
// second tab (1), and "Start" (2), the launch scene whose only object fetches the client token
// and then loads "Main".
#include <memory>
#include <vector>

#include "core/Main.h"
#include "host/App.h"
#include "host/Scenes.h"
#include "start/KeyLoader.h"

namespace {

std::vector<std::shared_ptr<host::SceneObject>> mainScene() { return {std::make_shared<Main>()}; }
std::vector<std::shared_ptr<host::SceneObject>> startScene() { return {std::make_shared<KeyLoader>()}; }

}  // namespace

int main() {
    host::Scenes scenes;
    scenes.registerScene(0, "Main", mainScene);
    scenes.registerScene(1, "Main", mainScene);
    scenes.registerScene(2, "Start", startScene);
    host::AppConfig config;
    config.title = "Ambrel";
    config.launchScene = "Start";
    return host::runApp(config, scenes);
}
