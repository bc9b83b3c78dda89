#pragma once
// The audio service over SDL2_mixer: 44100 Hz stereo, 32 channels, channel 0 reserved for the
// background voice's play(); voices are channel groups (tag = voice id). When no device opens it
// works as a null backend: clips still load when their file exists and plays are no-ops.
// Main thread only. makeMixerAudio() (Backends.h) makes one.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "host/Audio.h"

namespace host {

class MixerAudio final : public Audio {
public:
    // Opens the default audio device; falls back to the null backend when it cannot.
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // True when a device is open (false: the null backend).
    bool hasDevice() const { return device_; }

    ClipPtr loadClip(std::string_view resourcePath) override;
    ClipLoadPtr loadClipFromDataFile(std::string_view name) override;
    VoiceId createVoice() override;
    void playOneShot(VoiceId voice, const ClipPtr& clip, float volume) override;
    void stop(VoiceId voice) override;
    void setLoop(VoiceId voice, bool loop) override;
    void setClip(VoiceId voice, ClipPtr clip) override;
    void setVolume(VoiceId voice, float volume) override;
    void play(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void releaseUnused() override;

    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 32;
    static constexpr int kLoopChannel = 0;
    // Mixer volume 0..128 of a volume 0..1.
    static int mixerVolume(float volume);

private:
    struct Voice {
        ClipPtr clip;
        bool loop = false;
        float volume = 1;
    };
    Voice* voice(VoiceId id);
    const Voice* voice(VoiceId id) const;

    bool sdlAudio_ = false;
    bool device_ = false;
    std::vector<Voice> voices_;  // voice id i + 1 at index i
    VoiceId loopOwner_ = 0;      // the voice last played on the reserved channel
    // What each channel last played: a clip stays alive while a channel may play it.
    std::array<ClipPtr, kChannels> channelClips_;
    std::map<std::string, std::weak_ptr<Clip>, std::less<>> clips_;
};

}  // namespace host
