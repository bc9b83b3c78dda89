/*
 * Feeds the game screen from two sources: live messages and stored data sets. The layout handlers
 * share readLayout and give GameScr either a pointer to the bytes or null when the message has
 * none. The readers of the DATA set look up one key each and pass its bytes to the matching
 * GameScr reader. Skill animations depend on the skill table, so they are tried after three
 * different sets and wait while that table is empty.
 */
#include "dispatch/GameScrHandlers.h"

#include <algorithm>
#include <vector>

#include "base/DataReader.h"
#include "dispatch/DataSets.h"
#include "dispatch/DispatchTable.h"
#include "game/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "world/SkillTable.h"

namespace {

// The rest of the message as a layout of at most ten bytes; null when the message carries none.
bool readLayout(Message& m, std::vector<int8_t>& out) {
    DataReader& r = m.reader();
    // With ten slots, twelve bytes left give ten read and two ignored; three give a layout of
    // three.
    const int32_t n = std::min<int32_t>(r.available(), GameScr::kSkillSlots);
    out.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) out.push_back(r.readByte());
    return n > 0;
}

void screenBar(Message& m) {
    std::vector<int8_t> layout;
    // The pointer refers to a local vector, so it is valid only during this call.
    GameScr::setScreenSkills(readLayout(m, layout) ? &layout : nullptr);
}

void keyBar(Message& m) {
    std::vector<int8_t> layout;
    GameScr::setKeySkills(readLayout(m, layout) ? &layout : nullptr);
}

void currentSkill(Message& m) {
    std::vector<int8_t> bytes;
    GameScr::setCurrentSkill(readLayout(m, bytes) ? &bytes : nullptr);
}

// The stored entry of a set, handed to a reader by copy (the set keeps its bytes).
template <class Reader>
void readEntry(const DataSets::DataSet& set, const char* key, Reader reader) {
    // A set without the key is passed over and the reader is not called.
    if (const auto* bytes = set.find(key)) reader(*bytes);
}

// The set passed in is ignored: the overload without arguments is called once the skill table has
// entries.
void readSkillAnimationsStored(const DataSets::DataSet&) {
    if (SkillTable::count() > 0) GameScr::readSkill();
}

}  // namespace

void GameScrHandlers::install(DispatchTable& stage1, DispatchTable& stage2) {
    stage1.add(Cmd::ZONE_LIST, "ZONE_LIST", [](Message& m) { GameScr::getInstance().openZoneWindow(m); });
    stage2.addSub(Cmd::SKILL_LAYOUT, kScreenBar, "SKILL_LAYOUT", screenBar);
    stage2.addSub(Cmd::SKILL_LAYOUT, kKeyBar, "SKILL_LAYOUT", keyBar);
    stage2.addSub(Cmd::SKILL_LAYOUT, kCurrentSkill, "SKILL_LAYOUT", currentSkill);
}

void GameScrHandlers::registerSetReaders() {
    DataSets::registerSetReader(DataSets::DATA, "body parts", [](const DataSets::DataSet& set) {
        readEntry(set, GameScr::kPartKey, [](std::vector<int8_t> b) { GameScr::readPart(std::move(b)); });
    });
    DataSets::registerSetReader(DataSets::DATA, "hit animations", [](const DataSets::DataSet& set) {
        readEntry(set, GameScr::kEffectKey, [](std::vector<int8_t> b) { GameScr::readEffect(std::move(b)); });
    });
    DataSets::registerSetReader(DataSets::DATA, "arrows", [](const DataSets::DataSet& set) {
        readEntry(set, GameScr::kArrowKey, [](std::vector<int8_t> b) { GameScr::readArrow(std::move(b)); });
    });
    DataSets::registerSetReader(DataSets::DATA, "darts", [](const DataSets::DataSet& set) {
        readEntry(set, GameScr::kDartKey, [](std::vector<int8_t> b) { GameScr::ReadDart(std::move(b)); });
    });
    DataSets::registerSetReader(DataSets::DATA, "skill animations", [](const DataSets::DataSet& set) {
        // With no skills yet the entry is left alone; the SKILL and ITEM readers below try again
        // later.
        if (SkillTable::count() == 0) return;
        readEntry(set, GameScr::kSkillKey, [](std::vector<int8_t> b) { GameScr::readSkill(std::move(b)); });
    });
    DataSets::registerSetReader(DataSets::SKILL, "skill animations", readSkillAnimationsStored);
    DataSets::registerSetReader(DataSets::ITEM, "skill animations", readSkillAnimationsStored);
}
