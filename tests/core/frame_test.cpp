// The entry object's frame: warm-up, one-time initialisation, the spinner, pause and quit, and the
// storage reset at the canvas's creation.
#include <gtest/gtest.h>

#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "core/Key.h"
#include "core/Main.h"
#include "core/Midlet.h"
#include "core/ScreenBase.h"
#include "host/Loop.h"
#include "host/testing/FakeDevice.h"
#include "host/testing/HeadlessLoop.h"
#include "media/DrawContext.h"
#include "core/CoreFixture.h"
#include "ui2/LoadingScr.h"
#include "world/Char.h"

using coretest::CoreTest;

// The first nine ticks do nothing but count. The tenth initialises the entry object and creates
// the canvas, so input that arrives earlier has no receiver and must be dropped, not kept for
// later.
TEST_F(CoreTest, GuiEventsBeforeTheTenthTickChangeNothing) {
    main = std::make_shared<Main>();
    h.launch(main);
    h.tick(9);
    EXPECT_EQ(main->tickCount, 9);
    EXPECT_FALSE(main->initialised);
    EXPECT_FALSE(Midlet::canvas);

    // A key and a press in a frame short enough to hold no tick: ignored, nothing painted.
    h.key(host::Key::Num7);
    h.press(300, 300);
    // One millisecond is too short for a fixed tick, so the input events are handled while the
    // count stays at 9.
    h.frame(1);
    EXPECT_EQ(main->tickCount, 9);
    EXPECT_FALSE(Midlet::canvas);
    EXPECT_TRUE(h.pixelIs(300, 300, {0, 0, 0, 255}));

    h.tick();
    ASSERT_TRUE(main->initialised);
    ASSERT_TRUE(Midlet::canvas);
    // The early key and press were not replayed into the new canvas.
    EXPECT_FALSE(GameCanvas::keysPressed[7]);
    EXPECT_FALSE(GameCanvas::pointerDown);
    // The application object made the loading screen current directly.
    EXPECT_TRUE(dynamic_cast<LoadingScr*>(GameCanvas::currentScreen.get()));
    EXPECT_EQ(Main::typeClient, Main::PC_VERSION);
    EXPECT_EQ(Main::mainThreadName, "Main");
    EXPECT_TRUE(h.device().keepsAwake());
    EXPECT_TRUE(h.device().runsInBackground());

    // The same key in the same kind of short frame now registers, so the earlier silence came from
    // the warm-up and not from the key itself.
    h.key(host::Key::Num7);
    h.frame(1);
    EXPECT_TRUE(GameCanvas::keysPressed[7]);
}

TEST_F(CoreTest, StartStepSetsTheDesktopWindowAndGameSpeed) {
    start();
    EXPECT_TRUE(Main::isPC);
    EXPECT_FALSE(Main::isIPhone);
    EXPECT_EQ(h.device().windowSize().x, 1024);
    EXPECT_EQ(h.device().windowSize().y, 600);
    EXPECT_FLOAT_EQ(h.loop().loop().timeScale(), 1.5f);
    EXPECT_EQ(h.loop().loop().targetFrameRate(), 30);
    // The key table on desktop.
    EXPECT_EQ(Key::slots[12], 15);
    EXPECT_EQ(Key::slots[15], 18);
    EXPECT_EQ(Key::slots[16], 16);
}

// A plain test with its own harness, because the choice has to be in storage before the entry
// object starts.
TEST(FrameStartTest, StoredScreenChoiceOneGivesTheSmallWindow) {
    test::Harness h(coretest::fixedText());
    Main::mainThreadName = "Main";
    Rms::saveInt("levelScreenKN", 1);
    auto main = std::make_shared<Main>();
    h.launch(main);
    // One tick is enough: the window is sized at the start, well before the canvas exists.
    h.tick();
    EXPECT_EQ(main->screenSizeChoice, 1);
    EXPECT_EQ(h.device().windowSize().x, 720);
    EXPECT_EQ(h.device().windowSize().y, 320);
}

TEST_F(CoreTest, SpinnerFrameRunsZeroToEightFromTheTenthTick) {
    start();
    EXPECT_EQ(Main::spinnerFrame, 1);
    std::vector<int> seen;
    for (int i = 0; i < 10; ++i) {
        h.tick();
        seen.push_back(Main::spinnerFrame);
    }
    // Nine frames in a cycle: after 8 comes 0, so ten ticks starting from 1 end at 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 0, 1, 2}));
}

TEST_F(CoreTest, PauseClearsInputAndQuitsWhileWaiting) {
    start();
    GameCanvas::keysPressed[3] = true;
    GameCanvas::keysHeld[3] = true;
    // All four pointer flags are set so that a pause which forgets one of them fails.
    GameCanvas::pointerDown = GameCanvas::pressValid = GameCanvas::releasePending = GameCanvas::pressPending = true;
    main->onPause(true);
    EXPECT_FALSE(GameCanvas::keysPressed[3]);
    EXPECT_FALSE(GameCanvas::keysHeld[3]);
    EXPECT_FALSE(GameCanvas::pointerDown || GameCanvas::pressValid || GameCanvas::releasePending ||
                 GameCanvas::pressPending);
    EXPECT_FALSE(Main::isQuitApp);
    main->onPause(false);
    // Coming back only leaves a mark, which the next tick takes away.
    EXPECT_TRUE(Main::isResume);
    h.tick();
    EXPECT_FALSE(Main::isResume);
    EXPECT_FALSE(h.loop().loop().quitRequested());

    // The same pause that merely cleared the input above now ends the application, because the
    // client is waiting for the server.
    Char::waitingForServer = true;
    main->onPause(true);
    EXPECT_TRUE(Main::isQuitApp);
    EXPECT_TRUE(h.loop().loop().quitRequested());
}

TEST_F(CoreTest, ResetStorageWithoutForceOnPhoneDoesNothingAndForceRewritesTheEntries) {
    start();
    Rms::saveInt("lastZoomlevel", 3);
    Rms::saveInt("someEntry", 5);
    // Shows the phone side first: without force the differing zoom is ignored and the entries
    // stay.
    Main::isPC = false;
    Main::resetStorage(false);
    EXPECT_EQ(Rms::loadInt("someEntry"), 5);
    Main::isPC = true;
    Main::resetStorage(false);  // the stored zoom differs from 2
    // -1 is what loadInt gives for an absent entry, so the reset removes unrelated entries too.
    EXPECT_EQ(Rms::loadInt("someEntry"), -1);
    // These entries are written after the clearing, or they would be lost with the rest. Storing
    // the current zoom means the next start no longer finds a difference and keeps the storage.
    EXPECT_EQ(Rms::loadText("GameVersion"), Midlet::version);
    EXPECT_EQ(Rms::loadInt("lastZoomlevel"), DrawContext::zoom);
    EXPECT_EQ(Rms::loadInt("isPaintAura"), 1);
}

TEST_F(CoreTest, QuitOnDesktopEndsTheLoop) {
    start();
    Midlet::instance->exit();
    // exit() just asks the loop to quit, so the client and its loop still exist for this check.
    EXPECT_TRUE(h.loop().loop().quitRequested());
}

TEST_F(CoreTest, ExitWithClientKindSixChangesNothing) {
    start();
    // Set after start(), which has already chosen the desktop kind. With this kind exit() neither
    // requests a quit nor releases anything on the device.
    Main::typeClient = Main::WINDOWSPHONE;
    Midlet::instance->exit();
    EXPECT_FALSE(h.loop().loop().quitRequested());
    EXPECT_EQ(h.device().releaseCount(), 0);
}
