/*
 * Plays clips through SDL_mixer, with voices mapped to channel groups. loadClip() finds a packaged
 * file and leaves decoding to the first play, while loadClipFromDataFile() reads on a worker
 * thread and decodes when the main thread polls the load. play() uses the reserved channel and
 * playOneShot() the first idle one of the rest; both tag the channel with the voice id, which
 * stop() and isPlaying() rely on. When no device opens, device_ stays false and the play calls
 * return early.
 */
#include "host/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "host/Backends.h"
#include "host/Log.h"
#include "host/StderrCapture.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "host/Store.h"
#include "host/Thread.h"

namespace host {
namespace {

// Clips above this are refused before decoding (a decoded clip is many times its file).
constexpr size_t kMaxClipFileBytes = 8u << 20;

bool mainOnly(const char* op) {
    if (Thread::isMainThread()) return true;
    Log::error(std::string("audio: ") + op + " called off the main thread");
    return false;
}

// Decodes clip bytes (WAV or Ogg Vorbis) for the open device.
Mix_Chunk* decodeChunk(const std::string& name, const Bytes& bytes, std::string* error) {
    // The stream reads the bytes in place, and the 1 below makes the loader close it. The decoded
    // chunk has its own memory, so the bytes need to last only until this returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk && error) *error = "cannot decode " + name + ": " + Mix_GetError();
    return chunk;
}

bool sizeOk(const std::string& name, size_t size, std::string* error) {
    if (size > 0 && size <= kMaxClipFileBytes) return true;
    if (error) *error = "bad clip size " + std::to_string(size) + " of " + name;
    return false;
}

class MixerClip final : public Clip {
public:
    // Decoded already (or the null backend's, which keeps only the name).
    MixerClip(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk), decoded_(true) {}
    // A packaged clip, decoded when it is first played: loading the clips costs the start nothing.
    MixerClip(std::string name, std::string resource) : name_(std::move(name)), resource_(std::move(resource)) {}
    ~MixerClip() override {
        if (chunk_) Mix_FreeChunk(chunk_);  // also halts the channels that play it
    }
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;
    std::string name() const override { return name_; }
    // Main thread (every caller plays on the device).
    Mix_Chunk* chunk() const {
        if (!decoded_) decode();
        return chunk_;
    }

private:
    void decode() const {
        // Set before the attempt, so a clip that fails is not read again and warns once.
        decoded_ = true;
        // Stands when readBytes() finds nothing; sizeOk() and decodeChunk() overwrite it with
        // their own reason.
        std::string error = "no packaged file " + resource_;
        if (const auto bytes = resources().readBytes(resource_); bytes && sizeOk(name_, bytes->size(), &error))
            chunk_ = decodeChunk(name_, *bytes, &error);
        if (!chunk_) Log::warning("audio: " + error);
    }

