/*
 * Loads one clip per object and plays it through a single voice that the objects share.
 */
#include "media/SoundClip.h"

#include <optional>

#include "base/SystemUtil.h"
#include "host/Services.h"

namespace {

// The entry object's audio output, made on first use.
std::optional<host::VoiceId>& entryVoice() {
    static std::optional<host::VoiceId> v;
    return v;
}

}  // namespace

void SoundClip::resetState() { entryVoice().reset(); }

SoundClip::SoundClip(std::string n) : name(std::move(n)) {
    // Without an audio service clip stays unset, and play then does nothing, leaving lastPlayTime
    // alone.
    if (host::Audio* a = host::services().audio.get()) clip = a->loadClip(name);
}

void SoundClip::play() {
    host::Audio* a = host::services().audio.get();
    if (!a || !clip) return;
    if (!entryVoice()) entryVoice() = a->createVoice();
    a->playOneShot(*entryVoice(), clip, 1.f);
    lastPlayTime = SystemUtil::currentTimeMillis();
}
