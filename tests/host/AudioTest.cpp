// The mixer backend under SDL's dummy audio driver, its null backend, and stored-file clip loads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "host/MixerAudio.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/Store.h"
#include "host/Thread.h"

namespace {

using host::MixerAudio;

// Each test names its thread "Main" before it builds a mixer. The last test shows what happens
// without this: a clip load from another thread gives null and a play does nothing.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { host::Thread::setCurrentName("Main"); }

    // Polls a stored-file load until its worker has read the file (no fixed sleep).
    static bool waitDone(const host::ClipLoadPtr& load) {
        // The steady clock ignores changes of the wall time. The 20 seconds are only an upper
        // bound: on false the caller's ASSERT fails instead of the test hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!load->isDone()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::yield();
        }
        return true;
    }
};

// A music track is seconds long, so it is still playing when the next line looks.
constexpr const char* kLongClip = "res/music/1";

TEST_F(AudioTest, EveryPackagedClipLoadsAndMissingOnesGiveNull) {
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice()) << "the dummy driver opens a device";
    // The loops end at the last packaged index, 2 for music and 38 for sounds, so the next ones, 3
    // and 39, must give null. A new packaged clip moves both its loop bound and its null check.
    for (int i = 0; i <= 2; ++i) EXPECT_NE(audio.loadClip("res/music/" + std::to_string(i)), nullptr) << i;
    for (int i = 0; i <= 38; ++i) EXPECT_NE(audio.loadClip("res/sound/" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(audio.loadClip("res/sound/39"), nullptr);
    EXPECT_EQ(audio.loadClip("res/music/3"), nullptr);
    EXPECT_EQ(audio.loadClip(""), nullptr);
    // Refused although the path would resolve to res/sound/0, which has just loaded under its
    // plain name.
    EXPECT_EQ(audio.loadClip("res/../res/sound/0"), nullptr);
    // Case-insensitive lookup, and one clip object per resource while it is referenced.
    auto a = audio.loadClip("res/sound/8");
    EXPECT_NE(audio.loadClip("RES/Sound/8"), nullptr);
    // This compares pointers: while a holds the clip, another load must return the same object and
    // not a second copy.
    EXPECT_EQ(audio.loadClip("res/sound/8"), a);
    EXPECT_EQ(a->name(), "res/sound/8");
}

TEST_F(AudioTest, MixerVolumeIsRoundedFromZeroToOne) {
    // The scale is 0 to 128 and rounds to nearest: 0.2 * 128 = 25.6 gives 26, where cutting off
    // would give 25. Values outside 0 to 1 are clamped, and NaN, which every ordered comparison
    // lets slip through, must give 0.
    const std::pair<float, int> cases[] = {{0.f, 0}, {1.f, 128}, {0.5f, 64}, {0.2f, 26}, {0.01f, 1},
                                           {-0.5f, 0}, {3.f, 128}, {std::nanf(""), 0}};
    for (auto [v, want] : cases) EXPECT_EQ(MixerAudio::mixerVolume(v), want) << v;
}

TEST_F(AudioTest, OneShotsOverlapOnTheirVoiceAndStopHaltsTheGroup) {
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    const auto clip = audio.loadClip(kLongClip);
    ASSERT_NE(clip, nullptr);
    const host::VoiceId a = audio.createVoice(), b = audio.createVoice();
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isPlaying(a));

    audio.playOneShot(a, clip, 0.5f);
    audio.playOneShot(a, clip, 0.5f);  // over the first
    audio.playOneShot(b, clip, 1.f);
    EXPECT_TRUE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));

    audio.stop(a);  // both of a's one-shots, none of b's
    // If stop halted just one of the two one-shots, the other would still be running here and this
    // would be true.
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_TRUE(audio.isPlaying(b));
    audio.stop(b);
    EXPECT_FALSE(audio.isPlaying(b));

    // Unknown voices and missing clips are no-ops.
    audio.playOneShot(99, clip, 1.f);
    audio.playOneShot(a, nullptr, 1.f);
    audio.stop(99);
    // A play on an unknown id must not create that voice as a side effect.
    EXPECT_FALSE(audio.isPlaying(99));
    EXPECT_FALSE(audio.isPlaying(a));
}

TEST_F(AudioTest, BackgroundLoopPlaysUntilStoppedAndOneShotsPlayOverIt) {
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    const host::VoiceId bg = audio.createVoice();
    audio.play(bg);  // no clip yet
    EXPECT_FALSE(audio.isPlaying(bg));

    // play takes nothing but the voice, so loop flag, clip and volume are stored on it beforehand.
    audio.setLoop(bg, true);
    audio.setClip(bg, audio.loadClip("res/music/0"));
    audio.setVolume(bg, 0.2f);
    audio.play(bg);
    EXPECT_TRUE(audio.isPlaying(bg));

    audio.playOneShot(bg, audio.loadClip(kLongClip), 1.f);
    audio.stop(bg);  // the loop and the one-shot
    EXPECT_FALSE(audio.isPlaying(bg));

    // stop leaves the clip and the loop flag on the voice, so play starts the loop again without
    // another setClip.
    audio.play(bg);
    EXPECT_TRUE(audio.isPlaying(bg));
    audio.setClip(bg, nullptr);  // the running loop keeps its clip until stopped
    EXPECT_TRUE(audio.isPlaying(bg));
    audio.stop(bg);
    EXPECT_FALSE(audio.isPlaying(bg));
}

