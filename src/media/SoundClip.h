#pragma once
// A stand-alone clip holder (no caller in the client): loads the clip at a resource name, plays it
// once and records when.
#include <cstdint>
#include <string>

#include "host/Audio.h"

class SoundClip {
public:
    // The entry object's audio output is made again at the next play.
    static void resetState();

    explicit SoundClip(std::string name);

    std::string name;
    host::ClipPtr clip;
    int64_t lastPlayTime = 0;

    void play();
    bool isPlaying() const { return false; }
};
