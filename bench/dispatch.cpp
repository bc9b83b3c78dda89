// Dispatch throughput: recorded traffic decoded (rolling key on, 64 KiB reads, the decoder's
// buffers reused as the session's reader reuses them) and handed to both dispatch stages. The main
// workload is the world's traffic on a map of 100 other characters and 100 monsters: character
// moves, monster HP, effects put on characters and taken off, items dropped and removed. Its floor
// in the same run does the same work the plainest way: the same bytes decoded, each message told
// apart by a switch on its code and its fields read into plain records (each character's last way
// point, each monster's HP, each character's effects, the items on the ground); both must end
// with the same world. Two more recordings measure the dispatch beside the decoding alone of the
// same bytes (a comparison, not a floor: the handlers' own work has no plain form): the log-in road
// (the login reply, the four data sets, the character list; replayed 200 times, so after the first
// pass every set is found stored and compared) and a flood of small messages (login waits,
// character lists, lucky-wheel prizes, clan messages, server forms, codes nobody handles), where
// the dispatch side counts what reached each handler's owner and no handler may fail. Counters:
// messages/s, then the ratio of the dispatch time to the floor's or the decoding's.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "TempDataDir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/DataWriter.h"
#include "base/Rms.h"
#include "core/Main.h"
#include "dispatch/Controller.h"
#include "dispatch/DataSets.h"
#include "dispatch/LoginHandlers.h"
#include "dispatch/ScreenHandlers.h"
#include "host/Log.h"
#include "host/Thread.h"
#include "net/Cmd.h"
#include "net/FrameCodec.h"
#include "net/GameSession.h"
#include "net/Message.h"
#include "start/LoginScr.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/GroundItem.h"
#include "world/Mob.h"
#include "game/GameScr.h"

