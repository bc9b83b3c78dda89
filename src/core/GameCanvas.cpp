/*
 * Runs the client's canvas: input events are recorded in shared static flags and arrays, an update
 * per tick lets the open popup, dialog, menu, panel and screen act on them, and a paint draws the
 * same objects from back to front. Connection results arrive as flags that the tick takes and
 * turns into screen changes or dialogs. Buttons of dialogs and menus carry a numbered command that
 * comes back to onAction, which mostly sends a request. The dialogs exist only after initialise
 * has run, and a return to the login screen is requested by a flag and carried out on a later
 * tick.
 */
#include "core/GameCanvas.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "auto/AutoAttack.h"
#include "auto/AutoPlay.h"
#include "auto/ModSettings.h"
#include "base/DebugLog.h"
#include "base/GameUtil.h"
#include "base/Guard.h"
#include "base/Rms.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/CharSelectPanel.h"
#include "core/ChatPopup.h"
#include "core/ChatTextField.h"
#include "core/ClanMessage.h"
#include "core/Command.h"
#include "core/DisplayScaler.h"
#include "core/InputDialog.h"
#include "core/LuckyWheelScr.h"
#include "core/Main.h"
#include "core/Menu.h"
#include "core/MessageDialog.h"
#include "core/Midlet.h"
#include "core/NoticeBox.h"
#include "core/ScreenHooks.h"
#include "core/TextInput.h"
#include "core/UiPainter.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "game/GuideArrow.h"
#include "game/InfoMessageBox.h"
#include "game/TimedInvite.h"
#include "host/Device.h"
#include "host/Log.h"
#include "media/AnchorFlags.h"
#include "host/Resources.h"
#include "host/Services.h"
#include "base/DebugLog.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/ImageLoader.h"
#include "media/TextTable.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "panel/TabPanel.h"
#include "start/LoginRegisterScr.h"
#include "start/LoginScr.h"
#include "start/RegionScreen.h"
#include "start/Registration.h"
#include "start/ServerSelectScr.h"
#include "ui2/DelayedAction.h"
#include "ui2/GameSettings.h"
#include "ui2/IvraMode.h"
#include "ui2/LoadingScr.h"
#include "ui2/NewsTicker.h"
#include "ui2/RewardReveal.h"
#include "ui2/StatBonusPopup.h"
#include "world/BgEffect.h"
#include "world/Char.h"
#include "world/EffectList.h"
#include "world/Npc.h"
#include "world/PopupBase.h"
#include "world/TileMap.h"

namespace {

int64_t now() { return SystemUtil::currentTimeMillis(); }

// The text trimmed and read as a whole signed 32-bit number.
std::optional<int32_t> parseInt32(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t\r\n");
    text = text.substr(first, last - first + 1);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped first: "+12"
    // gives 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed. The error code catches a text without digits and a value beyond 32
    // bits; the end pointer catches trailing text, so "12a" is refused although 12 was read.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
T argumentAs(const std::any& argument) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: a stored int32_t does not serve where int16_t is asked for.
    if (const T* v = std::any_cast<T>(&argument)) return *v;
    throw CheckError("command argument of the wrong kind");
}

const int32_t kCentre = DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER;

// What the client-information request reports: the canvas's size and input, the drawing zoom, the
// platform text with the version, and the packaged "/info" data (none when it is not packaged).
RequestSender::ClientInfo clientInfo() {
    RequestSender::ClientInfo info;
    info.zoom = static_cast<int8_t>(DrawContext::zoom);
    // Clamped before narrowing, because int16_t ends at 32767: a width of 40000 is reported as
    // 32767 and does not wrap to a negative number.
    info.logicalWidth = static_cast<int16_t>(std::clamp(GameCanvas::width, 0, 32767));
    info.logicalHeight = static_cast<int16_t>(std::clamp(GameCanvas::height, 0, 32767));
    info.isTouch = GameCanvas::isTouch;
    info.hasFullKeyboard = TextInput::hasFullKeyboard;
    info.platformText = GameCanvas::platformText();
    info.version = Midlet::version;
    if (const auto bytes = host::resources().readBytes(Main::res + "/info"))
        info.info.assign(bytes->begin(), bytes->end());
    return info;
}

}  // namespace

// ---------------------------------------------------------------- construction

GameCanvas::GameCanvas() {
    drawContext = std::make_unique<DrawContext>();
    const auto stored = Rms::loadText("GameVersion");
    // The argument is true when the stored version differs and also when none is stored. The call
    // stands before initialise, which reads its settings from storage.
    Main::resetStorage(!(stored && *stored == Midlet::version));
    initialise();
    // The requests of the connected event report this canvas and the device.
    RequestSender::clientInfoSource = clientInfo;
    RequestSender::deviceTextSource = [] { return std::optional<std::string>(host::device().deviceId()); };
    // The hook captures nothing and looks up the static dialog and instance when it runs, so it
    // serves whichever canvas is current then and does nothing once resetState has dropped the
    // dialog.
    VargoUtil::loadingDialogHook = [] {
        if (!messageDialog) return;
        closeKeyboard();
        messageDialog->setMessage(TextTable::text(94), nullptr,
                                  std::make_shared<Command>(TextTable::cancel(), instance, 8882, std::any{}), nullptr);
        messageDialog->show();
    };
    // The server's second address arrives on a session's reader and is handed to the main thread.
    Session::setSecondAddressHook([](const std::string& host, int port) {
        // The address is stored before connectSecond reads it from these fields. Without a canvas
        // it is still kept, only no connection is started.
        Midlet::secondHost = host;
        Midlet::secondPort = port;
        Midlet::secondEnabled = true;
        if (instance) instance->connectSecond();
    });
}

GameCanvas::~GameCanvas() {
    // Cleared only when this canvas is the current one, so that destroying an older canvas does
    // not take away the pointer to a newer one.
    if (instance == this) instance = nullptr;
}


