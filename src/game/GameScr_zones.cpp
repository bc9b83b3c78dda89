// The game screen's zone list: the reader of the server's list and the opening of the zone view
// the player asked for.
#include <exception>
#include <string>

#include "auto/ModSettings.h"
#include "base/DataReader.h"
#include "base/DebugLog.h"
#include "core/GameCanvas.h"
#include "core/NoticeBox.h"
#include "dispatch/Bounded.h"
#include "game/GameScr.h"
#include "game/UIZone.h"
#include "host/Log.h"
#include "net/Message.h"
#include "panel/TabPanel.h"

void GameScr::openZoneWindow(Message& message) {
    NoticeBox::close();
    try {
        DataReader& r = message.reader();
        // The count is a signed byte: 128 or more reads negative and sizes nothing.
        const int32_t n = r.readByte();
        if (n < 0) throw ReadError("negative zone count " + std::to_string(n));
        const auto count = size_t(n);
        // An entry the list does not reach stays "no zone", never a zone a tap could ask for.
        zoneIds.assign(count, -1);
        for (auto* v : {&zoneStates, &zonePlayers, &zoneMaxPlayers, &zoneTopRankA, &zoneTopRankB}) v->assign(count, 0);
        zoneTopNameA.assign(count, {});
        zoneTopNameB.assign(count, {});
        for (size_t i = 0; i < count; ++i) {
            zoneIds[i] = r.readByte();
            zoneStates[i] = r.readByte();
            zonePlayers[i] = r.readByte();
            zoneMaxPlayers[i] = r.readByte();
            if (r.readByte() != 1) continue;
            zoneTopNameA[i] = bounded::userText(r);
            zoneTopRankA[i] = r.readInt();
            zoneTopNameB[i] = bounded::userText(r);
            zoneTopRankB[i] = r.readInt();
        }
    } catch (const std::exception& e) {
        const std::string line = std::string("Loi ham OPEN UIZONE ") + e.what();
        DebugLog::log(line);
        host::Log::warning(line);
    }
    auto& mod = ModSettings::getInstance();
    if (!mod.zoneListRequested) return;
    mod.zoneListRequested = false;
    if (GameCanvas::isNewInterface) {
        UIZone::getInstance().show();
    } else if (auto& panel = GameCanvas::panel) {
        panel->openZones();
        panel->show();
    }
}
