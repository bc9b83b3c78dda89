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
#include "core/ScreenBase.h"

class BodyPart;
class Image;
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
    // Five floating-text slots: text, map position, state (-1 = free) and style kind 0 to 10.
    static constexpr int kFlyTextSlots = 5;
    inline static std::array<std::string, kFlyTextSlots> flyTextList{};
    inline static std::array<int32_t, kFlyTextSlots> flyTextX{}, flyTextY{};
    inline static std::array<int32_t, kFlyTextSlots> flyTextState{-1, -1, -1, -1, -1};
    inline static std::array<int32_t, kFlyTextSlots> flyTextColor{};
    // Re-derives the view from the canvas size. Completed later.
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
};