namespace {

const std::vector<uint8_t> kKey = {0x5a, 0x3c, 0x91, 0xe0, 0x7f, 0x12, 0xb4, 0xd8};
constexpr size_t kReadChunk = 64 * 1024;

struct Traffic {
    std::vector<uint8_t> wire;
    size_t frames = 0;
};

using Fill = std::function<void(DataWriter&)>;

void add(Traffic& t, RollingKey& key, int8_t cmd, const Fill& fill) {
    DataWriter w;
    fill(w);
    const auto bytes = w.getData().value_or(std::vector<int8_t>{});
    FrameCodec::encode(cmd, bytes, key, t.wire);
    ++t.frames;
}

void utf(DataWriter& w, const std::string& s) {
    w.writeShort(int32_t(s.size()));
    w.write({reinterpret_cast<const int8_t*>(s.data()), s.size()});
}

void entry(DataWriter& w, const std::string& key, size_t n) {
    utf(w, key);
    w.writeInt(int32_t(n));
    for (size_t i = 0; i < n; ++i) w.writeByte(int32_t(i * 7));
}

void characterList(DataWriter& w) {
    w.writeByte(2);
    for (int i = 0; i < 2; ++i) {
        w.writeInt(101 + i);
        utf(w, i ? "Ngô Khải Vân" : "Tavrin");
        w.writeShort(64);
        w.writeShort(1);
        w.writeShort(2);
        w.writeLong(1500000);
    }
}

const Traffic& loginRoad() {
    static const Traffic t = [] {
        Traffic t;
        RollingKey key(kKey);
        for (int round = 0; round < 200; ++round) {
            add(t, key, Cmd::NOT_LOGIN, [](DataWriter& w) {
                for (int v : {0, 5, 1, 1, 1}) w.writeByte(v);
            });
            add(t, key, Cmd::DATA_SET, [](DataWriter& w) {
                w.writeByte(0), w.writeByte(5), w.writeByte(6);
                for (const char* k : {"AM_part", "AM_effect", "AM_arrow", "AM_dart", "AM_skill", "AM_image"}) entry(w, k, 2000);
            });
            add(t, key, Cmd::DATA_SET, [](DataWriter& w) {
                w.writeByte(1), w.writeByte(1), w.writeByte(2);
                entry(w, "AMmapNames", 500);
                entry(w, "AMmobTemplates", 3000);
            });
            add(t, key, Cmd::DATA_SET, [](DataWriter& w) {
                w.writeByte(2), w.writeByte(1), w.writeByte(1);
                entry(w, "AMskillData", 8000);
            });
            add(t, key, Cmd::DATA_SET, [](DataWriter& w) {
                w.writeByte(3), w.writeByte(1), w.writeByte(3);
                for (const char* k : {"AMitem0", "AMitem1", "AMitem2"}) entry(w, k, 4000);
            });
            add(t, key, Cmd::CHAR_LIST, characterList);
        }
        return t;
    }();
    return t;
}

const Traffic& flood() {
    static const Traffic t = [] {
        Traffic t;
        RollingKey key(kKey);
        for (int i = 0; i < 200000; ++i) {
            switch (i % 6) {
                case 0: add(t, key, Cmd::LOGIN_WAIT, [i](DataWriter& w) { w.writeShort(i & 0x7FFF); }); break;
                case 1: add(t, key, Cmd::CHAR_LIST, characterList); break;
                case 2:
                    add(t, key, Cmd::LUCKY_WHEEL, [](DataWriter& w) {
                        w.writeByte(1), w.writeByte(3), w.writeShort(7), w.writeShort(8), w.writeShort(9);
                    });
                    break;
                case 3:
                    add(t, key, Cmd::CLAN_MESSAGE, [i](DataWriter& w) {
                        w.writeByte(0), w.writeInt(i), w.writeInt(5);
                        utf(w, "Thành viên");
                        w.writeByte(2), w.writeInt(700000000);
                        utf(w, "xin chào cả bang");
                        w.writeByte(0);
                    });
                    break;
                case 4:
                    add(t, key, Cmd::SERVER_FORM, [](DataWriter& w) {
                        utf(w, "Nhập mã");
                        w.writeByte(1);
                        utf(w, "Mã");
                        w.writeByte(0);
                    });
                    break;
                default: add(t, key, -120, [](DataWriter& w) { w.writeInt(1); }); break;  // nobody's code
            }
        }
        return t;
    }();
    return t;
}

// ---- the world's traffic ----

constexpr int kWorldChars = 100, kWorldMobs = 100, kFirstCharId = 5000, kItems = 500, kEffectId = 7;

const Traffic& world() {
    static const Traffic t = [] {
        Traffic t;
        RollingKey key(kKey);
        for (int i = 0; i < 200000; ++i) {
            const int who = i % kWorldChars;
            switch (i % 20) {
                case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
                    add(t, key, Cmd::CHAR_MOVE, [&](DataWriter& w) {
                        w.writeInt(kFirstCharId + who), w.writeShort(100 + (i / 20) % 60), w.writeShort(240), w.writeByte(0);
                    });
                    break;
                case 8: case 9: case 10: case 11: case 12: case 13:
                    add(t, key, Cmd::MOB_HP, [&](DataWriter& w) { w.writeByte(i % kWorldMobs), w.writeLong(1000 - i % 997); });
                    break;
                case 14: case 15:
                    add(t, key, Cmd::CHAR_EFFECT, [&](DataWriter& w) {
                        w.writeInt(kFirstCharId + who), w.writeByte(i % 20 == 14 ? 0 : 1), w.writeShort(kEffectId);
                        if (i % 20 == 14) w.writeByte(1), w.writeByte(1), w.writeShort(1), w.writeByte(0);
                    });
                    break;
                case 16: case 17:
                    add(t, key, Cmd::ITEM_DROP, [&](DataWriter& w) {
                        w.writeShort(i / 20 % kItems), w.writeShort(3), w.writeShort(200), w.writeShort(200),
                            w.writeShort(220), w.writeShort(240), w.writeInt(-1);
                    });
                    break;
                default: add(t, key, Cmd::ITEM_REMOVE, [&](DataWriter& w) { w.writeShort((i / 20 + 250) % kItems); }); break;
            }
        }
        return t;
    }();
    return t;
}

// The map the world's traffic plays on, made again before every pass of either side.
void setUpWorld() {
    GameScr::players.clear();
    for (int i = 0; i < kWorldChars; ++i) {
        auto c = std::make_shared<Char>();
        c->charId = kFirstCharId + i;
        c->x = 100;
        c->y = 240;
        GameScr::players.add(c);
    }
    GameScr::mobs.clear();
    for (int i = 0; i < kWorldMobs; ++i)
        GameScr::mobs.add(std::make_shared<Mob>(i, false, false, false, false, false, 10, 0, 1000, int8_t(1), 1000,
                                                int16_t(100 + i), int16_t(240), int8_t(Mob::MOB_WALK), int8_t(0)));
    GameScr::groundItems.clear();
}

// What the world ends as: each character's last way point and effect count, each monster's HP,
// the items on the ground.
struct WorldState {
    std::vector<int32_t> charX, charY, charEffects;
    std::vector<int64_t> mobHp;
    std::vector<int32_t> items;
    bool operator==(const WorldState&) const = default;
};

WorldState gameWorld() {
    WorldState w;
    for (const auto& c : GameScr::players) {
        w.charX.push_back(c->waypoints.empty() ? c->x : c->waypoints.back().x);
        w.charY.push_back(c->waypoints.empty() ? c->y : c->waypoints.back().y);
        w.charEffects.push_back(c->effects.size());
    }
    for (const auto& m : GameScr::mobs) w.mobHp.push_back(m->hp);
    for (const auto& item : GameScr::groundItems) w.items.push_back(item->itemMapId);
    std::sort(w.items.begin(), w.items.end());
    return w;
}

uint16_t be16(const int8_t* p) { return uint16_t((uint8_t(p[0]) << 8) | uint8_t(p[1])); }
uint32_t be32s(const int8_t* p) { return (uint32_t(be16(p)) << 16) | be16(p + 2); }

// The floor's plain records, and the same messages applied to them.
struct PlainWorld {
    WorldState w;
    void reset() {
        w.charX.assign(kWorldChars, 100);
        w.charY.assign(kWorldChars, 240);
        w.charEffects.assign(kWorldChars, 0);
        w.mobHp.assign(kWorldMobs, 1000);
        w.items.clear();
    }
    void apply(int8_t cmd, const int8_t* p, size_t n) {
        switch (cmd) {
            case Cmd::CHAR_MOVE: {
                if (n < 9) return;
                const int who = int32_t(be32s(p)) - kFirstCharId;
                if (who < 0 || who >= kWorldChars) return;
                w.charX[size_t(who)] = int16_t(be16(p + 4));
                w.charY[size_t(who)] = int16_t(be16(p + 6));
                return;
            }
            case Cmd::MOB_HP: {
                if (n < 9) return;
                const int id = uint8_t(p[0]);
                if (id < kWorldMobs)
                    w.mobHp[size_t(id)] = int64_t((uint64_t(be32s(p + 1)) << 32) | be32s(p + 5));
                return;
            }
            case Cmd::CHAR_EFFECT: {
                if (n < 7) return;
                const int who = int32_t(be32s(p)) - kFirstCharId;
                if (who < 0 || who >= kWorldChars) return;
                // One effect of an id: put on again it replaces itself.
                w.charEffects[size_t(who)] = p[4] == 0 ? 1 : 0;
                return;
            }
            case Cmd::ITEM_DROP: {
                if (n < 2) return;
                const int32_t id = int16_t(be16(p));
                w.items.erase(std::remove(w.items.begin(), w.items.end(), id), w.items.end());
                w.items.push_back(id);
                return;
            }
            case Cmd::ITEM_REMOVE: {
                if (n < 2) return;
                const auto it = std::find(w.items.begin(), w.items.end(), int32_t(int16_t(be16(p))));
                if (it != w.items.end()) w.items.erase(it);
                return;
            }
            default: return;
        }
    }
};

// The messages of the traffic, decoded as the session's reader does, handed to `sink`.
template <class Sink>
size_t decode(const Traffic& t, Sink&& sink) {
    FrameDecoder decoder;
    decoder.key().set(kKey);
    Frame frame;
    Message m(0, {});
    size_t n = 0;
    for (size_t at = 0; at < t.wire.size(); at += kReadChunk) {
        std::span<const uint8_t> in(t.wire.data() + at, std::min(kReadChunk, t.wire.size() - at));
        while (decoder.next(in, frame)) {
            m.reuse(frame.cmd, frame.payload);
            sink(m);
            ++n;
        }
    }
    return n;
}

// The frames of the traffic, decoded the same way, handed to `sink` as they are.
template <class Sink>
size_t decodeFrames(const Traffic& t, Sink&& sink) {
    FrameDecoder decoder;
    decoder.key().set(kKey);
    Frame frame;
    size_t n = 0;
    for (size_t at = 0; at < t.wire.size(); at += kReadChunk) {
        std::span<const uint8_t> in(t.wire.data() + at, std::min(kReadChunk, t.wire.size() - at));
        while (decoder.next(in, frame)) {
            sink(frame);
            ++n;
        }
    }
    return n;
}

// What reached the owners during dispatch.
struct Reached {
    size_t characterLists = 0, clanMessages = 0, forms = 0, wheels = 0, logins = 0, errors = 0;
};
Reached reached;

void setUp() {
    static const bool once = [] {
        useTempDataDir();
        host::Thread::setCurrentName("Main");
        Main::mainThreadName = "Main";
        host::Log::setSink([](host::LogLevel level, const std::string& line) {
            // A handler's failure (the atlases the log-in road loads have no drawing surface here).
            const bool failure = line.starts_with("dispatch:") || line.starts_with("data sets:");
            if (level == host::LogLevel::Error && failure) {
                ++reached.errors;
                if (std::getenv("AMBREL_BENCH_VERBOSE")) std::fprintf(stderr, "%s\n", line.c_str());
            }
        });
        GameSession::getInstance().setOutgoingRecorder([](const Message&) {});
        ScreenHandlers::onCharacterList = [](std::vector<ListingEntry> e) {
            benchmark::DoNotOptimize(e.data());
            ++reached.characterLists;
        };
        ScreenHandlers::onServerForm = [](const std::string& title, const std::vector<ScreenHandlers::FormField>& f) {
            benchmark::DoNotOptimize(title.data());
            benchmark::DoNotOptimize(f.data());
            ++reached.forms;
        };
        ScreenHandlers::onLuckyWheelPrizes = [](std::vector<int16_t> icons) {
            benchmark::DoNotOptimize(icons.data());
            ++reached.wheels;
        };
        Controller::clanMessageSink = [](const Controller::ClanMessageFields& f, int32_t) {
            benchmark::DoNotOptimize(f.text.data());
            ++reached.clanMessages;
        };
        LoginHandlers::onLoginAccepted = [] { ++reached.logins; };
        Rms::clearAll(false);
        return true;
    }();
    (void)once;
}

// What the decoding side counts: the frames of each code.
struct Counted {
    size_t byCode[256] = {};
    size_t of(int8_t cmd) const { return byCode[uint8_t(cmd)]; }
};

// Every decoded message reached its owner: each character list, clan message, form and prize list,
// each login reply; every data set of the traffic ended stored intact; nothing failed.
bool sameMessages(const Counted& c, const Reached& r, size_t passes) {
    if (c.of(Cmd::DATA_SET) > 0)
        for (int8_t k = 0; k < DataSets::kKinds; ++k)
            if (!DataSets::loadSet(k)) return false;
    return r.characterLists == c.of(Cmd::CHAR_LIST) * passes && r.clanMessages == c.of(Cmd::CLAN_MESSAGE) * passes &&
           r.forms == c.of(Cmd::SERVER_FORM) * passes && r.wheels == c.of(Cmd::LUCKY_WHEEL) * passes &&
           r.logins == c.of(Cmd::NOT_LOGIN) * passes && r.errors == 0;
}

using Clock = std::chrono::steady_clock;

void dispatchBesideDecode(benchmark::State& state, const Traffic& t) {
    setUp();
    Controller& c = Controller::getInstance();
    Counted counted;
    decode(t, [&](Message& m) { ++counted.byCode[uint8_t(m.command())]; });
    reached = {};
    double dispatchSeconds = 0, decodeSeconds = 0;
    size_t passes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const size_t n = decode(t, [&](Message& m) { c.onMessage(m); });
        LoginScr::answerPending = false;
        const auto t1 = Clock::now();
        int64_t check = 0;
        const size_t k = decode(t, [&](Message& m) { check += m.command() + m.reader().available(); });
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(check);
        if (n != t.frames || k != t.frames) state.SkipWithError("frames lost");
        ++passes;
        dispatchSeconds += std::chrono::duration<double>(t1 - t0).count();
        decodeSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (!sameMessages(counted, reached, passes)) {
        std::fprintf(stderr, "reached: %zu lists, %zu clan messages, %zu forms, %zu prize lists, %zu logins, %zu errors\n",
                     reached.characterLists, reached.clanMessages, reached.forms, reached.wheels, reached.logins,
                     reached.errors);
        state.SkipWithError("a message did not reach its owner, or failed");
    }
    const double frames = double(t.frames) * double(passes);
    state.counters["messages/s"] = dispatchSeconds > 0 ? frames / dispatchSeconds : 0;
    state.counters["decode_messages/s"] = decodeSeconds > 0 ? frames / decodeSeconds : 0;
    state.counters["ratio"] = decodeSeconds > 0 ? dispatchSeconds / decodeSeconds : 0;
}

// The world's traffic through the dispatch beside the floor: the same bytes applied plainly.
void BM_DispatchWorld(benchmark::State& state) {
    setUp();
    Controller& c = Controller::getInstance();
    PlainWorld plain;
    plain.w.items.reserve(kItems);
    reached = {};
    double dispatchSeconds = 0, floorSeconds = 0;
    size_t passes = 0;
    WorldState game;
    for (auto _ : state) {
        state.PauseTiming();
        setUpWorld();
        plain.reset();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const size_t n = decode(world(), [&](Message& m) { c.onMessage(m); });
        const auto t1 = Clock::now();
        const size_t k = decodeFrames(world(), [&](const Frame& f) { plain.apply(f.cmd, f.payload.data(), f.payload.size()); });
        const auto t2 = Clock::now();
        if (n != world().frames || k != world().frames) state.SkipWithError("frames lost");
        ++passes;
        dispatchSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    game = gameWorld();
    std::sort(plain.w.items.begin(), plain.w.items.end());
    if (!(game == plain.w) || reached.errors != 0) {
        std::fprintf(stderr, "the world after the dispatch and after the floor differ (%zu errors)\n", reached.errors);
        state.SkipWithError("the dispatch and its floor end with different worlds");
        return;
    }
    const double frames = double(world().frames) * double(passes);
    state.counters["messages/s"] = dispatchSeconds > 0 ? frames / dispatchSeconds : 0;
    state.counters["floor_messages/s"] = floorSeconds > 0 ? frames / floorSeconds : 0;
    state.counters["ratio"] = floorSeconds > 0 ? dispatchSeconds / floorSeconds : 0;
}

void BM_DispatchLoginRoad(benchmark::State& s) { dispatchBesideDecode(s, loginRoad()); }
void BM_DispatchSmallFlood(benchmark::State& s) { dispatchBesideDecode(s, flood()); }

BENCHMARK(BM_DispatchWorld)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatchLoginRoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatchSmallFlood)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
