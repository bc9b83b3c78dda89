#pragma once
// Records clip loads, one-shots, loops and stops; plays nothing.
#include <map>
#include <string>
#include <vector>

#include "host/Audio.h"

namespace host::testing {

struct AudioCall {
    enum class Op { Load, LoadData, CreateVoice, PlayOnce, Stop, SetLoop, SetClip, SetVolume, Play };
    Op op;
    VoiceId voice = -1;
    std::string clip;  // clip name or resource path
    float volume = 0;
    bool flag = false;
};

class RecordingAudio : public Audio {
public:
    // Clips "load" when their resource exists (or always when requireResource is false).
    explicit RecordingAudio(bool requireResource = true);

    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<AudioCall> callsOf(AudioCall::Op op) const;
    void clear() { calls_.clear(); }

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

private:
    bool requireResource_;
    int nextVoice_ = 0;
    std::map<VoiceId, bool> looping_;
    std::vector<AudioCall> calls_;
};

}  // namespace host::testing
