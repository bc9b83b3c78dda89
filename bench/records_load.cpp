// The skill and item data sets read from storage into their tables: the whole skill data (three
// classes of six templates of seven levels, with their texts) and the item data (120 option kinds,
// 1200 item kinds, the animated heads) as the test server's world sends them, loaded back from
// local storage (manifest, lengths and hashes checked) and read by the registered readers into the
// skill table, the skill classes, the option kinds and the item template table. The floor, in the
// same run: the same sets loaded from storage the same way and their fields walked in order with
// a plain reader into plain records (no shared records, no text normalisation). Both must find the
// same numbers of skills and kinds. The goal is at most 50 ms for the load; the ratio is last.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "TempDataDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/DataReader.h"
#include "base/Rms.h"
#include "core/Main.h"
#include "dispatch/DataSets.h"
#include "dispatch/RecordHandlers.h"
#include "host/Log.h"
#include "host/Thread.h"
#include "net/Message.h"
#include "testserver/Wire.h"
#include "testserver/world/RecordsPart.h"
#include "world/ItemTemplateTable.h"
#include "world/SkillTable.h"

namespace {

using testserver::Body;
using testserver::RecordsPart;
using Clock = std::chrono::steady_clock;

void store(int kind, const std::vector<std::pair<std::string, testserver::ByteVec>>& entries) {
    Body b;
    b.i8(kind).i8(1).i8(int(entries.size()));
    for (const auto& [key, bytes] : entries) b.utf(key).bytes32(bytes);
    Message m(-87, std::vector<int8_t>(b.bytes.begin(), b.bytes.end()));
    DataSets::onDataSet(m);
}

void setUp() {
    static const bool once = [] {
        useTempDataDir();
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        host::Log::setSink([](host::LogLevel, const std::string&) {});
        Rms::clearAll(false);
        store(DataSets::SKILL, {{RecordHandlers::kSkillEntry, RecordsPart::skillData()}});
        store(DataSets::ITEM, {{RecordHandlers::kItemOptionEntry, RecordsPart::itemOptionKinds()},
                               {RecordHandlers::kItemTemplateEntry, RecordsPart::itemKinds()},
                               {RecordHandlers::kAnimatedHeadEntry, RecordsPart::animatedHeads()}});
        return true;
    }();
    (void)once;
}

// ---- the floor: the fields in order into plain records ----

struct PlainSkill {
    int16_t id;
    int8_t level;
    int64_t power;
    int16_t mana;
    int32_t cooldown;
    int16_t rangeX, rangeY;
    int8_t targets;
    int16_t percent, price;
    std::string info;
};
struct PlainKind {
    int8_t type, gender;
    std::string name, description;
    int8_t level;
    int32_t strength;
    int16_t icon, part;
    bool stackable;
};

size_t plainSkills(const std::vector<int8_t>& bytes, std::vector<PlainSkill>& out) {
    DataReader r(bytes);
    r.readByte();
    for (int n = r.readByte(); n > 0; --n) r.readUTF();
    std::vector<std::string> names;
    for (int c = r.readByte(); c > 0; --c) {
        names.push_back(r.readUTF());
        for (int t = r.readByte(); t > 0; --t) {
            r.readByte();
            names.push_back(r.readUTF());
            r.readByte(), r.readByte(), r.readByte(), r.readShort();
            names.push_back(r.readUTF());
            names.push_back(r.readUTF());
            for (int l = r.readByte(); l > 0; --l) {
                PlainSkill s{};
                s.id = r.readShort();
                s.level = r.readByte();
                s.power = r.readLong();
                s.mana = r.readShort();
                s.cooldown = r.readInt();
                s.rangeX = r.readShort();
                s.rangeY = r.readShort();
                s.targets = r.readByte();
                s.percent = r.readShort();
                s.price = r.readShort();
                s.info = r.readUTF();
                out.push_back(std::move(s));
            }
        }
    }
    benchmark::DoNotOptimize(names.data());
    return out.size();
}

size_t plainKinds(const DataSets::DataSet& set, std::vector<PlainKind>& out, std::vector<std::string>& options) {
    DataReader ro(*set.find(RecordHandlers::kItemOptionEntry));
    for (int n = ro.readShort(); n > 0; --n) {
        options.push_back(ro.readUTF());
        ro.readByte();
    }
    DataReader rt(*set.find(RecordHandlers::kItemTemplateEntry));
    for (int n = rt.readShort(); n > 0; --n) {
        PlainKind k{};
        k.type = rt.readByte();
        k.gender = rt.readByte();
        k.name = rt.readUTF();
        k.description = rt.readUTF();
        k.level = rt.readByte();
        k.strength = rt.readInt();
        k.icon = rt.readShort();
        k.part = rt.readShort();
        k.stackable = rt.readBool();
        out.push_back(std::move(k));
    }
    DataReader rh(*set.find(RecordHandlers::kAnimatedHeadEntry));
    std::vector<int16_t> heads;
    for (int rows = rh.readUnsignedByte(); rows > 0; --rows)
        for (int n = rh.readUnsignedByte(); n > 0; --n) heads.push_back(rh.readShort());
    benchmark::DoNotOptimize(heads.data());
    return out.size();
}

void BM_SkillAndItemSetsIntoTheirTables(benchmark::State& state) {
    setUp();
    double floorSeconds = 0, loadSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::vector<PlainSkill> skills;
        std::vector<PlainKind> kinds;
        std::vector<std::string> options;
        const auto plainSkillSet = DataSets::loadSet(DataSets::SKILL);
        const auto plainItemSet = DataSets::loadSet(DataSets::ITEM);
        if (!plainSkillSet || !plainItemSet) {
            state.SkipWithError("sets not stored");
            return;
        }
        const size_t floorSkills = plainSkills(*plainSkillSet->find(RecordHandlers::kSkillEntry), skills);
        const size_t floorKinds = plainKinds(*plainItemSet, kinds, options);
        const auto t1 = Clock::now();

        const auto skillSet = DataSets::loadSet(DataSets::SKILL);
        const auto itemSet = DataSets::loadSet(DataSets::ITEM);
        RecordHandlers::readSkillSet(*skillSet);
        RecordHandlers::readItemSet(*itemSet);
        const auto t2 = Clock::now();

        if (size_t(SkillTable::count()) != floorSkills || size_t(ItemTemplateTable::count()) != floorKinds) {
            state.SkipWithError("the readers and the floor found different numbers of records");
            return;
        }
        floorSeconds += std::chrono::duration<double>(t1 - t0).count();
        loadSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(state.iterations());
    state.counters["floor_ms"] = floorSeconds / n * 1000;
    state.counters["load_ms"] = loadSeconds / n * 1000;
    state.counters["ratio"] = floorSeconds > 0 ? loadSeconds / floorSeconds : 0;
}
BENCHMARK(BM_SkillAndItemSetsIntoTheirTables)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
