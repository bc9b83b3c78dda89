// The sound player against the recording audio service (and once against the real mixer on the
// dummy driver): slots, one-shots, the background loop and its volume rule, the scene and sound
// switch gates, and requests from another thread.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "auto/ModSettings.h"
#include "base/LogCapture.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "host/Backends.h"
#include "host/Scenes.h"
#include "host/testing/RecordingAudio.h"
#include "media/SoundFunc.h"
#include "support/Harness.h"

namespace {

using Call = host::testing::AudioCall;

// Runs the player against the harness's recording audio, so the tests assert on the calls made,
// not on what is heard. The player's state is static and outlives a test, which is why it is
// cleared both before and after each one.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::mainThreadName = "Main";
        clearPlayer();
        GameCanvas::isPlaySound = true;
        h.launch(std::make_shared<host::SceneObject>());
        loadAll();
        // Drops the calls made while loading, so that each test counts just its own.
        h.audio().clear();
    }
    void TearDown() override {
        clearPlayer();
        SystemUtil::isDebug = false;
    }
    // Emptying the slots is what lets the next loadAll work, since it does nothing once they are
    // filled. fromScene is reset too, because a value left at 1 would keep later slot plays
    // silent.
    static void clearPlayer() {
        SoundFunc::music.clear();
        SoundFunc::player.clear();
        SoundFunc::l1 = 0;
        SoundFunc::SoundBGLoop.reset();
        SoundFunc::fromScene = 0;
    }
    static void loadAll() {
        const std::vector<int32_t> musicIds{0, 1, 2};
        // All 39 ids are zero, yet the clips come out as res/sound/0 to res/sound/38: the path
        // follows the position in the list, not the id stored there.
        const std::vector<int32_t> soundIds(39, 0);
        SoundFunc::loadAll(musicIds, soundIds);
    }
    std::vector<Call> plays() { return h.audio().callsOf(Call::Op::PlayOnce); }

    test::Harness h{{.width = 64, .height = 48}};
};

TEST_F(SoundTest, LoadsEveryClipIntoItsSlotOnce) {
    clearPlayer();
    h.audio().clear();
    loadAll();
    ASSERT_EQ(SoundFunc::player.size(), 42u);
    // l1 is the number of music clips and so the slot of the first effect: effect n sits at 3 + n,
    // which puts effect 0 in slot 3 and effect 38 in slot 41.
    EXPECT_EQ(SoundFunc::l1, 3);
    const auto loads = h.audio().callsOf(Call::Op::Load);
    ASSERT_EQ(loads.size(), 42u);
    EXPECT_EQ(loads[0].clip, "res/music/0");
    EXPECT_EQ(loads[2].clip, "res/music/2");
    EXPECT_EQ(loads[3].clip, "res/sound/0");
    EXPECT_EQ(loads[41].clip, "res/sound/38");
    for (const auto& clip : SoundFunc::music) EXPECT_NE(clip, nullptr);  // every clip is generated
    EXPECT_TRUE(SoundFunc::SoundBGLoop.has_value());

    h.audio().clear();
    loadAll();  // a second call does nothing
    EXPECT_TRUE(h.audio().calls().empty());
}

TEST_F(SoundTest, EffectsPlayOnceOnlyOnTheMainSceneWithSoundOn) {
    SoundFunc::playSound(SoundFunc::GET_ITEM, 0.5f, 0);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].voice, *SoundFunc::player[3]);
    EXPECT_EQ(plays()[0].clip, "res/sound/0");
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.5f);

    GameCanvas::isPlaySound = false;
    SoundFunc::playSound(SoundFunc::GET_ITEM, 0.5f, 0);
    GameCanvas::isPlaySound = true;
    SoundFunc::playSound(SoundFunc::GET_ITEM, 0.5f, 1);  // from a scene: nothing, and it sticks
    // playSlot takes no scene argument, so it stays silent because of the 1 stored by the call
    // before. The next playSound passes 0 and opens the gate again.
    SoundFunc::playSlot(3, 0.5f);
    EXPECT_EQ(plays().size(), 1u);
    SoundFunc::playSound(SoundFunc::GONG, 0.3f, 0);
    EXPECT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[1].clip, "res/sound/23");

    // Sound is on and the scene argument is 0 here, so the loaded scene alone is what silences the
    // effect.
    h.registerScene(2, "Start", [] { return std::vector<std::shared_ptr<host::SceneObject>>{}; });
    h.load("Start");
    SoundFunc::playSound(SoundFunc::GET_ITEM, 0.5f, 0);
    EXPECT_EQ(plays().size(), 2u);
}

