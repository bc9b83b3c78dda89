/*
 * Drives the client from the host's callbacks: a one-time start, a fixed tick that advances the
 * application, and GUI events that deliver input and paint. The tick builds the drawing context
 * and the application object, and input and painting do nothing until both exist. Flags shared by
 * tick and paint make the heavy picture loads happen once, whichever gets there first. Some state
 * belongs to the process and outlives an entry object, while the rest is cleared when another
 * entry object initialises.
 */
#include "core/Main.h"

#include "auto/ModSettings.h"
#include "base/ResourceData.h"
#include "base/Rms.h"
#include "base/Utf8.h"
#include "core/DisplayScaler.h"
#include "core/FloorHooks.h"
#include "core/GameCanvas.h"
#include "core/Key.h"
#include "core/KeyMap.h"
#include "core/Menu.h"
#include "core/Midlet.h"
#include "core/SceneSwitcher.h"
#include "core/StateReset.h"
#include "core/TextInput.h"
#include "core/UiPainter.h"
#include "game/GameScr.h"
#include "game/InfoMessageBox.h"
#include "host/Clipboard.h"
#include "host/Clock.h"
#include "host/Device.h"
#include "host/Input.h"
#include "host/Log.h"
#include "host/Loop.h"
#include "host/Services.h"
#include "host/Texture.h"
#include "host/Thread.h"
#include "media/DrawContext.h"
#include "media/GuiScale.h"
#include "media/Image.h"
#include "media/OsselUi.h"
#include "media/TextureFallback.h"
#include "net/GameSession.h"
#include "net/SecondSession.h"
#include "panel/TabPanel.h"
#include "ui2/GameSettings.h"
#include "ui2/RewardReveal.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

bool onMainScene() { return SceneSwitcher::activeSceneName() == "Main"; }

// The start's timing line (bench/start.sh reads it): once per process, at the first painted frame.
bool firstPaintLogged = false;

// Line separators and tabs become one space, then each pair of spaces one space (a single pass),
// cut to 200 characters.
std::string cleanPaste(std::string text) {
    // Works on bytes: a line or paragraph separator is three bytes in UTF-8, so it is matched
    // whole and the loop then skips the other two.
    std::string spaced;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '\t') spaced += ' ';
        else if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0) {
            spaced += ' ';
            i += 2;
        } else {
            spaced += c;
        }
    }
    std::string single;
    for (size_t i = 0; i < spaced.size(); ++i) {
        single += spaced[i];
        // Skips only the second space of a pair, so a CR LF ends as one space, but three spaces in
        // a row still leave two.
        if (spaced[i] == ' ' && i + 1 < spaced.size() && spaced[i + 1] == ' ') ++i;
    }
    return utf8::prefix(single, 200);
}

}  // namespace


// The hooks are installed for each entry object, but the rest runs once per process: a second
// object returns at the started check, so its own screenSizeChoice stays 0.
void Main::onStart() {
    FloorHooks::install();
    if (started) return;
    if (host::Thread::currentName() != "Main") host::Thread::setCurrentName("Main");
    mainThreadName = host::Thread::currentName();
    const host::Platform platform = host::device().platform();
    isPC = platform == host::Platform::Desktop;
    isIPhone = platform == host::Platform::Phone;
    started = true;
    if (isPC) {
        screenSizeChoice = Rms::loadInt("levelScreenKN");
        // Only a stored 1 selects the small window; any other value gives 1024 by 600.
        if (screenSizeChoice == 1) host::device().setWindowSize(720, 320);
        else host::device().setWindowSize(1024, 600);
        host::device().setFullscreen(false);
    } else if (isIPhone) {
        host::device().setFullscreen(true);
        GameCanvas::isTouch = true;
    }
    ModSettings::getInstance().startUp();
    // The first painted frame shows the logo: made now, within the warm-up ticks (the frames catch
    // up on them), rather than by that frame; the resources keep it until it is drawn.
    if (const host::TexturePtr logo = TextureFallback::load(ResourceLoader::res + "/x4/logo/logo")) logo->prepareDraw();
}

// The count belongs to the object and is raised before the test, so ticks 1 to 9 only serve
// storage jobs and tick 10 is the first to initialise. From tick 40 the world pictures load even
// if nothing has been painted.
void Main::onFixedTick() {
    Rms::serviceJobs();
    ++tickCount;
    if (tickCount < 10) return;
    initialiseOnce();
    if (tickCount >= 40) loadWorldOnce();
    if (Midlet::canvas) Midlet::canvas->update();
    Image::serveRequest();
    ResourceData::serviceOpenJob();
    spinnerFrame = spinnerFrame >= 8 ? 0 : spinnerFrame + 1;
}