TEST_F(AudioTest, NullBackendLoadsClipsWhenTheFileExistsAndPlaysNothing) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards old
    // serves only to tell a variable that was unset from one that was set, even to an empty text.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The mixer has its own block, so it is gone before the driver variable is put back.
        MixerAudio audio;  // no device opens: start-up goes on without sound
        EXPECT_FALSE(audio.hasDevice());
        // Without a device a clip still loads if its resource exists and is null if not, so
        // callers need no special case for a silent machine.
        const auto clip = audio.loadClip("res/sound/0");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(audio.loadClip("res/sound/77"), nullptr);
        const host::VoiceId v = audio.createVoice();
        audio.playOneShot(v, clip, 1.f);
        audio.setClip(v, clip);
        audio.setLoop(v, true);
        audio.play(v);
        EXPECT_FALSE(audio.isPlaying(v));
        audio.stop(v);

        host::store().write("music_null.ogg", *host::resources().readBytes("res/music/2.wav"));
        const auto load = audio.loadClipFromDataFile("music_null.ogg");
        ASSERT_TRUE(waitDone(load));
        EXPECT_NE(load->clip(), nullptr) << load->errorText();
    }
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, ClipFromAStoredFileLoadsOnAWorkerAndDecodesOnTheMainThread) {
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    const auto wav = host::resources().readBytes("res/music/1.wav");
    ASSERT_TRUE(wav);
    // The bytes are WAV under an .ogg name, and the load below must still succeed: the content
    // decides the format, not the extension.
    host::store().write("music_0.ogg", *wav);
    const std::string junk = "not a sound at all";
    host::store().write("music_1.ogg", std::span(reinterpret_cast<const uint8_t*>(junk.data()), junk.size()));

    // All three loads start before the first wait, so they may overlap. Their results are read
    // only once isDone is true.
    const auto good = audio.loadClipFromDataFile("music_0.ogg");
    const auto missing = audio.loadClipFromDataFile("music_7.ogg");
    const auto broken = audio.loadClipFromDataFile("music_1.ogg");
    ASSERT_TRUE(waitDone(good));
    ASSERT_TRUE(waitDone(missing));
    ASSERT_TRUE(waitDone(broken));

    ASSERT_NE(good->clip(), nullptr) << good->errorText();
    EXPECT_EQ(good->errorText(), "");
    const host::VoiceId v = audio.createVoice();
    audio.playOneShot(v, good->clip(), 1.f);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);

    // A failed load still becomes done. The failure shows as a null clip with an error text, which
    // for a missing file contains its name.
    EXPECT_EQ(missing->clip(), nullptr);
    EXPECT_NE(missing->errorText().find("music_7.ogg"), std::string::npos);
    EXPECT_EQ(broken->clip(), nullptr);
    EXPECT_NE(broken->errorText(), "");

    // A file over the 8 MiB cap is refused before it is decoded.
    host::store().write("music_2.ogg", std::vector<uint8_t>((8u << 20) + 1, 0));
    // The stored file has 8 * 1048576 + 1 = 8388609 bytes, a single byte over the cap.
    const auto huge = audio.loadClipFromDataFile("music_2.ogg");
    ASSERT_TRUE(waitDone(huge));
    EXPECT_EQ(huge->clip(), nullptr);
    EXPECT_NE(huge->errorText().find("bad clip size"), std::string::npos) << huge->errorText();

    // Only plain store keys: nothing that could leave the store folder.
    for (const char* bad : {"", "../music_0.ogg", "a/b", ".hidden", "x\\y"}) {
        const auto load = audio.loadClipFromDataFile(bad);
        // There is no waitDone here: a refused key must already be done, with its error set, when
        // the call returns.
        EXPECT_TRUE(load->isDone()) << bad;
        EXPECT_EQ(load->clip(), nullptr) << bad;
        EXPECT_NE(load->errorText(), "") << bad;
    }
}

TEST_F(AudioTest, AClipDroppedByItsOwnerLivesWhileItsVoicePlays) {
    MixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    const host::VoiceId v = audio.createVoice();
    {
        // The test's only pointer to the clip ends with this block. From then on the playing voice
        // has to keep it alive.
        auto clip = audio.loadClip(kLongClip);
        ASSERT_NE(clip, nullptr);
        audio.playOneShot(v, clip, 1.f);
    }
    // The mixer still reads the samples: freeing them now would be a use after free.
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST_F(AudioTest, OffTheMainThreadNothingTouchesTheMixer) {
    MixerAudio audio;
    const auto clip = audio.loadClip(kLongClip);
    const host::VoiceId v = audio.createVoice();
    // It starts as a real clip, so the null seen after the join proves that the worker's load
    // returned null.
    host::ClipPtr fromWorker = clip;
    // The new thread is not named "Main". The join follows at once, so the captured references
    // stay valid and the worker's write is visible to the checks below.
    std::thread([&] {
        fromWorker = audio.loadClip("res/sound/1");
        audio.playOneShot(v, clip, 1.f);
    }).join();
    EXPECT_EQ(fromWorker, nullptr);
    EXPECT_FALSE(audio.isPlaying(v));
}

}  // namespace
