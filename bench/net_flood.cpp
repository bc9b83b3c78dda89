// A flood of a million small messages while the hand-over is held (the dispatcher's hold flag):
// the peak memory of the session's bounded queue, over a real loopback connection whose peer is
// slowed by TCP, beside the floor of the same flood queued without a bound (decoded and kept
// whole, as a queue without a bound holds it). Both hand over the same messages in the same order
// (checked by a sum). Memory is every C++ allocation of this program, counted live and at its peak.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "dispatch/Controller.h"
#include "host/Tcp.h"
#include "host/Thread.h"
#include "net/Cmd.h"
#include "net/FrameCodec.h"
#include "net/Message.h"
#include "net/MessageHandler.h"
#include "net/Session.h"

namespace {

std::atomic<int64_t> gLive{0};
std::atomic<int64_t> gPeak{0};

void noteAllocated(void* p) {
    const int64_t now = gLive.fetch_add(int64_t(malloc_usable_size(p)), std::memory_order_relaxed) +
                        int64_t(malloc_usable_size(p));
    int64_t peak = gPeak.load(std::memory_order_relaxed);
    while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

}  // namespace

// ThreadSanitizer's runtime owns operator new; under it the figures read 0.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define AMBREL_NO_COUNTING 1
#endif
#endif
#if !defined(AMBREL_NO_COUNTING) && !defined(__SANITIZE_THREAD__)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // these new and delete are malloc and free
#endif
void* operator new(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    noteAllocated(p);
    return p;
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
    if (!p) return;
    gLive.fetch_sub(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
#endif

namespace {

constexpr size_t kFrames = 1000000;
constexpr double kMiB = 1024.0 * 1024.0;

// Plain KEY with a zero key (later bytes combine with 0), an empty CHALLENGE, then the flood of
// monster HP changes (u8 id, i64 hp), each a 12-byte frame.
const std::vector<uint8_t>& wire() {
    static const std::vector<uint8_t> w = [] {
        std::vector<uint8_t> out = {0xE5, 0x00, 0x02, 0x01, 0x00, 0xDB, 0x00, 0x06, 0, 0, 0, 0, 0, 0};
        RollingKey key(std::vector<uint8_t>{0});
        std::vector<int8_t> payload(9);
        for (size_t i = 0; i < kFrames; ++i) {
            for (size_t j = 0; j < payload.size(); ++j) payload[j] = int8_t(i >> (j % 4 * 8));
            FrameCodec::encode(Cmd::MOB_HP, payload, key, out);
        }
        return out;
    }();
    return w;
}

int64_t checksumOf(Message& m) {
    const int64_t low = m.reader().readByte();
    const int64_t next = m.reader().readByte();
    return m.command() + low + 3 * next;
}

int64_t expectedSum() {
    static const int64_t sum = [] {
        int64_t s = 0;
        for (size_t i = 0; i < kFrames; ++i) s += Cmd::MOB_HP + int8_t(i) + 3 * int64_t(int8_t(i >> 8));
        return s;
    }();
    return sum;
}

class CountingHandler final : public MessageHandler {
public:
    void onMessage(Message& m) override {
        sum += checksumOf(m);
        ++count;
    }
    void onConnectOK(bool) override { connected = true; }
    void onConnectFail(bool) override { failed = true; }
    void onDisconnected(bool) override {}
    int64_t sum = 0;
    size_t count = 0;
    std::atomic<bool> connected{false}, failed{false};
};

class FloodSession final : public Session {
public:
    FloodSession() : Session(true, "Flood") {}

private:
    bool eventFromMain() const override { return true; }
};

struct Figures {
    double peakMiB = 0, afterMiB = 0;
};
Figures floorFigures, boundedFigures;

void waitUntil(const std::function<bool()>& done) {
    while (!done()) host::Thread::sleepMs(1);
}

// The floor: the whole flood decoded and queued, then handed over.
void BM_HeldFloodUnbounded(benchmark::State& state) {
    const std::vector<uint8_t>& w = wire();
    (void)expectedSum();
    for (auto _ : state) {
        const int64_t base = gLive.load();
        gPeak.store(base);
        int64_t sum = 0;
        {
            FrameDecoder decoder;
            std::deque<std::unique_ptr<Message>> queue;
            std::span<const uint8_t> in(w);
            while (auto f = decoder.next(in)) {
                if (f->cmd == int8_t(0xE5) || f->cmd == int8_t(0xDB)) continue;
                queue.push_back(std::make_unique<Message>(f->cmd, std::move(f->payload)));
            }
            for (auto& m : queue) sum += checksumOf(*m);
            if (queue.size() != kFrames || sum != expectedSum()) state.SkipWithError("messages lost");
            floorFigures.peakMiB = double(gPeak.load() - base) / kMiB;
        }
        floorFigures.afterMiB = double(gLive.load() - base) / kMiB;
    }
    state.counters["peak_MiB"] = floorFigures.peakMiB;
    state.counters["after_MiB"] = floorFigures.afterMiB;
}

// The session: the peer writes the flood as fast as TCP lets it while the hand-over is held; once
// the reader waits at the bound, the hold ends and the main thread drains it.
void BM_HeldFloodBounded(benchmark::State& state) {
    const std::vector<uint8_t>& w = wire();
    (void)expectedSum();
    host::Thread::setCurrentName("Main");
    for (auto _ : state) {
        auto listener = host::TcpListener::listen("127.0.0.1", 0);
        std::thread peer([&] {
            auto s = listener->accept();
            if (s) s->writeAll(w);
            std::vector<uint8_t> buf(64);
            while (s && s->readSome(buf) > 0) {
            }
        });
        CountingHandler handler;
        const int64_t base = gLive.load();
        gPeak.store(base);
        {
            FloodSession session;
            session.setHandler(&handler);
            Controller::holdMessages = true;
            session.connect("127.0.0.1", listener->port());
            waitUntil([&] { return session.readerWaiting() || handler.failed; });
            host::Thread::sleepMs(200);  // the peer keeps writing until TCP stops it
            const double heldPeak = double(gPeak.load() - base) / kMiB;
            Controller::holdMessages = false;
            while (handler.count < kFrames && !handler.failed) {
                if (session.pump(1 << 20) == 0) host::Thread::sleepMs(0);
            }
            if (handler.count != kFrames || handler.sum != expectedSum()) state.SkipWithError("messages lost");
            boundedFigures.peakMiB = heldPeak;
            boundedFigures.afterMiB = double(gLive.load() - base) / kMiB;
            session.close();
        }
        peer.join();
    }
    state.counters["peak_MiB"] = boundedFigures.peakMiB;
    state.counters["after_MiB"] = boundedFigures.afterMiB;
    state.counters["bound_messages"] = double(Session::kMaxReceivedMessages);
    state.counters["bound_MiB"] = double(Session::kMaxReceivedBytes) / kMiB;
}

BENCHMARK(BM_HeldFloodUnbounded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeldFloodBounded)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmain::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& e : reporter.errors) std::printf("FAILED %s\n", e.c_str());
    std::printf("held flood of %zu messages: bound %zu messages or %.0f MiB; peak %.1f MiB held (after the drain %.1f), "
                "%.1f MiB without the bound (after %.1f); ratio %.3f\n",
                kFrames, Session::kMaxReceivedMessages, double(Session::kMaxReceivedBytes) / kMiB,
                boundedFigures.peakMiB, boundedFigures.afterMiB, floorFigures.peakMiB, floorFigures.afterMiB,
                floorFigures.peakMiB > 0 ? boundedFigures.peakMiB / floorFigures.peakMiB : 0.0);
    return reporter.errors.empty() ? 0 : 1;
}