// Builds the shared objects in an order that matters: the sizes first, since the camera margin and
// panel width derive from them, the font styles before the text field height that measures one,
// and instance before the screens and dialogs are constructed.
void GameCanvas::initialise() {
    width = DisplayScaler::getInstance().logicalWidth();
    height = DisplayScaler::getInstance().logicalHeight();
    isTouch = true;
    halfWidth = width / 2;
    halfHeight = height / 2;
    // Both flags are only raised here, so they must be false beforehand, as resetState leaves
    // them. They do not exclude each other: a width of 300 raises both.
    if (width > 239) isWidthAtLeast240 = true;
    if (width < 320) isWidthBelow320 = true;
    messageDialog = std::make_shared<MessageDialog>();
    if (height <= 160) {
        UiPainter::menuBarHeight = 15;
        ScreenBase::softKeyHeight = 17;
    }
    // The longer side plus 20: a canvas of 400 by 240 gives 420.
    GameScr::cameraMargin = std::max(width, height) + 20;
    instance = this;
    FontStyle::loadStyles();
    ScreenBase::textFieldHeight = FontStyle::maroonMedium->getHeight() + 8;
    uiPainter = std::make_shared<UiPainter>();
    if (!lowGraphics) {
        for (int s = 0; s < 2; ++s)
            for (int f = 0; f < 5; ++f)
                dustImages[size_t(s)][size_t(f)] =
                    loadImageX4("/e/d" + std::to_string(s) + std::to_string(f) + ".png");
        dustFrame = {-1, -1};
    }
    panel = std::make_shared<TabPanel>();
    spinnerImage = loadImageX4("/mainImage/myTexture2df.png");
    const int32_t clientType = Rms::loadInt("clienttype");
    if (clientType != -1) {
        // A stored type above 7 is not adopted; the current one is written over it. Any other
        // stored value replaces the current one.
        if (clientType > 7) Rms::saveInt("clienttype", SystemUtil::clientType);
        else SystemUtil::clientType = clientType;
    }
    clearTextIcon = loadImageX4("/mainImage/myTexture2der.png");
    for (int i = 0; i < 3; ++i) frameImages[size_t(i)] = loadImageX4("/mainImage/myTexture2dbd" + std::to_string(i) + ".png");

    // Only a stored 1 turns the notices off, so a missing entry leaves them on.
    GameScr::serverNoticesOn = Rms::loadInt("serverchat") != 1;
    IvraMode::loadSettings();
    // The stored graphics, aura and reward-effect choices apply; the low-graphics, aura-off and
    // no-reward-effect start is only the default for a missing entry (the settings store these
    // choices and ask for a restart, so they must survive it).
    const int32_t lowGraphic = Rms::loadInt("lowGraphic");
    // The flag and the level come from the same entry: nothing stored gives true and level 1, a
    // stored 1 the same, a stored 2 gives false and level 2.
    lowGraphics = lowGraphic == -1 ? true : lowGraphic == 1;
    TabPanel::graphicsLevel = lowGraphic == -1 ? 1 : lowGraphic;
    Char::showAuras = Rms::loadInt("isPaintAura") == 1;
    Char::showAuras2 = Rms::loadInt("isPaintAura2") == 1;
    showRewardEffect = Rms::loadInt("isShowRewardEffect") == 1;

    GameUtil::buildTables();
    ImageLoader::createPlaceholder();
    TabPanel::panelWidth = width < 176 ? width : 176;
    InfoMessageBox::getInstance().init();
    Command::frameLeft = loadImageX4("/mainImage/btn0left.png");
    Command::frameMiddle = loadImageX4("/mainImage/btn0mid.png");
    Command::frameRight = loadImageX4("/mainImage/btn0right.png");
    Command::frameLeftFocus = loadImageX4("/mainImage/btn1left.png");
    Command::frameMiddleFocus = loadImageX4("/mainImage/btn1mid.png");
    Command::frameRightFocus = loadImageX4("/mainImage/btn1right.png");
    loginScreen = std::make_shared<ServerSelectScr>();
    ServerSelectScr::makeClearDataCommand();
    regionScreen = std::make_shared<RegionScreen>();
    charSelectPanel = std::make_shared<CharSelectPanel>();
    inputDialog = std::make_shared<InputDialog>();
    ScreenHooks::install();
}

// ---------------------------------------------------------------- per tick

void GameCanvas::update() {
    // The flag is taken once. Pointer and keys are forgotten with it, so that a press begun before
    // the interruption does not stay held when its release never arrived.
    if (Main::isResume) {
        Main::isResume = false;
        clearPointer();
        clearKeysPressed();
        clearKeysHeld();
    }
    TextInput::updateKeyboard();
    Registration::update();
    // Notices run one at a time: the next starts only when noticeText is empty, which updateSteps
    // brings about once the last one has been shown. startNotice copies the text before the entry
    // leaves the queue.
    if (noticeQueue.size() > 0 && !noticeText) {
        startNotice(noticeQueue.get(0));
        noticeQueue.removeAt(0);
    }
    // Refreshed on every fifth tick only, so a reader of clockMillis may see a time a few ticks
    // old.
    if (gameTick % 5 == 0) clockMillis = now();
    // Any failure from here on ends this update; the next one starts afresh.
    guard::run("GameCanvas.update", [&] { updateSteps(); });
}

// One tick of the canvas. Timers come first, then at most one overlay in the order server popup,
// chat popup, dialog, menu, panel, then the screen below it, and last the deferred reset, the
// connection events and the notice line. An early return or an exception skips whatever stands
// after it until a later tick.
void GameCanvas::updateSteps() {
    DrawContext::keyboardOffset = TextInput::keyboardOffset();
    const int64_t t = now();
    // The pulse lasts a single tick: the next one finds the flag set and takes the else branch,
    // which clears it. The time is stamped only on firing, so pulses are at least 780 ms apart.
    // The long pulse below works the same way with 7800 ms.
    if (t - shortPulseTime >= 780 && !shortPulse) {
        shortPulse = true;
        shortPulseTime = t;
    } else {
        shortPulse = false;
    }
    if (t - longPulseTime >= 7800 && !longPulse) {
        longPulse = true;
        longPulseTime = t;
    } else {
        longPulse = false;
    }
    ++gameTick;
    if (gameTick > 10000) {
        // The idle test is made only when the counter passes 10000, not on each tick. It speaks up
        // on the login screen alone, after more than 20 seconds without a key or pointer press;
        // the counter then starts again at 0.
        if (t - lastInputTime > 20000 && loginScr && currentScreen == loginScr) showOkDialog(TextTable::serverDown());
        gameTick = 0;
    }
    // A visible reveal has the tick to itself. The return also skips the requested reset and the
    // connection events; their flags stay set and are served on a tick after the reveal has gone.
    if (isNewInterface && RewardReveal::exists() && RewardReveal::getInstance().visible) {
        auto& reveal = RewardReveal::getInstance();
        reveal.update();
        reveal.handleInput();
        return;
    }
    if (currentScreen) {
        // Each branch holds its own shared copy, so a popup or dialog that clears its static slot
        // while handling a key stays alive until its calls return.
        if (auto scroll = ChatPopup::serverPopup) {
            scroll->update();
            scroll->updateKey();
        } else if (auto talk = ChatPopup::current) {
            talk->update();
            talk->updateKey();
        } else if (auto dialog = currentDialog) {
            dialog->update();
        } else if (menu->showing) {
            if (!AutoAttack::closeMenuOnButtonTap()) {
                menu->update();
                menu->updateKey();
            }
        } else if (panel->isShown) {
            updatePanels();
        }
        // The screen is fetched anew for each call, because update may replace currentScreen and
        // the keys must then go to the new one. Loading a map stops the screen's update but not
        // its key handling; a shown panel or server popup stops only the keys.
        if (!isLoadingMap)
            if (auto screen = currentScreen) screen->update();
        if (!panel->isShown && !ChatPopup::serverPopup)
            if (auto screen = currentScreen) screen->updateKey();
        GuideArrow::update();
    }
    DelayedAction::tick();
    NoticeBox::update();
    // The flag is lowered before the reset runs, so that a request raised meanwhile is kept for
    // the next tick. Doing the reset here also keeps it out of the middle of a screen's own
    // update.
    if (resetToLoginRequested) {
        resetToLoginRequested = false;
        doResetToLoginScr(loginScreen);
    }
    serveConnectionEvents();
    if (isGameScreen()) {
        // With noticeStep at -1 the text moves two pixels left per tick until it is at most 60
        // pixels right of the image width. On a canvas 400 wide with an image 20 wide it starts at
        // 340 and stops at 80 after 130 ticks. It then stands still until the hold counter passes
        // 150, and clearing the text lets the next notice start.
        noticeX += noticeStep * 2;
        if (noticeX - DrawContext::imageWidth(TabPanel::imgNew) > 60) return;
        ++noticeHoldTicks;
        noticeStep = 0;
        if (noticeHoldTicks > 150) {
            noticeHoldTicks = 0;
            noticeText.reset();
        }
    }
}

