/*
 * Holds the map graph the travel plans on, along with the checks and exit lookups its steps use.
 * buildLinks fills the graph from two fixed tables and a few links that depend on race and main
 * task; tableStep then tries to add the destinations of a capsule, asking the server for its list
 * and waiting over several frames. needsTable stays set until the graph is ready, and
 * capsulePending marks the part spent waiting. Maps are recognised by name in exits and capsule
 * entries, so mapName is the common base of both lookups.
 */
#include "auto/XmapData.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "auto/ModSettings.h"
#include "auto/XmapChat.h"
#include "auto/XmapController.h"
#include "base/SystemUtil.h"
#include "base/Utf8.h"
#include "base/VargoUtil.h"
#include "dispatch/Controller.h"
#include "net/RequestSender.h"
#include "ui2/MapExit.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TaskRecord.h"
#include "world/TileMap.h"
#include "world/WorldPopup.h"

namespace {

// The row cut at single blanks, every piece an int; a piece that is no number throws.
std::vector<int32_t> numbersOf(const std::string& row) {
    std::vector<int32_t> out;
    for (const std::string& piece : VargoUtil::split(row, " ")) {
        size_t used = 0;
        const int value = std::stoi(piece, &used);
        // stoi stops at the first character that is no digit: "12a" would pass as 12 with 2 of 3
        // characters used, so the count is compared too.
        if (used != piece.size()) throw std::invalid_argument("not a number: " + piece);
        out.push_back(value);
    }
    return out;
}

// Each table row that is neither empty nor a comment, as numbers; a malformed row ends the table
// with its failure shown.
template <class F>
void eachRow(const std::vector<std::string>& rows, F&& fn) {
    for (const std::string& raw : rows) {
        const std::string row = utf8::trim(raw);
        if (row.empty() || row[0] == '#') continue;
        // The try covers fn as well, so a row rejected by the caller ends the table in the same
        // way. Links added from earlier rows stay.
        try {
            fn(numbersOf(row));
        } catch (const std::exception& e) {
            ModSettings::notice(e.what());
            return;
        }
    }
}

int32_t ownRace() { return Char::me()->race; }

int32_t ownMainTask() {
    const auto& task = Char::me()->task;
    // No task counts as task 0, which keeps the task-gated link out of the table.
    return task ? task->taskId : 0;
}

bool bagHolds(int32_t templateId) {
    for (const auto& item : Char::me()->bag)
        if (item && item->template_ && item->template_->templateId == templateId) return true;
    return false;
}

std::string captionOf(const MapExit& exit) {
    if (!exit.label) return "";
    std::string joined;
    // A caption may be spread over several lines; they are joined with one blank so that "Rừng
    // Tre" and "Xanh" compare equal to the map's full name.
    for (const std::string& line : exit.label->lines) joined += (joined.empty() ? "" : " ") + line;
    return utf8::toLower(utf8::trim(joined));
}

}  // namespace

// A row reads: from, to, link kind, then the link's own numbers. "48 45 1 20 3 0" leads from 48 to
// 45 with kind 1 and the numbers {20, 3, 0}. Each row is one way only, so the way back needs its
// own row; a repeated row adds an equal link that stepTo never reaches.
const std::vector<std::string> XmapData::specialLinkRows = {
    "24 25 1 10 0",  "25 24 1 11 0",  "45 48 1 19 3",  "48 45 1 20 3 0", "48 50 1 20 3 1", "50 48 1 44 0",
    "24 26 1 10 1",  "26 24 1 12 0",  "25 26 1 11 1",  "26 25 1 12 1",   "24 84 1 10 2",   "25 84 1 11 2",
    "26 84 1 12 2",  "19 68 1 12 1",  "68 19 1 12 0",  "80 131 1 60 0",  "27 102 1 38 1",  "28 102 1 38 1",
    "29 102 1 38 1", "102 24 1 38 1", "27 53 1 25 0",  "52 129 1 23 3",  "0 149 1 67 3 0", "45 48 1 19 3",
    "50 48 1 44 0",  "139 25 1 63 1", "139 26 1 63 2", "24 139 1 63 0",  "139 24 1 63 0",  "19 126 1 53 0",
    "126 19 1 53 0", "24 139 1 63 0", "139 24 1 63 0", "19 126 1 53 0",  "126 19 1 53 0",  "0 122 1 49 0",
    "80 160 1 60 0",
};

