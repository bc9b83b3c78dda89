/*
 * Carries a trip from a chosen map to arrival as a small state machine that update() advances once
 * per frame. Without a link table it asks for one and returns; with one it plans a path, then
 * compares the current map with the path and issues a step, moves its index on or schedules a new
 * plan. A step only sends requests or moves the character, and its success shows later as a
 * changed TileMap::mapId, so an unfinished step is simply tried again. Waits are time stamps
 * tested each frame, and nothing blocks. The destination menu leads through onAction and
 * showGroupMaps to the panel, whose choice comes back to start().
 */
#include "auto/XmapController.h"

#include <cstdlib>

#include "auto/ModSettings.h"
#include "auto/XmapChat.h"
#include "auto/XmapData.h"
#include "auto/XmapPathFinder.h"
#include "base/ObjectList.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "core/Command.h"
#include "core/GameCanvas.h"
#include "core/Menu.h"
#include "core/NoticeBox.h"
#include "net/RequestSender.h"
#include "ui2/MapExit.h"
#include "world/Char.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

// The names of maps 0 to 164, as the server names them.
constexpr const char* kMapNames = "Làng Cỏ Mây,Bờ Suối Bạc,Đồi Gió Nam,Rừng Tre Xanh,Thung Lũng Đá,Đồng Cỏ Sương,Hang Pha Lê,Bến Đò Cũ,Đèo Mây Tím,Bãi Thử Nhỏ,Bãi Thử Hụt,Hang Khói Lam,Cồn Cỏ Lau,Dốc Gỗ Mun,Dốc Hoa Tím,Núi Khói Lam,Cánh Đồng Sóng Bạc,Thác Gỗ Mun,Đèo Tre Ngà,Đèo Sao Băng,Dốc Muối Trắng,Nhà Trái Đất,Nhà Veltar,Nhà Korvan,Trạm tàu vũ trụ,Trạm tàu vũ trụ,Trạm tàu vũ trụ,Cồn Khói Lam,Đầm Gió Bấc,Cồn Lửa Đỏ,Gò Cỏ Lau,Vực Sương Mù,Cồn Trăng Khuyết,Thung Lũng Ngọc Bích,Làng Sương Mù,Đảo Sóng Bạc,Rừng đá,Rừng Hoa Tím,Đồi Băng Giá,Làng Lá Phong,Núi Tre Ngà,Đồi Nắng Sớm,Hang Hoa Tím,Núi Lá Phong,Đèo Khói Lam,Thác Sóng Bạc,Bến Khói Lam,Núi Cát Vàng,Đầm Lá Phong,Dốc Mưa Bay,Núi Hổ Phách,Cánh Đồng Hoa Tím,Vực Rêu Xanh,Hồ Mưa Bay,Đồi Thạch Anh,Dốc Linh Chi,Đảo Cỏ Lau,Đèo Băng Giá,Dốc Ánh Bạc,Bãi Gió Bấc,Rừng Ngọc Bích,Gò Khói Lam,Núi Tùng Cổ,Đảo Linh Chi,Bến Linh Chi,Dốc Sóng Bạc,Hồ Tùng Cổ,Bãi Lửa Đỏ,Làng Ánh Bạc,Rừng Linh Chi,Thung Lũng Đất Nâu,Thác Rêu Xanh,Thác Trăng Khuyết,Vực Băng Giá,Cánh Đồng Chim Hạc,Vực Thạch Anh,Động Muối Trắng,Rừng đá,Thung Lũng Trăng Khuyết,Cồn Mưa Bay,Cánh Đồng Khói Lam,Làng Đất Nâu,Hang Rêu Xanh,Cánh Đồng Sương Mù,Hang Ánh Bạc,Gò Mưa Bay,Bãi Bóng Tối,Bãi Mây Trắng,Đảo Muối Trắng,Thung Lũng Đá Xám,Động Mây Trắng,Hang Nắng Sớm,Núi Mưa Bay,Làng Trăng Khuyết,Đèo Đá Xám,95,Cánh Đồng Lửa Đỏ,Cánh Đồng Đá Xám,Bến Muối Trắng,Động Gió Bấc,Gò Hổ Phách,101,Rừng Lá Phong,Đồi Ngọc Bích,Bến Cỏ Lau,Đảo Chim Hạc,Cánh Đồng Hổ Phách,Suối Cát Vàng,Rừng Gỗ Mun,Gò Hoa Tím,Bến Đá Xám,Thung Lũng Rêu Xanh,Đảo Ánh Bạc,Động Sao Băng,Thác Cầu Vồng,Động Linh Chi,Núi Cỏ Lau,Hồ Sao Băng,Cồn Ngọc Bích,Núi Hoa Tím,Đồi Rêu Xanh,Gò Rêu Xanh,Đồi Gỗ Mun,Suối Nắng Sớm,Cồn Ánh Bạc,Hồ Cầu Vồng,Đồi Mây Trắng,Làng Mây Trắng,Dốc Ngọc Bích,Làng Hổ Phách,Cồn Sao Băng,Cánh Đồng Cát Vàng,Suối Ánh Bạc,Động Cầu Vồng,Đồi Đất Nâu,Làng Lửa Đỏ,Dốc Sao Băng,Thác Ánh Bạc,Cồn Tùng Cổ,Bến Lửa Đỏ,Đảo Băng Giá,Bến Hổ Phách,Động Bóng Tối,Cồn Rêu Xanh,Đèo Sóng Bạc,Thác Sao Băng,Dốc Rêu Xanh,Bãi Thạch Anh,Hang Gỗ Mun,Rừng Rêu Xanh,Bãi Băng Giá,Thung Lũng Cỏ Lau,Hồ Đất Nâu,Làng Gỗ Mun,Hồ Lửa Đỏ,Thác Cỏ Lau,Cánh Đồng Muối Trắng,Làng Băng Giá,Gò Nắng Sớm,Thác Nắng Sớm,Động Gỗ Mun,Hang Mây Trắng,Thác Mây Trắng,Bãi Linh Chi,Đầm Tre Ngà";

}  // namespace

