#pragma once
// The in-game screen: the one screen that is current while the player walks a map. Most of its
// state is class-level, because the dispatcher, the characters, the panels and the automation read
// and write it directly: the lists of the map's objects, the stored drawing tables, the camera and
// the view, the skill bars, the head-up display's images and layout. The update, input, paint and
// the screen's services stand in the GameScr_*.cpp files of their areas.
#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/ObjectList.h"
#include "core/ChatInputHandler.h"
#include "media/DartTemplate.h"
#include "ui2/ScrollState.h"
#include "world/ArrowTemplate.h"
#include "world/HitList.h"
#include "core/ScreenBase.h"

class BattlefieldInfo;
class BodyPart;
class Char;
class FlagImage;
class GroundItem;
class Image;
class ItemOptionTemplate;
class SkillClass;
class SkillOptionTemplate;
class MapObject;
class Mob;
class Npc;
class SkillAnimation;
class InfoMessageBox;
class TimedInvite;
class Command;
class EffectImage;
class MagicTree;
class Skill;
class TimedBuff;
class VirtualJoystick;
class FlyingProjectile;
class SkillEffect;
class Message;

class GameScr : public ScreenBase, public ChatInputHandler {
public:

    inline static std::shared_ptr<GameScr> instance;
    // Creates the game screen when absent.
    static GameScr& getInstance();
    // The next getInstance builds a new screen (the reset to the login screen); the chat input
    // line lets go of this one.
    static void clearInstance();
    // Empties the lists of the map's objects: the other characters, the ships, the ground items,
    // the popup lists, the monsters, the NPCs and the own character's effects.
    static void clearMapObjects();
    // The stored data sets are gone: the four stored versions count as none.
    static void clearDataVersions() { dataVersion = mapVersion = skillVersion = itemVersion = 0; }
    // The one-time set-up at start: the head-up display images, the automation button, the
    // flying-text slots, the round buttons, the on-screen stick setting and the stick.
    static void loadHudImages();

    // Classic soft-key buttons, the menu button and the automation button.
    inline static std::shared_ptr<Image> imgButtonL, imgButtonLF, imgMenu, imgModButton;
    inline static int32_t modButtonX = 180, modButtonY = 15;
    inline static bool modButtonDrag = false;
    inline static std::array<float, 2> modButtonDragOffset{0, 0};

    // Versions of the stored data sets and the ones the server announces, compared at login.
    inline static int8_t dataVersion = 0;
    inline static int8_t mapVersion = 0;
    inline static int8_t skillVersion = 0;
    inline static int8_t itemVersion = 0;
    inline static int8_t serverDataVersion = 0;
    inline static int8_t serverMapVersion = 0;
    inline static int8_t serverSkillVersion = 0;
    inline static int8_t serverItemVersion = 0;

    inline static bool firstSceneActive = true;
    inline static bool promptOpen = false;
    inline static bool serverNoticesOn = false;
    inline static bool interfaceFlag = false;
    // The message box and the side boxes may paint (set again when the classic panel closes).
    inline static bool overlaysOn = true;
    // A map change is under way (set by whoever asks the server for another map, cleared by show):
    // show sends no ready request and the camera stands still while it is set.
    inline static bool isLoadingMap = false;

    inline static int32_t cameraX = 0, cameraY = 0;
    inline static int32_t viewWidth = 0, viewHeight = 0;
    // Set by the canvas to the larger of its width and height plus 20: the clip reset after a
    // shadow reaches this far above and below the view.
    inline static int32_t cameraMargin = 0;

    // ---- the view, the camera and the tile window ----
    inline static int32_t viewHalfWidth = 0, viewHalfHeight = 0, viewSixthWidth = 0, viewTwoThirdsHeight = 0;
    inline static int32_t viewHeightLess120 = 0;
    inline static int32_t hudBottomInset = 39;
    // Tile columns and rows the view spans.
    inline static int32_t viewTilesWide = 0, viewTilesHigh = 0;
    inline static int32_t cameraMaxY = 0;
    inline static int32_t cameraTargetX = 0, cameraTargetY = 0;
    // The cells drawn: columns firstTileCol..endTileCol - 1, never outside the grid, and rows from
    // firstTileRow below endTileRow, which is at most the map height - 1.
    inline static int32_t firstTileCol = 0, endTileCol = 0, firstTileRow = 0, endTileRow = 0;
    // The tile window of the camera's position.
    static void updateTileWindow();
    // The map's monsters and the items lying on it.
    inline static ObjectList<std::shared_ptr<Mob>> mobs;
    inline static ObjectList<std::shared_ptr<GroundItem>> groundItems;
    // The battlefield of the current fight, or none.
    inline static std::shared_ptr<BattlefieldInfo> battlefield;
    // Reset at the start of each paint; hit displays and map effects count themselves at zoom 1.
    inline static int32_t paintedEffectCount = 0;
    // Every scenery item of the map on that layer whose image id is not -1, and on map 48 the
    // farthest background again along the bottom.
    static void paintBlendLayer(DrawContext& g, int32_t layer);
    // The sky overrides: while either flag is on, the topmost background layer is a fill of
    // dragonColor; while the banner flag is on (a notice that began with "!"), the fireworks too.
    bool dragonShown = false;
    bool bannerShown = false;
    int32_t dragonColor = 0;
    // The frame in its paint order: the background in screen coordinates, then the map and its
    // objects through the camera, then the head-up display.
    void paint(DrawContext& g) override;
    // The per-tick update: the automation, the focus keys, the periodic work, then the map's
    // objects and the head-up display's animations inside one guard, the image purge and the skill
    // effects. Never throws.
    void update() override;
    // Five floating-text slots: text, map position, state (-1 = free) and style kind 0 to 10.
    static constexpr int kFlyTextSlots = 5;
    inline static std::array<std::string, kFlyTextSlots> flyTextList{};
    inline static std::array<int32_t, kFlyTextSlots> flyTextX{}, flyTextY{};
    inline static std::array<int32_t, kFlyTextSlots> flyTextState{-1, -1, -1, -1, -1};
    inline static std::array<int32_t, kFlyTextSlots> flyTextColor{};
    // The view from the canvas size, the camera at the own character ((-1, -1)) or at (x, y) within
    // the map's limits, the tile window, the chat input line, the touch buttons, the skill bar, the
    // code pad's key size and the classic panel's chat-view flag.
    static void loadCamera(int32_t x, int32_t y);
    // One camera step toward the target: a quarter of the distance, the fraction carried in 1/16
    // pixel, within the map's limits; then the tile window and the screen's two scroll states.
    // Nothing while isLoadingMap is set. Allocates nothing.
    static void updateCamera();
    // The fraction of the last step (0..15, in 1/16 pixel) and the distances before it times 4.
    inline static int32_t cameraStepRemX = 0, cameraStepRemY = 0;
    inline static int32_t cameraSpeedX = 0, cameraSpeedY = 0;
    // Translates back to the origin and clips to the canvas widened 200 pixels upward.
    static void resetClip(DrawContext& g);