// Updates both panels and then hands the keys to one of them. The focus follows the last touch
// inside a panel and is kept while the pointer is elsewhere. The panels are held as local copies,
// so one that is replaced or dropped during a call stays alive to the end.
void GameCanvas::updatePanels() {
    const auto in = [](const TabPanel& p) { return isPointerIn(p.panelX, p.panelY, p.panelW, p.panelH); };
    auto p1 = panel;
    auto p2 = panel2;
    p1->update();
    if (in(*p1)) panel2Focused = false;
    // The second panel is tested after the first, so where the two overlap it takes the focus.
    if (p2 && p2->isShown) {
        p2->update();
        if (in(*p2)) panel2Focused = true;
    }
    if (p2 && panel2Focused) p2->updateKey();
    else p1->updateKey();
    if (p1->inputField && p1->inputField->showing) p1->updateInputField();
    else if (p2 && p2->inputField && p2->inputField->showing) p2->updateInputField();
    else if ((in(*p1) && p2) || !p2) p1->updateKey();
    else if (p2->isShown && in(*p2)) p2->updateKey();
    // The rectangle is the gap that is left when both sides hold a panel of this width: with a
    // canvas of 400 and a panel 176 wide at 0, it starts at 176 and is 48 wide. Only a finished
    // tap counts. The menu button is tested first because it is centred and can lie in that gap,
    // where the tap would otherwise close the panel.
    if (isPointerIn(p1->panelX + p1->panelW, p1->panelY, width - 2 * p1->panelW, p1->panelH) && releasePending && p1->closeOnOutsideTap) {
        if (ModSettings::menuButtonShown &&
            isPointerIn((width - ModSettings::menuButtonWidth) / 2, 5, ModSettings::menuButtonWidth,
                        ModSettings::menuButtonHeight)) {
            ModSettings::getInstance().openModMenu();
            GameSettings::getInstance().playButtonClick();
            clearPointer();
        } else {
            p1->close();
        }
    }
}

// Each event flag is taken with exchange, which reads and clears in one step, so an event raised
// by a session thread in between is not lost and none is served twice. The origin is read once, so
// the three checks in this method use the same answer.
void GameCanvas::serveConnectionEvents() {
    // The server is online once its key has arrived: a peer that takes the connection and stays
    // silent is still being connected to until the handshake times out.
    if (ServerSelectScr::connectionState == -1 && GameSession::getInstance().isReady()) ServerSelectScr::connectionState = 2;
    const bool fromMain = Controller::eventFromMain;
    if (Controller::connectedEvent.exchange(false)) {
        if (fromMain) {
            // A negative selection turns into a huge size_t and fails the bounds test too. The
            // host and port then stay as they are, while the selection is saved and the client
            // information sent all the same.
            const auto i = static_cast<size_t>(ServerSelectScr::selectedServer);
            if (i < ServerSelectScr::serverHosts.size() && i < ServerSelectScr::serverPorts.size()) {
                Midlet::serverHost = ServerSelectScr::serverHosts[i];
                Midlet::serverPort = static_cast<uint16_t>(ServerSelectScr::serverPorts[i]);
            }
            Rms::saveInt("svselect", ServerSelectScr::selectedServer);
            RequestSender::getInstance().sendClientInfo();
            RequestSender::getInstance().sendDeviceText();
        } else {
            RequestSender::getInstance().sendClientInfoSecond();
            RequestSender::getInstance().sendDeviceTextSecond();
        }
    }
    if (Controller::connectionLostEvent.exchange(false)) {
        // The dispatcher's events come from the session threads; the new interface resets here.
        if (fromMain) IvraMode::resetAll();
        if (fromMain) {
            onMainSessionLost();
        } else if (!RequestSender::usesMainSessionOnly) {
            // Losing the second session matters only while loginScreen or loginScr is shown; on
            // any other screen it passes without a message.
            if (loginScreen && currentScreen == loginScreen) loginScreen->onConnectFail();
            else if (loginScr && currentScreen == loginScr) onMainSessionLost();
        }
    }
    if (Controller::connectFailedEvent.exchange(false)) {
        host::Log::info("connect fail");
        if (fromMain) IvraMode::resetAll();
        if (!fromMain) {
            if (!RequestSender::usesMainSessionOnly) {
                // On loginScreen a failed second connection counts only during a download. The
                // state is set to 0 before onConnectFail runs, so that call already sees it.
                if (loginScreen && currentScreen == loginScreen && ServerSelectScr::downloading) {
                    ServerSelectScr::connectionState = 0;
                    loginScreen->onConnectFail();
                } else if (loginScr && currentScreen == loginScr) {
                    onConnectFailed();
                }
            }
        } else {
            onConnectFailed();
        }
    }
}

// May be called whether or not a connection stands, as the login command and the fallback in
// onConnectFailed do; an open one is left alone.
void GameCanvas::connectMain() {
    auto& session = GameSession::getInstance();
    if (!session.isConnected()) session.connect(Midlet::serverHost, Midlet::serverPort);
}

void GameCanvas::connectSecond() {
    auto& session = SecondSession::getInstance();
    if (session.isConnected()) return;
    DebugLog::log("IP2= " + Midlet::secondHost + " PORT 2= " + std::to_string(Midlet::secondPort));
    session.connect(Midlet::secondHost, Midlet::secondPort);
}

void GameCanvas::onMainSessionLost() {
    // A true result means the registration has taken the loss, and nothing below may then close
    // sessions or show a second message.
    if (Registration::fail()) return;
    AutoPlay::cancelGoBack();
    // serveConnectionEvents looks at the failure flag right after this handler. Lowering it here
    // keeps one broken connection from being handled twice in the same tick, as lost and as
    // failed.
    Controller::connectFailedEvent = false;
    GameSession::getInstance().dropQueued();
    GameSession::getInstance().close();
    SecondSession::getInstance().dropQueued();
    SecondSession::getInstance().close();
    // The dialog's command 8885 ends the application through onAction. The return leaves out the
    // ordinary message, which would replace this dialog, and the reconnect hook.
    if (Controller::restartRequired) {
        resetToLoginRequested = true;
        showActionDialog(TextTable::errorRestart(), 8885, {});
        Controller::connectionLostEvent = false;
        return;
    }
    if (loginScreen && currentScreen == loginScreen) endDialog();
    Char::waitingForServer = false;
    if (Controller::eventFromMain) ServerSelectScr::connectionState = 0;
    // Only requested here: the events are served after updateSteps has looked at this flag, so the
    // reset runs on the next tick at the earliest.
    resetToLoginRequested = true;
    showOkDialog(TextTable::serverDown());
    SystemUtil::reconnectHook();
}