// The position in the list is the map id, so each entry must keep its place, the bare numbers 95
// and 101 included.
std::vector<std::string> XmapController::builtInMapNames() { return VargoUtil::split(kMapNames, ","); }

XmapController& XmapController::getInstance() {
    static XmapController made;
    return made;
}

void XmapController::resetState() {
    mapNames = builtInMapNames();
    destination = -1;
    path.reset();
    pathIndex = 0;
    replan = false;
    stepIssued = false;
    waiting = false;
    waitStart = 0;
    waitLength = 0;
    stepTarget = -1;
    npcSearchSide = 0;
}

void XmapController::start(int32_t map) {
    // A trip under way is dropped whole: the next update plans from where the character stands.
    if (XmapChat::running) {
        // The old table may hold capsule links that belong to the map where it was built, so it
        // goes together with the path.
        XmapData::getInstance().links.reset();
        path.reset();
        replan = false;
    }
    destination = map;
    XmapChat::running = true;
}

void XmapController::stop() {
    XmapChat::running = false;
    replan = false;
    XmapData& data = XmapData::getInstance();
    data.links.reset();
    // A capsule list still on its way must not reach the absent table; capsuleListMayOpen stays
    // clear until it comes (or its time runs out), so that it does not pop the panel up either.
    data.needsTable = false;
    data.capsulePending = false;
    path.reset();
    XmapChat::closePanel();
}

void XmapController::openDestinationMenu() {
    XmapData& data = XmapData::getInstance();
    data.buildGroups();
    ObjectList<std::shared_ptr<Command>> commands;
    // Each entry carries its group's ids inside the std::any, and onAction gets them back from
    // there without looking at the groups again.
    for (const GroupMap& group : data.groups)
        commands.add(std::make_shared<Command>(group.NameGroup, &getInstance(), 1, std::any(group.IdMaps)));
    GameCanvas::menu->show(commands, 3);
}

void XmapController::onAction(int32_t actionId, const std::any& argument) {
    if (actionId != 1) return;
    // The pointer form of any_cast gives null for another type, so a foreign argument is ignored
    // instead of throwing.
    if (const auto* ids = std::any_cast<std::vector<int32_t>>(&argument)) showGroupMaps(*ids);
}

void XmapController::showGroupMaps(const std::vector<int32_t>& ids) {
    // With this flag set, XmapChat::onDestinationChosen reads the choice as a map id and starts a
    // trip; otherwise it would send the index to the server.
    XmapChat::showingDestinations = true;
    std::vector<std::string> captions;
    captions.reserve(ids.size());
    // The "[id]" ending is what XmapChat::mapIdOfCaption reads back, so the two must change
    // together. Map 3 becomes "Rừng Tre Xanh [3]".
    for (const int32_t id : ids) captions.push_back(XmapData::mapName(id) + " [" + std::to_string(id) + "]");
    XmapChat::openPanelList(captions);
}

// ---------------------------------------------------------------- the per-frame step

void XmapController::wait(int64_t ms) {
    // A new wait replaces the one before it; the lengths do not add up.
    waiting = true;
    waitStart = SystemUtil::currentTimeMillis();
    waitLength = ms;
}

