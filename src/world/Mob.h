#pragma once
// A monster on the current map: its kind, place, HP, state and frame, and what it attacks. The
// game screen calls update once per tick (Mob_update.cpp) and paint once per frame
// (Mob_paint.cpp); the message handling builds the monsters and changes them through the
// operations below. The subclasses of the big kinds replace update and paint.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ObjectList.h"
#include "world/MapObject.h"
#include "world/MobTemplate.h"

class Char;
class DrawContext;
class EffectData;
class Image;

class Mob : public MapObject, public std::enable_shared_from_this<Mob> {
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
    // ---- frame groups, by template id ----
    static constexpr int32_t FRAME_GROUP_A = 0;  // below 58, 66, 69 to 72
    static constexpr int32_t FRAME_GROUP_B = 1;  // 58 to 65, 67, 68
    static constexpr int32_t FRAME_GROUP_C = 2;  // 73 and above, except 76
    static constexpr int32_t FRAME_GROUP_D = 3;  // 76
    static int32_t frameGroup(int32_t templateId);

    // The sequences of each group: stand, big move, small move, near attack, far attack.
    struct FrameSequences {
        std::vector<int32_t> stand, moveBig, moveSmall, nearAttack, farAttack;
    };
    static const FrameSequences& sequencesOf(int32_t group);
    inline static const std::vector<int32_t> STAND_FRAMES_A = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    inline static const std::vector<int32_t> MOVE_FRAMES_BIG_A = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2};
    inline static const std::vector<int32_t> MOVE_FRAMES_SMALL_A = {1, 1, 2, 2, 3, 3, 2};
    inline static const std::vector<int32_t> NEAR_ATTACK_FRAMES_A = {4, 5, 6};
    inline static const std::vector<int32_t> FAR_ATTACK_FRAMES_A = {7, 8, 9};

    // A data drop found by an update or paint reloads the kind at most this often; a request to
    // the server counts as outstanding until its answer, or for this long.
    static constexpr int64_t kReloadIntervalMs = 3000;
    static constexpr int64_t kRequestTimeoutMs = 30000;
    // A dying body this far below the map's pixel height finishes.
    static constexpr int32_t kFallOutMargin = 200;
    // The big boss kind loads its own data.
    static constexpr int32_t BIG_BOSS_TEMPLATE = 70;

    // ---- class-level state ----
    // Every kind, by template id.
    inline static std::vector<std::shared_ptr<MobTemplate>> templates;
    // Template ids (decimal) whose data this class loaded, oldest first, at most 16.
    inline static ObjectList<std::string> loadedTemplates;
    // Template ids (decimal) met on the current map.
    inline static ObjectList<std::string> mapTemplates;
    // "/mainImage/myTexture2dmobHP.png" (loadImages); the character's HP bar and the focused
    // ground item's marker draw it too.
    inline static std::shared_ptr<Image> hpImage;
    static void loadImages();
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
    // The record of one monster of the map information, in the message's field order: loads the
    // kind's data (not for the big boss kind), notes the kind as met on the map, and takes the
    // frame sequences of the kind's group.
    Mob(int32_t mobId, bool flagA, bool isRooted, bool flagB, bool isFrozen, bool isBound, int32_t templateId,
        int32_t attribute, int64_t hp, int8_t level, int64_t maxHp, int16_t x, int16_t y, int8_t status,
        int8_t eliteLevel);
    ~Mob() override = default;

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
    // A walking monster stops and stands for 50 ticks.
    void stopMoving() override;
    bool isOutOfPlay() const override { return status == MOB_GONE || status == MOB_DYING; }
    virtual void setImageLook(int16_t id) {
        imageLookId = id;
        hasImageLook = true;
    }
    virtual void clearImageLook() { hasImageLook = false; }
    // One game tick (Mob_update.cpp).
    virtual void update();
    // The shadow, the body and, when the own character focuses it, the HP bar (Mob_paint.cpp).
    virtual void paint(DrawContext& g);

    // ---- the kind and its data ----
    // The kind, or null when the table lacks it.
    std::shared_ptr<MobTemplate> getTemplate() const;
    // Makes sure the kind's data is loaded from the resources or asked of the server; takes the
    // size from it.
    void loadTemplateData();
    // When 10 or more kinds hold data, drops all of it.
    static void trimTemplateData();
    static bool isMapTemplate(const std::string& idText);
    // The stored frame table of the kind replaces the six sequences, once.
    void applyFrameTable();
    bool hasFrameTableFormat() const;
    // The kind exists, its data object exists (even while empty) and the monster is not gone.
    bool isActive() const;
    // One step of a sequence.
    void nextFrame(const std::vector<int32_t>& seq);
    // The kind's data arrived: every monster of the kind takes its size.
    static void dataArrived(int32_t templateId);
    // The server's data of a kind (format 0 the sequenced layout, else the sized one; 2 also
    // means the kind has a frame table) and its image; false for a kind the table lacks.
    static bool receiveTemplateData(int32_t templateId, const std::vector<int8_t>& bytes, int8_t format,
                                    const std::vector<int8_t>& imageBytes);
    // The whole template table, replaced.
    static void setTemplates(std::vector<std::shared_ptr<MobTemplate>> table) { templates = std::move(table); }

    // ---- HP ----
    void updateHpBar();
    // hp x 100 / maxHp, truncated; a maxHp of 0 or less gives 0, or 100 while hp is above 0.
    static int32_t percentOf(int64_t hp, int64_t maxHp);

    // ---- kinds and finders ----
    bool isSpecialKind() const;
    static std::shared_ptr<Mob> findBigBoss();
    static std::shared_ptr<Mob> findLeapMob();
    static std::shared_ptr<Mob> findEffectMob();
    static std::shared_ptr<Mob> bigMobAt(int32_t index);

    // ---- skill marks ----
    void clearHoldEffect() {
        if (holdEffectId != 0) holdEffectId = 0;
    }
    void clearStun() { isStunned = false; }
    void clearMark() { hasMark = false; }
    // A timed paralysis of that many seconds from now.
    void startParalysis(int32_t seconds);

    // ---- what the message handling asks of it ----
    void attackChar(const std::shared_ptr<Char>& target);
    // The attack of the server's message: its damage and KI loss, then attackChar.
    void attackChar(const std::shared_ptr<Char>& target, int64_t damage, int32_t mpLoss) {
        attackDamage = damage;
        attackMpLoss = mpLoss;
        attackChar(target);
    }
    void attackMob(const std::shared_ptr<Mob>& target);
    void startInjure();
    void startDie();
    // Accepted only while gone or dying: back home with new HP, walking.
    bool respawn(int32_t attribute, int8_t eliteLevel, int64_t newHp);
    // A new HP (and, when given, full HP); damage of 2 or more starts the hurt animation.
    void setHp(int64_t newHp, std::optional<int64_t> newMaxHp);

    // ---- steps of update and paint ----
    void updateShadow();
    void updateAura();
    void updateStand();
    void updateAttack();
    void updateWalk();
    void paintShadow(DrawContext& g);
    // The ledge clip of the shadow at (shadowX, shadowY).
    void setShadowClip(DrawContext& g) const;
    bool isOnScreen() const;