    // The notice box over the own character and the chat bubble box (made by InfoMessageBox.init).
    inline static std::shared_ptr<InfoMessageBox> infoBox, chatBox;

    std::shared_ptr<TimedInvite> timedInvite;
    bool mapDragging = false;
    int64_t mapDragTime = 0;

    // ---- used by the settings and the map exits ----
    // The on-screen stick (stored "analog").
    inline static bool joystickOn = false;
    // The tap-to-move marker is shown.
    bool moveMarkerShown = false;
    // Places the skill bar's slots and the button after them for the screen size, the touch
    // controls and the stick; then the stick's touch buttons.
    static void layoutSkillBar();
    // With the stick on: the attack and menu buttons at the right edge, and the bar beside the
    // stick's zone on a large screen.
    static void layoutJoystickButtons();

    // Slot 4: per-map reset, the ready request unless a map change is under way, and the screen
    // made current.
    void show() override;
    // Actions of commands without a handler: offered to the automation first, then the screen's
    // table (GameScr_actions.cpp). An argument of the wrong kind, or a missing target, does nothing.
    void performAction(int32_t actionId, const std::any& argument);
    // The step of the canvas's command 9000: the game screen has nothing to prepare there.
    void prepare() {}

    // ---- Read by the application core's classic screens ----
    // The arrow ("/mainImage/myTexture2darrow3.png", a 13 x 16 region) and the round button with its
    // pressed face ("/mainImage/myTexture2dnut.png", "...nutF.png"), loaded with the shared images.
    inline static std::shared_ptr<Image> imgArrow3, imgNut, imgNutF;
    // Body parts by part id, from the stored "AM_part"; a missing part is null.
    inline static std::vector<std::shared_ptr<BodyPart>> partTable;
    // The stored body-part table has been read since the last log-in.
    inline static bool partsLoaded = false;
    // Skill animations by id (entry 13 is the lucky wheel's charging animation).
    inline static std::vector<std::shared_ptr<SkillAnimation>> skillAnimations;
    // The stored tables of hit animations ("AM_effect"), arrows ("AM_arrow") and darts ("AM_dart").
    // Hit animations and arrows are numbered from 1: reach them by number, never by raw index.
    inline static std::vector<std::shared_ptr<HitList>> effectTable;
    inline static std::vector<std::shared_ptr<ArrowTemplate>> arrowTemplates;
    inline static std::vector<std::shared_ptr<DartTemplate>> dartTemplates;
    // Number n (from 1) of the table, or null outside it.
    static std::shared_ptr<HitList> effectByNumber(int32_t n) {
        return n >= 1 && size_t(n) <= effectTable.size() ? effectTable[size_t(n) - 1] : nullptr;
    }
    static std::shared_ptr<ArrowTemplate> arrowByNumber(int32_t n) {
        return n >= 1 && size_t(n) <= arrowTemplates.size() ? arrowTemplates[size_t(n) - 1] : nullptr;
    }
    // The dart with that id, or null.
    static std::shared_ptr<DartTemplate> dartById(int32_t id) {
        for (const auto& d : dartTemplates)
            if (d && d->id == id) return d;
        return nullptr;
    }
    inline static int32_t cameraMaxX = 0;
    // The small dialog box of the screens on narrow canvases.
    inline static int32_t dialogX = 0, dialogY = 0, dialogWidth = 140, dialogHeight = 160;

    // ---- the stored tables of data set 0 ----
    // Each reader replaces its table with a new one of the stored count and fills it record by
    // record; a record's position is its index, except for the skill animations, which go to their
    // id. A failure (the data ends, a negative count, a part kind outside 0..3, a skill animation id
    // at or beyond the table) stops the reader, logged, and keeps the records read before it. The
    // forms without bytes read the entry as the run has it (DataSets::loadEntry: a set that could
    // not be stored, else local storage; nothing when it is missing).
    static constexpr const char* kPartKey = "AM_part";
    static constexpr const char* kEffectKey = "AM_effect";
    static constexpr const char* kArrowKey = "AM_arrow";
    static constexpr const char* kDartKey = "AM_dart";
    static constexpr const char* kSkillKey = "AM_skill";
    // i16 n; per part i8 kind, then per image of the kind (3, 17, 14, 2) i16 image id, i8 dx, i8 dy.
    // Logs "LOI TAI readPart ".
    static void readPart();
    static void readPart(std::vector<int8_t> bytes);
    // i16 n; per effect i16 id, i8 n frames, per frame i16 image id, i8 dx, i8 dy.
    static void readEffect();
    static void readEffect(std::vector<int8_t> bytes);
    // i16 n; per arrow i16 id and three i16 image ids.
    static void readArrow();
    static void readArrow(std::vector<int8_t> bytes);
    // Every value an i16: n; per dart id, trail length, speed (kept x 256), spark chance, the four
    // image lists (length, ids), the head frames and the glow frames (count; per frame length,
    // ids). Logs "Loi ham ReadDart: ".
    static void ReadDart();
    static void ReadDart(std::vector<int8_t> bytes);
    // i16 n; per animation i16 id (1111 stands for n - 1), i16 hit animation number (below 1: 80),
    // i8 type, i8 n ground frames, i8 n air frames; a frame is i8 and twelve i16. The table is as
    // long as the skill table. Logs "Loi ham readSkill: ".
    static void readSkill();
    static void readSkill(std::vector<int8_t> bytes);
    // readPart, then a fresh image loader over its stored image table.
    static void loadPartsAndImages();
    static void positionDialog(int32_t w, int32_t h);
    // The part with that id, or null.
    static const std::shared_ptr<BodyPart>& partById(int32_t id);