bool XmapController::isWaiting() {
    // The flag is cleared by the first query after the time has run out, so asking is what ends
    // the wait.
    if (waiting && SystemUtil::currentTimeMillis() - waitStart >= waitLength) waiting = false;
    return waiting;
}

void XmapController::update() {
    XmapData& data = XmapData::getInstance();
    if (isWaiting() || data.needsTable) return;
    // A step gets 100 ms on top of the 500 ms set when it was issued, so the map is compared with
    // the path about 600 ms after the step at the earliest.
    if (stepIssued) {
        wait(100);
        stepIssued = false;
        return;
    }
    // Dropping the table too makes the next frames rebuild it, with the capsule links of the map
    // the character is on by then.
    if (replan) {
        data.links.reset();
        path.reset();
        replan = false;
        return;
    }
    const int32_t here = TileMap::mapId;
    if (!path) {
        if (!data.links) {
            // XmapChat::update runs tableStep from the next frame on, and this method returns
            // early until the flag clears, which can take many frames while a capsule list is
            // awaited.
            data.needsTable = true;
            return;
        }
        // The search starts from the current map, which is why index 0 is the place the character
        // is expected to stand on.
        path = XmapPathFinder::searchPaths(data, destination, XmapPathFinder::startPath(here));
        pathIndex = 0;
        if (!path) {
            ModSettings::notice("Không thể tìm thấy đường đi");
            stop();
            return;
        }
    }
    // This refers into path, so each branch below that calls stop(), which empties path, must
    // return at once.
    const std::vector<int32_t>& p = *path;
    const bool dead = XmapData::isOwnDead();
    // Being dead on the last map does not count as arrival: the index catches up below, then the
    // character is sent home and the trip is planned again.
    if (here == p.back() && !dead) {
        ModSettings::notice(arrivalNotice);
        stop();
        return;
    }
    // Still on the expected map, so the step to the next one is issued, or issued again when the
    // last attempt had no effect. With path 0, 1, 2 and index 0 on map 0, the target is map 1.
    if (pathIndex >= 0 && pathIndex < static_cast<int32_t>(p.size()) && here == p[size_t(pathIndex)]) {
        if (dead) {
            RequestSender::getInstance().requestReturnHome();
            // Home is usually not on the old path. The flag is acted on only after both waits,
            // which leaves the server time to move the character first.
            replan = true;
            stepIssued = true;
        } else if (XmapData::canActNow() && pathIndex + 1 < static_cast<int32_t>(p.size())) {
            stepTo(p[size_t(pathIndex) + 1]);
            stepIssued = true;
        }
        // Also reached when canActNow() refused the step; the test is then repeated after half a
        // second.
        wait(500);
        return;
    }
    // The step worked. With path 0, 1, 2 and index 0, standing on map 1 raises the index to 1, and
    // the next frame steps towards map 2.
    if (pathIndex + 1 < static_cast<int32_t>(p.size()) && here == p[size_t(pathIndex) + 1]) {
        ++pathIndex;
        return;
    }
    // Neither the expected map nor the one after it, for instance after the player walked off by
    // hand, so the rest of the path is worthless.
    replan = true;
}

// ---------------------------------------------------------------- the steps

void XmapController::stepTo(int32_t map) {
    // Set before the link is followed, because followNpcMenu picks some menu entries by this
    // target and not by the link's numbers.
    stepTarget = map;
    const XmapData& data = XmapData::getInstance();
    const MapNext* link = nullptr;
    if (const auto* links = data.linksFrom(TileMap::mapId)) {
        for (const MapNext& l : *links) {
            // The first match wins, so the order of adding decides between links to the same map:
            // special rows, then chains, then the links added by race and task, and capsule links
            // last.
            if (l.MapID == map) {
                link = &l;
                break;
            }
        }
    }
    if (!link) {
        ModSettings::notice("Lỗi tại dữ liệu");
        return;
    }
    // The link is copied: a step may rebuild nothing, but the table stays the controller's.
    const MapNext taken = *link;
    switch (taken.Type) {
        case LinkKind::AutoWaypoint: followWaypoint(map); break;
        case LinkKind::NpcMenu: followNpcMenu(taken.Info); break;
        case LinkKind::NpcPanel: followNpcPanel(taken.Info); break;
        case LinkKind::Position:
            GameCanvas::showOkDialog("Đây là lỗi, vui lòng báo cáo lại với ADMIN");
            NoticeBox::close();
            break;
        case LinkKind::Capsule:
            // Info[0] is the entry's position in the server's list, as addCapsuleLinks stored it.
            if (taken.Info.empty()) break;
            XmapChat::rememberCapsuleOrigin();
            RequestSender::getInstance().chooseMapTransfer(static_cast<int8_t>(taken.Info[0]));
            break;
    }
}

