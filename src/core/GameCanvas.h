#pragma once
// The canvas: owns what the player sees (the logical size, the current screen, the classic menu and
// panels, the open dialog, the key and pointer state and a few overlays of its own), paints the
// frame and serves the connection events of the sessions on the main thread. Nearly all of its
// state is class-level because every screen, panel and message handler reads it; what the lower
// floors read of it (size, tick, clock, graphics level, interface mode, sound switch, image
// loaders) lives in its base CanvasBase of media/ under the same names.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ObjectList.h"
#include "base/ObjectTable.h"
#include "core/ActionHandler.h"
#include "core/Menu.h"
#include "media/CanvasBase.h"
#include "world/PointMark.h"

class CharSelectPanel;
class Command;
class DialogBase;
class DrawContext;
class Image;
class InputDialog;
class LoginRegisterScr;
class LoginScr;
class MessageDialog;
class RegionScreen;
class ScreenBase;
class ServerSelectScr;
class TabPanel;
class UiPainter;

class GameCanvas : public ActionHandler, public CanvasBase {
public:
    // Returns every class-level field to its starting value (the resets of StateReset); the fields
    // of CanvasBase are CanvasBase::resetState()'s.
    static void resetState();

    // ---- instance state ----
    std::unique_ptr<DrawContext> drawContext;
    bool resetToLoginRequested = false;
    int32_t noticeHoldTicks = 0;
    std::array<int32_t, 2> dustX{0, 0}, dustY{0, 0}, dustFrame{-1, -1};

    // ---- class-level state ----
    inline static GameCanvas* instance = nullptr;
    inline static int32_t halfWidth = 0, halfHeight = 0;
    inline static bool isTouch = false;
    inline static bool isWidthAtLeast240 = false, isWidthBelow320 = false;
    inline static bool isLoadingMap = false;
    inline static bool showRewardEffect = true;
    inline static std::shared_ptr<ScreenBase> currentScreen;
    inline static std::shared_ptr<Menu> menu = std::make_shared<Menu>();
    inline static std::shared_ptr<TabPanel> panel, panel2;
    inline static bool panel2Focused = false;
    inline static std::shared_ptr<CharSelectPanel> charSelectPanel;
    inline static std::shared_ptr<LoginScr> loginScr;
    inline static std::shared_ptr<LoginRegisterScr> loginRegisterScr;
    inline static std::shared_ptr<ServerSelectScr> loginScreen;
    inline static std::shared_ptr<RegionScreen> regionScreen;
    inline static std::shared_ptr<DialogBase> currentDialog;
    inline static std::shared_ptr<MessageDialog> messageDialog;
    inline static std::shared_ptr<InputDialog> inputDialog;
    inline static std::shared_ptr<UiPainter> uiPainter;
    inline static std::shared_ptr<Image> spinnerImage, clearTextIcon;
    inline static std::array<std::shared_ptr<Image>, 3> frameImages;
    inline static std::array<std::array<std::shared_ptr<Image>, 5>, 2> dustImages;
    inline static bool shortPulse = false, longPulse = false;
    inline static int64_t shortPulseTime = 0, longPulseTime = 0;
    inline static int64_t lastInputTime = 0;
    inline static ObjectList<std::string> noticeQueue;
    inline static std::optional<std::string> noticeText;
    inline static int32_t noticeX = -60;
    inline static int32_t noticeStep = -1;
    inline static ObjectTable<std::string, std::string> bannerTable;
    inline static int64_t waitDeadline = 0;
    inline static int32_t waitCount = 15;
    inline static int64_t waitCountTime = 0;

    // ---- keys and pointer ----
    inline static std::array<bool, 30> keysPressed{}, keysHeld{}, keysReleased{};
    inline static int32_t lastTypedKey = 0;
    inline static bool pointerDown = false, pressValid = false, releasePending = false, pressPending = false;
    inline static bool dragging = false;
    inline static int32_t pointerX = 0, pointerY = 0, pressX = 0, pressY = 0, dragOriginX = 0, dragOriginY = 0;
    inline static std::array<PointMark, 4> pointerTrail{};
    inline static int32_t pointerTrailIndex = 0;
    inline static int32_t mouseX = 0, mouseY = 0;
    inline static int32_t scrollDelta = 0;