    // The lucky wheel is shown over the game screen.
    bool luckyWheelOpen = false;
    // The dragon scene: while both are set the menu and the chat popup neither paint nor take input;
    // while it is active the menu ignores its soft keys, its close command and taps outside.
    bool dragonActive = false;
    bool dragonFlashPending = false;
    bool isDragonActive() const { return dragonActive; }

    // ---- used by the automation ----
    // The NPCs of the current map.
    inline static ObjectList<std::shared_ptr<Npc>> npcs;
    // The first NPC of the map with that template id, or none.
    static std::shared_ptr<Npc> findNpcByTemplate(int32_t templateId);
    // Set while the code pad of a server code challenge is shown (the screen's typing mode).
    std::shared_ptr<Mob> codePadMarker;
    // True, and the own character stops its walk, when the object stands higher than the own
    // character with a solid tile between them.
    bool isBlockedAbove(const std::shared_ptr<MapObject>& object);
    // The focus marker effect on the object (at most once per 10 ticks).
    void showFocusMarker(const std::shared_ptr<MapObject>& object, bool force);
    // The own character walks to the map point: the map's edges, the ground below or above the
    // point, the tap-to-move marker.
    void moveToPoint(int32_t x, int32_t y);

    // ---- the tables the character records read (filled by the skill and item data sets and the
    // own-character load) ----
    // The other characters of the map.
    inline static ObjectList<std::shared_ptr<Char>> players;
    // Item option kinds by option id (data set 3), skill option kinds by index (data set 2).
    inline static std::vector<std::shared_ptr<ItemOptionTemplate>> itemOptionTemplates;
    inline static std::vector<std::shared_ptr<SkillOptionTemplate>> skillOptionTemplates;
    // The skill classes by index (data set 2) and the byte the skill data starts with.
    inline static std::vector<std::shared_ptr<SkillClass>> skillClasses;
    inline static int8_t skillDataByte = 0;
    // The ascending power thresholds of the levels (own-character load).
    inline static std::vector<int64_t> powerLevels;
    // Flag ids and the small images of their icons (the flag-image message).
    inline static std::vector<std::shared_ptr<FlagImage>> flagIcons;
    static void setSkillData(int8_t firstByte, std::vector<std::shared_ptr<SkillOptionTemplate>> options,
                             std::vector<std::shared_ptr<SkillClass>> classes);
    static void setItemOptionTemplates(std::vector<std::shared_ptr<ItemOptionTemplate>> options);
    static void setPowerLevels(std::vector<int64_t> thresholds);
    // The received list replaces the flag images, and every character with one of its flags (the
    // own character too) takes that flag's icon.
    static void setFlagIcons(std::vector<std::shared_ptr<FlagImage>> icons);
    // The skill class of that index, or null.
    static std::shared_ptr<SkillClass> skillClassAt(int32_t index);
    // These tables back to their starting values.
    static void resetRecordTables();

    // ---- the characters' per-tick update and what it reads and writes of the screen (completed
    // later with the game screen: the whole update order, the key handling, the death menu) ----
    // While set, the other characters are not updated.
    inline static bool freezeOthers = false;
    // The task's side box is shown, and the task mode (-1 or 1).
    inline static bool taskDisplay = false;
    inline static int32_t taskMode = -1;
    // Font kinds of the floating texts the characters start.
    static constexpr int32_t FLY_TEXT_HIT = 0, FLY_TEXT_CRITICAL = 1, FLY_TEXT_HP = 2, FLY_TEXT_OWN_MISS = 4,
                             FLY_TEXT_OTHER_MISS = 7, FLY_TEXT_KI = 10;
    // A floating text in the first free slot (none free: dropped), rising (direction < 0) or
    // falling 5 pixels a tick; a rising text stacked on another at the same place travels further.
    static void addFlyText(const std::string& text, int32_t x, int32_t y, int32_t dx, int32_t direction,
                           int32_t style);
    // The per-tick input step (GameScr_keys.cpp).
    void updateKey() override;
    // A move report when the character has moved, then the jump.
    static void jump(int32_t vx);
    // These fields back to their starting values.
    static void resetCharacterState();
    // ---- the monsters, the items on the ground and the darts ----
    // The first monster of the map with that id, or null.
    static std::shared_ptr<Mob> findMob(int32_t mobId);
    // ---- end of the monsters' block ----