void XmapController::followWaypoint(int32_t map) {
    // The final destination goes along as well, since findWaypointTo chooses one exit by it and
    // not by its caption.
    const auto exit = XmapData::getInstance().findWaypointTo(map, destination);
    if (!exit) return;
    ModSettings::teleportTo(XmapData::waypointStandX(*exit), exit->maxY);
    // Standing in an exit that takes the character through: taken as if its caption were tapped.
    if (const auto at = Char::me()->findWaypointPlain(); at && at->label && at->label->command) at->label->command->perform();
}

// The first number is the NPC's template id and the others are menu entries sent in order: {10, 0}
// opens NPC 10 and chooses entry 0, and a second number would choose within the submenu.
void XmapController::followNpcMenu(const std::vector<int32_t>& info) {
    if (info.empty()) return;
    const auto npc = static_cast<int16_t>(info[0]);
    // The NPC is not on this map. The hunt issues a step of its own, and the trip is planned again
    // from wherever that leads.
    if (!ModSettings::npcByTemplate(npc)) {
        huntNpc();
        return;
    }
    ModSettings::approachNpc(npc);
    auto& requests = RequestSender::getInstance();
    // The NPC has to be opened before any choice is sent, as the choices below refer to its menu.
    requests.openNpc(npc);
    // The open menu may be the NPC's own (from an earlier attempt): some targets pick their entry
    // by its caption.
    const Menu& menu = *GameCanvas::menu;
    if (menu.showing) {
        for (int32_t k = 0; k < menu.commands.size(); ++k) {
            const auto& command = menu.commands.get(k);
            // Trimmed and in lower case, because the search texts below are in lower case; a null
            // command gives an empty caption that matches none of them.
            const std::string caption = command ? utf8::toLower(utf8::trim(command->caption)) : "";
            // Each text counts only for its own targets. On the way to 129 an entry holding "võ
            // thuật" is sent by its position k, wherever the menu places it.
            const bool choose = (caption.find("võ thuật") != std::string::npos && stepTarget == 129) ||
                                (caption.find("tương lai") != std::string::npos && stepTarget >= 92 && stepTarget <= 103) ||
                                (caption.find("yorvet") != std::string::npos && stepTarget >= 131 && stepTarget <= 133);
            if (stepTarget >= 161 && stepTarget <= 164) {
                if (caption.find("thực vật") != std::string::npos) {
                    requests.npcMenuChoice(npc, static_cast<int8_t>(k));
                } else if (const int32_t index = ModSettings::bagIndexOf(992); index != -1) {
                    requests.useItem(0, 1, static_cast<int8_t>(index), -1);
                }
                return;
            }
            if (choose) {
                requests.npcMenuChoice(npc, static_cast<int8_t>(k));
                return;
            }
        }
    }
    // Reached with no menu open or no caption matched: the fixed entries of the link are sent. The
    // row "52 129 1 23 3" thus sends entry 3 to NPC 23.
    for (size_t i = 1; i < info.size(); ++i) requests.npcMenuChoice(npc, static_cast<int8_t>(info[i]));
}

void XmapController::followNpcPanel(const std::vector<int32_t>& info) {
    // Three numbers are needed: the NPC's template id, its menu entry, and the index in the
    // map-transfer list which that entry leads to.
    if (info.size() < 3) return;
    const auto npc = static_cast<int16_t>(info[0]);
    ModSettings::approachNpc(npc);
    auto& requests = RequestSender::getInstance();
    requests.openNpc(npc);
    requests.npcMenuChoice(npc, static_cast<int8_t>(info[1]));
    requests.chooseMapTransfer(static_cast<int8_t>(info[2]));
}

void XmapController::huntNpc() {
    // The NPC walks between 27, 28 and 29; elsewhere there is no hunt (it would repeat the
    // table error for ever).
    const int32_t here = TileMap::mapId;
    if (here < 27 || here > 29) return;
    if (here == 27 || here == 29) {
        // The end just visited is remembered so that map 28 sends the character to the other one:
        // 27, 28, 29, 28, 27 and so on until the NPC is found.
        npcSearchSide = here == 27 ? 0 : 1;
        stepTo(28);
    } else {
        stepTo(npcSearchSide == 0 ? 29 : 27);
    }
    stepIssued = true;
}