void GameCanvas::onConnectFailed() {
    if (Registration::fail()) return;
    if (LoadingScr::instance && currentScreen.get() == LoadingScr::instance) {
        // On the loading screen the first server of the list is tried next: its host with its own
        // port (servers may differ in port). Stored first, so that the server choice the parsed
        // list restarts takes it too.
        if (ServerSelectScr::fallbackTried) {
            Rms::saveInt("svselect", 0);
            ServerSelectScr::parseServerList(ServerSelectScr::rawServerList);
            ServerSelectScr::selectedServer = 0;
            // With an empty list the host and port are not replaced here, and connectMain tries
            // whatever they hold.
            if (!ServerSelectScr::serverHosts.empty() && !ServerSelectScr::serverPorts.empty()) {
                Midlet::serverHost = ServerSelectScr::serverHosts[0];
                Midlet::serverPort = static_cast<uint16_t>(ServerSelectScr::serverPorts[0]);
            }
            connectMain();
        }
        // On the loading screen the failure ends here without a dialog, whether or not another
        // server was tried.
        return;
    }
    GameSession::getInstance().dropQueued();
    SecondSession::getInstance().dropQueued();
    ServerSelectScr::busy = false;
    if (Controller::restartRequired) {
        showActionDialog(TextTable::errorRestart(), 8885, {});
        Controller::connectFailedEvent = false;
        return;
    }
    LoginScr::waitingForServer = false;
    if (loginScr) resetToLoginRequested = true;
    else loginScr = std::make_shared<LoginScr>();
    const auto i = static_cast<size_t>(ServerSelectScr::selectedServer);
    if (i < ServerSelectScr::serverNames.size()) LoginScr::serverName = ServerSelectScr::serverNames[i];
    if (loginScreen && currentScreen == loginScreen) {
        endDialog();
        // Read by command 101025, which then shows loginScreen itself and not its server list.
        ServerSelectScr::cameBack = true;
        // The download page stays, ready to start again; the menu otherwise.
        if (ServerSelectScr::isDownloadPage()) loginScreen->onConnectFail();
        else loginScreen->show();
    } else {
        ServerSelectScr::loginStep = 0;
    }
    Char::waitingForServer = false;
    if (Controller::eventFromMain) ServerSelectScr::connectionState = 0;
    SystemUtil::reconnectHook();
}

// Clears what a game has left behind and shows the target screen. If a step throws, the remaining
// steps of the block are skipped and the error is logged, but the ServerSelectScr fields after the
// block are set in either case.
void GameCanvas::doResetToLoginScr(const std::shared_ptr<ScreenBase>& target) {
    // A class whose whole class-level state goes with the game is reset by its resetState(); the
    // others lose only what the login screen must not see.
    try {
        GameSettings::getInstance().stopMusic();
        LoginScr::waitingForServer = false;
        TileMap::bgVariant = 0;
        TileMap::lastBgVariant = 0;
        Char::resetMe();
        GameScr::clearInstance();
        GameScr::clearMapObjects();
        NoticeBox::close();
        if (GameScr::infoBox) GameScr::infoBox->clear();
        if (GameScr::chatBox) {
            GameScr::chatBox->clear();
            GameScr::chatBox->owner.reset();
        }
        GuideArrow::resetState();
        ChatPopup::current.reset();
        Controller::extraFlag = false;
        GameScr::loadCamera(-1, -1);
        GameScr::cameraX = 100;
        GameScr::paintEnabled = true;
        GameScr::timedBuffs.clear();
        Char::timedBuffs.clear();
        auto& p = checkedRef(panel, "panel");
        p.currentTab = 0;
        // With touch no row starts out selected, which is -1; with keys the first row does.
        p.selectedRow = isTouch ? -1 : 0;
        p.resetTabMemory();
        panel2.reset();
        GameScr::interfaceFlag = true;
        ClanMessage::resetState();
        TileMap::loadedMaps.clear();
        BgEffect::resetState();
        EffectList::resetState();
        menu->hide();
        p.actionNames.clear();
        p.isShown = false;
        if (p.statPopup) p.statPopup->open = false;
        GameSession::getInstance().close();
        SecondSession::getInstance().close();
        // Shown last, after the sessions are closed and the game's state is gone, so that the
        // screen does not open on remains of the old game.
        checkedRef(target, "reset target").show();
    } catch (const std::exception& e) {
        DebugLog::log(std::string("Loi tai doResetToLoginScr ") + e.what());
    }
    // The value -1 in connectionState is the one serveConnectionEvents looks for: it moves the
    // state on to 2 once the main session is ready.
    ServerSelectScr::cameBack = true;
    ServerSelectScr::showLogin = true;
    ServerSelectScr::connectionState = -1;
    ServerSelectScr::loginStep = 0;
}

// ---------------------------------------------------------------- waiting, notices, dust

void GameCanvas::closeKeyboard() {
    // Zeroed at once, because updateSteps fetches the offset only on the next tick and a paint in
    // between would still use the old one.
    DrawContext::keyboardOffset = 0;
    Main::hideKeyboard();
}

// Raises the flag for which paintSteps draws the waiting overlay. Server answers such as
// showServerMenu and showServerDialog lower it again.
void GameCanvas::startWaiting() {
    closeKeyboard();
    Char::waitingForServer = true;
}

// Not the same test as the overlay's in paintSteps: this one counts a showing notice box and
// leaves out the two busy flags of ServerSelectScr.
bool GameCanvas::isWaiting() { return NoticeBox::showing || Char::waitingForServer || LoginScr::waitingForServer; }

void GameCanvas::startNotice(const std::string& text) {
    noticeText = text;
    // A step of -1 means leftwards, and updateSteps doubles it. The start at width - 60 is the
    // right edge of the clip that paintSteps sets, so the text slides in from there.
    noticeStep = -1;
    noticeX = width - 60;
}

// Starts the dust of one side, with one slot per side: side 1 uses slot 0, any other value slot 1.
// Returns false in low graphics and while that slot still plays, so calling it on every step does
// not restart a running puff.
bool GameCanvas::startDust(int32_t side, int32_t x, int32_t y) {
    if (lowGraphics) return false;
    const size_t slot = side == 1 ? 0 : 1;
    if (dustFrame[slot] != -1) return false;
    dustFrame[slot] = 0;
    dustX[slot] = x;
    dustY[slot] = y;
    return true;
}

void GameCanvas::updateDust() {
    if (lowGraphics) return;
    for (size_t slot = 0; slot < 2; ++slot) {
        if (dustFrame[slot] == -1) continue;
        // Frames run from 0 to 4; the fifth update goes past 4 and frees the slot with -1. Slot 0
        // drifts left and slot 1 right, and both rise by one pixel per update.
        if (++dustFrame[slot] > 4) dustFrame[slot] = -1;
        dustX[slot] += slot == 0 ? -1 : 1;
        dustY[slot] -= 1;
    }
}

void GameCanvas::paintDust(DrawContext& g) {
    for (size_t slot = 0; slot < 2; ++slot) {
        const int32_t f = dustFrame[slot];
        // The frame is tested before it indexes the image array; a free slot holds -1 and draws
        // nothing.
        if (f < 0 || f > 4 || !isInView(dustX[slot], dustY[slot])) continue;
        g.drawImage(dustImages[slot][size_t(f)], dustX[slot], dustY[slot], kCentre);
    }
}

std::string GameCanvas::formatNumber(int32_t value) { return VargoUtil::dottedAmount(value); }

// ---------------------------------------------------------------- keys and pointer

bool GameCanvas::screenKeysAllowed() {
    // Gate for the digits 1 to 6 and 8, asked by both key handlers. While the chat field is open
    // on the game screen it is closed, so that typing such a digit does not also act as a game
    // key.
    const auto& s = currentScreen;
    if (!s) return false;
    if (dynamic_cast<LuckyWheelScr*>(s.get())) return true;
    return isGameScreen() && !ChatTextField::getInstance().showing;
}

