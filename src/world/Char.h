#pragma once
// A character on the map: the class-level flags, the own character, and each character's state,
// movement, fight, effects and painting (split over the Char_*.cpp files).
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/IntRect.h"
#include "base/ObjectList.h"
#include "world/MapObject.h"
#include "world/SkillAnimationFrame.h"

class Arrow;
class BodyPart;
class CharEffect;
class CharOverlay;
class ChatPopup;
class Command;
class DrawContext;
class Effect;
class EffectImage;
class HitList;
class HitTarget;
class FlyingProjectile;
class HomingProjectile;
class Image;
class InfoMessageList;
class MissionEntry;
class Skill;
class SkillClass;
class TaskGoal;
class TimedBuff;
struct ClanRecord;
class GroundItem;
class Item;
class MapExit;
class Mob;
class Npc;
class SkillAnimation;
class SkillTemplate;
class TaskRecord;

class Char : public MapObject, public std::enable_shared_from_this<Char> {
public:
    // A request is waiting for the server's answer; the canvas paints its waiting overlay meanwhile.
    inline static bool waitingForServer = false;
    // The two aura switches (stored "isPaintAura", "isPaintAura2"; the canvas applies the stored
    // choice at start).
    inline static bool showAuras = true;
    inline static bool showAuras2 = true;
    // The chat popup being spoken.
    inline static std::shared_ptr<ChatPopup> npcChatPopup;

    // The own character, made on first use with isMe and cameraFollows set.
    static std::shared_ptr<Char> me();
    // Forgets the own character; the next me() makes a fresh one.
    static void resetMe() { ownChar.reset(); }

    ~Char() override = default;

    // ---- Members read by the application core's screens ----
    static constexpr int32_t STATE_STAND = 1;
    static constexpr int32_t STATE_IDLE = 6;

    // Set while a paged or server chat popup is open.
    inline static bool inConversation = false;

    // Per frame 0..32 the slots head, leg, body and a fourth image, each {image index, dx, dy}.
    static constexpr int32_t kFrames = 33;
    using FrameSlot = std::array<int32_t, 3>;
    static const std::array<std::array<FrameSlot, 4>, kFrames> FRAME_TABLE;

    // ---- the fields every frame's update and paint read of every character ----
    // Kept together at the front (their sections say more of them): with hundreds of characters
    // a frame then touches about a dozen of a character's cache lines rather than thirty, and the
    // renderer's blending leaves fewer to fetch again.
    int32_t charId = 0;
    std::string name;
    bool isMe = false;
    bool cameraFollows = false;
    int32_t x = 24, y = 24;
    int32_t facing = 1;
    int32_t state = STATE_IDLE;
    int32_t frame = 0;
    int32_t headId = 0, bodyId = 0, legId = 0;
    std::shared_ptr<SkillAnimation> skillAnim;
    int32_t race = 0;
    // The point the character walks to, and the command performed when it arrives there.
    std::optional<IntRect> moveTarget;
    std::shared_ptr<Command> pendingCommand;
    std::shared_ptr<Char> focusChar;
    // The screen flashes white for this character; the counter counts the painted frames.
    bool whiteFlash = false;
    int32_t whiteFlashTicks = 0;
    // 0 peaceful, 3 and 4 fight modes, 5 boss.
    int8_t pkMode = 0;
    // 0 none, 8 fights every other flag.
    int8_t pkFlag = 0;
    bool infoLoaded = true;
    int32_t vx = 0, vy = 0;
    int32_t stateCounterA = 0, stateCounterB = 0, stateCounterC = 0;
    std::vector<IntRect> waypoints;
    // The ground point under the character (where the shadow stands).
    int32_t shadowX = 0, groundY = 0;
    bool noShadow = false;
    // Taken at the next death message; 0 means none.
    int16_t pendingDeathX = 0, pendingDeathY = 0;
    bool hasMount = false;
    int32_t hoverStartY = 0, hoverWobbleTicks = 0, idleTicks = 0, paintOffsetY = 0, hoverTick = 0;
    int32_t lastGroundX = 0, distSinceGround = 0;
    bool isOffstage = false;
    // A delayed teleport-in {counter, x, y}.
    std::optional<std::array<int16_t, 3>> pendingTeleport;
    bool tableEffectOn = true;
    // hp and mp never go below 0.
    int64_t hp = 0, hpFull = 0;
    int64_t mp = 0, mpFull = 0;
    int64_t shownHp = 0;
    // Index into levelNames, and the progress inside the level in hundredths of a percent.
    int32_t powerLevel = 0;
    int64_t levelProgress = 0;
    // -1 none; 201 and above are shown as an attached effect of that id.
    int32_t clanIconId = -1;
    std::shared_ptr<BodyPart> headPart, bodyPart, legPart;
    int32_t width = 22, height = 32;
    int32_t halfWidth = 11, wallProbeDy = 16;
    int32_t headTopY = 32;
    bool showName = true;
    bool auraOff = false;
    int16_t auraId = -1;
    int16_t setEffectId = -1;
    int16_t decorationId = -1;
    int16_t mountImageId = 0;
    bool mountGolden = false, mountDragon = false, mountMonster = false;
    // An arrow toward it is drawn; 0 means none.
    int16_t guidePointX = 0, guidePointY = 0;
    bool markedDollar = false, markedHash = false;
    int32_t ghostX = 0, ghostY = 0, ghostTicks = 0;
    int32_t mountSeqIndex = 0, mountTick = 0;
    // 0 left, 2 right.
    int32_t mountTransform = 0;
    int32_t mountKind = 0, mountX = 0, mountY = 0, mountDX = 0, mountDY = 0, mountSpeed = 0;
    bool mountArriving = false, mountRiding = false, mountLeaving = false;
    int64_t auraShowTime = 0;
    bool burstPending1 = false, burstPending2 = false;
    int32_t animTick = 0;
    // 0..99.
    int32_t cycleTick = 0;
    int8_t blinkTicks = 0;
    std::shared_ptr<HitList> extraFxA, extraFxB;
    int32_t extraFxAIndex = -1, extraFxBIndex = -1;
    std::shared_ptr<Effect> shieldEffect, secondEffect;
    int16_t progressValue = 0, progressMax = 0, progressTicks = 0;
    std::shared_ptr<Skill> currentSkill;
    std::shared_ptr<Arrow> arrow;
    std::shared_ptr<HomingProjectile> homingProjectile;
    // The targets of the attack with their hit animations; an ended one is null.
    std::vector<std::shared_ptr<HitTarget>> hitTargets;
    bool chargeA = false, chargeB = false, chargeReleased = false, chargeGrounded = false;
    bool isRegenerating = false;
    bool isChargingSpirit = false, waitingProjectile = false, actionLocked = false, attackDone = false,
         moveReportSuppressed = false;
    bool inSpecialSkill = false;
    std::shared_ptr<Mob> ownMob;
    bool showLinks = false;
    ObjectList<std::shared_ptr<Effect>> effects;
    bool isInvisible = false;
    bool isBlinded = false;
    int32_t boundBy = 0;
    bool hasShield = false, isStunned = false, isHypnotized = false;
    // 1 = monkey form.
    int8_t formType = 0;
    bool isTransformed = false;
    bool isFusing = false;
    bool flashPending = false, effectLock = false, glowing = false;
    bool isHeld = false;
    int16_t heldTicks = 0;
    bool skipPaint = false, isHidden = false, inTransport = false, departing = false;
    int8_t recoilTicks = 0;
    bool isHitFlashing = false;
    std::shared_ptr<CharOverlay> overlay;
    std::shared_ptr<InfoMessageList> bubbles;
    // ---- (end of the fields every frame reads) ----
    int8_t clanRole = 0;
    int64_t gold = 0;
    int32_t gems = 0;
    int32_t rubies = 0;
    std::string goldText, gemText;
    // Bag slots; an empty slot is null.
    std::vector<std::shared_ptr<Item>> bag;
    // The NPC the own character is talking with; the canvas sends its template id in menu answers.
    std::shared_ptr<Npc> npcTalking;

