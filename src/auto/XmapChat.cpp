/*
 * Ties the travel to the rest of the client: each frame it drives the table building in XmapData
 * and the stepping in XmapController, and between frames it feeds them events. Notice texts can
 * stop a trip, a picked panel entry either starts one or goes to the server, and an arriving
 * capsule list is either shown or kept quiet for the planner. Two flags decide those cases:
 * showingDestinations tells whose list the panel holds, and capsuleListMayOpen tells whether a
 * list is awaited.
 */
#include "auto/XmapChat.h"

#include <charconv>

#include "auto/XmapController.h"
#include "auto/XmapData.h"
#include "base/Utf8.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "dispatch/Controller.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "world/Char.h"
#include "world/TileMap.h"

void XmapChat::resetState() {
    running = false;
    showingDestinations = false;
    capsuleListMayOpen = true;
    useNormalCapsule = true;
    useSpecialCapsule = true;
    capsuleOriginMap = -1;
}

void XmapChat::update() {
    XmapData& data = XmapData::getInstance();
    // The time-out check comes before the table step: it also ends the pending capsule, so
    // tableStep does not take the reopened flag for an arrived list.
    data.capsuleWaitStep();
    if (data.needsTable) data.tableStep();
    if (running) XmapController::update();
}

void XmapChat::onInfoMessage(const std::string& text) {
    // This one is an exact match and is tested before the running check, so it also clears
    // leftovers when no trip is on.
    if (text == "Bạn chưa thể đến khu vực này") {
        XmapController::stop();
        return;
    }
    if (!running) return;
    const std::string lower = utf8::toLower(text);
    if (lower.find("chức năng bảo vệ") != std::string::npos || lower.find("đã hủy xmap") != std::string::npos)
        XmapController::stop();
}

int32_t XmapChat::mapIdOfCaption(const std::string& caption) {
    const size_t open = caption.rfind('[');
    if (open == std::string::npos) return -1;
    std::string inner = caption.substr(open + 1);
    while (!inner.empty() && (inner.back() == ']' || inner.back() == ' ')) inner.pop_back();
    int32_t id = -1;
    // The whole rest must be digits: "Rừng Tre Xanh [3]" leaves "3" and gives 3, while "[3a]" or
    // "[]" gives -1.
    const auto [end, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), id);
    return ec == std::errc() && end == inner.data() + inner.size() ? id : -1;
}

void XmapChat::onDestinationChosen(int32_t index) {
    if (showingDestinations) {
        const std::vector<std::string> captions = capsuleCaptions();
        if (index < 0 || index >= static_cast<int32_t>(captions.size())) return;
        const int32_t id = mapIdOfCaption(captions[size_t(index)]);
        if (id < 0) return;
        NoticeBox::close();
        XmapController::start(id);
        return;
    }
    // The origin is noted before the request goes out, while TileMap::mapId still names the map
    // being left.
    rememberCapsuleOrigin();
    RequestSender::getInstance().chooseMapTransfer(static_cast<int8_t>(index));
}

void XmapChat::onCapsuleListReceived() {
    // The server's list has replaced a group's captions in the panel, so the next choice is an
    // entry index again and not a "[id]" caption.
    showingDestinations = false;
    if (capsuleListMayOpen) {
        if (GameCanvas::panel) {
            GameCanvas::panel->openTravelList();
            GameCanvas::panel->show();
        }
        return;
    }
    // The list stays in the panel for the travel's capsule links.
    capsuleListMayOpen = true;
}

void XmapChat::onMapLoaded() {
    Controller::getInstance().resetMapState(0);
    RequestSender::getInstance().sendMapReady();
    // XmapData::canActNow reads this flag, so the travel takes no step until it is cleared here.
    Char::isChangingMap = false;
}

void XmapChat::rememberCapsuleOrigin() { capsuleOriginMap = TileMap::mapId; }

// ---------------------------------------------------------------- the classic panel's list

std::vector<std::string> XmapChat::capsuleCaptions() {
    return GameCanvas::panel ? GameCanvas::panel->travelNames : std::vector<std::string>{};
}

void XmapChat::openPanelList(const std::vector<std::string>& captions) {
    if (!GameCanvas::panel) return;
    TabPanel& panel = *GameCanvas::panel;
    panel.travelNames = captions;
    panel.travelDescriptions.assign(captions.size(), "");
    panel.openTravelList();
    panel.show();
}

void XmapChat::closePanel() {
    if (GameCanvas::panel) GameCanvas::panel->close();
}
