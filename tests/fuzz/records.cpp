// Fuzzes the readers of the character records. The first byte chooses: 0 the skill data set over
// the rest, 1 the item data set (the rest cut into its three entries, each a u16 length and its
// bytes), otherwise a run of record messages (i8 code index, u16 length, payload) among OWN_INFO,
// OWN_SKILLS, TASK, the option update and the flag images, over tables primed with the test
// server's sets. Nothing may crash or hang, and a refused set changes no table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Main.h"
#include "dispatch/Controller.h"
#include "dispatch/DataSets.h"
#include "dispatch/RecordHandlers.h"
#include "game/GameScr.h"
#include "host/Log.h"
#include "host/Thread.h"
#include "net/Message.h"
#include "testserver/world/RecordsPart.h"
#include "world/Char.h"
#include "world/ItemTemplateTable.h"
#include "world/SkillTable.h"

namespace {

using testserver::RecordsPart;

std::vector<int8_t> bytes(const testserver::ByteVec& b) { return {b.begin(), b.end()}; }

void prime() {
    RecordHandlers::readSkillSet({DataSets::SKILL, 1, {{RecordHandlers::kSkillEntry, bytes(RecordsPart::skillData())}}});
    RecordHandlers::readItemSet({DataSets::ITEM,
                                 1,
                                 {{RecordHandlers::kItemOptionEntry, bytes(RecordsPart::itemOptionKinds())},
                                  {RecordHandlers::kItemTemplateEntry, bytes(RecordsPart::itemKinds())},
                                  {RecordHandlers::kAnimatedHeadEntry, bytes(RecordsPart::animatedHeads())}}});
}

bool primed = false;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host::Thread::setCurrentName("Main");
    Main::mainThreadName = "Main";
    host::Log::setSink([](host::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (!primed) {
        prime();
        primed = true;
    }
    const uint8_t action = data[0];
    const uint8_t* rest = data + 1;
    const size_t n = size - 1;
    if (action == 0 || action == 1) {
        const int32_t skills = SkillTable::count(), kinds = ItemTemplateTable::count();
        try {
            if (action == 0) {
                RecordHandlers::readSkillSet({DataSets::SKILL, 1, {{RecordHandlers::kSkillEntry, {rest, rest + n}}}});
            } else {
                DataSets::DataSet set{DataSets::ITEM, 1, {}};
                const char* keys[] = {RecordHandlers::kItemOptionEntry, RecordHandlers::kItemTemplateEntry,
                                      RecordHandlers::kAnimatedHeadEntry};
                size_t at = 0;
                for (const char* key : keys) {
                    if (at + 2 > n) break;
                    const size_t len = std::min(size_t(rest[at]) << 8 | rest[at + 1], n - at - 2);
                    set.entries.push_back({key, {rest + at + 2, rest + at + 2 + len}});
                    at += 2 + len;
                }
                RecordHandlers::readItemSet(set);
            }
            primed = false;  // the tables were replaced: prime them again for the next input
        } catch (const std::exception&) {
            if (SkillTable::count() != skills || ItemTemplateTable::count() != kinds) __builtin_trap();
        }
        return 0;
    }
    static constexpr int8_t kCodes[] = {38, 39, 47, 90, -103};
    size_t at = 0;
    while (at + 3 <= n) {
        const int8_t cmd = kCodes[rest[at] % std::size(kCodes)];
        size_t len = std::min(size_t(rest[at + 1]) << 8 | rest[at + 2], n - at - 3);
        at += 3;
        Message m(cmd, std::vector<int8_t>(rest + at, rest + at + len));
        at += len;
        Controller::getInstance().onMessage(m);
    }
    // Goals add up across inputs; the process keeps a bounded number of them.
    if (Char::me()->messages.size() > 1000) Char::me()->messages.clear();
    return 0;
}