// Neighbours in a row are joined by exits in both directions: "42 0 1" would give 42 to 0, 0 to
// 42, 0 to 1 and 1 to 0. The first number is an ordinary map of the chain, so a branch such as "3
// 27 28 29 30" starts at the map it leaves from.
const std::vector<std::string> XmapData::chainRows = {
    "42 0 1 2 3 4 5 6",
    "3 27 28 29 30",
    "2 24",
    "1 47 46 45",
    "5 29",
    "47 111",
    "53 58 59 60 61 62 55 56 54 57",
    "53 27",
    "43 7 8 9 11 12 13 10",
    "11 31 32 33 34",
    "9 25",
    "13 33",
    "52 44 14 15 16 17 18 20 19",
    "17 35 36 37 38",
    "16 26",
    "20 37",
    "68 69 70 71 72 64 65 63 66 67 73 74 75 76 77 81 82 83 79 80",
    "102 92 93 94 96 97 98 99 100 103",
    "109 108 107 110 106",
    "109 105",
    "109 106",
    "106 107",
    "108 105",
    "131 132 133",
    "80 105",
    "160 161 162 163",
    "139 140",
    "149 147 152 151 148",
    "122 123 124",
};

XmapData& XmapData::getInstance() {
    static XmapData made;
    return made;
}

void XmapData::resetState() {
    XmapData& d = getInstance();
    d.groups.clear();
    d.links.reset();
    d.needsTable = false;
    d.capsulePending = false;
    d.capsuleSentAt = 0;
}

// ---------------------------------------------------------------- the link table

void XmapData::buildLinks() {
    // Starts from an empty table even when one exists, so building again does not double the
    // links.
    links.emplace();
    loadSpecialLinks();
    loadChains();
    const int32_t r = ownRace();
    // Maps 0, 7 and 14 belong to races 0, 1 and 2, and each is joined both ways with that race's
    // home.
    addLink(7 * r, homeMapBase + r, LinkKind::AutoWaypoint, {});
    addLink(homeMapBase + r, 7 * r, LinkKind::AutoWaypoint, {});
    addLink(84, stationMapBase + r, LinkKind::NpcMenu, {10, 0});
    if (ownMainTask() >= 31) addLink(gatedFrom, gatedTo, LinkKind::NpcMenu, {12, 0});
}

void XmapData::loadSpecialLinks() {
    eachRow(specialLinkRows, [this](const std::vector<int32_t>& n) {
        // The check protects begin() + 3 below. A row of exactly three numbers is valid and gives
        // a link without numbers of its own.
        if (n.size() < 3) throw std::invalid_argument("short link row");
        addLink(n[0], n[1], static_cast<LinkKind>(n[2]), std::vector<int32_t>(n.begin() + 3, n.end()));
    });
}

void XmapData::loadChains() {
    eachRow(chainRows, [this](const std::vector<int32_t>& n) {
        for (size_t i = 0; i < n.size(); ++i) {
            // A row with a single map has no neighbours and adds nothing.
            if (i > 0) addLink(n[i], n[i - 1], LinkKind::AutoWaypoint, {});
            if (i + 1 < n.size()) addLink(n[i], n[i + 1], LinkKind::AutoWaypoint, {});
        }
    });
}

bool XmapData::hasLinks(int32_t map) const { return links && links->count(map) != 0; }

// Null means no table or no entry for the map. The result points into the table and ends with it,
// so it must not be kept across a rebuild.
const std::vector<MapNext>* XmapData::linksFrom(int32_t map) const {
    if (!links) return nullptr;
    const auto it = links->find(map);
    return it == links->end() ? nullptr : &it->second;
}

void XmapData::ensureEntry(int32_t map) {
    // Indexing creates an empty entry when the map has none and leaves existing links alone.
    if (!links) links.emplace();
    (*links)[map];
}

