/*
 * Wires the program together at start, ends it, and opens web pages for the player. Constructing a
 * Midlet publishes it in instance, gives both sessions the same Controller, creates the canvas,
 * registers the set readers and puts up the loading screen. The server fields are static and are
 * only reset here.
 */
#include "core/Midlet.h"

#include "base/SystemUtil.h"
#include "core/DisplayScaler.h"
#include "core/GameCanvas.h"
#include "core/Main.h"
#include "dispatch/Controller.h"
#include "dispatch/GameScrHandlers.h"
#include "dispatch/RecordHandlers.h"
#include "dispatch/MapHandlers.h"
#include "dispatch/MobHandlers.h"
#include "dispatch/NpcHandlers.h"
#include "host/Browser.h"
#include "host/Log.h"
#include "host/Services.h"
#include "net/GameSession.h"
#include "net/SecondSession.h"
#include "start/StartHooks.h"
#include "ui2/LoadingScr.h"

Midlet::Midlet() {
    instance = this;
    DisplayScaler::instance = std::make_unique<DisplayScaler>();
    GameSession::getInstance().setHandler(&Controller::getInstance());
    SecondSession::getInstance().setHandler(&Controller::getInstance());
    SecondSession::isMainSession = false;
    canvas = std::make_shared<GameCanvas>();
    // The readers of the skill and item sets read the stored sets too.
    RecordHandlers::registerSetReaders();
    MapHandlers::installSetReaders();
    MobHandlers::installSetReaders();
    NpcHandlers::installSetReaders();
    GameScrHandlers::registerSetReaders();
    StartHooks::install();
    LoadingScr::loadStartImages();
    LoadingScr::resetCounter();
    GameCanvas::currentScreen = std::make_shared<LoadingScr>();
}

Midlet::~Midlet() {
    // Another Midlet may have taken the place since, and its pointer must survive.
    if (instance == this) instance = nullptr;
}


void Midlet::exit() {
    // This platform ends through the hook alone and does not reach exitApp from here.
    if (Main::typeClient == Main::WINDOWSPHONE) {
        SystemUtil::quitHook();
        return;
    }
    SystemUtil::freeMemory();
    quit();
}

void Midlet::quit() { Main::exitApp(); }

namespace {

// The player asked for a page: when none opens, a notice says so (the callers go on either way).
bool notOpened(const std::string& notice) {
    // The result is false either way, so openUrl can return it directly; without a message dialog
    // the player sees nothing.
    if (GameCanvas::messageDialog) GameCanvas::showOkDialog(notice);
    return false;
}

}  // namespace

bool Midlet::openUrl(const std::string& url) {
    if (!host::isOpenableUrl(url)) {
        host::Log::warning("openUrl: refused an address that is not http or https");
        return notOpened(kAddressRefused);
    }
    try {
        // A plain failure and an exception end in the same notice; the exception is also logged.
        if (host::browser().open(url)) return true;
    } catch (const std::exception& e) {
        host::Log::warning(std::string("openUrl: ") + e.what());
    }
    return notOpened(kBrowserFailed);
}

void Midlet::resetState() {
    instance = nullptr;
    canvas = {};
    // These repeat the header's starting values, so both places have to change together.
    version = "3.1.9";
    serverHost = {};
    serverPort = 14445;
    serverLanguage = 0;
    secondHost = {};
    secondPort = 0;
    secondEnabled = false;
}
