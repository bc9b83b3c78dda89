#include "ui2/LoadingScr.h"

#include "auto/ModSettings.h"
#include "base/Rms.h"
#include "core/GameCanvas.h"
#include "base/GameUtil.h"
#include "core/Midlet.h"
#include "media/DrawContext.h"
#include "media/TextTable.h"
#include "start/LoginScr.h"
#include "start/ServerSelectScr.h"

LoadingScr::LoadingScr() {
    instance = this;
    GameCanvas::isPlaySound = Rms::loadInt("isPlaySound") != 0;
}

LoadingScr::~LoadingScr() {
    if (instance == this) instance = nullptr;
}

void LoadingScr::loadStartImages() { ModSettings::getInstance().loadAutomationImages(); }

namespace {

// The default server of the list: a random one of the language's group when the list says -1 (the
// first server when that group has none), else the list's index when it lies within the list.
int32_t defaultChoice() {
    const auto count = static_cast<int32_t>(ServerSelectScr::serverNames.size());
    if (ServerSelectScr::defaultServer >= 0) return ServerSelectScr::defaultServer < count ? ServerSelectScr::defaultServer : 0;
    std::vector<int32_t> group;
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(ServerSelectScr::serverGroups.size()); ++i)
        if (ServerSelectScr::serverGroups[size_t(i)] == TextTable::language) group.push_back(i);
    if (group.empty()) return 0;
    return group[size_t(GameUtil::random(static_cast<int32_t>(group.size())))];
}

}  // namespace

void LoadingScr::selectServer() {
    const auto count = static_cast<int32_t>(ServerSelectScr::serverNames.size());
    if (count == 0 || ServerSelectScr::serverHosts.size() != size_t(count) ||
        ServerSelectScr::serverPorts.size() != size_t(count) || ServerSelectScr::serverGroups.size() != size_t(count))
        return;
    int32_t index = Rms::loadInt("svselect");
    if (index < 0 || index >= count) {
        index = defaultChoice();
        Rms::saveInt("svselect", index);
    }
    ServerSelectScr::selectedServer = index;
    const auto i = size_t(index);
    Midlet::serverHost = ServerSelectScr::serverHosts[i];
    Midlet::serverPort = static_cast<uint16_t>(ServerSelectScr::serverPorts[i]);
    Midlet::serverLanguage = ServerSelectScr::serverGroups[i];
    TextTable::setLanguage(ServerSelectScr::serverGroups[i]);
    LoginScr::serverName = ServerSelectScr::serverNames[i];
    if (GameCanvas::instance) GameCanvas::instance->connectMain();
}

void LoadingScr::update() {
    if (handedOver_) return;
    if (progress < 30) {
        ++progress;
        ServerSelectScr::updateClearDataCommand();
        return;
    }
    if (!applied_) {
        applied_ = true;
        ServerSelectScr::loadServerList();
    }
    if (ServerSelectScr::serverNames.empty() || !GameCanvas::loginScreen) return;
    handedOver_ = true;
    auto menu = GameCanvas::loginScreen;
    ServerSelectScr::connectSelected();
    menu->show();
}

void LoadingScr::paint(DrawContext& g) {
    GameCanvas::resetDrawContext(g);
    g.setColor(0x0B1426);
    g.fillRect(0, 0, GameCanvas::width, GameCanvas::height);
    if (ModSettings::logoImage)
        g.drawImage(ModSettings::logoImage, GameCanvas::halfWidth, GameCanvas::halfHeight - 30,
                    DrawContext::ANCHOR_HCENTER | DrawContext::ANCHOR_VCENTER);
    GameCanvas::drawSpinner(GameCanvas::halfWidth, GameCanvas::halfHeight + 24, g);
}