    // Reads the stored version (a different or missing one resets storage) and runs initialise().
    GameCanvas();
    ~GameCanvas() override;
    GameCanvas(const GameCanvas&) = delete;
    GameCanvas& operator=(const GameCanvas&) = delete;
    void initialise();
    void start() {}
    static GameCanvas* getInstance() { return instance; }

    // The per-tick update.
    void update();

    // ---- connection handling ----
    void connectMain();
    // The second address the server announced (Midlet.secondHost/secondPort).
    void connectSecond();
    void onMainSessionLost();
    void onConnectFailed();
    // Tears the game state down and shows target; the login screen's flags are set whatever fails.
    void doResetToLoginScr(const std::shared_ptr<ScreenBase>& target);

    // ---- waiting and keyboard ----
    static void closeKeyboard();
    static void startWaiting();
    static bool isWaiting();
    void startNotice(const std::string& text);

    // ---- dust puffs ----
    bool startDust(int32_t side, int32_t x, int32_t y);
    void updateDust();
    // The two small edge markers' frames (0 or 1), each stepped every 4 ticks by the game screen's
    // update unless low graphics is on.
    inline static std::array<int32_t, 2> edgeMarkerFrame{}, edgeMarkerTicks{};
    static void updateEdgeMarkers();
    // Each busy slot in the camera view, its frame centred at its position.
    void paintDust(DrawContext& g);

    // ---- small queries ----
    static std::string platformText() { return "Pc platform xxx"; }
    static bool isCapable() { return true; }
    static void debug(std::string_view /*text*/, int32_t /*kind*/) {}
    static void idle() {}
    // Dot-grouped digits; the empty text below -999.
    static std::string formatNumber(int32_t value);

    // ---- input entry points ----
    void keyPressed(int32_t keyCode);
    void keyReleased(int32_t keyCode);
    void pointerPressed(int32_t x, int32_t y);
    void pointerDragged(int32_t x, int32_t y);
    void pointerReleased(int32_t x, int32_t y);
    void mouseMoved(int32_t x, int32_t y);
    void scrollWheel(int32_t delta);
    static bool isPointerIn(int32_t x, int32_t y, int32_t w, int32_t h);
    static bool isMouseIn(int32_t x, int32_t y, int32_t w, int32_t h);
    static int32_t pointerCell(int32_t x0, int32_t step);
    static void clearKeysPressed();
    static void clearKeysHeld();
    static void clearPointer();

    // ---- paint ----
    void paint(DrawContext& g);
    static void drawSpinner(int32_t x, int32_t y, DrawContext& g);
    static void setCameraTransform(DrawContext& g);
    static void fillBackgroundRect(DrawContext& g, int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h,
                                   int32_t shift);
    static bool isInView(int32_t x, int32_t y);

    // ---- dialogs (one reused message dialog) ----
    static void showOkDialog(const std::string& text);
    // The message with a "Hủy" command and the spinner. The flagged form does the same.
    static void showWaitDialog(const std::string& text);
    static void showWaitDialog(const std::string& text, bool /*flag*/) { showWaitDialog(text); }
    static void showActionDialog(const std::string& text, int32_t actionId, std::any argument);
    static void showYesNoDialog(const std::string& text, int32_t yesId, std::any yesArg, int32_t noId,
                                std::any noArg);
    static void showDialog(const std::string& text, std::shared_ptr<Command> left, std::shared_ptr<Command> right);
    static void showLinkDialog(const std::string& okCaption, const std::string& cancelCaption, const std::string& url,
                               const std::string& text);
    static void endDialog();

    // ---- what the server asks the player (the wait for the server is over) ----
    // Its list of choices: the modal menu, one command per caption, each answering with the chosen
    // index (action 888392).
    static void showServerMenu(const std::vector<std::string>& captions);
    // A dialog whose command is one of the canvas's actions with its argument: the input dialog
    // for the actions that read the input text (88818, 88829), otherwise the text with "Đồng ý"
    // (the action) and "Hủy".
    static void showServerDialog(int32_t actionId, const std::string& text, std::any argument);

