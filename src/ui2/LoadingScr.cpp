/*
 * Runs the start-up wait from one static frame counter, which update advances and paint reads to
 * choose between logo and spinner. The stored settings go in at a fixed frame, and a wait that
 * lasts too long ends in a reconnect or the server list. Separately, selectServer turns the stored
 * or default index into an address, language and name, then connects. The server tables belong to
 * ServerSelectScr and may differ in length, so indexes are checked against the shortest one.
 */
#include "ui2/LoadingScr.h"

#include <algorithm>
#include <vector>

#include "auto/ModSettings.h"
#include "base/GameUtil.h"
#include "base/Rms.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Midlet.h"
#include "dispatch/Controller.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "media/DrawContext.h"
#include "media/FontStyle.h"
#include "media/Image.h"
#include "media/TextTable.h"
#include "net/GameSession.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"
#include "ui2/GameSettings.h"
#include "ui2/InterfaceChoiceScr.h"

namespace {

// An index below this count is valid in all three tables: 5 names, 5 hosts and 4 ports give 4.
// serverGroups is not counted, so its readers check its size themselves.
int32_t serverCount() {
    return int32_t(std::min({ServerSelectScr::serverNames.size(), ServerSelectScr::serverHosts.size(),
                             ServerSelectScr::serverPorts.size()}));
}

}  // namespace

LoadingScr::LoadingScr() { instance = this; }

// Only the current holder clears the pointer, so destroying an older screen after a newer one was
// built leaves the newer one registered.
LoadingScr::~LoadingScr() {
    if (instance == this) instance = nullptr;
}

void LoadingScr::loadStartImages() {
    auto& mod = ModSettings::getInstance();
    mod.loadAutomationImages();
    mod.loadTickImages();
}

void LoadingScr::update() {
    // This branch returns before the counter moves, so progress is still 30 on the next update;
    // without applied the step would repeat forever.
    if (progress == 30 && !applied) {
        applied = true;
        // A result of -1 keeps the present value. The two settings read opposite ways: a stored 0
        // turns notices on, a stored 1 turns sound on.
        if (const int32_t chat = Rms::loadInt("serverchat"); chat != -1) GameScr::serverNoticesOn = chat == 0;
        if (const int32_t sound = Rms::loadInt("isPlaySound"); sound != -1) GameCanvas::isPlaySound = sound == 1;
        auto& settings = GameSettings::getInstance();
        if (GameCanvas::isPlaySound) settings.loadSounds(0);
        settings.buildSettingsMenu();
        InterfaceChoiceScr::begin();
        return;
    }
    ++progress;
    ServerSelectScr::updateClearDataCommand();
    if (progress >= 150) {
        if (!GameSession::getInstance().isConnected()) {
            // The canvas serves it as a lost connection: back to the server list.
            Controller::eventFromMain = true;
            Controller::connectionLostEvent = true;
        } else if (GameCanvas::loginScreen) {
            GameCanvas::loginScreen->showServerList();
        }
    }
}

void LoadingScr::paint(DrawContext& g) {
    GameCanvas::resetDrawContext(g);
    const int32_t W = GameCanvas::width, H = GameCanvas::height;
    if (progress <= 29) {
        if (const auto& logo = ModSettings::logoImage) {
            g.fillRectAlpha(0, 0, W, H, 0x000000, 1.f);
            // The logo is scaled by zoom / 4: an image 400 pixels wide is drawn 200 wide at zoom
            // 2.
            const int32_t z = DrawContext::zoom;
            const int32_t w = logo->getWidth() * z / 4, h = logo->getHeight() * z / 4;
            g.drawImageStretched(logo, (W - w) / 2, (H - h) / 2, w, h, 0);
        }
        return;
    }
    g.fillRectAlpha(0, 0, W, H, 0x000000, 1.f);
    GameCanvas::drawSpinner(GameCanvas::halfWidth, GameCanvas::halfHeight, g);
    if (ServerSelectScr::clearDataCommand)
        FontStyle::whiteMedium->drawStringBordered(g, "Xóa dữ liệu", W - 2, H - 15, FontStyle::RIGHT,
                                                   *FontStyle::blackPlain);
}

// ---------------------------------------------------------------- server choice

void LoadingScr::chooseDefaultServer() {
    // Leaves chosen at -1 when there is no default and the region has no server, which leads into
    // the random fallback below.
    const int32_t count = serverCount();
    const int32_t region = TextTable::language;
    int32_t chosen = -1;
    if (ServerSelectScr::defaultServer == -1) {
        // A random server of the region's group, wherever it stands in the list (the list need
        // not be sorted by group, and a group outside the counted ones moves no index).
        std::vector<int32_t> inRegion;
        for (int32_t i = 0; i < count && size_t(i) < ServerSelectScr::serverGroups.size(); ++i)
            if (ServerSelectScr::serverGroups[size_t(i)] == region) inRegion.push_back(i);
        if (!inRegion.empty()) chosen = inRegion[size_t(GameUtil::random(int32_t(inRegion.size())))];
    } else {
        chosen = ServerSelectScr::defaultServer;
    }
    if (chosen < 0 || chosen >= count) {
        // A list whose default or region points nowhere: any server that exists.
        if (count > 0) host::Log::warning("server list: no usable default server, a random one is taken");
        // With empty tables this stores 0, which selectServer then rejects because 0 is not below
        // a count of 0.
        chosen = count > 0 ? GameUtil::random(count) : 0;
    }
    ServerSelectScr::selectedServer = chosen;
    Rms::saveInt("svselect", chosen);
}

void LoadingScr::selectServer() {
    if (InterfaceChoiceScr::continueAfterChoice()) return;
    const int32_t stored = Rms::loadInt("svselect");
    if (stored == -1) {
        chooseDefaultServer();
    } else {
        ServerSelectScr::selectedServer = stored;
        // A stored index can outlive the list it was chosen from, so one out of range is replaced
        // and saved again.
        if (stored < 0 || stored >= serverCount()) chooseDefaultServer();
    }
    const int32_t i = ServerSelectScr::selectedServer;
    if (i < 0 || i >= serverCount()) return;  // no server list yet
    const auto at = size_t(i);
    Midlet::serverHost = ServerSelectScr::serverHosts[at];
    Midlet::serverPort = static_cast<uint16_t>(ServerSelectScr::serverPorts[at]);
    // A server without an entry in the shorter groups table gets group 0.
    const int8_t group = at < ServerSelectScr::serverGroups.size() ? ServerSelectScr::serverGroups[at] : 0;
    Midlet::serverLanguage = group;
    TextTable::setLanguage(group);
    LoginScr::serverName = ServerSelectScr::serverNames[at];
    // Connecting comes last, once host, port and language are set.
    if (GameCanvas::instance) GameCanvas::instance->connectMain();
}

void LoadingScr::resetState() {
    instance = nullptr;
    progress = 0;
}
