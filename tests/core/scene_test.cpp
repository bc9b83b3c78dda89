// The scene switcher and the task runner, and the drag of the automation button.
#include <gtest/gtest.h>

#include "core/Main.h"
#include "core/SceneSwitcher.h"
#include "core/TaskRunner.h"
#include "game/GameScr.h"
#include "host/Scenes.h"
#include "media/Image.h"
#include "core/CoreFixture.h"

using coretest::CoreTest;

TEST_F(CoreTest, SecondSceneLoadsOnceAndTheSwitcherTurnsToIt) {
    h.registerScene(1, "Main", [] { return std::vector<std::shared_ptr<host::SceneObject>>{std::make_shared<Main>()}; });
    start();
    auto& scenes = h.scenes();
    ASSERT_EQ(scenes.active().buildIndex(), 0);

    // The build index of the active scene: nothing happens.
    TaskRunner::getInstance()->run(SceneSwitcher::LoadNewSceneAsync(0));
    h.frames(3, 1);
    EXPECT_FALSE(SceneSwitcher::newSceneLoaded);
    EXPECT_EQ(scenes.loadedCount(), 1);
    EXPECT_TRUE(GameScr::firstSceneActive);

    TaskRunner::getInstance()->run(SceneSwitcher::LoadNewSceneAsync(1));
    h.frames(5, 1);
    EXPECT_TRUE(SceneSwitcher::newSceneLoaded);
    EXPECT_EQ(scenes.loadedCount(), 2);
    EXPECT_EQ(scenes.active().buildIndex(), 1);
    EXPECT_FALSE(GameScr::firstSceneActive);

    // Again while loaded: switches without a second load.
    scenes.setActive(scenes.sceneAt(0));
    TaskRunner::getInstance()->run(SceneSwitcher::LoadNewSceneAsync(1));
    h.frames(3, 1);
    EXPECT_EQ(scenes.loadedCount(), 2);
    EXPECT_EQ(scenes.active().buildIndex(), 1);

    scenes.setActive(scenes.sceneAt(0));
    SceneSwitcher::unloadNewScene();
    h.frame(1);
    EXPECT_FALSE(SceneSwitcher::newSceneLoaded);
    EXPECT_EQ(scenes.loadedCount(), 1);
    SceneSwitcher::unloadNewScene();  // nothing loaded: a warning, no change
    EXPECT_EQ(scenes.loadedCount(), 1);
}

TEST_F(CoreTest, AutomationButtonFollowsTheDragOnTheClassicInterface) {
    start();
    GameScr::imgModButton = Image::createImage(40, 40);  // 20 x 20 logical at zoom 2
    GameScr::modButtonX = 180;
    GameScr::modButtonY = 15;
    h.press(2 * 185, 2 * 20);
    h.frame(1);
    EXPECT_TRUE(GameScr::modButtonDrag);
    h.drag(2 * 205, 2 * 60);
    h.frame(1);
    EXPECT_EQ(GameScr::modButtonX, 200);
    EXPECT_EQ(GameScr::modButtonY, 55);
    h.release(2 * 205, 2 * 60);
    h.frame(1);
    EXPECT_FALSE(GameScr::modButtonDrag);
    // Outside the button nothing starts.
    h.press(2 * 10, 2 * 10);
    h.frame(1);
    EXPECT_FALSE(GameScr::modButtonDrag);
}
