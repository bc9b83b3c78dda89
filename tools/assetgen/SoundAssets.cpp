// The clips: "res/sound/0".."38" (short effects) and "res/music/0".."2" (loopable tracks), as WAV.
// Every effect has its own pitch, wave and envelope so cues can be told apart by ear.
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "Synth.h"

namespace assetgen {
namespace {

using W = Wave;

// The position in the list, not the cue text, decides which file number an effect gets. The
// seconds fix the length of the whole clip, and Track::add drops whatever a tone would put past
// that end, so the value must reach the latest start plus length: "revive" ends at 0.4 + 0.3 =
// 0.7.
struct Effect {
    const char* cue;  // the cue the number stands for
    float seconds;
    std::vector<Tone> tones;
};

// Arguments left out give a gain of 0.5, a 4 ms attack and a linear fall; vibrato keeps the
// struct's zero depth, so none is applied. Both frequencies must be above zero, for noise too,
// because Track::add sweeps by the ratio f1 / f0.
Tone tone(W w, float f0, float f1, float start, float len, float gain = 0.5f, float attack = 0.004f,
          float decay = 1.f) {
    Tone t;
    t.wave = w;
    t.f0 = f0;
    t.f1 = f1;
    t.start = start;
    t.length = len;
    t.gain = gain;
    t.attack = attack;
    t.decayPower = decay;
    return t;
}

// The order is the file numbering, so a new cue belongs at the end: one put in the middle would
// shift every later file and change its noise seeds as well. The count check in generateSounds has
// to change with the list.
std::vector<Effect> effects() {
    return {
        {"get item", 0.30f, {tone(W::Sine, 880, 880, 0, 0.12f), tone(W::Sine, 1320, 1320, 0.1f, 0.2f)}},
        {"move", 0.10f, {tone(W::Noise, 2500, 1200, 0, 0.1f, 0.4f, 0.002f, 2)}},
        {"low punch", 0.18f, {tone(W::Sine, 140, 60, 0, 0.18f, 0.8f, 0.001f, 2), tone(W::Noise, 900, 400, 0, 0.06f, 0.3f)}},
        {"low kick", 0.22f, {tone(W::Sine, 110, 45, 0, 0.22f, 0.9f, 0.001f, 1.5f), tone(W::Noise, 600, 300, 0, 0.08f, 0.3f)}},
        {"fly", 0.40f, {tone(W::Noise, 400, 1800, 0, 0.4f, 0.4f, 0.08f, 0.7f)}},
        {"jump", 0.20f, {tone(W::Square, 300, 700, 0, 0.2f, 0.4f)}},
        {"panel open", 0.22f, {tone(W::Triangle, 520, 780, 0, 0.22f, 0.5f)}},
        {"button close", 0.14f, {tone(W::Triangle, 700, 420, 0, 0.14f, 0.5f)}},
        {"button click", 0.06f, {tone(W::Square, 1600, 1500, 0, 0.06f, 0.35f, 0.001f, 2)}},
        {"medium punch", 0.20f, {tone(W::Sine, 180, 70, 0, 0.2f, 0.8f, 0.001f, 2), tone(W::Noise, 1400, 600, 0, 0.07f, 0.35f)}},
        {"medium kick", 0.24f, {tone(W::Sine, 150, 55, 0, 0.24f, 0.9f, 0.001f, 1.5f), tone(W::Noise, 1100, 500, 0, 0.09f, 0.35f)}},
        {"panel click", 0.07f, {tone(W::Sine, 1200, 1200, 0, 0.07f, 0.5f, 0.001f, 2)}},
        {"eat bean", 0.30f, {tone(W::Sine, 600, 600, 0, 0.1f), tone(W::Sine, 800, 800, 0.1f, 0.1f), tone(W::Sine, 1000, 1000, 0.2f, 0.1f)}},
        {"open dialog", 0.18f, {tone(W::Triangle, 660, 660, 0, 0.08f), tone(W::Triangle, 990, 990, 0.08f, 0.1f)}},
        {"normal beam", 0.50f, {tone(W::Saw, 220, 180, 0, 0.5f, 0.5f, 0.02f, 0.8f)}},
        {"veltar beam", 0.55f, {tone(W::Saw, 330, 260, 0, 0.55f, 0.5f, 0.02f, 0.8f)}},
        {"korvan beam", 0.60f, {tone(W::Square, 160, 140, 0, 0.6f, 0.4f, 0.02f, 0.8f)}},
        {"explode 1", 0.45f, {tone(W::Noise, 3000, 200, 0, 0.45f, 0.8f, 0.002f, 1.5f)}},
        {"explode 2", 0.55f, {tone(W::Noise, 2200, 120, 0, 0.55f, 0.8f, 0.002f, 1.3f), tone(W::Sine, 90, 40, 0, 0.3f, 0.5f)}},
        {"earth beam", 0.60f, {tone(W::Saw, 110, 90, 0, 0.6f, 0.5f, 0.02f, 0.8f), tone(W::Noise, 300, 300, 0, 0.6f, 0.2f)}},
        {"hp up", 0.40f, {tone(W::Sine, 500, 1000, 0, 0.4f, 0.5f, 0.02f)}},
        {"vestralon", 0.50f, {tone(W::Triangle, 440, 440, 0, 0.5f), tone(W::Triangle, 554, 554, 0, 0.5f), tone(W::Triangle, 659, 659, 0, 0.5f)}},
        {"revive", 0.70f, {tone(W::Sine, 392, 392, 0, 0.25f), tone(W::Sine, 523, 523, 0.2f, 0.25f), tone(W::Sine, 784, 784, 0.4f, 0.3f)}},
        {"gong", 1.00f, {tone(W::Sine, 196, 194, 0, 1.0f, 0.6f, 0.002f, 0.6f), tone(W::Sine, 523, 520, 0, 0.8f, 0.25f, 0.002f, 1.2f)}},
        {"ki charge", 0.50f, {tone(W::Saw, 120, 480, 0, 0.5f, 0.4f, 0.05f, 0.5f)}},
        {"big explode", 0.90f, {tone(W::Noise, 1800, 60, 0, 0.9f, 0.9f, 0.002f, 1.2f), tone(W::Sine, 70, 30, 0, 0.6f, 0.6f)}},
        {"veltar laser", 0.45f, {tone(W::Square, 1400, 500, 0, 0.45f, 0.35f, 0.005f, 0.9f)}},
        {"veltar charge", 0.60f, {tone(W::Triangle, 200, 900, 0, 0.6f, 0.45f, 0.1f, 0.4f)}},
        {"radar click", 0.05f, {tone(W::Sine, 2000, 2000, 0, 0.05f, 0.45f, 0.001f, 2)}},
        {"radar item", 0.20f, {tone(W::Sine, 1500, 1500, 0, 0.08f), tone(W::Sine, 1800, 1800, 0.1f, 0.1f)}},
        {"firework", 0.80f, {tone(W::Sine, 600, 1500, 0, 0.3f, 0.3f), tone(W::Noise, 4000, 800, 0.3f, 0.5f, 0.7f, 0.002f, 1.5f)}},
        {"beam x10 start", 0.40f, {tone(W::Saw, 260, 520, 0, 0.4f, 0.5f, 0.03f)}},
        {"beam x10 hold", 0.60f, {tone(W::Saw, 520, 500, 0, 0.6f, 0.5f, 0.01f, 0.5f)}},
        {"destroy 0", 0.35f, {tone(W::Noise, 1600, 400, 0, 0.35f, 0.7f, 0.002f, 1.5f)}},
        {"destroy 1", 0.40f, {tone(W::Noise, 1200, 250, 0, 0.4f, 0.7f, 0.002f, 1.5f), tone(W::Square, 200, 80, 0, 0.2f, 0.3f)}},
        {"teleport 0", 0.45f, {tone(W::Sine, 1800, 300, 0, 0.45f, 0.5f, 0.01f)}},
        {"teleport 1", 0.45f, {tone(W::Sine, 300, 1800, 0, 0.45f, 0.5f, 0.01f)}},
        {"teleport 2", 0.50f, {tone(W::Triangle, 900, 900, 0, 0.5f, 0.45f, 0.01f), tone(W::Sine, 1350, 1350, 0, 0.5f, 0.2f)}},
        {"destroy 2", 0.50f, {tone(W::Noise, 900, 150, 0, 0.5f, 0.75f, 0.002f, 1.3f), tone(W::Sine, 120, 50, 0, 0.3f, 0.4f)}},
    };
}

// A loop of whole beats: a held drone whose frequencies fit a whole number of cycles into the loop
// (so the loop point is seamless) and short notes that start and end inside the loop.
struct Song {
    // The loop lasts beats * 60 / bpm seconds: 8 beats at 120 bpm make 4 s.
    float beats, bpm;
    std::vector<float> drone;  // Hz; rounded to whole cycles per loop
    W noteWave;
    std::vector<float> notes;  // one per beat, 0 = rest
    // Applied before normalisation, so it counts relative to the drone's 0.25 and the notes' 0.35;
    // 0 leaves the hiss out.
    float noiseGain;
};

std::vector<uint8_t> song(const Song& s, uint32_t seed) {
    const float beat = 60.f / s.bpm;
    const float seconds = s.beats * beat;
    Track t(seconds);
    for (float hz : s.drone) {
        Tone d;
        d.wave = W::Sine;
        // At 16 beats and 180 bpm the loop lasts 5.333 s, so 73.42 Hz would make 391.57 cycles;
        // that rounds to 392 and the drone plays at 73.5 Hz. Unrounded, the sine would break off
        // mid-cycle and click at each repeat.
        d.f0 = d.f1 = std::round(hz * seconds) / seconds;
        d.length = seconds;
        d.gain = 0.25f;
        // No rise here, and the power of 0 below makes the fall factor 1 on every sample, the last
        // included, since pow(0, 0) is 1. With the defaults the drone would fade in and out on
        // each pass.
        d.attack = 0;
        d.decayPower = 0;
        t.add(d);
    }
    for (size_t i = 0; i < s.notes.size(); ++i) {
        // Besides leaving the beat silent, this keeps a zero frequency out of the f1 / f0 division
        // in Track::add.
        if (s.notes[i] <= 0) continue;
        // Ending after 0.9 of a beat leaves a gap before the next note and before the loop point:
        // at 120 bpm the eighth note runs from 3.5 s to 3.95 s of a 4 s loop.
        t.add(tone(s.noteWave, s.notes[i], s.notes[i], i * beat, beat * 0.9f, 0.35f, 0.01f, 1.2f));
    }
    if (s.noiseGain > 0) {
        Tone n;
        n.wave = W::Noise;
        n.f0 = n.f1 = 6000;
        n.length = seconds;
        n.gain = s.noiseGain;
        n.attack = 0;
        n.decayPower = 0;
        t.add(n, seed);
    }
    return t.toWav(0.7f);
}

bool generateSounds(Context& ctx) {
    const auto all = effects();
    // Checked before the first write, so a list of the wrong length produces no files at all.
    if (all.size() != 39) return false;  // res/sound/0..38
    for (size_t i = 0; i < all.size(); ++i) {
        Track t(all[i].seconds);
        // Each tone of an effect takes the next seed, and the step of 7919 keeps the effects'
        // seeds apart: effect 0 starts at 1000, effect 1 at 8919.
        uint32_t seed = 1000 + uint32_t(i) * 7919;
        for (const auto& tn : all[i].tones) t.add(tn, seed++);
        if (!ctx.writeFile("res/sound/" + std::to_string(i) + ".wav", t.toWav())) return false;
    }
    const Song songs[] = {
        // 0: the airship, played once: a low hum with a slow figure.
        {8, 120, {55, 82.5f}, W::Triangle, {220, 0, 247, 0, 262, 0, 247, 0}, 0.02f},
        // 1: rain: soft notes over a steady hiss.
        {12, 144, {110}, W::Sine, {523, 0, 659, 0, 587, 0, 523, 0, 440, 0, 494, 0}, 0.08f},
        // 2: the charging theme: a quicker arpeggio.
        {16, 180, {73.42f, 110}, W::Square, {294, 370, 440, 587, 294, 370, 440, 587, 330, 392, 494, 659, 330, 392, 494, 659}, 0},
    };
    // The seed reaches only the hiss, so it makes no difference to track 2, whose noise gain is 0.
    for (size_t i = 0; i < std::size(songs); ++i)
        if (!ctx.writeFile("res/music/" + std::to_string(i) + ".wav", song(songs[i], 77 + uint32_t(i)))) return false;
    return true;
}

}  // namespace

ASSETGEN_REGISTER("sounds", generateSounds);

}  // namespace assetgen