void XmapData::addLink(int32_t from, int32_t to, LinkKind kind, std::vector<int32_t> info) {
    ensureEntry(from);
    (*links)[from].emplace_back(to, kind, std::move(info));
}

// ---------------------------------------------------------------- groups and capsule entries

void XmapData::buildGroups() {
    groups.clear();
    groups.emplace_back("Korvan", std::vector<int32_t>{44, 23, 14, 15, 16, 17, 18, 20, 19, 35, 36, 37, 38, 26, 52,
                                                        84, 129});
    groups.emplace_back("Trái Đất", std::vector<int32_t>{42, 21, 0,  1,  2,  3,  4,  5,  6,  27, 28, 29, 30, 47, 46,
                                                          45, 48, 50, 111, 24, 53, 58, 59, 60, 61, 62, 55, 56, 54, 57});
    groups.emplace_back("Veltar", std::vector<int32_t>{43, 22, 7, 8, 9, 11, 12, 13, 10, 31, 32, 33, 34, 25});
    groups.emplace_back("Pelsk", std::vector<int32_t>{68, 69, 70, 71, 72, 64, 65, 63, 66, 67, 73, 74,
                                                       75, 76, 77, 81, 82, 83, 79, 80, 131, 132, 133});
    groups.emplace_back("Tương Lai", std::vector<int32_t>{102, 92, 93, 94, 96, 97, 98, 99, 100, 103});
    groups.emplace_back("Glaun", std::vector<int32_t>{109, 108, 107, 110, 106, 105});
    groups.emplace_back("Ngũ Hành Sơn", std::vector<int32_t>{122, 123, 124});
    // The other races' homes are not offered.
    const int32_t r = ownRace();
    // Three homes follow each other from homeMapBase, one per race. The two that are not the
    // character's own are taken out of whichever group lists them.
    for (int32_t home = homeMapBase; home < homeMapBase + 3; ++home) {
        if (home == homeMapBase + r) continue;
        for (GroupMap& g : groups)
            if (const auto it = std::find(g.IdMaps.begin(), g.IdMaps.end(), home); it != g.IdMaps.end()) g.IdMaps.erase(it);
    }
}

int32_t XmapData::mapIdOfCapsuleEntry(const std::string& text) const {
    const int32_t r = ownRace();
    // Home and station are settled by race before the name search: three maps are called "Trạm tàu
    // vũ trụ", and the search would always give the first of them.
    if (text == "Về nhà") return homeMapBase + r;
    if (text == "Trạm tàu vũ trụ") return stationMapBase + r;
    std::string name = text;
    static const std::string back = "Về chỗ cũ: ";
    // The entry for going back carries a prefix: "Về chỗ cũ: Rừng Tre Xanh" is cut to "Rừng Tre
    // Xanh" and then looked up like any other name.
    if (const size_t at = name.find(back); at != std::string::npos) {
        name.erase(at, back.size());
        // The remembered origin is tried first because names are not unique. "Rừng đá" belongs to
        // two maps, so when it is not the origin's name the entry is given up rather than guessed.
        if (name == mapName(XmapChat::capsuleOriginMap)) return XmapChat::capsuleOriginMap;
        if (name == "Rừng đá") return -1;
    }
    const int32_t known = static_cast<int32_t>(TileMap::mapNames.size());
    for (int32_t i = 0; i < known; ++i)
        if (name == mapName(i)) return i;
    return -1;
}

void XmapData::addCapsuleLinks(const std::vector<std::string>& captions) {
    const int32_t here = TileMap::mapId;
    ensureEntry(here);
    for (size_t i = 0; i < captions.size(); ++i) {
        const int32_t to = mapIdOfCapsuleEntry(captions[i]);
        // The entry's position in the full list is kept, as that is what the server is sent later.
        // If entry 1 is unknown, entries 0 and 2 still carry 0 and 2.
        if (to != -1) (*links)[here].emplace_back(to, LinkKind::Capsule, std::vector<int32_t>{static_cast<int32_t>(i)});
    }
}

