#pragma once
// The settings' sound table. Completed later with the settings panels; for now the calls of the
// application core, counting the click sounds.
#include <cstdint>
#include <memory>

class GameSettings {
public:
    static GameSettings& getInstance() {
        static GameSettings settings;
        return settings;
    }
    // Hands the music and sound ids to the sound player. Completed later.
    void loadSounds(int32_t /*unused*/) {}
    // The click sound (sound 8 at 0.5); played with the sound player later, counted now.
    void playButtonClick() { ++clickCount; }
    // Stops what is playing. Completed later.
    void stopMusic() {}

    int32_t clickCount = 0;

    // ---- Cues of the menu, the chat popup and the lucky wheel (least form, added with those
    // widgets; completed later with the settings: each plays its sound of the sound list) ----
    // Sound 7 at 0.5: the menu opens.
    void playButtonClose() { cue(7); }
    // Sound 13 at 0.5: a chat popup opens.
    void playOpenDialog() { cue(13); }
    // The lucky wheel: 22 at 0.5 (a round opens), 23 at 0.2 (the draw), 0 at 0.3 (a pick), 1 at 0.1
    // (a ball lands), 19 at 0.5 on every fifteenth beam cue.
    void playRevive() { cue(22); }
    void playGong() { cue(23); }
    void playGetItem() { cue(0); }
    void playMoveSoft() { cue(1); }
    void tickWheelSound() {
        ++cueCount;
        if (cueCount % 15 == 0) lastCue = 19;
    }
    // Every cue is counted; lastCue is the sound number of the last one that played.
    int32_t cueCount = 0;
    int32_t lastCue = -1;

private:
    void cue(int32_t sound) {
        ++cueCount;
        lastCue = sound;
    }
};