    // ---- skill effects (GameScr_skillEffects.cpp) ----
    // Build a skill effect and put it in its layer list: at a point with a direction and target
    // records; the same with a tag; with a caster (copied, so the effect does not follow it) and a
    // target point.
    static std::shared_ptr<SkillEffect> addSkillEffect(int32_t kind, int32_t variant, int32_t level, int32_t x,
                                                       int32_t y, int32_t layer, int32_t direction,
                                                       int32_t durationMs,
                                                       const std::vector<std::shared_ptr<FlyingProjectile>>& targets);
    static std::shared_ptr<SkillEffect> addSkillEffect(int32_t kind, int32_t variant, int32_t level, int32_t x,
                                                       int32_t y, int32_t layer, int32_t direction,
                                                       int32_t durationMs,
                                                       const std::vector<std::shared_ptr<FlyingProjectile>>& targets,
                                                       int32_t tag);
    static std::shared_ptr<SkillEffect> addSkillEffect(int32_t kind, int32_t variant, int32_t level,
                                                       const std::shared_ptr<Char>& caster,
                                                       const std::shared_ptr<FlyingProjectile>& targetPoint,
                                                       int32_t layer, int32_t durationMs, int32_t scatter,
                                                       int32_t tag);
    // Layer 0 to the top list, 1 to the front list, 2 to the middle list, any other to the back list.
    static void addSkillEffectToList(const std::shared_ptr<SkillEffect>& effect);
    // ---- end of the skill effects ----
    // ==== The game screen's data model and lifecycle ====
    GameScr();

    // ---- screen state ----
    // Set by show; read and cleared by the map entry.
    inline static bool mapJustEntered = false;
    // The own character can act (taps on the head-up display are served).
    inline static bool controlsEnabled = false;
    // When false the screen paints nothing.
    inline static bool paintEnabled = true;
    // 1 = a battlefield's fight bar may show, -1 = hidden by a task step.
    inline static int32_t pveBarShown = 0;
    // Ticks until the dispatcher's hold flag is released.
    inline static int32_t holdCountdown = 0;
    // Move requests sent.
    inline static int32_t moveCounter = 0;
    // Screen-shake counter (callers set 2, 5, 10 or 30; the paint counts it down).
    inline static int32_t shakeFrames = 0;
    // A second character whose bag the item-option message updates.
    inline static std::shared_ptr<Char> secondChar;
    // The timed effect rows of the head-up display and the queued texts of the top banner.
    inline static ObjectList<std::shared_ptr<TimedBuff>> timedBuffs;
    inline static ObjectList<std::string> bannerQueue;
    // Map id of each step of the current main task.
    inline static std::vector<int32_t> taskStepMapIds;

    // ---- skill bars ----
    static constexpr int kSkillSlots = 10;
    // Slot i holds a skill of the own character or null.
    inline static std::array<std::shared_ptr<Skill>, kSkillSlots> keySkills{}, screenSkills{};
    // Per slot: x relative to skillBarLeft and the absolute y.
    inline static std::vector<int32_t> skillSlotX, skillSlotY;
    inline static int32_t skillBarLeft = 0, skillBarTop = 0, skillSlotPitch = 0, skillSlotGap = 0;
    // The button drawn after the slots (x relative to skillBarLeft).
    inline static int32_t barButtonX = 0, barButtonY = 0;

    // ---- touch layout ----
    inline static int32_t chatButtonsTop = 0, chatButtonX = 0, chatButtonY = 0;
    inline static int32_t attackButtonX = 0, attackButtonY = 0, menuButtonX = 0, menuButtonY = 0;
    inline static int32_t codePadKeySize = 0;
    inline static std::shared_ptr<VirtualJoystick> joystick;

    // ---- head-up display numbers ----
    inline static int32_t iconSize = 28;
    inline static int64_t hpBarWidth = 0;
    inline static int32_t kiBarWidth = 0, staminaBarWidth = 0;
    // Shake offsets.
    static constexpr std::array<int32_t, 4> crossSignX{1, -1, 1, -1}, crossSignY{1, -1, -1, 1};
    // Offsets of six buttons of the new interface and the small images of four of them.
    static constexpr std::array<int32_t, 6> quickSlotOffsetX{-90, -47, -62, -45, -10, 28};
    static constexpr std::array<int32_t, 6> quickSlotOffsetY{32, 32, -5, -42, -60, -50};
    static constexpr std::array<int32_t, 4> quickSlotIcons{1825, 1824, 921, 454};
    inline static std::map<int32_t, std::shared_ptr<Image>> iconCache;
    // The rest of the five floating-text slots.
    inline static std::array<int32_t, kFlyTextSlots> flyTextLife{}, flyTextVX{}, flyTextVY{}, flyTextAge{};
    // Two hit-splash slots (splashFrame -1 = free) over the three splash images "/e/sp0.png" ...
    static constexpr int kSplashSlots = 2;
    inline static std::array<std::shared_ptr<Image>, 3> splashImages{};
    inline static std::array<int32_t, kSplashSlots> splashX{}, splashY{}, splashKind{}, splashMode{};
    inline static std::array<int32_t, kSplashSlots> splashFrame{-1, -1};

    // ---- other state of the screen's areas ----
    inline static bool dialogShown = false;
    inline static int32_t chatLineIndex = -1;
    inline static int32_t hudTipIndex = 0, hudTipState = 0, selectedZone = 0;
    inline static ScrollState zoneListScroll, dialogScroll;
    inline static int8_t fightBarValue = 0;
    inline static int64_t rollSecondTime = 0, rollStartTime = 0;
    inline static int32_t bubbleSeq = 0;
    inline static std::shared_ptr<Image> codePadImage;

    // ---- head-up display images (loadHudImages; "touch" ones only on touch screens) ----
    inline static std::shared_ptr<EffectImage> imgPveBar0, imgPveBar1;
    inline static std::shared_ptr<Image> imgVs, imgCharLife, imgHpBar, imgFrame;
    inline static std::shared_ptr<Image> imgButtonL2, imgButtonLF2;
    inline static std::shared_ptr<Image> imgPanel, imgPanel2;
    inline static std::shared_ptr<Image> imgHp, imgSp, imgHpLost, imgMpLost, imgMp;
    inline static std::shared_ptr<Image> imgSkillSlot, imgSkillSlot2;
    inline static std::shared_ptr<Image> imgFocus;
    inline static std::shared_ptr<Image> imgMarkRed, imgMarkYellow, imgMarkGrey, imgMarkBlue;
    inline static std::shared_ptr<Image> imgArrow, imgArrow2, imgChat, imgChat2, imgFocus2;
    inline static std::shared_ptr<Image> imgPea0, imgPea1, imgPea2, imgPea3;
    inline static std::shared_ptr<Image> imgAnalog1, imgAnalog2;
    inline static std::shared_ptr<Image> imgFireButton0, imgFireButton1;
    inline static std::shared_ptr<Image> imgTransparent, imgStat;
    inline static std::array<std::shared_ptr<Image>, 3> imgLineColor0{}, imgLineColor2{};
    // Loaded when first drawn, by the areas that draw them.
    inline static std::shared_ptr<Image> imgNewHudA, imgNewHudB, imgCenterMark;

