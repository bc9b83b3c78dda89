#pragma once
// A monster on the current map: its kind, place, HP, state and frame, and what it attacks. This
// is the record; its update and painting are completed later with the monsters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectList.h"
#include "world/MapObject.h"
#include "world/MobTemplate.h"

class Char;
class DrawContext;
class Image;

class Mob : public MapObject {
public:
    // ---- movement types (MobTemplate::type) ----
    static constexpr int8_t MOB_TYPE_STILL = 0;
    static constexpr int8_t MOB_TYPE_GROUND = 1;  // 2 and 3 behave alike
    static constexpr int8_t MOB_TYPE_FLY = 4;
    static constexpr int8_t MOB_TYPE_HOP = 5;
    // ---- status values ----
    static constexpr int32_t MOB_GONE = 0;
    static constexpr int32_t MOB_DYING = 1;
    static constexpr int32_t MOB_STAND = 2;
    static constexpr int32_t MOB_ATTACK = 3;
    static constexpr int32_t MOB_REST = 4;
    static constexpr int32_t MOB_WALK = 5;
    static constexpr int32_t MOB_FALL = 6;
    static constexpr int32_t MOB_INJURED = 7;

    // The sequences of the first frame group (templates below 58, 66 and 69 to 72).
    inline static const std::vector<int32_t> STAND_FRAMES_A = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    inline static const std::vector<int32_t> MOVE_FRAMES_BIG_A = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2};
    inline static const std::vector<int32_t> MOVE_FRAMES_SMALL_A = {1, 1, 2, 2, 3, 3, 2};
    inline static const std::vector<int32_t> NEAR_ATTACK_FRAMES_A = {4, 5, 6};
    inline static const std::vector<int32_t> FAR_ATTACK_FRAMES_A = {7, 8, 9};

    // ---- class-level state ----
    // Every kind, by template id.
    inline static std::vector<std::shared_ptr<MobTemplate>> templates;
    // Template ids (decimal) whose data this class loaded, oldest first, at most 16.
    inline static ObjectList<std::string> loadedTemplates;
    // Template ids (decimal) met on the current map.
    inline static ObjectList<std::string> mapTemplates;
    // "/mainImage/myTexture2dmobHP.png"; loaded with the monsters' code later, absent until then.
    inline static std::shared_ptr<Image> hpImage;
    static void resetState();

    // ---- the record ----
    bool hasImageLook = false;
    int16_t imageLookId = 0;
    bool isParalysed = false;
    int32_t paralysisSeconds = 0;
    int64_t paralysisStepTime = 0;
    // While a character holds the monster: the effect id shown on it; 0 = not held.
    int32_t holdEffectId = 0;
    int64_t hp = 0, maxHp = 0;

    Mob() = default;
    // The record of one monster of the map information, in the message's field order.
    Mob(int32_t mobId, bool flagA, bool isRooted, bool flagB, bool isFrozen, bool isBound, int32_t templateId,
        int32_t attribute, int64_t hp, int8_t level, int64_t maxHp, int16_t x, int16_t y, int8_t status,
        int8_t eliteLevel)
    {
        this->mobId = mobId;
        this->flagA = flagA;
        this->isRooted = isRooted;
        this->flagB = flagB;
        this->isFrozen = isFrozen;
        this->isBound = isBound;
        this->templateId = templateId;
        this->attribute = attribute;
        this->hp = hp;
        this->level = level;
        this->maxHp = maxHp;
        this->x = x;
        this->y = y;
        this->status = status;
        this->eliteLevel = eliteLevel;
    }
    int32_t x = 0, y = 0;
    int32_t facing = 1;
    // Vertical direction of fliers and hoppers: 1 down, -1 up.
    int32_t vDir = 1;
    int32_t status = MOB_GONE;
    // Counters whose meaning depends on status.
    int32_t p1 = 0, p2 = 0, p3 = 0;
    int32_t homeX = 0, homeY = 0;
    // From the kind's data: hit tests, dart origins, the HP bar.
    int32_t width = 0, height = 0;
    int32_t injureTicks = 0;
    // The number the server names the monster by: its index in the map's monster list, or for a
    // companion its owner's character id.
    int32_t mobId = 0;
    // The five flags of the map message.
    bool flagA = false, isRooted = false, flagB = false, isFrozen = false, isBound = false;
    bool isSettled = false;
    // Written and read by the automation only.
    int64_t autoAttackTime = 0;
    int32_t autoAttackCount = 0;
    int32_t templateId = 0;
    std::weak_ptr<Char> targetChar;
    int64_t attackDamage = 0;
    int32_t attackMpLoss = 0;
    int32_t attribute = 0;
    int8_t eliteLevel = 0;
    int8_t level = 0;
    bool isBig = false;
    // The monster belongs to a character; requests then name it by its full id.
    bool isCompanion = false;
    // The owner's character id of a companion (0 for the map's own monsters).
    int32_t ownerId = 0;
    bool isDisplaced = false;
    int32_t displayX = 0, displayY = 0;
    int32_t shadowX = 0, shadowY = 0;
    bool shadowSearching = false;
    int32_t shadowSteps = 0;
    bool hasShadow = true;
    int32_t frameIndex = 0;
    int32_t frame = 0;
    bool bobUp = false;
    int32_t bobTicks = 0, bobOffset = 0;
    // 0, 1 or 2: which aura an elite monster shows.
    int32_t auraKind = 0;
    bool hitPending = true;
    std::vector<int32_t> standFrames = STAND_FRAMES_A;
    std::vector<int32_t> moveFramesBig = MOVE_FRAMES_BIG_A;
    std::vector<int32_t> moveFramesSmall = MOVE_FRAMES_SMALL_A;
    std::vector<int32_t> nearAttackFrames = NEAR_ATTACK_FRAMES_A;
    std::vector<int32_t> farAttackFrames = FAR_ATTACK_FRAMES_A;
    std::vector<int32_t> hurtFrames = {0};
    int32_t hpPercent = 100, shownHpPercent = 100;
    std::shared_ptr<Image> hpBarImage;
    int32_t hpBarStep = 0;
    bool isHidden = false;
    std::weak_ptr<Char> injurer;
    bool isKilled = false;
    std::weak_ptr<Mob> targetMob;
    int32_t standTicks = 0;
    bool isStunned = false;
    bool hasMark = false;
    std::vector<std::vector<int32_t>> frameTable = std::vector<std::vector<int32_t>>(6, {0, 0, 0, 0, 1, 1, 1, 1});
    bool frameTablePending = true;

    // ---- map object ----
    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
    int32_t getWidth() const override { return width; }
    int32_t getHeight() const override { return height; }
    // Completed later with the monsters' update.
    void stopMoving() override {}
    bool isOutOfPlay() const override { return status == MOB_GONE || status == MOB_DYING; }
    virtual void setImageLook(int16_t id) {
        imageLookId = id;
        hasImageLook = true;
    }
    virtual void clearImageLook() { hasImageLook = false; }
    // Completed later with the monsters.
    virtual void update() {}
    virtual void paint(DrawContext& /*g*/) {}

    // The kind, or null when the table lacks it.
    std::shared_ptr<MobTemplate> getTemplate() const;
};