std::string XmapData::mapName(int32_t id) {
    const auto& names = XmapController::mapNames;
    // An id outside the table, -1 included, or an empty name gives the name of the current map, so
    // the result does not prove that the id exists.
    if (id < 0 || id >= static_cast<int32_t>(names.size()) || names[size_t(id)].empty()) return TileMap::mapName;
    return names[size_t(id)];
}

// ---------------------------------------------------------------- the table-building step

void XmapData::tableStep() {
    if (capsulePending) {
        // While a capsule is pending, this flag turning true means the list has come: the
        // time-out, which runs earlier in the frame, ends the pending state itself.
        if (XmapChat::capsuleListMayOpen) {
            addCapsuleLinks(XmapChat::capsuleCaptions());
            needsTable = false;
            capsulePending = false;
        }
        return;
    }
    // The fixed links are complete before a capsule is tried, so a plan can be made even if no
    // list ever comes.
    buildLinks();
    // The special capsule is preferred, and one capsule at most is used per table.
    if (canUseSpecialCapsule()) {
        useCapsule(specialCapsuleItem);
    } else if (canUseNormalCapsule()) {
        useCapsule(normalCapsuleItem);
    } else {
        needsTable = false;
        return;
    }
    capsulePending = true;
}

void XmapData::capsuleWaitStep() {
    // Runs whether or not a trip is on, because stop() leaves the flag false while a list may
    // still be on its way.
    if (XmapChat::capsuleListMayOpen || SystemUtil::currentTimeMillis() - capsuleSentAt < capsuleWaitMs) return;
    // No list came: a later one opens the panel again, and a waiting plan goes on without capsule
    // links.
    XmapChat::capsuleListMayOpen = true;
    // Nothing pending means the trip was stopped meanwhile; the panel is freed again without a
    // notice.
    if (!capsulePending) return;
    ModSettings::notice(capsuleListMissingNotice);
    needsTable = false;
    capsulePending = false;
}

void XmapData::useCapsule(int32_t templateId) {
    // Cleared before the request is sent, so that the answer is taken for the plan and does not
    // open the panel.
    XmapChat::capsuleListMayOpen = false;
    capsuleSentAt = SystemUtil::currentTimeMillis();
    const int32_t index = ModSettings::bagIndexOf(templateId);
    RequestSender::getInstance().useItem(0, 1, static_cast<int8_t>(index), -1);
}

bool XmapData::isOwnDead() {
    const auto& me = *Char::me();
    // Either sign is enough, so no spent health goes unnoticed while the state has not changed
    // yet.
    return me.state == Char::STATE_DEAD || me.hp <= 0;
}

bool XmapData::canActNow() { return !Char::isChangingMap && !Char::waitingForMapChange && !Controller::holdMessages; }

bool XmapData::canUseSpecialCapsule() {
    return !isOwnDead() && XmapChat::useSpecialCapsule && bagHolds(specialCapsuleItem);
}

bool XmapData::canUseNormalCapsule() { return !isOwnDead() && XmapChat::useNormalCapsule && bagHolds(normalCapsuleItem); }

// ---------------------------------------------------------------- exits

std::shared_ptr<MapExit> XmapData::findWaypointTo(int32_t map, int32_t destination) const {
    const auto& exits = TileMap::waypoints;
    // From map 123 towards 124 the last exit is taken whatever its caption says; with no exits the
    // result is null.
    if (destination == 124 && TileMap::mapId == 123) return exits.size() ? exits.get(exits.size() - 1) : nullptr;
    // Brought to the same form as captionOf gives, trimmed and in lower case, or equal names would
    // not match. The first matching exit wins.
    const std::string wanted = utf8::toLower(utf8::trim(mapName(map)));
    for (const auto& exit : exits)
        if (exit && captionOf(*exit) == wanted) return exit;
    return nullptr;
}

int32_t XmapData::waypointStandX(const MapExit& exit) {
    // Exits near a side border get a point 15 from that border, others one 30 inside their left
    // edge. With a map 1000 wide, maxX 40 gives 15, minX 960 gives 985 and minX 400 gives 430.
    if (exit.maxX < 60) return 15;
    if (exit.minX > TileMap::pixelWidth - 60) return TileMap::pixelWidth - 15;
    return exit.minX + 30;
}