// Passes a key on in a fixed order. An open dialog takes it alone and no slot is set, so nothing
// beneath reacts to it. Otherwise the screen gets the code at once, and the slots are set
// afterwards for the code that polls them during the tick. The local copies keep a dialog or
// screen alive if it closes itself in keyPress.
void GameCanvas::keyPressed(int32_t keyCode) {
    lastInputTime = now();
    // Keys that count as typed: 48 to 57 are the ASCII digits, and 65 to 122 takes in the letters
    // of both cases along with the six signs between Z and a.
    if ((keyCode >= 48 && keyCode <= 57) || (keyCode >= 65 && keyCode <= 122) || keyCode == 8 || keyCode == 10 ||
        keyCode == 13 || keyCode == 31 || keyCode == 32)
        lastTypedKey = keyCode;
    if (auto dialog = currentDialog) {
        dialog->keyPress(keyCode);
        lastTypedKey = 0;
        return;
    }
    if (auto screen = currentScreen) screen->keyPress(keyCode);
    const auto down = [](size_t slot) {
        keysPressed[slot] = true;
        keysHeld[slot] = true;
    };
    switch (keyCode) {
        case 48: down(0); break;
        // The slot is the code less 48, so 49, the digit 1, sets slot 1.
        case 49: case 50: case 51: case 52: case 53: case 54:
            if (screenKeysAllowed()) down(size_t(keyCode - 48));
            break;
        case 55: down(7); break;
        case 56: if (screenKeysAllowed()) down(8); break;
        case 57: down(9); break;
        case 42: down(10); break;
        case 35: down(11); break;
        case -6: case -21: down(12); break;
        case -7: case -22: down(13); break;
        case -8: down(14); break;
        case -5: case 10: down(15); down(25); break;
        case -26: down(16); break;
        case 113: down(17); break;
        case -1: case -38: down(21); break;
        case -2: case -39: down(22); break;
        case -3: down(23); break;
        case -4: down(24); break;
        default: break;
    }
}

// Unlike a press, a release is not withheld while a dialog is open, so that an arrow key that was
// down when the dialog came up is still let go.
void GameCanvas::keyReleased(int32_t keyCode) {
    lastTypedKey = 0;
    // Two ways to end a hold: released also raises keysReleased for code that waits for the key to
    // come up, while heldOff, used for slots 14, 16 and 21 to 24, only lowers keysHeld.
    const auto released = [](size_t slot) {
        keysHeld[slot] = false;
        keysReleased[slot] = true;
    };
    const auto heldOff = [](size_t slot) { keysHeld[slot] = false; };
    switch (keyCode) {
        case 48: released(0); break;
        case 49: case 50: case 51: case 52: case 53: case 54:
            if (screenKeysAllowed()) released(size_t(keyCode - 48));
            break;
        case 55: released(7); break;
        case 56: if (screenKeysAllowed()) released(8); break;
        case 57: released(9); break;
        case 42: released(10); break;
        case 35: released(11); break;
        case -6: case -21: released(12); break;
        case -7: case -22: released(13); break;
        case -8: heldOff(14); break;
        case -5: case 10:
            keysPressed[15] = true;
            keysHeld[15] = true;
            released(25);
            break;
        case -26: heldOff(16); break;
        case 113: released(17); break;
        case -1: case -38: heldOff(21); break;
        case -2: case -39: heldOff(22); break;
        case -3: heldOff(23); break;
        case -4: heldOff(24); break;
        default: break;
    }
}

// Begins a new gesture: press point and drag origin start at the same place, and a release that
// nobody has read yet is dropped, since it would otherwise pass for a tap at the new position.
void GameCanvas::pointerPressed(int32_t x, int32_t y) {
    pressPending = true;
    pointerDown = true;
    pressValid = true;
    releasePending = false;
    dragging = false;
    lastInputTime = now();
    pointerX = pressX = dragOriginX = x;
    pointerY = pressY = dragOriginY = y;
}

void GameCanvas::pointerDragged(int32_t x, int32_t y) {
    // Measured from the drag origin and in 64 bits, so that far apart coordinates cannot overflow.
    // A finger may wander by 9 in each direction and the press stays valid; at 10 it becomes a
    // drag and pressValid is lost.
    const int64_t dx = int64_t(x) - dragOriginX, dy = int64_t(y) - dragOriginY;
    if (dx > 9 || dx < -9 || dy > 9 || dy < -9) {
        dragging = true;
        pointerDown = true;
        pressValid = false;
    }
    pointerX = x;
    pointerY = y;
    // The trail is a ring over the indices 0 to 3: after 3 comes 0, and the oldest mark is
    // overwritten.
    pointerTrailIndex = pointerTrailIndex >= 3 ? 0 : pointerTrailIndex + 1;
    pointerTrail[size_t(pointerTrailIndex)] = PointMark(x, y);
}

// releasePending outlives the touch so that the next tick can still read the tap; the next press,
// clearKeysPressed or clearPointer drops it. pressValid is left alone here, which lets a reader
// tell a tap from the end of a drag.
void GameCanvas::pointerReleased(int32_t x, int32_t y) {
    releasePending = true;
    dragging = false;
    pointerDown = false;
    pointerX = x;
    pointerY = y;
    ScreenBase::focusedSoftKey = -1;
}

void GameCanvas::mouseMoved(int32_t x, int32_t y) {
    mouseX = x;
    mouseY = y;
}

void GameCanvas::scrollWheel(int32_t delta) {
    scrollDelta = delta;
    if (panel && panel->isShown) panel->scrollToHover(delta);
}

bool GameCanvas::isPointerIn(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Answers only during a touch, that is while the pointer is down or its release is still
    // unread. Both edges count as inside: x 10 and w 20 accept 10 through 30. The sums are made in
    // 64 bits so that a large box cannot overflow.
    if (!pointerDown && !releasePending) return false;
    return int64_t(x) <= pointerX && pointerX <= int64_t(x) + w && int64_t(y) <= pointerY &&
           pointerY <= int64_t(y) + h;
}

// The same inclusive box for the mouse position, but without asking for a press, so it also
// answers while the mouse merely hovers.
bool GameCanvas::isMouseIn(int32_t x, int32_t y, int32_t w, int32_t h) {
    return int64_t(x) <= mouseX && mouseX <= int64_t(x) + w && int64_t(y) <= mouseY && mouseY <= int64_t(y) + h;
}

// The index of the cell under the pointer when cells of size step begin at x0: a pointer at 75
// with x0 10 and step 30 is 65 pixels in and gives cell 2.
int32_t GameCanvas::pointerCell(int32_t x0, int32_t step) {
    return checkedDiv(static_cast<int32_t>(pointerX - x0), step);
}

// Drops the unread release along with the keys, so code that has used up the input leaves no tap
// for the next reader. Keys that are held down are not affected; clearKeysHeld does that.
void GameCanvas::clearKeysPressed() {
    keysPressed.fill(false);
    releasePending = false;
}

void GameCanvas::clearKeysHeld() { keysHeld.fill(false); }

// Ends the whole gesture. The game screen's map drag is stopped with it, since it would otherwise
// carry on without a pointer.
void GameCanvas::clearPointer() {
    pressPending = false;
    releasePending = false;
    pointerDown = false;
    pressValid = false;
    auto& game = GameScr::getInstance();
    game.mapDragging = false;
    game.mapDragTime = 0;
}

bool GameCanvas::isGameScreen() { return currentScreen && GameScr::instance && currentScreen == GameScr::instance; }

// ---------------------------------------------------------------- paint

void GameCanvas::paint(DrawContext& /*g*/) {
    // Any failing step ends this frame's paint; what was drawn stays.
    guard::run("GameCanvas.paint", [&] { paintSteps(*drawContext); });
}