    // ---- instance fields ----
    // The left soft key "menu" (11000) and the right one (11001, none on touch screens).
    std::shared_ptr<Command> cmdMenu, cmdFocus;
    // "Kiệt sức" (11038), made when the own character arrives dead.
    std::shared_ptr<Command> exhaustedCommand;
    int32_t selectedNpcMenu = -1;
    int32_t pressedSkillSlot = -1, hoverSkillSlot = -1;
    int32_t dragonOwnerId = -1;
    std::string bigNoticeText;
    bool dialogOpen = false;
    std::string dialogTitle;
    ObjectList<std::string> dialogLines;
    int32_t hintStepA = 0, hintStepB = 0;
    // Above 0 the automation waits.
    int32_t autoActionDelay = 0;
    std::string codePadLetters, codePadText;
    std::vector<int32_t> codePadKeyStates;
    std::shared_ptr<MagicTree> magicTree;
    std::shared_ptr<Skill> lastChosenSkill;
    bool skillJustChosen = false;
    int64_t shownHp = 0, shownKi = 0;
    int32_t targetBoxWidth = 0;

    // ---- lifecycle ----
    // The per-map reset: the menu and the chat input line closed, the screen's counters back,
    // and the controls off when the own character arrives dead (then "Kiệt sức" on the centre
    // soft key), else on.
    void resetOnMapEntry();
    // The splash slots, the game utilities' tables, the head-up display numbers (map entry).
    void initHud();
    void initSplashes();
    void initHudNumbers();
    // The automation button in the new interface, beside the two new-interface images.
    static void placeModButton();
    // Every class-level field back to its starting value.
    static void resetState();

    // ---- small operations for the other areas ----
    // Every slot of the own character's bag holds an item (scanned from the last slot down).
    static bool isBagFull();
    // The first character of the map with that id, or null.
    static std::shared_ptr<Char> findPlayer(int32_t charId);
    static bool isMapIn53To62();
    static bool isMapAbove62();
    // The world map panel asked to drop the right soft key.
    void closeWorldMapCommand();
    // A horizontal bar of 15-pixel pieces: the clip to its box, the middle piece along it, the two
    // ends; then the clip back to the view.
    static void paintStretchBar(const std::shared_ptr<Image>& left, const std::shared_ptr<Image>& middle,
                                const std::shared_ptr<Image>& right, int32_t x, int32_t y, int32_t width,
                                int32_t height, DrawContext& g);
    // The canvas menu with one command per text (11057, the NPC as argument), menu mode 2.
    void openNpcMenu(const std::vector<std::string>& texts, const std::shared_ptr<Npc>& npc);
    // A timed invite with "Có" (12002) and "Không" (12003), both carrying the pair (a, b).
    void askYesNo(const std::string& text, int32_t a, int32_t b);
    void showTimedInvite(const std::string& text, std::shared_ptr<Command> yes, std::shared_ptr<Command> no);

    // ---- skill bars ----
    // A layout is one byte per slot, the template id of the slot's skill (255 = empty); at most ten
    // are read, missing bytes are empty slots. Null (no layout kept by the server): the default,
    // the own skills in order, sent back.
    static void setScreenSkills(const std::vector<int8_t>* layout);
    static void setKeySkills(const std::vector<int8_t>* layout);
    static void defaultScreenSkills();
    static void defaultKeySkills();
    // The first own skill of the first byte's template (unchanged when none matches), or without
    // bytes the first own skill; then the skill choice is sent.
    static void setCurrentSkill(const std::vector<int8_t>* bytes);
    static void sendScreenSkills();
    static void sendKeySkills();
    // The ten bytes of a bar: each slot's template id, 255 when empty.
    static std::array<uint8_t, kSkillSlots> layoutBytes(const std::array<std::shared_ptr<Skill>, kSkillSlots>& bar);
    // The canvas menu of the ten slots for the own skill of that template: "Vào ô\nthứ 1" ... (11120)
    // and "Vào\nphím 1" ... "Vào\nphím 0" (11121); each command carries the skill and the slot index.
    void openScreenSlotMenu(int32_t templateId);
    void openKeySlotMenu(int32_t templateId);

    // ---- fighting (GameScr_fight.cpp) ----
    // The own character keeps attacking its focus (cleared when a skill use ends).
    inline static bool keepAttacking = false;
    // Each character playing a skill animation: its skill frame and the front of its mount, the own
    // character first; then the shots in flight and the hit marks of every character.
    static void paintSkillFrames(DrawContext& g);
    // The classic panel shows a shop: the other characters, their shadows and skill frames are not
    // painted.
    static bool shopHidesPlayers();
    // The speech bubbles of the NPCs, the other characters and the own character.
    static void paintBubbles(DrawContext& g);
    static void resetFightState() { keepAttacking = false; }

    // ---- NPCs and the task's NPCs (GameScr_npcs.cpp) ----
    // The NPC template id of each step of the current main task.
    inline static std::vector<int32_t> taskStepNpcIds;
    // -1 without a task, else the NPC template id of the task's current step, 0 when the step lies
    // beyond the table.
    static int32_t taskNpcId();
    // The NPCs' update, in list order.
    static void updateNpcs();
    // The NPCs' shadows and bodies, then (later in the paint) their names.
    static void paintNpcs(DrawContext& g);
    static void paintNpcNames(DrawContext& g);
    // The characters' shadows: the other characters', then the own one.
    static void paintCharShadows(DrawContext& g);

