#pragma once
// A stand-alone clip holder (no caller in the client): loads the clip at a resource name, plays it
// once and records when.
#include <cstdint>
#include <string>

#include "host/Audio.h"

class SoundClip {
public:
    explicit SoundClip(std::string name);

    std::string name;
    host::ClipPtr clip;
    int64_t lastPlayTime = 0;

    void play();
    bool isPlaying() const { return false; }
};
