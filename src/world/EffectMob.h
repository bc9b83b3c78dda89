#pragma once
// A large monster drawn from the shared effect data 108 that the server drives step by step: it
// stands at an anchor and eases back to it, walks back to an x it is sent to, and rushes or strikes
// at the characters the server names, each with the server's damage.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/BigKindMob.h"

class EffectData;

class EffectMob : public BigKindMob {
public:
    static constexpr int32_t DATA_ID = 108;
    static constexpr int8_t ATTACK_RUSH = 3, ATTACK_STRIKE = 4;
    inline static const std::vector<int32_t> idleFrames{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    inline static const std::vector<int32_t> returnFrames{0, 0, 0, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    inline static const std::vector<int32_t> rushFrames{0, 0, 0, 4, 4, 4, 5, 5, 5, 6, 6, 6};
    inline static const std::vector<int32_t> strikeFrames{0, 0, 0, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10, 11, 11};
    // The shared data, replaced by every construction.
    inline static std::shared_ptr<EffectData> data;
    static void resetState() { data.reset(); }

    // x + 20 is the position and the anchor; standing.
    EffectMob(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp, int32_t attribute);

    int32_t anchorX = 0, anchorY = 0;

    void loadData();
    // Kinds 3 (rush) and 4 (strike) play; any other poses in MOB_ATTACK.
    void setAttack(std::vector<std::shared_ptr<Char>> targets, std::vector<int32_t> damages, int8_t kind);
    void moveTo(int32_t x);
    // Off the map at (-1000, -1000).
    void hideAway();

    int32_t getY() const override { return y - 40; }
    int32_t getWidth() const override { return 40; }
    int32_t getHeight() const override { return 40; }
    void update() override;
    void paint(DrawContext& g) override;

private:
    void updateIdle(bool dust);
    void updateReturn();
    void updateAttackKind();
};