    // ==== Notices: banners, the big notice, the lucky number, server alerts, timed rows, flying
    // texts, hit splashes and the screen-wide effects ====
    // Scrolling banner along the bottom (bannerQueue holds the texts).
    bool bannerActive = false;
    int32_t bannerX = 0, bannerWidth = 0;
    std::vector<std::string> bigNoticeLines;
    // The lucky-number reveal: per digit the target, the shown digit, the delay (-1 = settled),
    // the tick counter and the extra delay.
    std::vector<int32_t> countdownDigits, countdownShown, rollDelay, rollTicks, rollExtraDelay;
    int32_t countdownIndex = 0, countdownTicks = 0, rollSeconds = 0;
    std::string countdownText;
    // The power effect (a growing white flash from a point relative to the camera).
    bool powerEffectOn = false;
    int32_t powerEffectStep = 0, powerEffectSpeed = 0, powerEffectX = 0, powerEffectY = 0;
    // The summoned dragon.
    bool dragonAppearing = false, dragonBig = false;
    int32_t dragonX = 0, dragonY = 0;
    static constexpr int32_t kSmallDragonEffect = 17, kBigDragonEffect = 25, kDragonArrivalEffect = 20;
    static constexpr int16_t kSpecialPickUpItem = 673;

    // The first NPC of the map with the current task step's id.
    static std::shared_ptr<Npc> findTaskNpc();
    // Queues a banner text; "!" first darkens the map, a boss appearance becomes a boss notice.
    void addBanner(const std::string& text);
    void setBigNotice(const std::string& text);
    // Starts the digit roll toward digits; a character that is not a digit ends the digits.
    void startLuckyNumber(const std::string& digits, const std::string& text);
    // The server's alert in the popup of a stand-alone NPC with a "Đóng" button.
    static void showServerAlert(const std::string& text);
    static bool isPointVisible(int32_t x, int32_t y, int32_t marginX, int32_t marginY);
    // A hit splash in a free slot of the two; false when both are busy.
    static bool startSplash(int32_t x, int32_t y, int32_t direction);
    void startPowerEffect(int32_t x, int32_t y);
    void startDragonAppear(bool withEffect);
    void startDragonLeave();
    void showDragon();
    void placeDragon(int32_t x, int32_t y);
    void hideDragon();
    // The yes/no question asked before the special item is picked up.
    void askPickUpSpecial();
    // The per-tick steps (flying texts, splashes, the digit roll, the banner, the timed entries,
    // the message boxes).
    static void updateFlyTexts();
    static void updateSplashes();
    void updateLuckyNumber();
    void updateBanner();
    static void updateTimedBuffs();
    static void updateMessageBoxes();
    // The painters in screen coordinates.
    void paintBanner(DrawContext& g);
    void paintLuckyNumber(DrawContext& g);
    void paintBigNotice(DrawContext& g);
    static void paintBuffIcons(DrawContext& g);
    static void paintTimedRows(DrawContext& g);
    static void paintSplashes(DrawContext& g);
    // The white of the power effect; one step per painted frame.
    void paintPowerEffect(DrawContext& g);
    // The banner, buff icons, timed rows, lucky number, big notice and power effect, in this order.
    void paintNotices(DrawContext& g);
    // Class-level notice state back to its starting values.
    static void resetNotices();


    // ==== Input: keys, pointer and touch, the stick, the chat line's results and small dialogs ====
    // ---- keys (GameScr_keys.cpp) ----
    // The fire key's repeat mode and the bean's cooldown read these.
    int64_t lastFireTime = 0;
    inline static int64_t lastBeanTime = 0;
    // The player name of the dialog line chosen last ("" = none).
    std::string chatRowB;
    // A bean from the bag, at most once in 10 s; none in the bag: the notice.
    void eatBean();
    // The fire key's double press and its repeat every fifth tick.
    void fireRepeat();
    // The dialog line chosen with keys 2 and 8 or a tap, and the command it offers.
    void selectDialogLine();
    // The automatic attack's skill choice (new interface only).
    void chooseSkillAuto(const std::shared_ptr<Skill>& skill);
    void startKind3Skill(const std::shared_ptr<Skill>& skill);
    void chooseAndFire(const std::shared_ptr<Skill>& skill, int32_t attackKind);
    // The own skills by template id, smallest first.
    static void sortSkills();
    // The code pad is shown (a server code challenge is open).
    bool isCodePadShown() const { return codePadMarker != nullptr; }
    // One letter typed or tapped on the code pad: the code text drops its first character and takes
    // the letter upper-cased; the letter is sent.
    void typeCodeLetter(char letter);

    // ---- pointer and touch (GameScr_pointer.cpp) ----
    // The map drag: started, past its 15 pixels, and its start and last points.
    bool mapDragged = false;
    int32_t mapDragStartX = 0, mapDragStartY = 0, mapDragLastX = 0, mapDragLastY = 0;
    inline static bool flashKeyOn = false;
    inline static int32_t flashKeyTimer = 0;
    inline static bool newUiButtonsLoaded = false;
    // The touch buttons in their precedence order; walks the list once and allocates nothing.
    void handlePointer();
    bool isPointerBlocked();
    // The camera follows a drag of the map, with rubber bands at its limits.
    void dragMap();
    void tapCodePad();
    bool isOnCodePad();
    void paintCodePad(DrawContext& g);
    // The stick and the buttons around it.
    void tapButtons();
    bool tapQuickItems();
    bool tapSeedTimer();
    void updateHoverMark();
    static void loadNewUiButtonImages();
    static std::pair<int32_t, int32_t> beanButtonCentre() { return {barButtonX - 80, barButtonY + 32}; }

