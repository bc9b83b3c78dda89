// Dispatch throughput: recorded traffic decoded (rolling key on, 64 KiB reads, the decoder's
// buffers reused as the session's reader reuses them) and handed to both dispatch stages, beside the
// decoding alone of the same bytes in the same run. Two recordings: the log-in road (the login
// reply, the four data sets, the character list; replayed 200 times, so after the first pass every
// set is found stored and compared) and a flood of small messages (login waits, character lists,
// lucky-wheel prizes, clan messages, server forms, codes nobody handles). Both sides must see the
// same messages: the dispatch side counts what reached each handler's owner, the decoding side the
// frames of each code, and no handler may fail. Counters: messages/s, then the ratio of the
// dispatch time to the decoding time.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "TempDataDir.h"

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

void BM_DispatchLoginRoad(benchmark::State& s) { dispatchBesideDecode(s, loginRoad()); }
void BM_DispatchSmallFlood(benchmark::State& s) { dispatchBesideDecode(s, flood()); }

BENCHMARK(BM_DispatchLoginRoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatchSmallFlood)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