// Paints from back to front, so the order of the steps decides what covers what: the waiting
// overlay fills the whole canvas and hides all that came before, while the effect layer, the
// ticker and the notice line still appear above it. The resets in between keep one step's
// translation or clip from reaching the next.
void GameCanvas::paintSteps(DrawContext& g) {
    if (auto screen = currentScreen) screen->paint(g);
    resetDrawContext(g);
    if (panel && panel->isShown) {
        panel->paint(g);
        if (panel2 && panel2->isShown) panel2->paint(g);
        if (panel->inputField && panel->inputField->showing) panel->inputField->paint(g);
        if (panel2 && panel2->inputField && panel2->inputField->showing) panel2->inputField->paint(g);
    }
    NoticeBox::paint(g);
    // An open dialog hides the menu, which matches updateSteps, where the menu is not updated
    // while a dialog is open.
    if (auto dialog = currentDialog) dialog->paint(g);
    else if (menu->showing) menu->paint(g);
    if (GameScr::infoBox) GameScr::infoBox->paint(g);
    if (GameScr::chatBox) GameScr::chatBox->paint(g);
    if (auto invite = GameScr::getInstance().timedInvite) invite->paint(g);
    // Both are held for the rest of the frame, because the loop below compares against them so
    // that neither is drawn a second time from the list.
    const auto talk = ChatPopup::current;
    const auto scroll = ChatPopup::serverPopup;
    if (talk) talk->paint(g);
    GuideArrow::paint(g);
    if (scroll) scroll->paint(g);
    // Painting a chat popup leaves the list as it is, so it is walked in place.
    for (int32_t i = 0; i < PopupBase::worldPopups.size(); ++i) {
        const auto p = PopupBase::worldPopups.get(i);
        // The list may hold popups of other kinds; for those the cast gives null and they are
        // passed over.
        auto* chat = dynamic_cast<ChatPopup*>(p.get());
        if (chat && chat != talk.get() && chat != scroll.get()) chat->paint(g);
    }
    if (Char::waitingForServer || LoginScr::waitingForServer || ServerSelectScr::busy || ServerSelectScr::busy2)
        paintWaitingOverlay(g);
    resetDrawContext(g);
    EffectList::paintLayer4(g);
    resetDrawContext(g);
    if (isNewInterface && IvraMode::isGameOrIvraScreen(currentScreen)) NewsTicker::getInstance().paint(g);
    if (isGameScreen() && noticeText) {
        const int32_t top = height / 4;
        // The text shows only between 60 and width - 60, where it slides in and out of sight. The
        // grey copy is drawn first and one pixel lower, which makes it the shadow of the yellow
        // one. The clip is widened again afterwards, or later drawing would be cut to this strip.
        g.setClip(60, top, width - 120, FontStyle::silverSmall->getHeight() + 2);
        FontStyle::greySmall->drawString(g, *noticeText, noticeX, top + 1, FontStyle::LEFT);
        FontStyle::yellowSmall->drawString(g, *noticeText, noticeX, top, FontStyle::LEFT);
        g.setClip(0, 0, width, height);
    }
}

// Besides drawing, this keeps the waiting time: it runs only on frames painted while something
// waits, so the countdown and the deadline below are looked at only then.
void GameCanvas::paintWaitingOverlay(DrawContext& g) {
    resetDrawContext(g);
    g.setColor(0x000000);
    g.fillRect(0, 0, width, height);
    if (const auto& logo = ModSettings::logoImage) {
        // Multiplied before dividing, because zoom / 4 alone would be 0 for a zoom below 4: a logo
        // 200 wide at zoom 2 becomes 100.
        const int32_t w = logo->getWidth() * DrawContext::zoom / 4, h = logo->getHeight() * DrawContext::zoom / 4;
        g.drawImageStretched(logo, (width - w) / 2, (height - h) / 2 - 30, w, h, 0);
    }
    drawSpinner(halfWidth, height / 2 + 24, g);
    std::string text = TextTable::pleaseWait();
    if (LoginScr::retrySeconds > 0) text += " " + std::to_string(LoginScr::retrySeconds) + "s";
    FontStyle::whiteMedium->drawString(g, text, width / 2, height / 2, FontStyle::CENTER);
    const int64_t t = now();
    if (waitCount > 0 && LoginScr::retrySeconds < 1) {
        startWaiting();
        // However many frames are painted, at most one step is made per second, as the time is
        // stamped only with a step. The count runs down to 1 and then goes back to 15, so it does
        // not come to rest at 0.
        if (t - waitCountTime >= 1000) {
            --waitCount;
            DebugLog::log("[COUNT] == " + std::to_string(waitCount));
            if (waitCount == 0) waitCount = 15;
            waitCountTime = t;
        }
    }
    if (t > waitDeadline) {
        // Moved ahead before anything else, so that the rescue below is tried at most once in 30
        // seconds. The game screen is shown again, the login screen asks for a reset, and the
        // loading screen is deliberately left as it is.
        waitDeadline = t + 30000;
        ScreenBase* screen = currentScreen.get();
        if (dynamic_cast<GameScr*>(screen)) GameScr::getInstance().show();
        else if (dynamic_cast<LoadingScr*>(screen)) {
        } else if (dynamic_cast<LoginScr*>(screen)) {
            resetToLoginRequested = true;
        }
    }
}

// The frames lie one below the other in a strip, each 16 pixels high, so frame 3 is cut out at y
// 48. The frame number is only read here.
void GameCanvas::drawSpinner(int32_t x, int32_t y, DrawContext& g) {
    g.drawRegion(spinnerImage, 0, Main::spinnerFrame * 16, 16, 16, 0, x, y, kCentre);
}

// The reset comes first so that the shift does not add to an earlier one. Afterwards world
// coordinates can be drawn directly: with the camera at 100, a thing at world x 150 appears at 50.
void GameCanvas::setCameraTransform(DrawContext& g) {
    resetDrawContext(g);
    g.translate(-GameScr::cameraX, -GameScr::cameraY);
}

// Fills a background band whose top can rise with the camera while its bottom edge stays in place,
// since y - s plus h + s is again y + h.
void GameCanvas::fillBackgroundRect(DrawContext& g, int32_t colour, int32_t x, int32_t y, int32_t w, int32_t h,
                                    int32_t shift) {
    g.setColor(colour);
    int32_t s = 0;
    // A larger shift gives a smaller rise: with cameraY 80 and shift 2 the top goes up by 20. The
    // canvas height caps the camera's part, and the mask keeps the shift count below 32, beyond
    // which a shift of a 32-bit value is undefined.
    if (shift != 0) s = std::min(height, GameScr::cameraY) >> (shift & 31);
    g.fillRect(x, y - s, w, h + s);
}

// Takes world coordinates, with the edges counted as inside. The 30 extra pixels at the bottom
// keep a thing in view when its anchor is just below the edge. The sums are 64-bit so that they
// cannot overflow.
bool GameCanvas::isInView(int32_t x, int32_t y) {
    const int64_t cx = GameScr::cameraX, cy = GameScr::cameraY;
    return cx <= x && x <= cx + GameScr::viewWidth && cy <= y && y <= cy + GameScr::viewHeight + 30;
}

// ---------------------------------------------------------------- dialogs

// Each shows nothing while the canvas has no dialog yet (a server message handled before it is
// made, or without one).

void GameCanvas::showOkDialog(const std::string& text) {
    if (!messageDialog) return;
    closeKeyboard();
    // Command 8882 is the plain way out: onAction gives it to a pending registration or else
    // closes the dialog.
    messageDialog->setMessage(text, nullptr, std::make_shared<Command>(TextTable::okLabel(), instance, 8882, std::any{}),
                              nullptr);
    currentDialog = messageDialog;
}

