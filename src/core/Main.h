#pragma once
// The entry object that the engine host drives: the start step, the fixed tick (storage job, the
// ten-tick warm-up, the one-time initialisation, the canvas update, the image and resource jobs),
// the GUI events (input, the sessions' hand-over, the repaint), pause and quit. It holds the
// platform flags and the drawing context and application object that everything reaches.
#include <cstdint>
#include <memory>
#include <string>

#include "host/App.h"
#include "media/ResourceLoader.h"

class DrawContext;
class Midlet;

class Main : public host::SceneObject, public std::enable_shared_from_this<Main> {
public:
    // Returns every class-level field to its starting value (the resets of StateReset).
    static void resetState();
    // What the process sets up once and a second entry object keeps (the resets of StateReset).
    static void resetProcessStart();

    // The entry object whose initialisation ran first.
    inline static std::weak_ptr<Main> main;
    inline static std::shared_ptr<DrawContext> g;
    inline static std::shared_ptr<Midlet> midlet;
    // Prefix of packaged resource paths (kept by the resource loader of media/).
    inline static std::string& res = ResourceLoader::res;
    // The main thread's name once the start step has run ("Main"); main-thread checks use
    // host::Thread::isMainThread().
    inline static std::string mainThreadName;
    inline static bool started = false;
    inline static bool isPC = false;
    inline static bool isIPhone = false;
    inline static bool isWindowsPhone = false;
    inline static bool isIpod = false;
    inline static bool isIphone4 = false;
    inline static bool isCompactDevice = true;
    inline static int32_t typeClient = 4;
    inline static bool isResume = false;
    inline static bool isQuitApp = false;
    inline static bool isMiniApp = true;
    inline static int32_t spinnerFrame = 0;

    static constexpr int8_t IP_JB = 3, PC_VERSION = 4, IP_APPSTORE = 5, WINDOWSPHONE = 6;
    static constexpr float SCROLL_STOP_DELAY = 0.08f;

    int32_t screenSizeChoice = 0;
    int32_t tickCount = 0;
    bool initialised = false;
    // The pictures of the world and the panels, loaded once the first frame is painted (or, with no
    // paint, some ticks after the start): the first frame shows none of them.
    bool worldLoadsPending = false;
    int32_t lastInputFrame = -1;
    int32_t lastScrollFrame = -1;
    float scrollStopTime = 0;

    void onStart() override;
    void onFixedTick() override;
    void onGuiEvent(host::GuiEvent& e) override;
    void onPause(bool paused) override;
    void onQuit() override;

    static void hideKeyboard();
    static void resetStorage(bool force);
    static void exitApp();

private:
    void initialiseOnce();
    void loadWorldOnce();
    void handleInput(host::GuiEvent& e);
    void dragModButton(host::GuiEvent& e);
};