void Main::initialiseOnce() {
    if (initialised) return;
    // A second entry object (the second "Main" scene) starts from a fresh client: nothing of the
    // first one's screens, dialogs, commands or world is kept, only what the process set up once.
    if (midlet) {
        // The reset must come before the new context and application object are made, since
        // resetting afterwards would discard them.
        StateReset::resetAllState();
        FloorHooks::install();
    }
    auto& device = host::device();
    device.keepAwake(true);
    device.runInBackground(true);
    isCompactDevice = true;
    isIpod = false;
    isIphone4 = false;
    // main is a weak pointer, so it doesn't keep the entry object alive; an object already
    // registered and still living keeps its place.
    if (main.expired()) main = weak_from_this();
    initialised = true;
    GuiScale::init();
    device.setFullscreen(!isPC && isIPhone);
    typeClient = PC_VERSION;
    g = std::make_shared<DrawContext>();
    midlet = std::make_shared<Midlet>();
    UiPainter::loadCornerImages();
    InfoMessageBox::getInstance().resetHeadTable();
    Key::adjustForDesktop();
    GameSettings::getInstance().loadSounds(0);  // the clips load on their own worker
    // Until this is set, loadWorldOnce returns without loading, so the pictures can't load before
    // the setup above is done.
    worldLoadsPending = true;
}

// Called both after a paint and from the tick; the flag is cleared before loading, so the second
// caller finds nothing to do.
void Main::loadWorldOnce() {
    if (!worldLoadsPending) return;
    worldLoadsPending = false;
    TileMap::loadShadowAndLight();
    WorldPopup::loadImages();
    GameScr::loadHudImages();
    TabPanel::loadImages();
    Menu::loadImages();
}

// Input and the sessions' messages are handled before the paint, so a repaint already reflects
// them.
void Main::onGuiEvent(host::GuiEvent& e) {
    if (tickCount < 10) return;
    handleInput(e);
    GameSession::getInstance().handOverMessages();
    SecondSession::getInstance().handOverMessages();
    if (e.type == host::GuiEvent::Type::Repaint && onMainScene() && Midlet::canvas && g) {
        Midlet::canvas->paint(*g);
        g->reset();
        if (!firstPaintLogged) {
            firstPaintLogged = true;
            host::Log::info("start: first painted frame at " + std::to_string(host::clock().wallMillisUtc()) + " ms");
        }
        // Runs after the canvas has painted, so the first frame isn't held up by these loads.
        loadWorldOnce();
        if (GameCanvas::isNewInterface) {
            if (OsselUi::hasInstance() && OsselUi::getInstance().isShow) OsselUi::getInstance().paint(*g);
            if (RewardReveal::exists() && RewardReveal::getInstance().visible) RewardReveal::getInstance().paint(*g);
        }
    }
    dragModButton(e);
}

void Main::handleInput(host::GuiEvent& e) {
    if (!onMainScene() || !Midlet::canvas || !g) return;
    GameCanvas& canvas = *Midlet::canvas;
    const host::Input& input = host::input();
    const int frame = host::loop().frameCount();
    const int32_t zoom = DrawContext::zoom < 1 ? 1 : DrawContext::zoom;
    // Several GUI events can arrive within one frame, while the pointer state is polled; without
    // this guard one press would reach the canvas several times.
    if (frame != lastInputFrame) {
        lastInputFrame = frame;
        const host::Vec2 p = input.pointerPos();
        // Screen pixels become canvas units, truncated: at zoom 2, x 301 gives 150. The keyboard
        // offset is added to y after the division.
        const int32_t x = static_cast<int32_t>(p.x / float(zoom));
        const int32_t y = static_cast<int32_t>(p.y / float(zoom)) + DrawContext::keyboardOffset;
        if (input.pointerWentDown()) canvas.pointerPressed(x, y);
        if (input.pointerHeld()) canvas.pointerDragged(x, y);
        if (input.pointerWentUp()) canvas.pointerReleased(x, y);
    }
    if (input.anyKeyWentDown() && e.type == host::GuiEvent::Type::KeyDown && !e.repeat) {
        int32_t code = KeyMap::map(e.key);
        const bool shift = input.keyHeld(host::Key::LeftShift) || input.keyHeld(host::Key::RightShift);
        // Shifted characters the canvas expects by ASCII code: 95 is the underscore and 64 the at
        // sign.
        if (shift && e.key == host::Key::Minus) code = 95;
        if (shift && e.key == host::Key::Num2) code = 64;
        // The clipboard text is stored before the key press is passed on, so code reacting to that
        // press finds the new text.
        if (input.keyHeld(host::Key::LeftControl) && e.key == host::Key::V) {
            try {
                if (auto text = host::clipboard().text()) ModSettings::clipboardText = cleanPaste(*text);
            } catch (const std::exception&) {
                // Ignored: the key press goes on, and the clipboard's contents are never logged.
            }
        }
        if (code != 0) canvas.keyPressed(code);
    }
    if (e.type == host::GuiEvent::Type::KeyUp) {
        const int32_t code = KeyMap::map(e.key);
        if (code != 0) canvas.keyReleased(code);
    }
    if (isPC) {
        const host::Vec2 p = input.pointerPos();
        canvas.mouseMoved(static_cast<int32_t>(p.x) / zoom, static_cast<int32_t>(p.y) / zoom);
        // The wheel amount is truncated toward zero, so an axis of 0.25 gives 2 and one below 0.1
        // counts as no movement.
        const int32_t amount = static_cast<int32_t>(input.wheelAxis() * 10.0f);
        if (!GameCanvas::isNewInterface) {
            canvas.scrollWheel(amount);
            scrollStopTime = 0;
            lastScrollFrame = -1;
        } else if (amount != 0) {
            // In the new interface a movement is forwarded once per frame, and each one postpones
            // the stop. If the last came at 12.00 s, the first event after 12.08 s without
            // movement sends a single 0. A scrollStopTime of 0 means no stop is pending.
            if (lastScrollFrame != frame) {
                canvas.scrollWheel(amount);
                lastScrollFrame = frame;
                scrollStopTime = static_cast<float>(host::clock().realtimeSeconds()) + SCROLL_STOP_DELAY;
            }
        } else if (scrollStopTime != 0 && host::clock().realtimeSeconds() > scrollStopTime) {
            canvas.scrollWheel(0);
            scrollStopTime = 0;
        }
    }
}