void GameCanvas::showWaitDialog(const std::string& text) {
    if (!messageDialog) return;
    closeKeyboard();
    messageDialog->setMessage(text, nullptr, std::make_shared<Command>(TextTable::cancel(), instance, 8882, std::any{}),
                              nullptr);
    currentDialog = messageDialog;
    // Set after setMessage, so that nothing that call does to the flag can undo it.
    messageDialog->showSpinner = true;
}

// The argument travels inside the command, and its type must be exactly the one the matching case
// of onAction unwraps: 8886 wants a std::string, 8887 an int32_t. Another type throws there, not
// here.
void GameCanvas::showActionDialog(const std::string& text, int32_t actionId, std::any argument) {
    if (!messageDialog) return;
    closeKeyboard();
    messageDialog->setMessage(
        text, nullptr, std::make_shared<Command>(TextTable::okLabel(), instance, actionId, std::move(argument)), nullptr);
    messageDialog->show();
}

void GameCanvas::showYesNoDialog(const std::string& text, int32_t yesId, std::any yesArg, int32_t noId,
                                 std::any noArg) {
    if (!messageDialog) return;
    closeKeyboard();
    // yesArg is copied, because the fire command below needs it as well; noArg has a single user
    // and can be moved.
    auto yes = std::make_shared<Command>(TextTable::yesLabel(), instance, yesId, yesArg);
    // An empty centre command with the yes action, so that fire means yes.
    auto fire = std::make_shared<Command>("", instance, yesId, yesArg);
    auto no = std::make_shared<Command>(TextTable::noLabel(), instance, noId, std::move(noArg));
    messageDialog->setMessage(text, yes, fire, no);
    messageDialog->show();
}

void GameCanvas::showDialog(const std::string& text, std::shared_ptr<Command> left, std::shared_ptr<Command> right) {
    if (!messageDialog) return;
    closeKeyboard();
    messageDialog->setMessage(text, std::move(left), nullptr, std::move(right));
    messageDialog->show();
}

void GameCanvas::showLinkDialog(const std::string& okCaption, const std::string& cancelCaption, const std::string& url,
                                const std::string& text) {
    if (!messageDialog) return;
    // The address is stored as a std::string because that is what the 8881 case unwraps; with any
    // other kind nothing would be opened.
    messageDialog->setMessage(text, std::make_shared<Command>(okCaption, instance, 8881, std::any{url}), nullptr,
                              std::make_shared<Command>(cancelCaption, instance, 8882, std::any{}));
    currentDialog = messageDialog;
}

void GameCanvas::endDialog() {
    // Compared before currentDialog is reset, since afterwards there would be no telling that the
    // input dialog was the open one.
    if (inputDialog && currentDialog == inputDialog) inputDialog->field.setFocused(false);
    // The input field is shared by all questions, and command 88836 narrows it to 6 characters.
    // Without this the next free text would still be held to that limit.
    if (inputDialog) inputDialog->field.maxLength = 500;
    currentDialog.reset();
    NoticeBox::close();
}

// ---------------------------------------------------------------- what the server asks

void GameCanvas::showServerMenu(const std::vector<std::string>& captions) {
    Char::waitingForServer = false;
    ObjectList<std::shared_ptr<Command>> list;
    // All captions get the same command without an argument. The 888392 case sends menu->selected,
    // so the row's position tells the server what was chosen and the order of the captions must be
    // kept.
    for (const auto& caption : captions) list.add(std::make_shared<Command>(caption, instance, 888392));
    menu->showModal(std::move(list), 0);
}

void GameCanvas::showServerDialog(int32_t actionId, const std::string& text, std::any argument) {
    Char::waitingForServer = false;
    auto ok = std::make_shared<Command>(TextTable::agree(), instance, actionId, std::move(argument));
    // These two commands read inputText when they come back, so they need the dialog with a text
    // field. The others get a plain question with agree and cancel.
    if (actionId == 88818 || actionId == 88829) {
        if (inputDialog) inputDialog->open(text, ok, TextInput::INPUT_TEXT);
        return;
    }
    showDialog(text, ok, std::make_shared<Command>(TextTable::cancel(), instance, 8882, std::any{}));
}

// ---------------------------------------------------------------- commands

std::string GameCanvas::inputText() { return inputDialog ? inputDialog->field.text : std::string(); }

