#pragma once
// The in-game screen. Completed later with the game screen; for now the state and operations that
// the application core reads and calls.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ObjectList.h"
#include "media/DartTemplate.h"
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

class GameScr : public ScreenBase {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();

    inline static std::shared_ptr<GameScr> instance;
    // Creates the game screen when absent.
    static GameScr& getInstance();
    static void clearInstance() { instance.reset(); }
    // Empties the class-level lists of map objects and the popup lists. Completed later.
    static void clearMapObjects();
    // The stored data sets are gone: the four stored versions count as none.
    static void clearDataVersions() { dataVersion = mapVersion = skillVersion = itemVersion = 0; }
    // Loads the shared images and places the automation button.
    static void loadHudImages();

    // Classic soft-key buttons, the menu button and the automation button.
    inline static std::shared_ptr<Image> softKeyImage, softKeyFocusImage, menuButtonImage, modButtonImage;
    inline static int32_t modButtonX = 180, modButtonY = 15;
    inline static bool modButtonDragging = false;
    inline static std::array<float, 2> modButtonGrab{0, 0};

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
    inline static bool serverNoticesOn = true;
    inline static bool interfaceFlag = false;
    // Skip the ready request on the next show.
    inline static bool isLoadingMap = false;

    inline static int32_t cameraX = 0, cameraY = 0;
    inline static int32_t viewWidth = 0, viewHeight = 0;
    inline static int32_t cameraMargin = 0;

    // ---- the view, the camera and the tile window (least form for the map; completed later with
    // the game screen: the camera's per-tick step, the chat line and the touch buttons) ----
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
    // Every scenery item of the map on that layer whose image id is not -1. Completed later with
    // the scenery (map 48's bottom strip).
    static void paintBlendLayer(DrawContext& g, int32_t layer);
    // The sky overrides: while either flag is on, the topmost background layer is a fill of
    // dragonColor; while the banner flag is on (a notice that began with "!"), the fireworks too.
    bool dragonShown = false;
    bool bannerShown = false;
    int32_t dragonColor = 0;
    // The background in screen coordinates, then the tiles and the water through the camera.
    // Completed later with the game screen's whole paint order.
    void paint(DrawContext& g) override;
    // The per-tick update of the map's objects. Completed later with the game screen's whole
    // update order.
    void update() override;
    // Five floating-text slots: text, map position, state (-1 = free) and style kind 0 to 10.
    static constexpr int kFlyTextSlots = 5;
    inline static std::array<std::string, kFlyTextSlots> flyTextList{};
    inline static std::array<int32_t, kFlyTextSlots> flyTextX{}, flyTextY{};
    inline static std::array<int32_t, kFlyTextSlots> flyTextState{-1, -1, -1, -1, -1};
    inline static std::array<int32_t, kFlyTextSlots> flyTextColor{};
    // The view from the canvas size, the camera at the own character ((-1, -1)) or at (x, y) within
    // the map's limits, and the tile window. Completed later: the chat line, the touch buttons.
    static void loadCamera(int32_t x, int32_t y);
    // Translates back to the origin and clips to the canvas widened 200 pixels upward.
    static void resetClip(DrawContext& g);

    // The notice box over the own character and the chat bubble box (made by InfoMessageBox.init).
    inline static std::shared_ptr<InfoMessageBox> infoBox, chatBox;

    std::shared_ptr<TimedInvite> timedInvite;
    bool mapDragging = false;
    int64_t mapDragTime = 0;

    // ---- used by the settings and the map exits (completed later with the game screen) ----
    // The on-screen stick (stored "analog").
    inline static bool joystickOn = false;
    // The tap-to-move marker is shown.
    bool moveMarkerShown = false;
    // Lays the skill buttons out for the stick and touch settings. Completed later.
    static void layoutSkillBar() {}

    void show() override;
    // Actions of commands without a handler: offered to the automation first. Completed later.
    void performAction(int32_t actionId, const std::any& argument);
    // The step of the canvas's command 9000. Completed later.
    void prepare() {}