protected:
    // The start the big kinds share: id, kind, HP, the home 20 pixels right of x, standing.
    void initBigKind(int32_t mobId, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp);
    // A walk ends: standing, its path cleared; false when the monster was not walking.
    bool standFromWalk();
    // ---- shared by the big kinds (Mob_bigKinds.cpp) ----
    // Effect data dataId from "/x<zoom>/effectdata/<id>/data" with its image; when it cannot be
    // read the server is asked for this monster's data. width and height come from the result.
    std::shared_ptr<EffectData> loadBigData(int32_t dataId);
    // A quarter of the way (toward zero) to (ax, ay) while the monster stands elsewhere.
    void easeToward(int32_t ax, int32_t ay);
    // frameIndex + 1, 0 past the end, then frame = seq[frameIndex]; an empty row changes nothing.
    void advanceFrame(const std::vector<int32_t>& seq);
    // 1 when x is left of the first target, else -1; unchanged without targets.
    void faceFirstTarget(const std::vector<std::shared_ptr<Char>>& targets);
    // Every target takes its damage and, with an effect id above 0, shows that map effect.
    static void hitTargets(const std::vector<std::shared_ptr<Char>>& targets, const std::vector<int32_t>& damages,
                           int32_t mapEffectId);
    // The HP bar twice as wide as a plain one, centred on x, its top at y - height - 5; with
    // trailing, the lost part drains as for a plain monster.
    void paintWideHpBar(DrawContext& g, bool trailing);
    // A big kind drawn from its shared effect data: the look or the frame, its shadow (while
    // hasShadow, or always), the wide HP bar. False when nothing was drawn at its own place
    // (no data, hidden, or drawn displaced).
    bool paintDataBody(DrawContext& g, const std::shared_ptr<EffectData>& data, bool alwaysShadow = false);
    // "/mainImage/shadowBig.png", loaded on first use.
    static std::shared_ptr<Image> bigShadow();
    inline static std::shared_ptr<Image> bigShadowImage;
    // The game view widened by the map offset above and below.
    static void clipToView(DrawContext& g);
    void updateFall();
    void updateInjured();
    // Loads the kind again when a cache bound dropped its data (at most once per kind every
    // kReloadIntervalMs).
    void reloadDroppedData();

private:
    int32_t group() const { return frameGroup(templateId); }
    // The hurt frame of this tick while paralysed, and the frame of a dying body.
    int32_t hurtFrameOfTick() const;
    int32_t deathFrame() const;
    void updateDying();
    void updateRest();
    void deliverPendingHit();
    void dartsAtChargingChars();
    void finishDeath();
};