TEST_F(SoundTest, MusicLoopsAtItsLoweredVolumeAndIsNeverReplaced) {
    SoundFunc::playMusic(SoundFunc::RAIN, 0.2f, false, 0);
    const auto vol = h.audio().callsOf(Call::Op::SetVolume);
    ASSERT_EQ(vol.size(), 1u);
    // The loop's volume is not a fixed share of the request: 0.2 becomes 0.01 here, while 0.5
    // becomes 0.2 further down.
    EXPECT_FLOAT_EQ(vol[0].volume, 0.01f);
    EXPECT_EQ(h.audio().callsOf(Call::Op::SetClip)[0].clip, "res/music/1");
    EXPECT_EQ(h.audio().callsOf(Call::Op::SetLoop)[0].flag, true);
    EXPECT_TRUE(SoundFunc::isMusicPlaying());

    SoundFunc::playMusic(SoundFunc::TAITAONANGLUONG, 0.5f, false, 0);  // the running track stays
    EXPECT_EQ(h.audio().callsOf(Call::Op::SetClip).size(), 1u);

    // The loop has to be stopped before a new request takes effect; while it runs, playMusic
    // leaves its clip alone.
    SoundFunc::stopMusic();
    EXPECT_FALSE(SoundFunc::isMusicPlaying());
    SoundFunc::playMusic(SoundFunc::RAIN, 0.5f, false, 0);
    EXPECT_FLOAT_EQ(h.audio().callsOf(Call::Op::SetVolume).back().volume, 0.2f);

    // The airship track plays once on its slot, over the loop.
    h.audio().clear();
    // With the third argument true the track goes through PlayOnce on slot 0 and follows another
    // volume rule: 0.6 is lowered to 0.5, but 0.1 is raised to 0.21.
    SoundFunc::playMusic(SoundFunc::AIR_SHIP, 0.6f, true, 0);
    SoundFunc::playMusic(SoundFunc::AIR_SHIP, 0.1f, true, 0);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].voice, *SoundFunc::player[0]);
    EXPECT_NEAR(plays()[0].volume, 0.5f, 1e-6);
    EXPECT_NEAR(plays()[1].volume, 0.21f, 1e-6);
    // No clip was set on the loop, so the rain started earlier is still what isMusicPlaying
    // reports.
    EXPECT_TRUE(h.audio().callsOf(Call::Op::SetClip).empty());
    EXPECT_TRUE(SoundFunc::isMusicPlaying());
    EXPECT_FALSE(SoundFunc::isRunSoundPlaying());
}

TEST_F(SoundTest, StopAllStopsEverySlotAndTheLoop) {
    SoundFunc::playMusic(SoundFunc::RAIN, 0.5f, false, 0);
    SoundFunc::stopAll();
    const auto stops = h.audio().callsOf(Call::Op::Stop);
    // The 42 slots and the background loop make 43 stops, with the loop's voice stopped last.
    ASSERT_EQ(stops.size(), 43u);
    EXPECT_EQ(stops.back().voice, *SoundFunc::SoundBGLoop);
    EXPECT_FALSE(SoundFunc::isMusicPlaying());
}

TEST_F(SoundTest, AnotherThreadsStopIsServedOnTheNextTick) {
    // Off the main thread, stop hands its request over and waits. The main thread must therefore
    // keep ticking here instead of blocking on the future, or the request would not be served
    // while the worker waits.
    auto stopped = std::async(std::launch::async, [] { SoundFunc::stop(5); });
    while (stopped.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        h.tick();  // the player's persistent object serves the word on the fixed tick
        std::this_thread::yield();
    }
    const auto stops = h.audio().callsOf(Call::Op::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].voice, *SoundFunc::player[5]);
    EXPECT_EQ(SoundFunc::status(), 0);
}

TEST_F(SoundTest, AnUnservedLoadTimesOutAndKeepsTheWordUntilServed) {
    SystemUtil::isDebug = true;
    LogCapture log;
    // Joining without a tick leaves nobody to serve the request, so the worker gives up waiting
    // and logs the error. The request itself stays posted, which is why the status is still
    // nonzero afterwards.
    std::thread([] { SoundFunc::load("res/sound/4", 7); }).join();
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "TOO LONG FOR LOAD AUDIO res/sound/4"));
    EXPECT_NE(SoundFunc::status(), 0);
    // There is room for one request at a time: this load finds the first still pending and is
    // refused, with both paths named in the log.
    std::thread([] { SoundFunc::load("res/sound/5", 8); }).join();
    EXPECT_TRUE(log.contains(host::LogLevel::Error, "CANNOT LOAD AUDIO res/sound/5 WHEN LOADING res/sound/4"));
    SoundFunc::serveRequest();
    EXPECT_EQ(SoundFunc::status(), 0);
    // The late serving carries out the first load. The refused one left no trace, so res/sound/4
    // is the last clip loaded.
    EXPECT_EQ(h.audio().callsOf(Call::Op::Load).back().clip, "res/sound/4");
}

TEST(SoundMixer, TheRealMixerLoadsAndLoopsOnTheDummyDriver) {
    test::Harness h({.width = 32, .height = 32});
    // Starts from the harness's current services and swaps just the audio, so the rest of the host
    // stays as the harness set it up. The scope is declared after the harness and therefore ends
    // before it.
    host::Services s = host::servicesSnapshot();
    s.audio = host::makeMixerAudio();
    host::ScopedServices scope(s);
    Main::mainThreadName = "Main";
    GameCanvas::isPlaySound = true;
    h.launch(std::make_shared<host::SceneObject>());
    // This test does not use the fixture, so it has to clear the static player itself; with slots
    // left from another test, loadAll would load nothing into the mixer.
    SoundFunc::music.clear();
    SoundFunc::player.clear();
    SoundFunc::SoundBGLoop.reset();
    SoundFunc::fromScene = 0;
    const std::vector<int32_t> musicIds{0, 1, 2};
    const std::vector<int32_t> soundIds(39, 0);
    SoundFunc::loadAll(musicIds, soundIds);
    for (const auto& clip : SoundFunc::music) EXPECT_NE(clip, nullptr);
    SoundFunc::playMusic(SoundFunc::RAIN, 0.5f, false, 0);
    SoundFunc::playSound(SoundFunc::BUTTON_CLICK, 0.5f, 0);
    EXPECT_TRUE(SoundFunc::isMusicPlaying());
    SoundFunc::stopAll();
    EXPECT_FALSE(SoundFunc::isMusicPlaying());
    // Clears the static handles while the mixer's scope is still open, so none of its clips or
    // voices are carried into a later test.
    SoundFunc::music.clear();
    SoundFunc::player.clear();
    SoundFunc::SoundBGLoop.reset();
}

}  // namespace