    // ---- Read by the application core's classic screens (completed later with the game screen) ----
    // The arrow ("/mainImage/myTexture2darrow3.png", a 13 x 16 region) and the round button with its
    // pressed face ("/mainImage/myTexture2dnut.png", "...nutF.png"), loaded with the shared images.
    inline static std::shared_ptr<Image> arrowImage, buttonImage, buttonPressedImage;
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
    inline static int32_t dialogX = 0, dialogY = 0, dialogWidth = 0, dialogHeight = 0;

    // Reads "AM_part" into partTable (a record's position is its part id); a failure logs
    // "LOI TAI readPart " and keeps the parts read before it.
    static void readPart();
    // readPart, then a fresh image loader over its stored image table.
    static void loadPartsAndImages();
    static void positionDialog(int32_t w, int32_t h);
    // The part with that id, or null.
    static std::shared_ptr<BodyPart> partById(int32_t id);

    // The lucky wheel is shown over the game screen.
    bool luckyWheelOpen = false;
    // The dragon scene: while both are set the menu and the chat popup neither paint nor take input;
    // while it is active the menu ignores its soft keys, its close command and taps outside.
    bool dragonActive = false;
    bool dragonFlashPending = false;
    bool isDragonActive() const { return dragonActive; }

    // ---- used by the automation (completed later with the game screen) ----
    // The NPCs of the current map.
    inline static ObjectList<std::shared_ptr<Npc>> npcs;
    // The first NPC of the map with that template id, or none.
    static std::shared_ptr<Npc> findNpcByTemplate(int32_t templateId);
    // Set while the code pad of a server code challenge is shown (the screen's typing mode).
    std::shared_ptr<Mob> codePadMarker;
    // True, and the own character stops its walk, when the object stands higher than the own
    // character with a solid tile between them. Completed with the game screen: no tile map is
    // loaded yet, so nothing blocks.
    bool isBlockedAbove(const std::shared_ptr<MapObject>& object);
    // The focus marker effect on the object. Completed with the game screen: nothing is shown yet.
    void showFocusMarker(const std::shared_ptr<MapObject>& /*object*/, bool /*force*/) {}
    // The own character walks to the map point. Completed with the game screen (map edges, the
    // ground search, the marker); for now the walk target and the facing, and no arrival command.
    void moveToPoint(int32_t x, int32_t y);

    // ---- the tables the character records read (filled by the skill and item data sets and the
    // own-character load; completed later with the game screen) ----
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
    // Move requests sent.
    inline static int32_t moveCounter = 0;
    // The task's side box is shown, and the task mode (-1 or 1).
    inline static bool taskDisplay = false;
    inline static int32_t taskMode = -1;
    // Font kinds of the floating texts the characters start.
    static constexpr int32_t FLY_TEXT_HIT = 0, FLY_TEXT_CRITICAL = 1, FLY_TEXT_HP = 2, FLY_TEXT_OWN_MISS = 4,
                             FLY_TEXT_OTHER_MISS = 7, FLY_TEXT_KI = 10;
    // A floating text in the first free slot (none free: dropped). Completed later: its speed,
    // life and stacking.
    static void addFlyText(const std::string& text, int32_t x, int32_t y, int32_t dx, int32_t direction,
                           int32_t style);
    // Offered when the own character's dying flight ends. Completed later.
    static void showDeathMenu() {}
    // The soft keys, then the movement keys by the own character's state (the arrows on desktop,
    // the keypad on phones).
    void updateKey() override;
    // A move report when the character has moved, then the jump.
    static void jump(int32_t vx);
    // These fields back to their starting values.
    static void resetCharacterState();
    // ---- the monsters, the items on the ground and the darts (completed later with the game
    // screen: the rest of the per-tick update and of the paint order) ----
    // The HP bar fills and their grey back ("/mainImage/tm-do.png", "tm-vang", "tm-xam",
    // "tm-xanh"), loaded with the shared images.
    inline static std::shared_ptr<Image> imgMarkRed, imgMarkYellow, imgMarkGrey, imgMarkBlue;
    // Frames the view still shakes.
    inline static int32_t shakeFrames = 0;
    // The first monster of the map with that id, and the first other character with that id.
    static std::shared_ptr<Mob> findMob(int32_t mobId);
    static std::shared_ptr<Char> findPlayer(int32_t charId);
    // ---- end of the monsters' block ----
};