// Serves the numbered commands of dialogs and menus; an unknown number does nothing. Arguments are
// unwrapped before the request is made, so one of the wrong kind throws and nothing is sent.
void GameCanvas::onAction(int32_t actionId, const std::any& argument) {
    auto& requests = RequestSender::getInstance();
    switch (actionId) {
        case 999:
            SystemUtil::canvasCommandHook();
            endDialog();
            break;
        case 101024:
        case 888394:
        case 888395:
        case 888396: endDialog(); break;
        case 8881:
            // Only http and https addresses open; anything else the server sends is refused. The
            // dialog goes first, so that a refusal's notice stays.
            currentDialog.reset();
            try {
                Midlet::openUrl(argumentAs<std::string>(argument));
            } catch (const std::exception&) {
                // Not a text: there is no address to open (openUrl logs its own refusals).
            }
            break;
        case 8882:
            // While a registration is pending, this command belongs to it alone: the dialog and
            // the login fields are not touched here.
            if (Registration::isPending()) {
                Registration::cancel();
            } else {
                NoticeBox::close();
                currentDialog.reset();
                ServerSelectScr::showLogin = false;
                ServerSelectScr::loginStep = 0;
            }
            break;
        case 8884:
            endDialog();
            checkedRef(loginScr, "loginScr").show();
            break;
        case 8885:
            if (Midlet::instance) Midlet::instance->exit();
            break;
        case 8886:
            endDialog();
            requests.send53(argumentAs<std::string>(argument));
            break;
        case 8887:
            endDialog();
            requests.send76(argumentAs<int32_t>(argument));
            break;
        case 8888:
            requests.send77(argumentAs<int32_t>(argument));
            endDialog();
            break;
        case 8889:
            endDialog();
            requests.send17(argumentAs<std::string>(argument));
            break;
        case 9000:
            endDialog();
            // From here on the waiting overlay paints without a logo, as it tests this pointer.
            ModSettings::logoImage.reset();
            ImageLoader::loadBigImages();
            SystemUtil::freeMemory();
            ServerSelectScr::cameBack = true;
            ServerSelectScr::downloadFlag = true;
            GameScr::getInstance().prepare();
            if (!(loginScr && currentScreen == loginScr)) checkedRef(loginScreen, "loginScreen").showConnected();
            break;
        case 9999:
            endDialog();
            // The order counts: the connection is started first, and the client information is
            // handed to the sender ahead of the login.
            connectMain();
            requests.sendClientInfo();
            if (!loginScr) loginScr = std::make_shared<LoginScr>();
            loginScr->doLogin();
            break;
        case 88810:
            endDialog();
            requests.send37(argumentAs<int32_t>(argument));
            break;
        case 88811:
            endDialog();
            requests.send50();
            break;
        case 88814:
            endDialog();
            requests.send13(argumentAs<std::vector<int16_t>>(argument));
            break;
        case 88817:
        case 88822: answerNpcMenu(static_cast<int8_t>(menu->selected), 0); break;
        // A row that may have options of its own. Entry 0 of the texts is skipped and the rest
        // form a second menu; with fewer than two texts there is nothing further to choose, and
        // the row is answered at once with option 0.
        case 88820: {
            if (!Char::me()->npcTalking) break;
            const auto texts = argumentAs<std::vector<std::string>>(argument);
            if (texts.size() < 2) {
                answerNpcMenu(static_cast<int8_t>(menu->selected), 0);
                break;
            }
            ObjectList<std::shared_ptr<Command>> list;
            // The row chosen in the first menu is packed into each command now, because
            // menu->selected will refer to the second menu by the time 88821 arrives.
            for (size_t i = 1; i < texts.size(); ++i)
                list.add(std::make_shared<Command>(texts[i], this, 88821, std::any(menu->selected)));
            menu->show(std::move(list), 3);
            break;
        }
        case 88821:
            // The argument is the first menu's row and menu->selected the second's: row 2 followed
            // by row 1 is sent as menu 2, option 1.
            answerNpcMenu(static_cast<int8_t>(argumentAs<int32_t>(argument)), static_cast<int8_t>(menu->selected));
            break;
        case 88818:
            requests.send88(argumentAs<int16_t>(argument), inputText());
            endDialog();
            break;
        case 88819: requests.send27(argumentAs<int16_t>(argument)); break;
        case 88823: showOkDialog("Đã gửi tin nhắn, xin chờ tin nhắn xác nhận."); break;
        case 88824: showOkDialog("Không thể gởi tin nhắn. Xin kiểm tra tiền và thử khởi động lại game."); break;
        case 88825: showWaitDialog("Gửi tin nhắn thành công"); break;
        case 88826: showWaitDialog("Không thể gửi tin nhắn"); break;
        case 88827: showOkDialog("Chúc mừng bạn đã gởi tin nhắn dự đoán thành công."); break;
        case 88828: showOkDialog("Tin nhắn gửi không thành công."); break;
        case 88829: {
            const std::string text = inputText();
            // An empty text sends nothing and leaves the dialog open for another try.
            if (!text.empty()) {
                requests.sendSub18(text, argumentAs<int32_t>(argument));
                NoticeBox::showWait();
            }
            break;
        }
        case 88836:
            inputDialog->field.maxLength = 6;
            inputDialog->open("Nhập mật khẩu bảo vệ",
                              std::make_shared<Command>(TextTable::agree(), this, 888361, std::any{}),
                              TextInput::INPUT_NUMBER);
            break;
        case 88837: {
            // Copied before the dialog is closed, so that the code does not depend on the field
            // keeping its text afterwards.
            const std::string text = inputText();
            endDialog();
            if (const auto code = parseInt32(text)) requests.sendSub39(*code);
            else DebugLog::log("Loi tai 88837 not a number");
            break;
        }
        case 88839: {
            const std::string text = inputText();
            endDialog();
            // The typed text goes along as the argument of the yes command, and 888391 turns it
            // into a number only after the player has agreed. No leads to the plain closing
            // command.
            if (utf8::length(text) < 6) showOkDialog("Mật khẩu phải có độ dài là 6 ký tự.");
            else showYesNoDialog("Bạn có muốn huỷ chức năng bảo vệ tài khoản không ?", 888391, text, 8882, {});
            break;
        }
        case 101023: break;
        case 101025:
            endDialog();
            if (ServerSelectScr::cameBack) checkedRef(loginScreen, "loginScreen").show();
            else checkedRef(loginScreen, "loginScreen").showServerList();
            break;
        case 888361: {
            const std::string text = inputText();
            endDialog();
            // Length is judged before content, so each mistake gets its own message: "12345" is
            // too short, while "12a456" is long enough but no number.
            if (utf8::length(text) < 6) {
                showOkDialog("Mật khẩu phải có độ dài là 6 ký tự.");
            } else if (const auto code = parseInt32(text)) {
                requests.setProtectionPassword(*code);
            } else {
                showOkDialog("Mật khẩu bảo vệ chỉ cho nhập số.");
                DebugLog::log("Loi tai 888361 Gamescavas not a number");
            }
            break;
        }
        case 888391: {
            endDialog();
            // A code that is no number is refused here; nothing is sent and the update goes on.
            const auto code = parseInt32(argumentAs<std::string>(argument));
            if (code) {
                requests.cancelProtection(*code);
            } else {
                showOkDialog("Mật khẩu bảo vệ chỉ cho nhập số.");
                DebugLog::log("Loi tai 888391 not a number");
            }
            break;
        }
        case 888392:
            requests.menu(4, static_cast<int8_t>(menu->selected), 0);
            break;
        case 888393:
            if (!loginScr) loginScr = std::make_shared<LoginScr>();
            loginScr->doLogin();
            Main::hideKeyboard();
            break;
        default: break;
    }
}

// Answers the character being talked to, and does nothing when there is none. The shared copy
// keeps that character alive through both calls, even if the popup changes npcTalking.
void GameCanvas::answerNpcMenu(int8_t menuId, int8_t optionId) {
    const std::shared_ptr<Npc> npc = Char::me()->npcTalking;
    if (!npc) return;
    ChatPopup::create("", 1, npc);
    RequestSender::getInstance().menu(static_cast<int16_t>(npc->templateId), menuId, optionId);
}

void GameCanvas::updateEdgeMarkers() {
    if (lowGraphics) return;
    for (size_t i = 0; i < edgeMarkerFrame.size(); ++i) {
        // Each marker counts its own calls: three pass without effect, and the fourth starts the
        // count again and flips the frame between 0 and 1.
        if (++edgeMarkerTicks[i] < 4) continue;
        edgeMarkerTicks[i] = 0;
        edgeMarkerFrame[i] ^= 1;
    }
}

// Puts the static state back to its starting values, which are not all zero or empty: the wait
// count starts at 15, the notice off the left side at -60 and the reward effect switched on. After
// this the dialogs are gone, so the show functions do nothing until a canvas is initialised again.
void GameCanvas::resetState() {
    instance = nullptr;
    edgeMarkerFrame = {};
    edgeMarkerTicks = {};
    halfWidth = 0;
    halfHeight = 0;
    isTouch = false;
    isWidthAtLeast240 = false;
    isWidthBelow320 = false;
    isLoadingMap = false;
    showRewardEffect = true;
    currentScreen = {};
    // The menu gets a new object where the other pointers become null, because updateSteps,
    // paintSteps and onAction use it without a null test.
    menu = std::make_shared<Menu>();
    panel = {};
    panel2 = {};
    panel2Focused = false;
    charSelectPanel = {};
    loginScr = {};
    loginRegisterScr = {};
    loginScreen = {};
    regionScreen = {};
    currentDialog = {};
    messageDialog = {};
    inputDialog = {};
    uiPainter = {};
    spinnerImage = {};
    clearTextIcon = {};
    frameImages = {};
    dustImages = {};
    shortPulse = false;
    longPulse = false;
    shortPulseTime = 0;
    longPulseTime = 0;
    lastInputTime = 0;
    noticeQueue = {};
    noticeText = {};
    noticeX = -60;
    noticeStep = -1;
    bannerTable = {};
    waitDeadline = 0;
    waitCount = 15;
    waitCountTime = 0;
    keysPressed = {};
    keysHeld = {};
    keysReleased = {};
    lastTypedKey = 0;
    pointerDown = false;
    pressValid = false;
    releasePending = false;
    pressPending = false;
    dragging = false;
    pointerX = 0;
    pointerY = 0;
    pressX = 0;
    pressY = 0;
    dragOriginX = 0;
    dragOriginY = 0;
    pointerTrail = {};
    pointerTrailIndex = 0;
    mouseX = 0;
    mouseY = 0;
    scrollDelta = 0;
    resetBackgroundState();
}
