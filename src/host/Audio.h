#pragma once
// Clips, voices, one-shots and the background loop. Main thread only. With no audio device a null
// backend takes over: clips still load when their file exists, plays are no-ops.
#include <memory>
#include <string>
#include <string_view>

namespace host {

class Clip {
public:
    virtual ~Clip() = default;
    virtual std::string name() const = 0;
};
using ClipPtr = std::shared_ptr<Clip>;
using VoiceId = int;

class ClipLoad {
public:
    virtual ~ClipLoad() = default;
    virtual bool isDone() const = 0;
    virtual ClipPtr clip() const = 0;  // nullptr on failure
    virtual std::string errorText() const = 0;
};
using ClipLoadPtr = std::shared_ptr<ClipLoad>;

class Audio {
public:
    virtual ~Audio() = default;
    // "res/music/0".."2", "res/sound/0".."38" -> packaged .wav or .ogg; nullptr when missing.
    virtual ClipPtr loadClip(std::string_view resourcePath) = 0;
    // "music_<i>.ogg" (a plain store key) read on a worker, decoded on the main thread.
    virtual ClipLoadPtr loadClipFromDataFile(std::string_view name) = 0;
    virtual VoiceId createVoice() = 0;
    // Once, over whatever the voice plays (one-shots overlap); volume 0..1.
    virtual void playOneShot(VoiceId voice, const ClipPtr& clip, float volume) = 0;
    // Stops the voice's one-shots and its loop.
    virtual void stop(VoiceId voice) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    virtual void setClip(VoiceId voice, ClipPtr clip) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void play(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void releaseUnused() {}
};

}  // namespace host
