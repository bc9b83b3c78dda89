/*
 * Connects the login dispatcher's callbacks to the start screens, so that server replies drive the
 * menu, the login and the registration. The lambdas capture nothing: they work on static state
 * such as the canvas's screen pointers, the waiting flags and the selected server, and look it up
 * when the reply arrives. Start-up installs them before it reads the stored data and starts the
 * list download.
 */
#include "start/StartHooks.h"

#include "auto/ModSettings.h"
#include "base/SystemUtil.h"
#include "core/GameCanvas.h"
#include "core/Midlet.h"
#include "dispatch/DataSets.h"
#include "dispatch/LoginHandlers.h"
#include "host/Log.h"
#include "net/RequestSender.h"
#include "start/LoginRegisterScr.h"
#include "start/LoginScr.h"
#include "start/Registration.h"
#include "start/ServerSelectScr.h"
#include "world/Char.h"

namespace {

std::shared_ptr<LoginScr> loginScreen() {
    if (!GameCanvas::loginScr) GameCanvas::loginScr = std::make_shared<LoginScr>();
    return GameCanvas::loginScr;
}

}  // namespace

void StartHooks::installDispatchHooks() {
    LoginHandlers::onLoginAccepted = [] {
        if (GameCanvas::loginScr) GameCanvas::loginScr->saveCredentials();
    };
    LoginHandlers::onRegistrationResult = [](bool success, const std::string& text) {
        if (!Registration::onResult(success, text)) host::Log::info("registration reply without a registration");
    };
    // An empty name changes nothing. Otherwise the account is stored under the selected server
    // first, then logged in at once with the shared guest password.
    LoginHandlers::onGuestAccount = [](const std::string& account) {
        if (account.empty()) return;
        LoginScr::storeGuestAccount(ServerSelectScr::selectedServer, account);
        auto login = loginScreen();
        login->guestMode = true;
        RequestSender::getInstance().login(account, LoginScr::kGuestPassword, Midlet::version, true);
        // The wait for the login reply ends 30000 ms, or 30 seconds, from now.
        GameCanvas::waitDeadline = SystemUtil::currentTimeMillis() + 30000;
    };
    LoginHandlers::onServerAlert = [](const std::string& text) {
        // The automation first: a new automatic login after a refusal, the stat raise's end.
        ModSettings::onServerAlert(text);
        // A pending registration has first claim on the text; when it takes it, the login's
        // waiting flags stay untouched.
        if (Registration::onResult(false, text)) return;
        // A refused login, among others: the waiting ends and the server's text is shown.
        Char::waitingForServer = false;
        LoginScr::waitingForServer = false;
        if (!text.empty() && GameCanvas::messageDialog) GameCanvas::showOkDialog(text);
    };
    LoginHandlers::onServerList = [](const std::string& list) { ServerSelectScr::onServerListFromServer(list); };
    LoginHandlers::onRelogin = [] {
        GameCanvas::loginScr = std::make_shared<LoginScr>();
        auto login = GameCanvas::loginScr;
        const auto guest = LoginScr::storedGuestAccount(ServerSelectScr::selectedServer);
        // The waiting flag is raised only when there is an account to log in with; a guest entry
        // may be absent or present but empty, and both count as none.
        if (!LoginScr::storedAccount().empty() || (guest && !guest->empty())) LoginScr::waitingForServer = true;
        login->show();
        login->doLogin();
    };
    LoginHandlers::resourcesIgnored = [] { return ServerSelectScr::ignoreResourceMessages; };
    LoginHandlers::onResourceProgress = [](int32_t percent) { ServerSelectScr::downloadPercent = percent; };
    LoginHandlers::onResourcesReady = [] {
        ServerSelectScr::downloading = false;
        ServerSelectScr::dataReady = true;
        // The menu is shown again only if it is the current screen, so a finished download doesn't
        // pull the player off another one.
        if (auto menu = GameCanvas::loginScreen; menu && GameCanvas::currentScreen == menu) menu->show();
    };
    LoginHandlers::onOldRegistration = [](int8_t mode) {
        if (!GameCanvas::loginRegisterScr) GameCanvas::loginRegisterScr = LoginRegisterScr::create(mode);
        GameCanvas::loginRegisterScr->open();
    };
}

void StartHooks::install() {
    installDispatchHooks();
    DataSets::loadStored();
    ServerSelectScr::downloadServerList();
}