    void onAction(int32_t actionId, const std::any& argument) override;

    // ---- The map background: one of twenty types of parallax layers, colour bands, decorations
    // and weather, loaded by loadBackground and painted behind everything in screen coordinates.
    // The start screens and the game screen share this state: whichever loaded last decides what
    // all of them paint. Index 0 of the layer arrays is the nearest layer, the lowest on the screen,
    // drawn last. ----
    inline static int32_t bgType = -1;
    inline static int32_t bgLayerCount = 0;
    // The layer images (a missing one is null); empty while no layers are loaded.
    inline static std::vector<std::shared_ptr<Image>> bgLayers;
    inline static std::vector<int32_t> bgLayerWidths, bgLayerHeights;
    // Screen y of each layer's top before the vertical parallax.
    inline static std::array<int32_t, 5> bgLayerY{};
    // A layer scrolls by camera x shifted right by this many bits; 0 keeps it still.
    inline static std::array<int32_t, 5> bgLayerShift{};
    // Drift: a scroll that is not 0 grows by its step every paint.
    inline static std::array<int32_t, 5> bgLayerScroll{}, bgLayerScrollStep{};
    // The pixels at the middle of each layer image's top and bottom rows (0 for a missing image).
    inline static std::vector<int32_t> bgTopColors, bgBottomColors;
    inline static int32_t bgSkyColor = 0;
    // Set when a load starts, cleared when it fails (the painter then fills black first).
    inline static bool bgValid = false;
    // Set at the end of the first complete load; never cleared.
    inline static bool bgReady = false;
    // "/bg/b63.png", low graphics only, and the pole of type 0 ("/bg/caycot.png").
    inline static std::shared_ptr<Image> bgFallbackStrip, bgPole;
    // Two decorations at the screen position of their top-left corners.
    inline static std::shared_ptr<Image> sunImage, decoImage;
    inline static int32_t sunX = 0, sunY = 0, decoX = 0, decoY = 0;
    // Lightning (switched on by the storm weather).
    inline static bool flashEnabled = false, flashActive = false;
    inline static int32_t flashTick = 0;
    // The seven props of type 16; empty for every other type.
    inline static std::vector<std::shared_ptr<Image>> propImages;
    inline static std::array<int32_t, 7> propX{}, propY{};
    // Pixels by which the game screen moves the whole map down.
    inline static int32_t mapOffsetY = 12;
    static constexpr std::array<int32_t, 3> RAIN_TYPES{1, 4, 11};

    // Loads background type t with the map's variant: layer images and their colours, the layout,
    // the decorations and the map offset. The same type and variant again only resets the fog
    // line, the water line and the chance of rain.
    static void loadBackground(int32_t type);
    // The screen y of every layer of the type (bgLayerY), from the game view's horizon.
    static void layoutBackgroundLayers(int32_t type);
    // Rain on the rain types, one time in two.
    static void startRandomWeather(int32_t type);
    static bool isZoomAboveOne();
    // Two server messages call it; it changes nothing.
    static void resetBackground() {}
    // The loaded background in screen coordinates.
    static void paintBackground(DrawContext& g);
    // Layer b (1 the nearest) with its vertical parallax shift and the bands above and below it
    // (-1 for none).
    static void paintParallaxLayer(DrawContext& g, int32_t b, int32_t vshift, int32_t above, int32_t below);
    // The first decoration, then the lightning flash.
    static void paintSun(DrawContext& g);
    static void paintDeco(DrawContext& g);
    // The background fields back to their starting values.
    static void resetBackgroundState();

private:
    void updateSteps();
    void updatePanels();
    void serveConnectionEvents();
    void paintSteps(DrawContext& g);
    void paintWaitingOverlay(DrawContext& g);
    static bool isGameScreen();
    static bool screenKeysAllowed();
    static std::string inputText();
    // The answer to the menu of the NPC the own character talks with: an empty one-update chat
    // popup of that NPC, then the menu request with its template id. Nothing without such an NPC.
    void answerNpcMenu(int8_t menuId, int8_t optionId);
};