    std::string name_;
    std::string resource_;
    mutable Mix_Chunk* chunk_ = nullptr;  // nullptr on the null backend or when it does not decode
    mutable bool decoded_ = false;
};

// The cast gives null for an empty pointer and for a Clip of another class, so callers need one
// test for these and for a failed decode.
Mix_Chunk* chunkOf(const ClipPtr& clip) {
    const auto* c = dynamic_cast<const MixerClip*>(clip.get());
    return c ? c->chunk() : nullptr;
}

// Decodes clip bytes now; on the null backend the clip only keeps its name.
ClipPtr decodeClip(std::string name, const Bytes& bytes, bool device, std::string* error) {
    // Checked even without a device, so the null backend also refuses empty and oversized data.
    if (!sizeOk(name, bytes.size(), error)) return nullptr;
    if (!device) return std::make_shared<MixerClip>(std::move(name), nullptr);
    Mix_Chunk* chunk = decodeChunk(name, bytes, error);
    if (!chunk) return nullptr;
    return std::make_shared<MixerClip>(std::move(name), chunk);
}

// Allows 1 to 200 ASCII letters, digits, '_', '.' and '-', with no leading dot. "hit_1.ogg"
// passes; "a/b.ogg" and ".." do not, so a key cannot lead to another folder.
bool plainKey(std::string_view key) {
    if (key.empty() || key.size() > 200 || key.front() == '.') return false;
    return std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

// Stored bytes read on a worker; decoded on the main thread by the first isDone() that sees them.
class DataClipLoad final : public ClipLoad {
public:
    DataClipLoad(std::string name, bool device) : name_(std::move(name)), device_(device) {}
    ~DataClipLoad() override {
        // Destroying a std::thread that is still joinable terminates the process, so a load
        // dropped early waits here for its read.
        if (worker_.joinable()) worker_.join();
    }

    // Ends a load that has no worker: isDone() is true from then on and clip() stays null.
    void fail(std::string error) {
        done_ = true;
        error_ = std::move(error);
    }

    void start(std::shared_ptr<Store> store) {
        auto shared = shared_;
        // The worker captures the shared state and a copy of the key instead of this object, so it
        // touches none of the members that isDone() changes.
        worker_ = Thread::start("ClipLoad", [shared, store = std::move(store), key = name_] {
            std::optional<Bytes> bytes = store->read(key);
            std::lock_guard lock(shared->mutex);
            shared->bytes = std::move(bytes);
            shared->read = true;
        });
    }

    bool isDone() const override {
        if (done_) return true;
        // Joining and decoding belong to the main thread. Another thread sees false until the main
        // thread has polled the load to its end.
        if (!Thread::isMainThread()) return false;
        {
            std::lock_guard lock(shared_->mutex);
            if (!shared_->read) return false;
        }
        // The worker sets read as its last step, so the join is short. After it nobody else writes
        // shared_->bytes, which is why no lock is taken below.
        worker_.join();
        if (!shared_->bytes) {
            error_ = "no stored file " + name_;
        } else {
            clip_ = decodeClip(name_, *shared_->bytes, device_, &error_);
            shared_->bytes.reset();
        }
        done_ = true;
        return true;
    }

    // Goes through isDone(), so this call may itself finish the load and do the decoding.
    ClipPtr clip() const override { return isDone() ? clip_ : nullptr; }
    std::string errorText() const override { return isDone() ? error_ : std::string(); }

private:
    struct Shared {
        std::mutex mutex;
        bool read = false;
        std::optional<Bytes> bytes;
    };
    std::string name_;
    bool device_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    mutable std::thread worker_;
    mutable bool done_ = false;
    mutable ClipPtr clip_;
    mutable std::string error_;
};

}  // namespace

// Clamps, then rounds: 0.5 gives 64, 0.3 gives 38 (from 38.4) and 1.7 gives 128. NaN and
// infinities give 0; clamp would let NaN through to lround.
int MixerAudio::mixerVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

MixerAudio::MixerAudio() {
    // The drivers' probing prints its own lines straight to stderr (one for each device it cannot
    // open): they go to the log file only, and the terminal hears of a failure from our warning.
    StderrCapture probing;
    std::string failure;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = std::string("no audio system (") + SDL_GetError() + ")";
    } else {
        // Kept apart from device_, so the destructor also shuts the subsystem down when it started
        // but no device opened.
        sdlAudio_ = true;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
            failure = std::string("no audio device (") + Mix_GetError() + ")";
    }
    const std::string chatter = probing.finish();
    for (size_t pos = 0; pos < chatter.size();) {
        // find() gives npos for a last line without a newline; min() turns that into the end of
        // the text. Empty lines are skipped.
        const size_t end = std::min(chatter.find('\n', pos), chatter.size());
        if (end > pos) Log::fileOnly(LogLevel::Info, "audio probing: " + chatter.substr(pos, end - pos));
        pos = end + 1;
    }
    if (!failure.empty()) {
        Log::warning("audio: " + failure + ", sound is off");
        return;
    }
    device_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
}

MixerAudio::~MixerAudio() {
    if (device_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Id 1 is index 0, and ids outside 1 to voices_.size() give null. The pointer may dangle once
// createVoice() grows the vector, so don't keep it.
MixerAudio::Voice* MixerAudio::voice(VoiceId id) {
    return id >= 1 && size_t(id) <= voices_.size() ? &voices_[size_t(id) - 1] : nullptr;
}

const MixerAudio::Voice* MixerAudio::voice(VoiceId id) const {
    return id >= 1 && size_t(id) <= voices_.size() ? &voices_[size_t(id) - 1] : nullptr;
}

ClipPtr MixerAudio::loadClip(std::string_view resourcePath) {
    if (!mainOnly("loadClip") || resourcePath.empty()) return nullptr;
    // The cache holds weak pointers, so a hit counts only while something still owns the clip. An
    // expired entry is overwritten below.
    if (const auto hit = clips_.find(resourcePath); hit != clips_.end())
        if (auto clip = hit->second.lock()) return clip;
    std::vector<std::string> candidates;
    const std::string path(resourcePath);
    if (path.ends_with(".wav") || path.ends_with(".ogg")) candidates.push_back(path);
    candidates.push_back(path + ".wav");
    candidates.push_back(path + ".ogg");
    // "hit" tries hit.wav, then hit.ogg; "hit.ogg" tries itself first, then hit.ogg.wav and
    // hit.ogg.ogg. The first file located decides: if its size is refused, the rest are not tried.
    for (const auto& c : candidates) {
        const auto file = resources().locate(c);
        if (!file) continue;
        std::error_code ec;
        const auto size = std::filesystem::file_size(*file, ec);
        std::string error;
        if (ec || !sizeOk(path, size_t(size), &error)) {
            Log::warning("audio: " + (ec ? "cannot read " + c : error));
            return nullptr;
        }
        // Found and of a size worth decoding: decoded when first played, off the start's path.
        ClipPtr clip = device_ ? std::make_shared<MixerClip>(path, c) : std::make_shared<MixerClip>(path, nullptr);
        clips_[path] = clip;
        return clip;
    }
    return nullptr;
}

ClipLoadPtr MixerAudio::loadClipFromDataFile(std::string_view name) {
    auto load = std::make_shared<DataClipLoad>(std::string(name), device_);
    if (!mainOnly("loadClipFromDataFile")) {
        load->fail("not on the main thread");
    } else if (!plainKey(name)) {
        load->fail("not a plain store key");
    } else {
        store();  // makes the store on first use
        try {
            load->start(services().store);
        } catch (const std::exception& e) {
            load->fail(std::string("cannot start the clip loader: ") + e.what());
        }
    }
    return load;
}

VoiceId MixerAudio::createVoice() {
    if (!mainOnly("createVoice")) return 0;
    voices_.emplace_back();
    // The id is the new size, so the first voice is 1 and 0 is free to mean failure. Voices are
    // not removed, which keeps earlier ids valid.
    return static_cast<VoiceId>(voices_.size());
}

void MixerAudio::playOneShot(VoiceId id, const ClipPtr& clip, float volume) {
    if (!mainOnly("playOneShot") || !device_ || !voice(id)) return;
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk) return;
    for (int ch = kLoopChannel + 1; ch < kChannels; ++ch) {
        if (Mix_Playing(ch)) continue;
        // A channel keeps the volume and tag of its last use, so both are set anew before each
        // start. Holding the clip keeps its chunk from being freed, which would cut the sound
        // short.
        Mix_Volume(ch, mixerVolume(volume));
        Mix_GroupChannel(ch, id);
        channelClips_[size_t(ch)] = clip;
        Mix_PlayChannel(ch, chunk, 0);
        return;
    }
    // Every channel is busy: the one-shot is dropped.
}

void MixerAudio::stop(VoiceId id) {
    if (!mainOnly("stop") || !voice(id)) return;
    // One-shots share the tag with the voice's sound on the reserved channel, so both stop.
    if (device_) Mix_HaltGroup(id);
    if (loopOwner_ == id) loopOwner_ = 0;
}

void MixerAudio::setLoop(VoiceId id, bool loop) {
    if (!mainOnly("setLoop")) return;
    // Read at the next play(); a sound already running keeps the loop count it started with.
    if (Voice* v = voice(id)) v->loop = loop;
}

void MixerAudio::setClip(VoiceId id, ClipPtr clip) {
    if (!mainOnly("setClip")) return;
    if (Voice* v = voice(id)) v->clip = std::move(clip);
}

void MixerAudio::setVolume(VoiceId id, float volume) {
    if (!mainOnly("setVolume")) return;
    Voice* v = voice(id);
    if (!v) return;
    v->volume = volume;
    // Heard at once on the reserved channel if this voice owns it; one-shots keep the volume they
    // were started with.
    if (device_ && loopOwner_ == id) Mix_Volume(kLoopChannel, mixerVolume(volume));
}

void MixerAudio::play(VoiceId id) {
    if (!mainOnly("play")) return;
    Voice* v = voice(id);
    if (!v || !device_) return;
    Mix_Chunk* chunk = chunkOf(v->clip);
    // Returns before the halt, so a voice without a playable clip leaves the reserved channel's
    // sound running.
    if (!chunk) return;
    // Halted before its clip is replaced, as channelClips_ may hold the last reference to the
    // chunk being played.
    Mix_HaltChannel(kLoopChannel);
    Mix_GroupChannel(kLoopChannel, id);
    Mix_Volume(kLoopChannel, mixerVolume(v->volume));
    channelClips_[kLoopChannel] = v->clip;
    // A count of -1 repeats until halted; 0 plays once.
    if (Mix_PlayChannel(kLoopChannel, chunk, v->loop ? -1 : 0) == kLoopChannel) loopOwner_ = id;
}

bool MixerAudio::isPlaying(VoiceId id) const {
    if (!mainOnly("isPlaying") || !device_ || !voice(id)) return false;
    // Looks at the group's playing channels, one-shots included, and gives -1 when there are none.
    return Mix_GroupOldest(id) != -1;
}

void MixerAudio::releaseUnused() {
    // Drops names whose clip is already gone. A clip that has finished playing is still owned by
    // channelClips_ until its channel takes another, so its entry stays until then.
    std::erase_if(clips_, [](const auto& kv) { return kv.second.expired(); });
}

std::shared_ptr<Audio> makeMixerAudio() { return std::make_shared<MixerAudio>(); }

}  // namespace host
