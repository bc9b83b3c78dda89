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
};
