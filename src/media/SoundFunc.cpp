/*
 * Plays effects and music through numbered slots, each pairing a clip in music with a voice in
 * player, plus a separate looping voice for background tracks. playSlot and startMusic check the
 * scene and the sound switch before any audio call. Loading, stopping and one-shot playing run
 * directly on the main thread; from another thread they are posted to one shared request slot, and
 * the caller waits while the fixed tick repeats the call on the main thread. loadAll has to run
 * first, since slot numbers are accepted only within the tables it sizes.
 */
#include "media/SoundFunc.h"

#include <chrono>
#include <exception>
#include <memory>

#include "base/DebugLog.h"
#include "base/Guard.h"
#include "base/JobSlot.h"
#include "host/App.h"
#include "host/Log.h"
#include "host/Scenes.h"
#include "host/Services.h"
#include "host/Thread.h"
#include "media/CanvasBase.h"
#include "media/ResourceLoader.h"

namespace {

constexpr int32_t kLoad = 2, kPlay = 3, kStop = 4;

struct Request {
    std::string path;
    int32_t slot = 0;
    float volume = 1.f;
};

JobSlot<Request, bool>& slot() {
    static JobSlot<Request, bool> s;
    return s;
}

bool onMainThread() { return host::Thread::isMainThread(); }

host::Audio* audioOrNull() { return host::services().audio.get(); }

// The "Audio Player": survives scene changes and serves the requests of other threads.
struct AudioPlayer : host::SceneObject {
    void onFixedTick() override { SoundFunc::serveRequest(); }
};

// A steady clock, so a change of the system time cannot distort the measured durations.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Posts a request and waits; returns whether it was served in time. A request that timed out
// stays posted and is still performed later.
bool postAndWait(int32_t kind, Request r) {
    auto& s = slot();
    s.post(kind, std::move(r));
    // Waits about half a second at most (100 x 5 ms). Only the arrival of an answer counts, not
    // its value.
    return s.await(SoundFunc::requestPolls, SoundFunc::requestPollMs, false).has_value();
}

}  // namespace

void SoundFunc::init() {
    if (host::Audio* a = audioOrNull()) SoundBGLoop = a->createVoice();
    try {
        host::scenes().addPersistent(std::make_shared<AudioPlayer>());
    } catch (const std::exception& e) {
        DebugLog::logError(e.what());
    }
}


void SoundFunc::loadAll(std::span<const int32_t> musicIds, std::span<const int32_t> soundIds) {
    // Filled tables mean the clips were already requested; going on would add a second player
    // object and replace every voice.
    if (!player.empty() || !music.empty()) return;
    init();
    // Must be set before the loop, which derives paths from it: with 3 tracks, slot 2 loads
    // "/music/2" and slot 5 loads "/sound/2".
    l1 = int32_t(musicIds.size());
    const size_t slots = musicIds.size() + soundIds.size();
    // Sized before any loading, because load and stop reject slots outside player.
    player.assign(slots, std::nullopt);
    music.assign(slots, nullptr);
    for (int32_t i = 0; i < int32_t(slots); ++i)
        loadClip(i < l1 ? "/music/" + std::to_string(i) : "/sound/" + std::to_string(i - l1), i);
}

void SoundFunc::loadClip(const std::string& path, int32_t slotIndex) {
    try {
        // Silences the slot's present voice before load replaces it. From another thread this is a
        // posted request of its own, so the caller may wait twice.
        stop(slotIndex);
        load(ResourceLoader::res + path, slotIndex);
    } catch (const std::exception& e) {
        DebugLog::logError(std::string("loadClip ") + path + ": " + e.what());
    }
}

void SoundFunc::load(const std::string& path, int32_t slotIndex) {
    // Also the branch taken when serveRequest performs a load posted by another thread.
    if (onMainThread()) {
        host::Audio* a = audioOrNull();
        if (!a || !validSlot(slotIndex)) return;
        music[size_t(slotIndex)] = a->loadClip(path);
        player[size_t(slotIndex)] = a->createVoice();
        return;
    }
    // There is one request slot for all threads, so a load that cannot claim it is dropped and
    // logged, not queued.
    if (!slot().claim()) {
        const std::string other = slot().peek([](const Request& r) { return r.path; });
        DebugLog::logError("CANNOT LOAD AUDIO " + path + " WHEN LOADING " + other);
        return;
    }
    const int64_t start = nowMs();
    if (postAndWait(kLoad, {path, slotIndex, 1.f}))
        DebugLog::log("Load Audio " + path + " done in " + std::to_string(nowMs() - start) + "ms");
    else
        DebugLog::logError("TOO LONG FOR LOAD AUDIO " + path);
}

