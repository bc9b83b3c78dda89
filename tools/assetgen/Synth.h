#pragma once
// Sound synthesis for the generated clips: 16-bit PCM at the mixer's own rate with the mono signal
// on both channels (the client's mixer plays 44,100 Hz stereo), so a clip loads without resampling.
#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One sweeping tone: frequency moves linearly (in log space) from f0 to f1 over its length; the
// envelope rises over attack seconds and falls to zero at the end with the given curve power.
struct Tone {
    Wave wave = Wave::Sine;
    float f0 = 440, f1 = 440;
    float start = 0, length = 0.2f;  // seconds
    float gain = 0.5f;
    float attack = 0.005f;
    float decayPower = 1.f;  // 1 linear fall, >1 quicker, <1 held longer
    float vibratoHz = 0, vibratoDepth = 0;  // depth as a frequency ratio
};

class Track {
public:
    explicit Track(float seconds);
    void add(const Tone& tone, uint32_t noiseSeed = 1);
    // Peak-normalises to the given level (0..1) and returns 16-bit stereo WAV bytes.
    std::vector<uint8_t> toWav(float peak = 0.8f) const;
    int samples() const { return static_cast<int>(buf_.size()); }

private:
    std::vector<float> buf_;
};

}  // namespace assetgen
