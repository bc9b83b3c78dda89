#pragma once
// A large monster drawn from the shared effect data 109 that the server drives step by step: it
// stands at an anchor and eases back to it, and rushes, throws darts or leaps at the characters the
// server names, each with the server's damage.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/BigKindMob.h"

class EffectData;

class LeapMob : public BigKindMob {
public:
    static constexpr int32_t DATA_ID = 109;
    static constexpr int8_t ATTACK_RUSH = 0, ATTACK_THROW = 1, ATTACK_JUMP = 2;
    static constexpr int32_t DART_ID = 24;
    inline static const std::vector<int32_t> idleFrames{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    inline static const std::vector<int32_t> rushFrames{0, 0, 0, 7, 7, 7, 8, 8, 8, 9, 9, 9};
    inline static const std::vector<int32_t> throwFrames{0, 0, 0, 10, 10, 10, 11, 11, 11, 12, 12, 12};
    inline static const std::vector<int32_t> jumpFrames{4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 6, 3, 3, 3, 2, 2, 2, 1, 1, 1};
    inline static std::shared_ptr<EffectData> data;
    static void resetState() { data.reset(); }

    LeapMob(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp, int32_t attribute);

    int32_t anchorX = 0, anchorY = 0;

    void loadData();
    // Kinds 0 (rush), 1 (throw) and 2 (jump) play; any other poses in MOB_ATTACK.
    void setAttack(std::vector<std::shared_ptr<Char>> targets, std::vector<int32_t> damages, int8_t kind);
    void hideAway();

    int32_t getY() const override { return y - 50; }
    int32_t getWidth() const override { return 50; }
    int32_t getHeight() const override { return 40; }
    void update() override;
    void paint(DrawContext& g) override;

private:
    void updateIdle(bool dust);
    void updateAttackKind();
};