    // ---- the chat line's results, prompts and small dialogs (GameScr_chat.cpp) ----
    // What the player typed: the automation's commands, a private reply, a prompt's number or a
    // public chat line.
    void onChatSubmitted(const std::string& text, const std::string& target) override;
    // The line closed while empty: its centre command goes.
    void onChatCancelled() override;
    // A two-button invite about a character on the map (kinds 3 and 4).
    void showInvite(int32_t charId, int32_t unused, const std::string& text, int32_t kind);
    void showTradeInvite(int32_t charId);
    // The invites' commands (2000 and 2005 accept, 11114 accepts the trade, 2009 declines) take the
    // invite out of its slot and keep it alive while the command acts.
    void holdAnsweredInvite(int32_t actionId);
    std::shared_ptr<TimedInvite> answeredInvite;
    // Offered when the own character's dying flight ends.
    static void showDeathMenu();
    static void openMainPanel();
    // A character's flag changed: its icon from the known flag icons, else the icons are asked for.
    static void applyCharFlag(int32_t charId, int32_t flagId);
    static int32_t taskStepMapId();
    static void loadWaterImages();
    void paintBanner(DrawContext& g, const std::string& text, bool blink);
    void showMessageDialog(const std::string& okCaption, const std::string& closeCaption, std::any okArgument,
                           const std::string& title, const std::string& text);
    void showNumberDialog(const std::string& okCaption, const std::string& closeCaption, int32_t number,
                          const std::string& text2, const std::string& title, const std::string& text);

    // ---- the skill checks (GameScr_actions.cpp) ----
    // Enough KI for the skill ("Không đủ KI để sử dụng" otherwise) and a skill to use.
    bool checkSkillUsable(const std::shared_ptr<Skill>& skill);
    bool isSkillUsableQuiet();
    // ==== end of the input ====

    // ==== The per-tick update's own steps and the actions on the map (GameScr_update.cpp,
    // GameScr_actions.cpp) ====
    // ---- the update ----
    // The step 1 failure of the news ticker was logged.
    bool tickerFailureLogged = false;
    // Freezes of the HUD gauges for 20 ticks (set by the characters on damage and by the move report).
    inline static bool hpGaugeHold = false, kiGaugeHold = false;
    inline static int32_t hpGaugeHoldTicks = 0, kiGaugeHoldTicks = 0;
    // 1 + the index of the last filled slot of screenSkills (0 when all are empty).
    inline static int32_t lastScreenSkillSlot = 0;
    void updateMoveMarker();
    void updateGauges();
    // Every overlay of PopupBase::worldPopups but the chat popups (the canvas paints those over the
    // screen), then every one of PopupBase::frontPopups.
    static void paintOverlays(DrawContext& g);
    // Unless low graphics is on, imgTransparent stretched over the whole screen.
    static void paintDim(DrawContext& g);
    // The twenty-three steps of the guarded part of the update.
    void updateWorld();
    // These class-level fields back to their starting values.
    static void resetUpdateState();

    // ---- the fire action on the focus, the skill choice, the character commands ----
    // Ticks before another NPC request may be sent.
    int32_t npcTalkCooldown = 0;
    bool attackingMob = false;
    // The server allows the auto-fight step (message -116 with 1).
    inline static bool autoFightAllowed = false;
    // The server offers the automatic functions (its message 74): the account list shows them.
    inline static bool autoFunctionsOn = false;
    int32_t autoSkillCooldown = 0;
    // true: use the current skill now.
    bool actOnFocus();
    void pickUpFocusedItem();
    // Whether the own character may attack the monster (GameScr_fight.cpp).
    static bool canAttackMob(const std::shared_ptr<Mob>& mob);
    void selectSkill(const std::shared_ptr<Skill>& skill, bool fromTap);
    void buildCharCommands();
    // The walk of actOnFocus: the target point and the arrival command 8002; always false.
    bool walkTo(int32_t x, int32_t y);
    // "Chờ", "Về nhà" and "Hồi sinh\nngay\n(1 ngọc)".
    void openDeathMenu();

    // ---- target selection, tap-to-act and auto-fight ----
    int64_t lastTapTime = 0;
    bool pointerWasHold = false;
    int32_t pressCameraX = 0, pressCameraY = 0;
    bool pointerHoldPending = false;
    int64_t pointerPressTime = 0;
    bool moveMarkerOnGround = false;
    int32_t moveMarkerX = 0, moveMarkerY = 0;
    int32_t targetTapCooldown = 0;
    std::shared_ptr<MapObject> hitTest(int32_t x, int32_t y);
    std::shared_ptr<Mob> hitTestMob(int32_t x, int32_t y);
    static bool isInRect(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h);
    void handleMapTap();
    bool focusTap();
    void actAtPress();
    void moveAtPress();
    void actOn(const std::shared_ptr<MapObject>& object);
    void fire(int32_t attackKind, bool force);
    bool tapWorldPopup(int32_t x, int32_t y);
    bool tapChatBubble(int32_t x, int32_t y);
    bool isInputLocked();
    void autoFightStep();
    // The skill animation of the skill's id, or null outside the table or in an empty slot.
    static std::shared_ptr<SkillAnimation> skillAnimationOf(const std::shared_ptr<Skill>& skill);
    // ==== end of the update and the actions ====

