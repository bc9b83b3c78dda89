#pragma once
// A skill's animation on the map or the screen: a battlefield result banner, or a visible part of
// the special skills 24, 25 and 26 (charge auras, beam, volley, whirlwind and the blasts and muzzle
// flashes they start). The kind picks the set-up, the per-tick update and the paint; an effect runs
// until its duration or its animation ends and then leaves its layer list (SkillEffectList).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/ObjectList.h"

class Char;
class DrawContext;
class EffectImage;
class FlyingProjectile;

class SkillEffect {
public:
    static constexpr int16_t KIND_BANNER_0 = 0, KIND_BANNER_1 = 1, KIND_BANNER_2 = 2;
    static constexpr int16_t KIND_BLAST = 16, KIND_MUZZLE = 17;
    static constexpr int16_t KIND_CHARGE_BACK_24 = 18, KIND_CHARGE_BACK_25 = 19, KIND_CHARGE_BACK_26 = 20;
    static constexpr int16_t KIND_CHARGE_FRONT_24 = 21, KIND_CHARGE_FRONT_25 = 22, KIND_CHARGE_FRONT_26 = 23;
    static constexpr int16_t KIND_BEAM = 24, KIND_VOLLEY = 25, KIND_WHIRLWIND = 26;
    // A caster wearing this outfit stands a little apart from its auras.
    static constexpr int32_t OFFSET_OUTFIT = 1265;
    static constexpr int32_t kVolleyShots = 15;

    using Targets = std::vector<std::shared_ptr<FlyingProjectile>>;

    // Per image number: frame width, whole image height, frame count (the frame height is the
    // image height divided by the frame count).
    struct ImageGeometry {
        int16_t frameWidth, imageHeight, frameCount;
    };
    static constexpr std::array<ImageGeometry, 53> IMAGE_GEOMETRY{{
        {68, 264, 4},  {30, 120, 4},  {66, 280, 4},  {0, 0, 1},    {111, 68, 2},  {90, 68, 2},  {125, 68, 2},
        {47, 282, 6},  {10, 40, 4},   {92, 525, 7},  {62, 372, 6}, {80, 352, 4},  {80, 352, 4}, {80, 352, 4},
        {72, 240, 3},  {20, 42, 3},   {65, 160, 4},  {50, 300, 6}, {84, 168, 2},  {90, 540, 6}, {180, 900, 6},
        {62, 186, 3},  {34, 80, 4},   {140, 560, 4}, {64, 600, 6}, {36, 200, 5},  {35, 200, 5}, {50, 250, 5},
        {50, 240, 6},  {68, 264, 4},  {30, 120, 4},  {92, 525, 7}, {62, 372, 6},  {80, 352, 4}, {80, 352, 4},
        {80, 352, 4},  {72, 240, 3},  {20, 42, 3},   {65, 160, 4}, {50, 300, 6},  {50, 300, 6}, {84, 168, 2},
        {84, 168, 2},  {90, 540, 6},  {180, 900, 6}, {62, 186, 3}, {34, 80, 4},   {140, 560, 4}, {140, 560, 4},
        {64, 600, 6},  {35, 200, 5},  {50, 250, 5},  {50, 240, 6},
    }};

    // With a caster: a private copy of it (the creator makes it) and the target point.
    SkillEffect(int32_t kind, int32_t variant, int32_t level, std::shared_ptr<Char> caster,
                std::shared_ptr<FlyingProjectile> targetPoint, int32_t layer, int32_t durationMs, int32_t scatter,
                int32_t tag);
    // At a point, with a direction (-1 left) and target records (copied).
    SkillEffect(int32_t kind, int32_t variant, int32_t level, int32_t x, int32_t y, int32_t layer, int32_t direction,
                int32_t durationMs, const Targets& targets, int32_t tag = 0);

    // Once per tick from its list; a failure logs "ERR update: " and ends the effect.
    void update();
    // Nothing when ended or before the first tick; a failure logs and ends the effect.
    void paint(DrawContext& g);

    // ---- common record ----
    ObjectList<std::shared_ptr<FlyingProjectile>> pieces{"EffectEnd VecEffEnd"};
    std::shared_ptr<EffectImage> image;
    std::vector<uint8_t> frameSeq, frameSeq2;
    int32_t level = 0;
    int8_t tag = 0;
    int32_t kind = 0;
    int32_t variant = 0;
    int32_t scatter = 0;
    int32_t lifeTicks = 0;
    int32_t ticksPerFrame = 4;
    int32_t x = 0, y = 0;
    int32_t facing = 1;
    int32_t transform = 0;
    int32_t layer = 0;
    int32_t tick = 0;
    int32_t currentY = 0, fallSpeed = 0, stopY = 0;
    int16_t durationMs = 0;
    int64_t startTime = 0;
    bool ended = false;
    std::shared_ptr<Char> caster;
    Targets targets;
    std::shared_ptr<FlyingProjectile> targetPoint;
    // Empty for kinds without an image set.
    std::vector<std::shared_ptr<EffectImage>> images;
    // True when some image of the set was not yet available by name (the fallback is used).
    bool usedFallback = false;

    // ---- beam (24) ----
    int32_t beamLength = 0, frameHeight = 0, reach = 0;
    bool latched = false;
    // ---- volley (25) ----
    int32_t stagger = 0;
    // ---- whirlwind (26) ----
    int32_t phase = 0;
    int32_t anchorX = 0, anchorY = 0;
    int32_t liftHeight = 19, liftOffset = 25;
    int32_t frameA = 0, frameB = 0;
    int32_t riseOffset = 1, accel = 1;
    int32_t spinTicks = 90, spinSpeed = 1;
    int32_t angle = 25, baseAngle = 25, angleStep = 360;
    int32_t targetCount = 1;
    std::vector<int32_t> offsetX, offsetY, heldXs, heldYs;

    // The whirlwind's targets: held on their circle points (or let go), hidden (or shown).
    void holdTargets(bool held);
    void hideTargets(bool hidden);

    // The frame of the tick for an image: (tick / ticksPerFrame) modulo its frame count.
    int32_t frameOfTick(const EffectImage& img) const;

private:
    void begin();
    void loadImages();
    void setUp();
    void updateKind();
    void paintKind(DrawContext& g);
    // Ends by the canvas clock with a duration, else after one pass of images[0].
    void endByDurationOrFrames();
    void placeFront();

    void setUpBeam();
    void updateBeam();
    void paintBeam(DrawContext& g);
    void setUpVolley();
    void updateVolley();
    void paintVolley(DrawContext& g);
    void setUpWhirlwind();
    void updateWhirlwind();
    void paintWhirlwind(DrawContext& g);
    void circleStep();
};

// One of the four layer lists of the skill effects.
class SkillEffectList : public ObjectList<std::shared_ptr<SkillEffect>> {
public:
    // Layer 0, painted last in screen pixels; 1 after middleLayer; 2 after the characters and the
    // speech bubbles; any other layer behind the footprints and the characters.
    static SkillEffectList topLayer, frontLayer, middleLayer, backLayer;

    // Updates topLayer, middleLayer, frontLayer, backLayer, each from its last element to its first,
    // and removes each effect that has ended.
    static void updateAll();
    // In list order, every effect that has not ended.
    void paint(DrawContext& g) const;
    // Ends and removes every effect of all four lists.
    static void clearAll();
    // Every list empty.
    static void resetState();
};