void SoundFunc::stop(int32_t slotIndex) {
    if (onMainThread()) {
        host::Audio* a = audioOrNull();
        if (a && validSlot(slotIndex) && player[size_t(slotIndex)]) a->stop(*player[size_t(slotIndex)]);
        return;
    }
    if (!slot().claim()) {
        host::Log::error("CANNOT STOP AUDIO WHEN STOPPING");
        return;
    }
    const int64_t start = nowMs();
    if (postAndWait(kStop, {{}, slotIndex, 1.f}))
        host::Log::info("Stop Audio done in " + std::to_string(nowMs() - start) + "ms");
    else
        host::Log::error("TOO LONG FOR STOP AUDIO");
}

void SoundFunc::playOnce(int32_t slotIndex, float volume) {
    if (onMainThread()) {
        host::Audio* a = audioOrNull();
        if (a && validSlot(slotIndex) && player[size_t(slotIndex)])
            a->playOneShot(*player[size_t(slotIndex)], music[size_t(slotIndex)], volume);
        return;
    }
    // An effect that finds the request slot taken is dropped without a log line.
    if (!slot().claim()) return;
    // The result is ignored: after a timeout the effect may still sound late.
    postAndWait(kPlay, {{}, slotIndex, volume});
}

void SoundFunc::playSound(int32_t soundId, float volume, int32_t scene) {
    // Stays in force for later playSlot and startMusic calls until another request overwrites it.
    fromScene = scene;
    // Effects follow the music tracks: with l1 = 3, sound 7 plays from slot 10.
    playSlot(soundId + l1, volume);
}

bool SoundFunc::mayPlay() {
    std::string active;
    try {
        active = host::scenes().activeName();
    } catch (const std::exception&) {
        // When the active scene cannot be determined, the answer is silence.
        return false;
    }
    if (fromScene != 0) return false;
    return active == mainSceneName && CanvasBase::isPlaySound;
}

void SoundFunc::playSlot(int32_t slotIndex, float volume) {
    if (mayPlay()) playOnce(slotIndex, volume);
}

void SoundFunc::playMusic(int32_t musicId, float volume, bool, int32_t scene) {
    fromScene = scene;
    volume -= 0.3f;
    // Keeps music faintly audible: 1.0 becomes 0.7, while 0.2 would fall below zero and becomes
    // 0.01. The negated test also catches NaN.
    if (!(volume > 0)) volume = 0.01f;
    startMusic(musicId, volume);
}

void SoundFunc::startMusic(int32_t musicId, float volume) {
    if (!mayPlay()) return;
    if (musicId == AIR_SHIP) {
        // The airship track plays once on its own slot, not looped.
        playSlot(musicId, volume + 0.2f);
        return;
    }
    host::Audio* a = audioOrNull();
    if (!a || !SoundBGLoop || a->isPlaying(*SoundBGLoop)) return;  // a running track is never replaced
    if (musicId < 0 || size_t(musicId) >= music.size()) return;
    // Loop, clip and volume are set while the voice is idle, so playback begins with all three in
    // place.
    a->setLoop(*SoundBGLoop, true);
    a->setClip(*SoundBGLoop, music[size_t(musicId)]);
    a->setVolume(*SoundBGLoop, volume);
    a->play(*SoundBGLoop);
}

// Covers the looping voice only; the airship track, played on its own slot, does not count.
bool SoundFunc::isMusicPlaying() {
    host::Audio* a = audioOrNull();
    return a && SoundBGLoop && a->isPlaying(*SoundBGLoop);
}

bool SoundFunc::isRunSoundPlaying() {
    host::Audio* a = audioOrNull();
    return a && SoundRun && a->isPlaying(*SoundRun);
}

void SoundFunc::stopMusic() {
    if (host::Audio* a = audioOrNull(); a && SoundBGLoop) a->stop(*SoundBGLoop);
}

void SoundFunc::stopAll() {
    // Reaches the one-shot voices, including the airship track, which stopMusic leaves running.
    for (int32_t i = 0; i < int32_t(player.size()); ++i) stop(i);
    stopMusic();
}

void SoundFunc::stopRunSound() {
    if (host::Audio* a = audioOrNull(); a && SoundRun) a->stop(*SoundRun);
}

void SoundFunc::stopWaterSound() {
    if (host::Audio* a = audioOrNull(); a && SoundWater) a->stop(*SoundWater);
}

int32_t SoundFunc::status() { return slot().state(); }

void SoundFunc::serveRequest() {
    slot().serve([](int32_t kind, const Request& r) {
        guard::run("SoundFunc.serveRequest", [&] {
            // On the main thread these calls take their direct branch, so serving a request never
            // posts another one and waits for itself.
            if (kind == kLoad) load(r.path, r.slot);
            if (kind == kPlay) playOnce(r.slot, r.volume);
            if (kind == kStop) stop(r.slot);
        });
        return true;
    });
}

void SoundFunc::resetState() {
    // Empty tables also let loadAll run again, since it returns early while either is filled.
    music = {};
    player = {};
    l1 = 0;
    SoundBGLoop = {};
    SoundRun = {};
    SoundWater = {};
    mainSceneName = "Main";
    fromScene = 0;
}
