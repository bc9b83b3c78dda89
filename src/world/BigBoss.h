#pragma once
// The big boss (template 70): a large monster drawn from shared effect data with its own attack
// choreography, driven by the server step by step: it shoots, rushes and slams at the characters
// the server names, leaves the screen upward and lands elsewhere with a ground wave, glides home,
// turns into its second form, vanishes. Form 0 draws data 101, forms 1 and 2 data 100; form 2 (also
// reached by an order) plays the second set of sequences.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/BigKindMob.h"

class EffectData;

class BigBoss : public BigKindMob {
public:
    static constexpr int8_t ATTACK_SHOOT = 0, ATTACK_RUSH = 1, ATTACK_SLAM = 2, ATTACK_LEAVE = 3, ATTACK_HIT = 4,
                            ATTACK_VOLLEY = 7;
    static constexpr int32_t DART_ID = 24;
    static constexpr int32_t kWaveSteps = 50;
    inline static const std::vector<int32_t> standFrames{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    inline static const std::vector<int32_t> standFrames2{37, 37, 37, 38, 38, 38, 39, 39, 40,
                                                          40, 40, 39, 39, 39, 38, 38, 38};
    inline static const std::vector<int32_t> shootFrames{0, 0, 34, 34, 35, 35, 36, 36, 2, 2, 1, 1};
    inline static const std::vector<int32_t> rushFrames{0,  0,  0,  4,  4,  6,  6,  9,  9,  10, 10, 13,
                                                        13, 15, 15, 17, 17, 19, 19, 21, 21, 23, 23};
    inline static const std::vector<int32_t> rushFrames2{37, 37, 5,  5,  7,  7,  11, 11, 14, 14,
                                                         16, 16, 18, 18, 20, 20, 22, 22, 24, 24};
    inline static const std::vector<int32_t> slamFrames{0,  0,  1,  1,  4,  4,  6,  6,  8, 8, 25, 25,
                                                        26, 26, 28, 28, 30, 30, 32, 32, 2, 2, 1,  1};
    inline static const std::vector<int32_t> slamFrames2{37, 37, 37, 38, 38, 5,  5,  7,  7,  11, 11,
                                                         27, 27, 29, 29, 31, 31, 33, 33, 38, 38};
    inline static const std::vector<int32_t> riseFrames{8, 8, 9, 9, 10, 10, 12, 12};
    inline static const std::vector<int32_t> fallFrames{0,  0,  1,  1,  4,  4,  6,  6,  8, 8, 25, 25,
                                                        26, 26, 28, 28, 30, 30, 32, 32, 2, 2, 1,  1};
    // The data all big bosses share.
    inline static std::shared_ptr<EffectData> data;
    static void resetState() { data.reset(); }

    BigBoss(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp, int32_t form);

    int32_t landX = 0, landY = 0;
    bool isSecondForm = false;
    bool isRising = false, isFalling = false;
    int32_t flightSpeed = 0;
    int32_t waveStep = 0;
    bool waveActive = false;

    // Data 100 or 101; data 100 also stands the boss.
    void loadData(int32_t id);
    void setAttack(std::vector<std::shared_ptr<Char>> targets, std::vector<int32_t> damages, int8_t kind);
    void startLeave();
    // Where it lands and rests from now on.
    void setHome(int32_t x, int32_t y);

    int32_t getY() const override { return isSecondForm ? y - 20 : y - 60; }
    int32_t getWidth() const override { return 60; }
    int32_t getHeight() const override { return 40; }
    void update() override;
    void paint(DrawContext& g) override;

private:
    void updateFlight();
    void updateAttackKind();
    // The last advance of a pass still runs; the boss stands afterwards.
    void endTest(const std::vector<int32_t>& seq);
    void startWave();
    void paintWave();
};