    int64_t gemTotal() const { return int64_t(gems) + rubies; }
    // The avatar of the head: avatarForHead(headId).
    virtual int32_t avatarId() const { return avatarForHead(headId); }
    // A new position from the server: mode 1, or a point more than 100 pixels away horizontally or
    // 300 vertically, places the character at once (a ghost marks the old place for 10 ticks) and
    // empties its way points; any other point is queued as a way point of kind 1 (same point), 2
    // (walk), 3 (jump up) or 4 (fall down), which the character takes while it waits or stands.
    void moveToServerPos(int32_t newX, int32_t newY, int32_t mode);
    // Starts a skill animation without the use checks: the variant to play (a random one of the
    // numbered groups), frame 0, the effect slots emptied.
    void setSkillAnim(std::shared_ptr<SkillAnimation> animation, bool inAir);
    // The character's own monster is shown: it stays put for 29 ticks before it follows.
    void setOwnMob(std::shared_ptr<Mob> mob) {
        ownMob = std::move(mob);
        ownMobTicks = 30;
    }
    // ---- end of the hit ----

    // ---- used by the settings and the map exits ----
    // A map change was asked by taking an exit (stops position reports until the map is loaded).
    inline static bool isChangingMap = false;
    // Waiting for the server's map change after an exit of the second kind.
    inline static bool waitingForMapChange = false;

    int32_t speed = 4;
    bool hasPet = false, hasPet2 = false;
    std::shared_ptr<TaskRecord> task;

    // The first exit of the map whose area holds the character with both flags set
    // (findWaypointEnterable), or with isEntrance set and isHomeOnly clear (findWaypointPlain).
    // None during the first task's steps 0 to 5, and none once an exit's label is still hidden.
    std::shared_ptr<MapExit> findWaypointEnterable() const;
    std::shared_ptr<MapExit> findWaypointPlain() const;
    // Performs the pending command, cleared first.
    void runArrivalCommand();
    // The own character's move-target step of each tick: near the target (16 pixels each way) it
    // arrives, reports its position and runs the arrival command; otherwise it sets the state and
    // speed that carry it there (run on the ground, fly up, fall down, rise over a wall).
    void updateMoveTarget();

    // ---- the focus, used by the automation ----
    // The focus was chosen by hand.
    inline static bool focusManual = false;
    // At most one of them is set.
    std::shared_ptr<Mob> focusMob;
    std::shared_ptr<Npc> focusNpc;
    std::shared_ptr<GroundItem> focusItem;