    // ==== The frame, the head-up display and the controls ====
    // ---- frame state (advanced once per painted frame) ----
    // The blinding flash of the own character, and the frames since a flash began.
    bool blindFlash = false;
    int32_t paintCounter = 0;
    // The event bar of map 120 (100 = no bar) and its animation.
    int8_t eventCode = 100;
    bool eventFlag = false;
    int32_t eventTicks = 0;
    // A clan message arrived and the clan list was not opened since.
    inline static bool clanMessagePending = false;
    // The duel countdown in seconds and the times it was started and last stepped.
    inline static int32_t noticeSeconds = 180;
    inline static int64_t noticeTime = 0, noticeTime2 = 0;
    // The bean button: the count drawn on it and the time (ms) of the last bean eaten.
    inline static int32_t beanCount = 0;
    static constexpr int64_t kBeanCooldownMs = 10000;
    // The new interface's box images ("3.png" frame, "5.png" HP, "6.png" KI, "7.png" special,
    // "32.png" seed button, "9.png" and "8.png" the target bar), loaded once.
    inline static std::array<std::shared_ptr<Image>, 7> hpBarImages{};
    inline static bool hpBarImagesLoaded = false;
    // The new interface's button images by file name, loaded once.
    inline static std::map<std::string, std::shared_ptr<Image>> newUiButtons;
    // The client backdrop (client type 5).
    inline static std::shared_ptr<Image> imgBackdrop;

    // ---- the frame ----
    // The white frame of a flash: true when this frame is white (and the paint may end there).
    bool flashIsWhite() const;
    void paintWhiteFlashEnd(DrawContext& g);
    void paintClientBackdrop(DrawContext& g);
    void paintWorld(DrawContext& g);
    void paintEventBar(DrawContext& g);
    void paintCloudRow(DrawContext& g);
    void paintScreenLayer(DrawContext& g);
    void paintCharacterFlashes(DrawContext& g);
    // The soft-key bar and the menu key's flare, unless a panel, dialog or popup covers them.
    void paintSoftKeyBar(DrawContext& g);
    void paintClanMembersOffScreen(DrawContext& g);

    // The frame's and the display's class-level fields back to their starting values.
    static void resetHudState();

    // ---- head-up display painters ----
    void paintInfoBox(DrawContext& g);
    void paintCharBox(DrawContext& g, bool leftAligned, const std::shared_ptr<Char>& c);
    void paintOpponentBox(DrawContext& g, const std::shared_ptr<Char>& c);
    static void paintCompactBox(DrawContext& g, int32_t x, int32_t y, const std::shared_ptr<Char>& c);
    void paintNewHudBox(DrawContext& g, const std::shared_ptr<Char>& c);
    void paintNewTargetBox(DrawContext& g);
    // The image clipped to value / max of its width; the clip back to the screen.
    static void paintBarImage(DrawContext& g, const std::shared_ptr<Image>& img, int32_t x, int32_t y, int64_t value,
                              int64_t max);
    // width x clamp(value / max, 0, 1), rounded half to even; 0 when max <= 0 or width < 1.
    static int32_t barWidth(int64_t value, int64_t max, int32_t width);
    static void paintTargetName(DrawContext& g, const std::string& text);
    static void paintTargetBar(DrawContext& g, const std::string& name, int64_t value, int64_t max);
    static bool isBossLike(const std::shared_ptr<Char>& c);
    static bool isDuelView();
    static std::shared_ptr<Char> arenaFighterA();
    static std::shared_ptr<Char> arenaFighterB();
    static void startDuelCountdown();
    static bool isBattlefieldShown();
    static bool isNarrowScreen();
    static void paintExpBar(DrawContext& g);
    void paintNpcArrow(DrawContext& g);
    void paintChatButton(DrawContext& g);
    static void paintSeedTimer(DrawContext& g);
    static void paintBattlefieldBar(DrawContext& g, int32_t x, int32_t y, int32_t width);
    static void paintBattlefieldLives(DrawContext& g, int32_t x, int32_t y);
    static std::shared_ptr<Npc> findQuestNpc();
    static int32_t questNpcTemplate();
    static std::shared_ptr<Mob> mobAt(int32_t index);
    static void loadHpBarImages();

    // ---- skill bar and touch controls ----
    void paintSkillBar(DrawContext& g);
    void paintBeanButton(DrawContext& g);
    void paintControls(DrawContext& g);
    void paintNewSkillSlots(DrawContext& g);
    void paintQuickSlots(DrawContext& g);
    void touchNewSkillSlot();
    static bool isBeanButtonTouched();
    static void quickSlotPosition(int32_t slot, int32_t& x, int32_t& y);
    static std::shared_ptr<class Item> quickItem(int32_t slot);
    static std::shared_ptr<class Item> findBagItem(int32_t templateId);
    static std::shared_ptr<Image> skillIcon(const std::shared_ptr<Skill>& skill);
    static bool isAnyKeyDown();
    // The bean button's cooling fill: t x 20 / 10000 while t <= 9999 ms since the last bean, else 0.
    static int32_t beanFill(int64_t now);
    static std::shared_ptr<Image> newUiButton(const std::string& name);
    // Nothing is drawn over the screen's controls: a dialog, a popup, the menu, a panel or the
    // chat line is open, or the task has not begun.
    bool controlsCovered() const;

    // ---- the zone list (GameScr_zones.cpp) ----
    // The current map's zones as the last zone list gave them, one element per zone in every
    // array: number (-1 = no zone), load state 0 to 2, players and limit, and the two ranked
    // players present with their ranks (empty names and rank 0 when none).
    std::vector<int32_t> zoneIds, zoneStates, zonePlayers, zoneMaxPlayers, zoneTopRankA, zoneTopRankB;
    std::vector<std::string> zoneTopNameA, zoneTopNameB;
    // The zone list (message 29): i8 n, then per zone i8 number, state, players, limit and
    // has-ranked; when that is 1, utf name A, i32 rank A, utf name B, i32 rank B. A list cut short
    // keeps what was read (the rest holds zone -1); a negative count keeps the previous list. Then,
    // when the player asked for it, the zone window (new interface) or the classic zone page.
    void openZoneWindow(Message& message);

    // ---- read by the head-up display ----
    // Quest NPC template by task index. No server message fills it: past its end the arrow looks
    // for template 0.
    inline static std::vector<int8_t> hudValueImages;
    // A full-screen overlay of the game screen's own is open. The game screen has none (the lucky
    // wheel and the radar are screens of their own), so the callers' checks stay in one place.
    bool isOverlayOpen() const { return false; }
};
