// The parts of the test server's world, in the order they play after the character selection.
// Each area of the game adds its part here (one line) and in its own file of world/.
#include "testserver/World.h"
#include "testserver/world/BaseData.h"
#include "testserver/world/RecordsPart.h"
#include "testserver/world/MapPart.h"
#include "testserver/world/TravelPart.h"
#include "testserver/world/ServerDialogs.h"
#include "testserver/world/EffectsPart.h"
#include "testserver/world/PlayersPart.h"
#include "testserver/world/FightPart.h"
#include "testserver/world/BossPart.h"
#include "testserver/world/TablesPart.h"
#include "testserver/world/WeatherPart.h"
#include "testserver/world/NpcPart.h"
#include "testserver/world/NoticesPart.h"
#include "testserver/world/ChatPart.h"
#include "testserver/world/InfoPart.h"
#include "testserver/world/ActionsPart.h"
#include "testserver/world/ZonesPart.h"
#include "testserver/world/PanelPart.h"
#include "testserver/world/RadarPart.h"
#include "testserver/world/ChestPart.h"
#include "testserver/world/ServicePanelsPart.h"
#include "testserver/world/MailPart.h"
#include "testserver/world/AuctionPart.h"
#include "testserver/world/WelfarePart.h"
#include "testserver/world/AutoMenusPart.h"
#include "testserver/world/ClanPart.h"
#include "testserver/world/AutoPart.h"

namespace testserver {

// The order carries meaning in three places: World::enter runs the parts from top to bottom,
// World::onFrame stops at the first part that returns true, and World::dataSet lets a later part
// replace an earlier entry of the same name. World::dataSet also builds a throwaway set on each
// call, so a part's constructor must not count on a client being there; the session reaches a part
// only through enter and onFrame.
std::vector<std::unique_ptr<WorldPart>> makeWorldParts() {
    std::vector<std::unique_ptr<WorldPart>> parts;
    // Being first, its data set entries can be replaced by any part below.
    parts.push_back(std::make_unique<BaseData>());
    parts.push_back(std::make_unique<TablesPart>());
    parts.push_back(std::make_unique<RecordsPart>());
    parts.push_back(std::make_unique<AutoPart>());
    parts.push_back(std::make_unique<TravelPart>());
    parts.push_back(std::make_unique<MapPart>());
    parts.push_back(std::make_unique<WeatherPart>());
    parts.push_back(std::make_unique<ServerDialogs>());
    parts.push_back(std::make_unique<EffectsPart>());
    parts.push_back(std::make_unique<PlayersPart>());
    parts.push_back(std::make_unique<BossPart>());
    parts.push_back(std::make_unique<FightPart>());
    parts.push_back(std::make_unique<NpcPart>());
    parts.push_back(std::make_unique<NoticesPart>());
    parts.push_back(std::make_unique<ChatPart>());
    parts.push_back(std::make_unique<PanelPart>());
    parts.push_back(std::make_unique<RadarPart>());
    parts.push_back(std::make_unique<InfoPart>());
    parts.push_back(std::make_unique<ChestPart>());
    // Claims every command it has a name for, even with a short body, so a part that wants one of
    // those commands has to stand above this line.
    parts.push_back(std::make_unique<ActionsPart>());
    parts.push_back(std::make_unique<ZonesPart>());
    parts.push_back(std::make_unique<ServicePanelsPart>());
    parts.push_back(std::make_unique<MailPart>());
    // Takes a panel frame only when its first body byte is the auction's, and lets the others pass
    // on.
    parts.push_back(std::make_unique<AuctionPart>());
    parts.push_back(std::make_unique<WelfarePart>());
    parts.push_back(std::make_unique<AutoMenusPart>());
    // Sees only the frames that no part above has claimed.
    parts.push_back(std::make_unique<ClanPart>());
    return parts;
}

}  // namespace testserver