    // The character at the position the map information gives: no speed, no walk target or way
    // points, and falling until it finds the ground (at once when it stands on a tile edge).
    void placeOnMap(int32_t newX, int32_t newY);
    // Makes the object the focus of its kind (monster, NPC, character, ground item) and clears the
    // other focuses (the NPC's speech bubble closes with its focus); focusManual becomes true,
    // also for none.
    void setFocus(const std::shared_ptr<MapObject>& object);

    // ==== The character record: kinds, state values, fields and the simple operations ====
    // ---- state values (8, 11 and 13 are not used) ----
    static constexpr int32_t STATE_RUN = 2;
    static constexpr int32_t STATE_JUMP = 3;
    static constexpr int32_t STATE_FALL = 4;
    static constexpr int32_t STATE_DYING = 5;
    static constexpr int32_t STATE_ATTACK_INPUT = 7;
    static constexpr int32_t STATE_LEAP = 9;
    static constexpr int32_t STATE_FLY = 10;
    static constexpr int32_t STATE_SLIDE = 12;
    static constexpr int32_t STATE_DEAD = 14;
    static constexpr int32_t STATE_HIDDEN = 15;
    static constexpr int32_t STATE_RESPAWN = 16;
    // ---- races ("Trái Đất", "Veltar", "Korvan") ----
    static constexpr int32_t RACE_EARTH = 0;
    static constexpr int32_t RACE_VELTAR = 1;
    static constexpr int32_t RACE_KORVAN = 2;