void Main::dragModButton(host::GuiEvent& e) {
    if (GameCanvas::isNewInterface) {
        GameScr::modButtonDrag = false;
        return;
    }
    if (e.button != 0) return;
    const float zoom = float(DrawContext::zoom < 1 ? 1 : DrawContext::zoom);
    const float x = e.pos.x / zoom, y = e.pos.y / zoom;
    switch (e.type) {
        case host::GuiEvent::Type::MouseDown: {
            const auto& img = GameScr::imgModButton;
            const float bx = float(GameScr::modButtonX), by = float(GameScr::modButtonY);
            if (img && x >= bx && x < bx + float(img->getWidth()) && y >= by && y < by + float(img->getHeight())) {
                GameScr::modButtonDrag = true;
                // Keeps the grab point inside the button so it doesn't jump: pressed at x 107 on a
                // button at 100, the offset is 7, and dragging to 150 puts the button at 143.
                GameScr::modButtonDragOffset = {x - bx, y - by};
                e.use();
            }
            break;
        }
        case host::GuiEvent::Type::MouseDrag:
            if (GameScr::modButtonDrag) {
                GameScr::modButtonX = static_cast<int32_t>(x - GameScr::modButtonDragOffset[0]);
                GameScr::modButtonY = static_cast<int32_t>(y - GameScr::modButtonDragOffset[1]);
                e.use();
            }
            break;
        case host::GuiEvent::Type::MouseUp:
            GameScr::modButtonDrag = false;
            e.use();
            break;
        default: break;
    }
}

// Pausing drops all held and pending input, because a release that happens while paused may never
// arrive and would leave a key or pointer stuck down. A pause while the canvas is waiting requests
// a quit instead of a later resume.
void Main::onPause(bool paused) {
    isResume = false;
    if (paused) {
        if (GameCanvas::isWaiting()) isQuitApp = true;
        hideKeyboard();
        GameCanvas::clearKeysPressed();
        GameCanvas::clearKeysHeld();
        GameCanvas::pressPending = false;
        GameCanvas::pointerDown = false;
        GameCanvas::pressValid = false;
        GameCanvas::releasePending = false;
    } else {
        isResume = true;
    }
    if (isQuitApp) host::loop().requestQuit();
}

void Main::onQuit() {
    host::Log::info(">> QUIT <<");
    GameSession::getInstance().close();
    SecondSession::getInstance().close();
    if (isPC) host::loop().requestQuit();
}

void Main::hideKeyboard() { TextInput::closeKeyboard(); }

// Unforced, it acts only on desktop when the stored zoom differs from the current one. Storing the
// new zoom afterwards makes the next unforced call return early. The window choice is written back
// because the wipe removes it and onStart reads it; with no entry object left it becomes 0.
void Main::resetStorage(bool force) {
    if (!force && (!isPC || Rms::loadInt("lastZoomlevel") == DrawContext::zoom)) return;
    Rms::clearAll(true);
    if (!Rms::saveText("GameVersion", Midlet::version)) host::Log::error("the client version was not stored");
    Rms::saveInt("lastZoomlevel", DrawContext::zoom);
    Rms::saveInt("levelScreenKN", main.expired() ? 0 : main.lock()->screenSizeChoice);
    Rms::saveInt("isPaintAura", 1);
}

// Does nothing off the desktop, or once the registered entry object is gone.
void Main::exitApp() {
    if (!isPC) return;
    if (auto m = main.lock()) m->onQuit();
}

// Leaves started, the platform flags and the thread name alone, because onStart won't set them
// again while started is true.
void Main::resetState() {
    main = {};
    g = {};
    midlet = {};
    isWindowsPhone = false;
    isIpod = false;
    isIphone4 = false;
    isCompactDevice = true;
    typeClient = 4;
    isResume = false;
    isQuitApp = false;
    isMiniApp = true;
    spinnerFrame = 0;
}

// Clearing started lets the next onStart run in full and detect the platform again.
void Main::resetProcessStart() {
    mainThreadName = {};
    started = false;
    isPC = false;
    isIPhone = false;
}
