/*
 * Mixes tones into a mono float buffer and encodes the result as a WAV file in memory. Track::add
 * sums each tone onto what is already there, so tones may overlap and the running total may exceed
 * 1. Track::toWav then scales everything by one common factor, which keeps the balance between
 * tones but makes their gains relative. It leaves the buffer unchanged, so more tones can be added
 * afterwards.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Only the noise case draws from rnd. Square and saw peak at 0.6 and 0.7, so at equal gain they
// peak lower than sine or triangle.
float shape(Wave w, double phase, Random& rnd) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return float(std::sin(kTwoPi * p));
        case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;
        case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Saw: return float(2 * p - 1) * 0.7f;
        case Wave::Noise: return rnd.unit() * 2 - 1;
    }
    return 0;
}

}  // namespace

Track::Track(float seconds) : buf_(static_cast<size_t>(std::max(seconds, 0.f) * kSampleRate), 0.f) {}

void Track::add(const Tone& t, uint32_t noiseSeed) {
    Random rnd(noiseSeed);
    const int first = static_cast<int>(t.start * kSampleRate);
    const int count = static_cast<int>(t.length * kSampleRate);
    double phase = 0;
    float held = 0;  // noise is held for a number of samples that follows the frequency
    double noisePhase = 0;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0 || at >= samples()) continue;
        const float u = count > 1 ? float(i) / float(count - 1) : 0.f;
        // Equal times cover equal ratios: halfway from 300 to 1800 Hz the pitch is about 735 Hz,
        // not 1050.
        double f = t.f0 * std::pow(double(t.f1) / t.f0, u);
        if (t.vibratoDepth > 0) f *= 1 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * i / kSampleRate);
        phase += f / kSampleRate;
        float v;
        if (t.wave == Wave::Noise) {
            noisePhase += f / kSampleRate;
            // The first sample draws at once, or the tone would open with silence. Keeping the
            // fraction holds the average rate: 6000 Hz gives holds of 7 or 8 samples.
            if (noisePhase >= 1 || i == 0) {
                noisePhase -= std::floor(noisePhase);
                held = shape(Wave::Noise, 0, rnd);
            }
            v = held;
        } else {
            v = shape(t.wave, phase, rnd);
        }
        const float secs = float(i) / kSampleRate;
        float env = t.attack > 0 ? std::min(1.f, secs / t.attack) : 1.f;
        env *= std::pow(1 - u, t.decayPower);
        buf_[at] += v * env * t.gain;
    }
}

std::vector<uint8_t> Track::toWav(float peak) const {
    float max = 0;
    for (float v : buf_) max = std::max(max, std::fabs(v));
    const float k = max > 0 ? peak / max : 0.f;
    std::vector<uint8_t> b;
    const uint32_t dataBytes = uint32_t(buf_.size() * 2 * kChannels);
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36.
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, kChannels);
    put32(b, kSampleRate);
    put32(b, kSampleRate * 2 * kChannels);
    put16(b, 2 * kChannels);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    for (float v : buf_) {
        const long s = std::lround(std::clamp(v * k, -1.f, 1.f) * 32767.f);
        for (int c = 0; c < kChannels; ++c) put16(b, uint16_t(int16_t(s)));
    }
    return b;
}

}  // namespace assetgen
