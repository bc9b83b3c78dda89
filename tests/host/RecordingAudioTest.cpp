// The recording audio double: what cue tests read back.
#include <gtest/gtest.h>

#include "host/Services.h"
#include "host/Store.h"
#include "host/testing/RecordingAudio.h"

namespace {

using host::testing::AudioCall;
using host::testing::RecordingAudio;
using Op = AudioCall::Op;

TEST(RecordingAudioTest, RecordsEveryCallWithVoiceClipAndVolume) {
    RecordingAudio audio;
    const auto clip = audio.loadClip("res/sound/3");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(audio.loadClip("res/sound/99"), nullptr);  // only packaged clips load
    // The declarators are evaluated from left to right, so the first voice is the one recorded at
    // index 2 and the second at index 3.
    const host::VoiceId a = audio.createVoice(), bg = audio.createVoice();
    EXPECT_NE(a, bg);
    audio.playOneShot(a, clip, 0.5f);
    audio.setLoop(bg, true);
    audio.setClip(bg, clip);
    audio.setVolume(bg, 0.2f);
    audio.play(bg);
    audio.stop(a);

    const auto& c = audio.calls();
    // Two loads, two voices and six voice operations. The load that returned null is recorded too,
    // so a test can see which missing clip was asked for.
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].op, Op::Load);
    EXPECT_EQ(c[0].clip, "res/sound/3");
    EXPECT_EQ(c[1].clip, "res/sound/99");
    EXPECT_EQ(c[2].op, Op::CreateVoice);
    EXPECT_EQ(c[2].voice, a);
    EXPECT_EQ(c[4].op, Op::PlayOnce);
    EXPECT_EQ(c[4].voice, a);
    EXPECT_EQ(c[4].clip, "res/sound/3");
    EXPECT_FLOAT_EQ(c[4].volume, 0.5f);
    EXPECT_EQ(c[5].op, Op::SetLoop);
    EXPECT_TRUE(c[5].flag);
    EXPECT_EQ(c[6].op, Op::SetClip);
    EXPECT_EQ(c[6].clip, "res/sound/3");
    EXPECT_FLOAT_EQ(c[7].volume, 0.2f);
    EXPECT_EQ(c[8].op, Op::Play);
    EXPECT_EQ(c[9].op, Op::Stop);
    EXPECT_EQ(audio.callsOf(Op::Load).size(), 2u);
    // Forgets the calls so far, which lets a test look at one step by itself.
    audio.clear();
    EXPECT_TRUE(audio.calls().empty());
}

TEST(RecordingAudioTest, PlayingLastsUntilStop) {
    RecordingAudio audio;
    const host::VoiceId v = audio.createVoice();
    EXPECT_FALSE(audio.isPlaying(v));
    audio.play(v);
    EXPECT_TRUE(audio.isPlaying(v));
    // A one-shot, even with a null clip, leaves a voice that is already playing as it was.
    audio.playOneShot(v, nullptr, 1.f);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.stop(v);
    EXPECT_FALSE(audio.isPlaying(v));
    // An id that createVoice never handed out simply counts as silent.
    EXPECT_FALSE(audio.isPlaying(42));
}

TEST(RecordingAudioTest, WithoutTheResourceRuleEveryClipLoads) {
    // The false switches off the check for packaged clips; the default keeps it on.
    RecordingAudio strict, loose(false);
    EXPECT_EQ(strict.loadClip("res/sound/zzz"), nullptr);
    ASSERT_NE(loose.loadClip("res/sound/zzz"), nullptr);
    EXPECT_EQ(loose.loadClip("res/sound/zzz")->name(), "res/sound/zzz");

    // Data left in the store by an earlier run would make the first lookup succeed.
    host::store().remove("music_5.ogg");
    const auto none = strict.loadClipFromDataFile("music_5.ogg");
    // The request is finished at once even when it fails, so callers must look at the clip or the
    // error text and not at isDone alone.
    EXPECT_TRUE(none->isDone());
    EXPECT_EQ(none->clip(), nullptr);
    EXPECT_NE(none->errorText(), "");
    const uint8_t bytes[] = {1, 2, 3};
    host::store().write("music_5.ogg", bytes);
    const auto stored = strict.loadClipFromDataFile("music_5.ogg");
    ASSERT_NE(stored->clip(), nullptr);
    EXPECT_EQ(stored->clip()->name(), "music_5.ogg");
    // The loose double gives a clip for a file this test never stored.
    EXPECT_NE(loose.loadClipFromDataFile("music_6.ogg")->clip(), nullptr);
    // The missed and the successful lookup both count; the loose double keeps its own list.
    EXPECT_EQ(strict.callsOf(Op::LoadData).size(), 2u);
}

}  // namespace
