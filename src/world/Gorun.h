#pragma once
// The boss that the server presents as a character (a character-info message with the clan id
// -100): idle it behaves and is drawn like any character; on order it plays attacks drawn from
// the shared effect data 102 and 103: a ground wave that runs along the floor to a point, a leap
// followed by a dash through its targets, and a grab that snatches a character and carries it
// back.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/Char.h"

class Effect;
class EffectData;

class Gorun : public Char {
public:
    static constexpr int8_t ACTION_NONE = -1, ACTION_WAVE = 0, ACTION_LEAP = 1, ACTION_POSE = 2, ACTION_DASH = 3;
    static constexpr int32_t DATA_A = 102, DATA_B = 103;
    static constexpr int32_t kWaveStep = 30;
    static constexpr int32_t kWaveStartFrame = 11;
    inline static const std::vector<int32_t> waveFrames{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 5,
                                                        5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    inline static const std::vector<int32_t> leapFrames{0, 0, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9, 9, 10, 10};
    inline static const std::vector<int32_t> poseFrames{0, 0, 1, 1, 2, 2, 3,  3,  4,  4,  5,  5,  6,
                                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12};
    inline static const std::vector<int32_t> dashFrames{13, 13, 14, 14, 15, 15, 16, 16};
    // Shared by every Gorun; loaded again by each construction.
    inline static std::shared_ptr<EffectData> dataA, dataB;
    static void resetState() {
        dataA.reset();
        dataB.reset();
    }

    Gorun();

    int32_t frameIndex = 0;
    int32_t savedFacing = 0;
    bool waveRunning = false;
    std::shared_ptr<Effect> grabEffect;
    std::shared_ptr<Char> grabbed;
    int32_t targetX = 0, targetY = 0;
    std::vector<std::shared_ptr<Char>> targets;
    std::vector<int32_t> damages;
    int32_t waveOffset = 0;
    // -1 none, 0 wave, 1 leap, 2 the pose after the wave, 3 dash.
    int8_t action = ACTION_NONE;
    int32_t frame = 0;
    int32_t dashIndex = 0;

    // Faces the point (x, y) whatever the targets.
    void setAction(int8_t action, int32_t x, int32_t y, std::vector<std::shared_ptr<Char>> targets,
                   std::vector<int32_t> damages);
    // The own character or a character of the map; nothing when the id names neither.
    void grab(int32_t charId);
    // The grab victim is shown again and the grab ends.
    void release();

    void update() override;
    void paint(DrawContext& g) override;

private:
    void updateGrab();
    void updateWave();
    void updateDash();
    void advanceFrame();
    const std::vector<int32_t>& sequence() const;
};
