/*
 * Logs audio requests as AudioCall entries in call order and produces no sound. Loads finish at
 * once with clips that carry nothing but a name, and with requireResource_ set they fail when the
 * resource or stored file is absent. play() and stop() also update looping_, the one piece of
 * state that isPlaying() consults. Clearing the log touches neither that state nor the voice
 * numbering.
 */
#include "host/testing/RecordingAudio.h"

#include "host/Resources.h"
#include "host/Services.h"
#include "host/Store.h"

namespace host::testing {
namespace {

// The name is the path the clip was loaded with, and it is what later PlayOnce and SetClip entries
// show.
class NamedClip final : public Clip {
public:
    explicit NamedClip(std::string name) : name_(std::move(name)) {}
    std::string name() const override { return name_; }

private:
    std::string name_;
};

// A load that is already complete when handed out, so callers never see a pending state. Failure
// is a null clip with an error text.
class DoneLoad final : public ClipLoad {
public:
    DoneLoad(ClipPtr clip, std::string error) : clip_(std::move(clip)), error_(std::move(error)) {}
    bool isDone() const override { return true; }
    ClipPtr clip() const override { return clip_; }
    std::string errorText() const override { return error_; }

private:
    ClipPtr clip_;
    std::string error_;
};

// Tries the path as given, then with .wav and .ogg added: "a/b" is found if "a/b", "a/b.wav" or
// "a/b.ogg" exists.
bool resourceClipExists(std::string_view path) {
    const std::string p(path);
    return resources().exists(p) || resources().exists(p + ".wav") || resources().exists(p + ".ogg");
}

// Arguments left out keep neutral values, so an entry shows an empty clip, volume 0 or a false
// flag where the operation has no such value.
AudioCall call(AudioCall::Op op, VoiceId voice, std::string clip = {}, float volume = 0, bool flag = false) {
    AudioCall c;
    c.op = op;
    c.voice = voice;
    c.clip = std::move(clip);
    c.volume = volume;
    c.flag = flag;
    return c;
}

}  // namespace

RecordingAudio::RecordingAudio(bool requireResource) : requireResource_(requireResource) {}

std::vector<AudioCall> RecordingAudio::callsOf(AudioCall::Op op) const {
    std::vector<AudioCall> out;
    for (const auto& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

ClipPtr RecordingAudio::loadClip(std::string_view resourcePath) {
    // Logged before the existence check, so a load that fails still appears. Loads belong to no
    // voice, hence -1.
    calls_.push_back(call(AudioCall::Op::Load, -1, std::string(resourcePath)));
    if (requireResource_ && !resourceClipExists(resourcePath)) return nullptr;
    return std::make_shared<NamedClip>(std::string(resourcePath));
}

ClipLoadPtr RecordingAudio::loadClipFromDataFile(std::string_view name) {
    calls_.push_back(call(AudioCall::Op::LoadData, -1, std::string(name)));
    // Stored files are looked up by exact name, with no extension tried.
    if (requireResource_ && !store().exists(name)) return std::make_shared<DoneLoad>(nullptr, "no stored file " + std::string(name));
    return std::make_shared<DoneLoad>(std::make_shared<NamedClip>(std::string(name)), "");
}

VoiceId RecordingAudio::createVoice() {
    // Incremented before use, so the first voice is 1.
    const VoiceId v = ++nextVoice_;
    calls_.push_back(call(AudioCall::Op::CreateVoice, v));
    return v;
}

void RecordingAudio::playOneShot(VoiceId voice, const ClipPtr& clip, float volume) {
    // A null clip is logged with an empty name. One-shots leave looping_ alone, so isPlaying()
    // does not report them.
    calls_.push_back(call(AudioCall::Op::PlayOnce, voice, clip ? clip->name() : std::string(), volume));
}

void RecordingAudio::stop(VoiceId voice) {
    calls_.push_back(call(AudioCall::Op::Stop, voice));
    looping_[voice] = false;
}

void RecordingAudio::setLoop(VoiceId voice, bool loop) {
    calls_.push_back(call(AudioCall::Op::SetLoop, voice, {}, 0, loop));
}

void RecordingAudio::setClip(VoiceId voice, ClipPtr clip) {
    calls_.push_back(call(AudioCall::Op::SetClip, voice, clip ? clip->name() : std::string()));
}

void RecordingAudio::setVolume(VoiceId voice, float volume) {
    calls_.push_back(call(AudioCall::Op::SetVolume, voice, {}, volume));
}

void RecordingAudio::play(VoiceId voice) {
    calls_.push_back(call(AudioCall::Op::Play, voice));
    looping_[voice] = true;  // "playing" until stopped: nothing ever ends on its own here
}

bool RecordingAudio::isPlaying(VoiceId voice) const {
    // Uses find() because operator[] would insert and cannot be called in a const method; a voice
    // never played or stopped counts as silent.
    const auto it = looping_.find(voice);
    return it != looping_.end() && it->second;
}

}  // namespace host::testing