    // ---- static tables ----
    // One {dx, dy} per frame 0..31 for the decoration images.
    static const std::array<std::array<int32_t, 2>, 32> DECORATION_OFFSETS;
    // Rows of head ids of the animated heads; the first id of a row is the one worn. Replaced by
    // the item data set.
    inline static std::vector<std::vector<int32_t>> ANIMATED_HEADS = {{542, 543}};
    // A mount id at or above it is drawn from the named images "mount_" + (id - 30000) + "_0"/"_1".
    static constexpr int32_t MOUNT_ID_BASE = 30000;
    // Default body and leg by race.
    static constexpr std::array<int32_t, 3> DEFAULT_BODY = {57, 59, 57};
    static constexpr std::array<int32_t, 3> DEFAULT_LEG = {58, 60, 58};
    // Name prefixes of the named images of auras, set effects and mounts.
    inline static const std::string auraPrefix = "aura_";
    inline static const std::string setEffectPrefix = "set_eff_";
    inline static const std::string mountPrefix = "mount_";
    // The red-eye sequences (-1 draws nothing, 0 and 1 pick a frame of the red-eye image).
    static const std::vector<int32_t> RED_EYE_START, RED_EYE_A, RED_EYE_B;
    static constexpr std::array<int32_t, 15> DRAGON_SEQ = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2};
    // The mount images (back layer: 20, 30, 22, 31 and the dragon's wing; front layer: 10, 21, 11,
    // 23 and the dragon) and the eye-blink images (race 1, and the others), loaded by loadImages.
    inline static std::shared_ptr<Image> mountImage10, mountImage20, mountImage21, mountImage30, mountImage11,
        mountImage22, mountImage23, mountImage31, dragonImage, dragonWingImage;
    inline static std::shared_ptr<Image> eyeBlinkImage, eyeBlinkImageVeltar;
    // Loads the mount and eye-blink images (once; again after resetState).
    static void loadImages();
    // "/redeye.png" in frames of 14 x 10, made on first use.
    static std::shared_ptr<EffectImage> redEye();

    // ---- class-level state ----
    // The own pets, made on first use (records of their own, apart from the map's list).
    static std::shared_ptr<Char> pet();
    static std::shared_ptr<Char> pet2();
    // The own character's movement is not reported (map change, ship).
    inline static bool moveLocked = false;
    // The own character ignores player input (fusion, lethal hit, map exit).
    inline static bool inputLocked = false;
    // A map is being requested and loaded.
    inline static bool mapLoading = false;
    inline static std::shared_ptr<EffectImage> redEyeImage;
    // The own character's buff icons (filled by the second message stage).
    inline static ObjectList<std::shared_ptr<TimedBuff>> timedBuffs;
    // The head-to-avatar table: pairs of head id and avatar id.
    inline static std::vector<int16_t> headAvatarKeys, headAvatarValues;
    // Every class-level field back to its starting value (the own character and pets forgotten).
    static void resetState();

    // ---- map object and the two operations of every character ----
    Char();
    int32_t getX() const override { return x; }
    int32_t getY() const override { return y; }
    // 24 and 32 whatever the body box.
    int32_t getWidth() const override { return 24; }
    int32_t getHeight() const override { return 32; }
    void stopMoving() override {}
    bool isOutOfPlay() const override { return false; }
    // The per-tick update (Char_update.cpp) and the paint of every repaint (Char_paint.cpp).
    virtual void update();
    virtual void paint(DrawContext& g);
    // The head alone and the small head of the boxes (the head-up display's).
    void paintHead(DrawContext& g, int32_t x, int32_t y, int32_t transform);
    void paintHeadSmall(DrawContext& g, int32_t x, int32_t y);

    // ---- the game screen's white flash and off-screen clan rows (Char_flash.cpp) ----
    void endWhiteFlash();
    // The small head with a short HP gauge under it, for the rows of clan members off screen.
    void paintHeadWithHp(DrawContext& g, int32_t x, int32_t y);

    // ---- identity ----
    int32_t clanId = 0;
    int32_t duelOpponentId = -9999;

    // ---- position and movement ----
    int32_t lastSentX = 0, lastSentY = 0;
    int32_t savedState = 0;
    bool hoverUp = false;
    int32_t teleportTicks = 0;
    int16_t teleportX = 0, teleportY = 0;
    int8_t teleportKind = 0;
    // The game screen's map entry: the own character arrived dead and is exhausted.
    bool deadFlag = false;

    // ---- statistics ----
    int32_t hpRegen = 0, mpRegen = 0;
    int64_t power = 0;
    std::vector<std::string> levelNames;
    int64_t potential = 0;
    int64_t damage = 0;
    int32_t defence = 0;
    int32_t critical = 0;
    int32_t stamina = 0;
    int16_t staminaMax = 0;
    std::string staminaText;
    int32_t damageReduction = 0, damageReflect = 0, dodge = 0, hpDrain = 0, mpDrain = 0, flareReduction = 0;
    int32_t flareReductionSeconds = 0;
    bool flareImmune = false, frostImmune = false, invisibilityItem = false, teleportItem = false;

    // ---- currencies of the own character ----
    int32_t lockedGems = 0;
    std::string rubyText, lockedGemText;

    // ---- look ----
    int32_t pkFlagIcon = 0;
    bool redTick = false, blueTick = false;
    int32_t hpBarWidth = 24, hpBarFill = 24;
    std::shared_ptr<Image> hpBarImage;
    int32_t savedHead = -1, savedBody = -1, savedLeg = -1, savedClanIcon = -1;
    bool footprintSide = true;

    // ---- bookkeeping of the painting and the update ----
    std::array<int8_t, 8> mountSeq = {0, 0, 1, 1, 2, 2, 1, 1};
    std::array<int32_t, 15> dragonSeq = DRAGON_SEQ;
    int32_t dragonSeqIndex = 0, dragonFrame = 0;
    std::vector<int32_t> redEyeFrames = RED_EYE_START, redEyeFramesA = RED_EYE_A, redEyeFramesB = RED_EYE_B;
    int32_t redEyeIndex = 0;
    int64_t redEyeNextTime = 0;
    int32_t auraTick = 0;
    int32_t clanIconTick = 0;
    std::shared_ptr<EffectImage> setEffectBackImage, setEffectFrontImage, decorationBack, decorationFront,
        decorationBackSide, decorationFrontSide;
    int32_t speedBonus = 0, leapTick = 0;
    int64_t lastSeen = 0;
    bool followSide = false;
    int32_t fightPartnerId = -9999;
    int32_t lastSentFacing = 1, lastSentState = 5;
    int32_t mountOwnerId = 0;

    // ---- items and own-character data ----
    // Box and worn slots; an empty slot is null.
    std::vector<std::shared_ptr<Item>> box, worn;
    std::vector<std::shared_ptr<MissionEntry>> missions;
    // The game-information pages: the lines of each tab, and the icon of each line.
    std::vector<std::vector<std::string>> infoPages;
    std::vector<std::vector<int16_t>> infoPageIcons;
    // Shown by the classic panel's headers, quest tab and consignment rows; no message fills them.
    int64_t activePoints = 0;
    int32_t topRank = 0, stageCode = 0, goldBarCount = 0;
    // A disciple's mode: 0 follow, 1 protect, 2 attack, 3 go home, 4 fuse.
    int8_t petMode = 0;
    // The side goals of the task.
    ObjectList<std::shared_ptr<TaskGoal>> messages;
    std::shared_ptr<ClanRecord> clan;
    int32_t taskStep = 0;
    bool flightCostsKi = true;
    std::vector<std::shared_ptr<Skill>> skillShop;
    std::vector<std::vector<std::shared_ptr<Item>>> shopTabs;
    std::vector<std::vector<std::string>> shopTabNames;
    std::vector<std::vector<int16_t>> shopTabPrices;
    int8_t selectedPanelSlot = 0;
    int32_t tradeTargetValue = 0;
    int64_t baseHp = 0, baseMp = 0, baseDamage = 0;
    int32_t baseDefence = 0, baseCritical = 0;
    int8_t hpStep = 0, mpStep = 0, damageStep = 0, defenceStep = 1, criticalStep = 1;
    // The attack cost factor of the potential screen: one attack raise costs its base times it.
    int16_t potentialLimit = 0;
    int64_t activityPoints = 0;
    // A disciple's rank text as the server sent it; empty: the rank name of its level.
    std::string serverRankText;
    std::string progressLabel;
    int64_t progressStart = 0, progressLast = 0;
    std::shared_ptr<Command> quickMenuCommand;
    bool cannotAct = false;

    // ---- skills and attack ----
    std::shared_ptr<SkillClass> charClass;
    ObjectList<std::shared_ptr<Skill>> skills;
    ObjectList<std::shared_ptr<Skill>> skillBar;
    std::shared_ptr<SkillAnimation> skillAnimPlaying;
    int32_t useSecondFrameList = 0;
    int32_t skillFrameIndex = 0;
    std::shared_ptr<HitList> fxSlot1, fxSlot2, fxSlot3;
    int32_t fxSlot1Index = 0, fxSlot1Dx = 0, fxSlot1Dy = 0;
    int32_t fxSlot2Index = 0, fxSlot2Dx = 0, fxSlot2Dy = 0;
    int32_t fxSlot3Index = 0, fxSlot3Dx = 0, fxSlot3Dy = 0;
    std::vector<std::shared_ptr<Mob>> attackMobs;
    std::vector<std::weak_ptr<Char>> attackChars;
    int64_t pendingDamage = 0;
    bool pendingHitCritical = false, pendingHitForceShow = false, lethalHit = false;
    // -100 suppresses the damage number unless forced or pkMode is 4.
    int32_t hitShowMode = 0;
    int32_t pendingSkillAnim = 0;
    int32_t chargeTicks = 0, chargeTicksB = 0;
    int64_t regenStartTime = 0, regenLastTime = 0;

    // ---- focus and links ----
    std::vector<std::weak_ptr<MapObject>> focusCandidates;
    int32_t focusSearchDelay = 0;
    int32_t ownMobTicks = 0;
    std::weak_ptr<Char> linkChar;
    std::weak_ptr<Mob> linkMob;

    // ---- status effects ----
    ObjectList<std::shared_ptr<CharEffect>> timedEffects;
    int32_t blindSeconds = 0;
    int64_t blindStartTime = 0;
    int32_t timedStateMs = 0;
    int32_t fusionTicks = 0;
    int32_t heldX = 0, heldY = 0;
    int32_t hitFlashTicks = 0;
    int32_t extraBarPercent = 100;

    // ---- simple operations ----
    // Empty hook called by the game screen and the automation.
    void onFocusLost() {}
    // The avatar paired with the head in the head-to-avatar table, -1 when the head is not listed.
    static int32_t avatarForHead(int32_t head);
    // powerLevel and levelProgress from power and the game screen's ascending level thresholds.
    // Two equal thresholds give progress 0; no power overflows the product.
    void updatePowerLevel();
    // The level name, "+", the progress in percent with two decimals and "%" ("cấp " shortened to
    // "c" in a text of 24 characters or more); powerLevel is first clamped to the last name. ""
    // without level names (powerLevel then stays as it was).
    std::string levelText();
    bool isOffScreenX() const;
    bool isVisibleOnScreen() const;
    // The race's default body and leg (a race outside 0..2 changes nothing).
    void applyDefaultLook();
    void applyDefaultBody();
    void applyDefaultLeg();
    void setGhost(int32_t gx, int32_t gy, int32_t ticks);
    void saveLook();
    // Sets each of the four whose argument is not -1.
    void setLook(int32_t head, int32_t body, int32_t leg, int32_t clanIcon);
    // Puts back each saved value that is not -1 and forgets it.
    void restoreLook();
    std::shared_ptr<Effect> findEffect(int32_t id) const;
    // Replaces an attached effect of the same id.
    void addEffect(std::shared_ptr<Effect> effect);
    // Mode -1 removes every attached effect; any other mode the first one of the id.
    void removeEffect(int32_t mode, int32_t id = 0);
    // The four amount texts in the short number form.
    void refreshMoneyTexts();

    // ---- items and box ----
    // Merges the box's stacks (same kind, same lock state) and closes the gaps; a merge whose sum
    // would pass the largest 32-bit quantity leaves the later stack where it is.
    void boxSort();
    // Unlocks the item's upgrade options: the first count of type 2, then by upgrade level.
    static void markActiveOptions(const std::shared_ptr<Item>& item, int32_t count);
    // Sends the use request for the first bean of the bag; false when there is none.
    bool useFirstBeanItem();
    // Drops the task and the bag's task items; the NPCs' task marks are cleared.
    void clearTask();
    bool isWearingOutfit(int32_t outfitId) const;
    // A plain record with the position, facing, id and copies of the worn items.
    std::shared_ptr<Char> cloneForPreview() const;

    // ---- own-character records ----
    // The game screen's flag images are empty or hold this flag.
    static bool hasFlagImage(int8_t flag);
    // The own record as OWN_INFO delivers it: the fields below are taken, the level and texts
    // updated, and the worn items' body (type 0) and leg (type 1) parts put on.
    struct OwnRecord {
        int32_t charId = 0;
        std::string name;
        int32_t race = 0;
        int32_t clanId = 0;
        int8_t pkMode = 0, pkFlag = 0;
        int32_t speed = 4;
        int64_t hp = 0, hpFull = 0, mp = 0, mpFull = 0;
        int64_t power = 0, potential = 0, damage = 0;
        int32_t defence = 0, critical = 0, stamina = 0;
        int16_t staminaMax = 0;
        int64_t gold = 0;
        int32_t gems = 0, rubies = 0, lockedGems = 0;
        int32_t headId = 0, bodyId = 0, legId = 0, clanIconId = -1;
        std::vector<std::shared_ptr<Item>> worn, bag, box;
        int8_t clanRole = 0;
        int32_t taskStep = 0;
        bool hasPet = false, hasPet2 = false;
        std::vector<std::string> levelNames;
        // The potential screen's figures.
        int64_t baseHp = 0, baseMp = 0, baseDamage = 0;
        int32_t baseDefence = 0, baseCritical = 0;
        int8_t hpStep = 0, mpStep = 0, damageStep = 0, defenceStep = 1, criticalStep = 1;
        int16_t potentialLimit = 0;
        int64_t activityPoints = 0;
    };
    void setOwnRecord(OwnRecord record);
    static void setHeadAvatarTable(std::vector<int16_t> heads, std::vector<int16_t> avatars);
    static void setAnimatedHeads(std::vector<std::vector<int32_t>> rows);
    // The own skills: the class, the learned skills and the selected one.
    void setOwnSkills(std::shared_ptr<SkillClass> skillClass, std::vector<std::shared_ptr<Skill>> learned,
                      std::shared_ptr<Skill> selected);
    // A new task (the NPCs' task marks are cleared).
    void setTask(std::shared_ptr<TaskRecord> newTask);
    void addTaskGoal(std::shared_ptr<TaskGoal> goal);
    // The first goal of that id takes the count; no such goal changes nothing.
    void updateTaskGoal(int32_t goalId, int32_t count);
    // The mission rows; titles are numbered from 1 ("1. ...").
    void setMissions(std::vector<std::shared_ptr<MissionEntry>> rows);
    // Every character of the map with that flag, and the own character, take the icon.
    static void applyFlagIcon(int8_t flag, int32_t imageId);
    // ==== end of the character record ====

    // ==== What the game screen's actions use of the character ====
    // The attack kind the next skill use sends.
    int32_t attackKind = 0;
    // Any of the own character's locked states (input locked, stunned, held).
    bool isLocked() const { return inputLocked || isStunned || isHeld; }
    // Ends the regeneration the character channels (the own character tells the server).
    void endRegeneration();
    // ==== end of the game screen's actions ====

    // ==== Character simulation: the per-tick update, movement on the tile map, move targets, way
    // points and server positions, events from the server, exit tests, the flying mount and the own
    // monster (Char_update.cpp, Char_move.cpp, Char_events.cpp) ====
    // ---- the update's own steps ----
    // Enters STATE_DYING toward the death point (the own character with a lethal hit in flight
    // waits for it instead).
    void startDie(int16_t deathX, int16_t deathY);
    // A blow landed: recoil, hit flash, map effect 8.
    void onHit();
    // The binding this character holds ends.
    void releaseLink();
    void enterHiding();
    void leaveHiding();
    // Called when an attack step ends and after skill changes; nothing to do.
    void onAttackDone() {}
    // Every 20 ticks for players: the name is hidden when another character or an NPC stands too
    // close to it.
    void updateShowName();
    void updateEffects();
    void updateRedEye();
    void updateAnimatedHead();
    // The own character stands in an exit area (or low on a sky map).
    bool isOnExit() const;
    // Map 1, 10, 17, 22, 27, 32, 38, 43, 48 or 72: characters do not fight there.
    static bool isPeacefulMap();
    // The character is the own character or one of the map's other characters.
    bool isOnMap() const;

    // ---- movement on the tile map (one handler per state) ----
    void updateStand();
    void updateRun();
    void updateJump();
    void updateFall();
    void updateDying();
    void updateLeap();
    void updateFly();
    void updateSlide();
    void updateRespawnFlight();
    // STATE_IDLE: waiting for the next server position.
    void updateWait();
    void updateIdleAura();
    // Enters STATE_FLY from the current point.
    void startFly();
    // shadowX and groundY: the first ground at or below the feet (up to 30 tiles down).
    void findGroundBelow();
    // hoverWobbleTicks = 40 when no ground lies within 144 pixels below.
    void probeFallDepth();
    // A sinking plank under the feet is pressed; the planks one tile to either side spring back.
    void pressTiles();
    // 1 landing, 2 running, 3 jumping.
    void emitDust(int32_t kind);
    float footstepVolume() const;

    // ---- move targets, way points and server positions ----
    // The other characters' step after updateShowName: the move target, then the next way point.
    void followServerPositions();
    // The server's reset point for the own character.
    void resetToPoint(int32_t pointX, int32_t pointY);
    // At the move target: it is dropped, the character stands and the arrival command runs.
    void arrive();

    // ---- the flying mount and the own monster ----
    void checkMountCall();
    void callMount(int32_t ownerId, int32_t mountFacing, int32_t kind);
    void updateMount();
    void updateOwnMob();
    // Whether a mount item (template type 23 or 24) is worn; sets the mount look fields.
    bool computeMount();

    // ---- steps of the skill sequence and the focus choice (Char_fight.cpp) ----
    void playSkillSounds();
    void stepSpecialSkill();
    void updateSkillAnim();
    void updateHitTargets();
    // Charge A and charge B of the skill sequence; charge B answers true when it ends the tick.
    void updateChargeA();
    bool updateChargeB();
    void updateFocus();
    // Every charge flag cleared; the own character may act again unless it is dying or dead; the
    // game screen stops attacking on its own.
    void endSkillUse();

    // ---- events from the server ----
    void takeHit(int64_t hpLoss, int32_t mpLoss, bool critical, bool forceShow);
    void revive();
    void setPendingDeathPos(int16_t deathX, int16_t deathY);
    void startTeleport(int16_t toX, int16_t toY, int8_t kind);
    void startFusion(int32_t kind);
    void endFusion();
    void endShield();
    void endStun();
    void endHypnosis();
    void clearFlash();
    // The own character's reaction to a new step of its task.
    void applyTaskStep(bool showText);
    void setProgress(const std::string& label, int16_t value, int16_t max, int16_t ticks);
    void addBubble(const std::string& text);

    // ---- the request builder's view of the own character ----
    // Installs the move report and the own state that RequestSender reads (once; again after a
    // reset of the request builder's sources).
    static void installRequestSources();

    // ---- fields of the simulation ----
    // The latest end of the special skill's pose sequence (canvas clock).
    int64_t specialSkillEnd = 0;
    // When the table effect secondEffect ends (system clock).
    int64_t secondEffectEnd = 0;
    // Ticks of the key handling's jump and glide.
    int32_t jumpTicks = 0;
    // The flying cost of one move report in the air (taken from mp unless a mount is worn, twice
    // in monkey form): a hundredth of the full energy, at least 1.
    int64_t flyCost() const { return mpFull / 100 > 1 ? mpFull / 100 : 1; }
    // ==== end of the character simulation ====

    // ==== Fighting: focus and links, the automatic focus, skill selection and charges, special
    // skills, skill use and the attack sequence, skill frames and hit marks (Char_fight.cpp,
    // Char_skillFrame.cpp) ====
    // ---- focus and links ----
    // Focuses the candidate after the current focus among the objects in view.
    void nextFocus();
    // Not hidden, not invisible and within the view.
    bool isFocusable(const Char& c) const;
    // A monster, or a character the current skill may hit, is focused.
    bool hasAttackFocus() const;
    // The skill-target request with the focused monster's or character's point.
    void requestSkillAt(int8_t kind);
    void linkToChar(const std::shared_ptr<Char>& partner);
    void linkToMob(const std::shared_ptr<Mob>& partner);
    void clearLinks();
    // Kind 0 keeps the monster focus, 1 the NPC's, 2 the character's, 3 the item's; the others are
    // cleared (any other kind clears none). The automation's focus hold ends.
    void clearFocusExcept(int32_t kind);
    // The own character's NPC focus ends, and its speech bubble unless the menu shows.
    void clearNpcFocus();
    // The nearest ground item within 48 pixels on both axes, unless one is focused.
    void focusNearestGroundItem();

    // The focused monster and character while they are still on the map (a removed one is none).
    std::shared_ptr<Mob> liveFocusMob() const;
    std::shared_ptr<Char> liveFocusChar() const;

    // ---- skill selection, charges and special skills ----
    std::shared_ptr<Skill> findSkill(const std::shared_ptr<SkillTemplate>& t) const;
    bool isKind3SkillSelected() const;
    bool isKind4SkillSelected() const;
    bool isUsingSkillType10or11() const;
    // The frame list being played (the air list while useSecondFrameList), or null.
    const std::vector<SkillAnimationFrame>* currentSkillFrames() const;
    bool isBeamAnimation() const;
    // The own character casts its current skill (in the air without ground under it).
    void castCurrentSkill();
    void triggerChargeSkill();
    // true: charge A (standing), false: charge B (rising).
    void startCharge(bool chargeAKind);
    void startSpecialSkill(int16_t skillId, bool alt, int8_t kind, int8_t level, int8_t newFacing, int32_t effectParam,
                           std::vector<std::shared_ptr<FlyingProjectile>> targets, int32_t extra);
    void releaseSpecialSkill(int32_t phase, int16_t skillId, std::shared_ptr<FlyingProjectile> projectile,
                             int32_t delayMs, int16_t range, int8_t level,
                             std::vector<std::shared_ptr<FlyingProjectile>> targetProjectiles, int32_t count,
                             int32_t extra);

    // ---- skill use and the attack sequence ----
    // Uses a skill (cost, cooldown, special kinds) and starts its animation.
    void useSkill(std::shared_ptr<SkillAnimation> animation, bool inAir);
    // The hit targets of the attack from the focus (own character) or the server's targets; the
    // own character sends the attack request once per attack.
    void createHitTargets();
    bool canAttackChar(const std::shared_ptr<Char>& other) const;
    bool isSupportSkill() const;
    // The animation ends: back to standing or waiting, the slots emptied.
    void dropSkillAnim();
    // The arrow's and the homing projectile's step of the tick.
    void updateShots();

    // ---- skill frames and hit marks ----
    // One frame of the skill animation: the body in its frame and the three effect slots; the
    // frame index advances.
    void paintSkillFrame(DrawContext& g);
    void paintHitMarks(DrawContext& g);
    // The arrow and the homing projectile in flight, then the hit marks.
    void paintShots(DrawContext& g);

    // ---- fields ----
    int16_t specialSkillId = 0;
    int8_t specialSkillKind = 0;
    bool specialSkillAlt = false;
    int8_t specialLevel = 0, specialVariant = 0;
    int32_t specialPhase = 0, specialTick = 0;
    int64_t specialHitTime = 0;
    int16_t specialRange = 0;
    std::shared_ptr<FlyingProjectile> specialProjectile;
    std::vector<std::shared_ptr<FlyingProjectile>> specialTargets;
    std::vector<uint8_t> specialStartPoses, specialHoldPoses, specialEndPoses;
    // ==== end of fighting ====
    // ==== Painting: the body from its parts, the layers behind and in front of it, mounts, auras,
    // set effects and attached effects, the name, HP bar, shadow and guide pointer (Char_paint.cpp) ====
    // The body without a skill frame, at the held point while held; failures are logged.
    void paintBodyOnly(DrawContext& g);
    // The body at any point (also the panels' previews); refreshes the three parts, height and
    // headTopY. A part id outside the part table or an image index beyond a part's images leaves
    // that part out; the rest is drawn.
    void paintBody(DrawContext& g, int32_t bx, int32_t by, int32_t dir, int32_t f, bool withClanIcon);
    void paintClanIcon(DrawContext& g, const std::vector<int32_t>& images, int32_t bx, int32_t by, int32_t dir,
                       bool live);
    void paintBackDecoration(DrawContext& g, int32_t f, int32_t dy0);
    void paintFrontDecoration(DrawContext& g, int32_t f, int32_t dy0);
    void paintRedEye(DrawContext& g, int32_t hx, int32_t hy, int32_t transform, int32_t anchor);
    void paintPkFlagIcon(DrawContext& g);
    static bool isAnimatedHead(int32_t head);
    int32_t animatedHeadId(int32_t head) const;
    void paintHeadAt(DrawContext& g, int32_t hx, int32_t hy, bool mirrored);
    void paintHeadOnly(DrawContext& g, int32_t hx, int32_t hy, int32_t transform);
    // A skill frame is painted over this character this repaint (by the game screen, after all
    // characters).
    bool skillFramePending() const;
    // ---- mounts, auras, set effects and attached effects ----
    void paintMountBack(DrawContext& g);
    void paintMountFront(DrawContext& g);
    static void loadDragonMountData();
    // Another character's mount by its number (as computeMount finds it; -1 none): 349 to 351
    // golden, 396 the dragon, 532 the monster mount, 30000 and above an image mount.
    void applyMountNumber(int32_t m);
    void advanceDragonFrame(const std::array<int32_t, 15>& sequence);
    void paintLevelAuraBack(DrawContext& g);
    void paintLevelAuraFront(DrawContext& g);
    void paintAuraBack(DrawContext& g);
    void paintAuraFront(DrawContext& g);
    void paintSetEffectBack(DrawContext& g);
    void paintSetEffectFront(DrawContext& g);
    void paintEffectsBack(DrawContext& g);
    void paintEffectsHigh(DrawContext& g);
    void paintEffectsFront(DrawContext& g);
    // Frame (n / divisor) modulo the frame count of the named image (frames stacked top to bottom);
    // nothing while the store has no picture. Draws from the store's entry, making no object.
    static void paintNamedImageFrame(DrawContext& g, const std::string& name, int32_t n, int32_t x, int32_t y,
                                     int32_t transform, int32_t anchor, int32_t divisor);
    // The named image of a layer of the aura or the mount: prefix + id + "_" + layer, kept by the
    // character and made again only when the id changes (both are painted every frame).
    enum class LayerImage { AuraBack, AuraFront, MountBack, MountFront };
    const std::string& layerImageName(LayerImage which, int32_t id);
    // The two appearance puffs and the dust of the aura's show time.
    void auraBurst();
    // ---- name, HP bar, shadow, guide pointer ----
    void paintNameAndTags(DrawContext& g);
    void paintHpBar(DrawContext& g, int32_t bx, int32_t by);
    void paintShadow(DrawContext& g);
    void paintGuidePointer(DrawContext& g);
    // The guide hand "/mainImage/myTexture2dbantay.png" (loaded by loadImages).
    inline static std::shared_ptr<Image> guideHandImage;
    // ==== end of the painting ====
    // ---- read by the game screen's key handling ----
    // The character may not start moving.
    bool rooted = false;
    // Up keys in the air lift the character while it has KI.
    bool canFly = true;

private:
    struct LayerName {
        int32_t id = std::numeric_limits<int32_t>::min();
        std::string text;
    };
    std::array<LayerName, 4> layerNames_;
    // Pieces of update.
    void updateTableEffect();
    void updateBlinded();
    void updateMainPath();
    void updateQuickMenu();
    void updateRegeneration();
    void updateRegenerationSkill();
    // The own character's duties; true when the tick's work ends there (an exit was taken).
    bool updateOwnDuties();
    // The exit requests: the position, then the map change (the leave-home request on the home
    // cliff maps); input and reports locked until the next map; "Xin chờ".
    void takeGate();
    // Pieces of the movement.
    void toIdle();
    void dustBothSides();
    void cutSpeedAtTarget();
    void stopAtWallInAir();
    void stopAtWall();
    bool wallAhead(int32_t dy) const;
    void faceToward(int32_t targetX);
    void flyToward(const IntRect& t);
    void takeNextWaypoint();
    void flightStep();
    std::shared_ptr<MapExit> findWaypoint(bool homeOnly) const;
    inline static std::shared_ptr<Char> ownChar;
    inline static std::shared_ptr<Char> ownPet, ownPet2;
};
