// The frame decoder over recorded traffic (rolling key on, fed in the session's 64 KiB reads, its
// payload buffers handed back and forth as the session's reader does), beside its floor in the
// same run: the same bytes walked the plainest fast way, each header read, each payload copied
// into one buffer with memcpy and the key removed from it by a vectorisable loop. Both must give
// the same frames (checked in full once, then by a checksum on every pass). A second pair adds the
// hand-over to the main thread (each message queued under a lock, taken off and read) to the
// decoder. Two traffic shapes: a million small frames and a thousand 60 KB frames. Counters:
// messages/s, then the ratio of the measured time to the floor's.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "net/Cmd.h"
#include "net/FrameCodec.h"
#include "net/Message.h"

namespace {

const std::vector<uint8_t> kKey = {0x5a, 0x3c, 0x91, 0xe0, 0x7f, 0x12, 0xb4, 0xd8};
constexpr size_t kReadChunk = 64 * 1024;
using Clock = std::chrono::steady_clock;

struct Traffic {
    std::vector<uint8_t> wire;
    size_t frames = 0;
};

// Small frames: a monster HP change (u8 id, i64 hp) or a character move (i32 id, i16 x, i16 y, i8).
// Large frames: 60 KB named images (a long-length command).
Traffic record(size_t frames, size_t payloadBytes) {
    Traffic t;
    RollingKey key(kKey);
    std::vector<int8_t> payload(payloadBytes);
    for (size_t i = 0; i < frames; ++i) {
        for (size_t j = 0; j < payload.size(); ++j) payload[j] = int8_t(i + j * 31);
        const int8_t cmd = payloadBytes > 0xFFFF / 2 ? Cmd::IMAGE_BY_NAME : (i % 2 ? Cmd::MOB_HP : Cmd::CHAR_MOVE);
        FrameCodec::encode(cmd, payload, key, t.wire);
    }
    t.frames = frames;
    return t;
}

const Traffic& small() {
    static const Traffic t = record(1000000, 9);
    return t;
}

const Traffic& large() {
    static const Traffic t = record(1000, 60 * 1024);
    return t;
}

// What both sides make of a frame, summed: its command, its length and its first byte.
int64_t checkOf(int8_t cmd, const int8_t* payload, size_t n) { return cmd + int64_t(n) + (n ? payload[0] : 0); }

// The decoder, as the session's reader runs it. `each` sees every frame.
template <class Each>
size_t decoderPass(const Traffic& t, Each&& each) {
    FrameDecoder decoder;
    decoder.key().set(kKey);
    Frame frame;
    size_t n = 0;
    for (size_t at = 0; at < t.wire.size(); at += kReadChunk) {
        std::span<const uint8_t> in(t.wire.data() + at, std::min(kReadChunk, t.wire.size() - at));
        while (decoder.next(in, frame)) {
            each(frame);
            ++n;
        }
    }
    return n;
}

// The floor: the same bytes, the plainest fast way: each header byte unmasked by hand, each
// payload copied with memcpy into one buffer and unmasked against the key written out over a
// whole number of rounds (a loop the compiler vectorises).
template <class Each>
size_t floorPass(const Traffic& t, std::vector<int8_t>& out, Each&& each) {
    const uint8_t* p = t.wire.data();
    const uint8_t* const end = p + t.wire.size();
    const uint8_t* const k = kKey.data();
    const size_t kn = kKey.size();
    constexpr size_t kRounds = 64;
    static const std::vector<uint8_t> stream = [&] {
        std::vector<uint8_t> s;
        for (size_t r = 0; r <= kRounds; ++r) s.insert(s.end(), kKey.begin(), kKey.end());
        return s;
    }();
    const size_t block = kRounds * kn;
    size_t ki = 0;
    auto plain = [&](uint8_t b) {
        const uint8_t v = b ^ k[ki];
        if (++ki == kn) ki = 0;
        return v;
    };
    size_t n = 0;
    while (p < end) {
        const auto cmd = static_cast<int8_t>(plain(*p++));
        size_t len = 0;
        for (int b = Cmd::longLength(cmd) ? 3 : 2; b > 0; --b) len = (len << 8) | plain(*p++);
        if (out.size() < len) out.resize(len);
        auto* o = reinterpret_cast<uint8_t*>(out.data());
        std::memcpy(o, p, len);
        size_t i = 0;
        for (; i + block <= len; i += block)
            for (size_t j = 0; j < block; ++j) o[i + j] ^= stream[ki + j];
        for (; i < len; ++i) o[i] = plain(o[i]);
        p += len;
        each(cmd, out.data(), len);
        ++n;
    }
    return n;
}

// Once, before timing: the two sides give the very same frames.
bool sameFrames(const Traffic& t) {
    std::vector<int8_t> a, b, buf;
    decoderPass(t, [&](const Frame& f) {
        a.push_back(f.cmd);
        a.insert(a.end(), f.payload.begin(), f.payload.end());
    });
    floorPass(t, buf, [&](int8_t cmd, const int8_t* p, size_t n) {
        b.push_back(cmd);
        b.insert(b.end(), p, p + n);
    });
    return a == b;
}

void report(benchmark::State& state, const Traffic& t, double measured, double floor) {
    state.counters["messages/s"] = measured > 0 ? double(t.frames) * double(state.iterations()) / measured : 0;
    state.counters["floor_messages/s"] = floor > 0 ? double(t.frames) * double(state.iterations()) / floor : 0;
    state.counters["ratio"] = floor > 0 ? measured / floor : 0;
}

// The decoder alone beside its floor.
void decodeBesideFloor(benchmark::State& state, const Traffic& t) {
    if (!sameFrames(t)) {
        state.SkipWithError("the decoder and its floor give different frames");
        return;
    }
    std::vector<int8_t> buf;
    double measured = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        int64_t a = 0;
        const size_t na = decoderPass(t, [&](const Frame& f) { a += checkOf(f.cmd, f.payload.data(), f.payload.size()); });
        const auto t1 = Clock::now();
        int64_t b = 0;
        const size_t nb = floorPass(t, buf, [&](int8_t cmd, const int8_t* p, size_t n) { b += checkOf(cmd, p, n); });
        const auto t2 = Clock::now();
        if (na != t.frames || nb != t.frames || a != b) state.SkipWithError("the decoder and its floor disagree");
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        measured += std::chrono::duration<double>(t1 - t0).count();
        floor += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.SetBytesProcessed(int64_t(t.wire.size()) * int64_t(state.iterations()));
    report(state, t, measured, floor);
}

// The decoder and the hand-over to the main thread (a message per frame queued under a lock, then
// taken off the queue oldest first and read), beside the same floor.
void handOverBesideFloor(benchmark::State& state, const Traffic& t) {
    std::vector<int8_t> buf;
    double measured = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        FrameDecoder decoder;
        decoder.key().set(kKey);
        std::mutex m;
        std::deque<std::unique_ptr<Message>> queue;
        std::vector<std::unique_ptr<Message>> spares;
        Frame frame;
        size_t handed = 0;
        int64_t a = 0;
        for (size_t at = 0; at < t.wire.size(); at += kReadChunk) {
            std::span<const uint8_t> in(t.wire.data() + at, std::min(kReadChunk, t.wire.size() - at));
            while (decoder.next(in, frame)) {
                std::unique_ptr<Message> msg;
                {
                    std::lock_guard lock(m);
                    if (!spares.empty()) {
                        msg = std::move(spares.back());
                        spares.pop_back();
                    }
                }
                if (!msg) msg = std::make_unique<Message>(frame.cmd, std::vector<int8_t>{});
                msg->reuse(frame.cmd, frame.payload);
                std::lock_guard lock(m);
                queue.push_back(std::move(msg));
            }
            // The main thread's hand-over, oldest first; handled messages go back for reuse.
            for (;;) {
                std::unique_ptr<Message> msg;
                {
                    std::lock_guard lock(m);
                    if (queue.empty()) break;
                    msg = std::move(queue.front());
                    queue.pop_front();
                }
                DataReader& r = msg->reader();
                const int64_t n = r.available();
                a += msg->command() + n + (n ? r.peekByte() : 0);
                ++handed;
                std::lock_guard lock(m);
                if (spares.size() < 16) spares.push_back(std::move(msg));
            }
        }
        const auto t1 = Clock::now();
        int64_t b = 0;
        const size_t nb = floorPass(t, buf, [&](int8_t cmd, const int8_t* p, size_t n) { b += checkOf(cmd, p, n); });
        const auto t2 = Clock::now();
        if (handed != t.frames || nb != t.frames || a != b) state.SkipWithError("the hand-over and the floor disagree");
        benchmark::DoNotOptimize(a);
        measured += std::chrono::duration<double>(t1 - t0).count();
        floor += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.SetBytesProcessed(int64_t(t.wire.size()) * int64_t(state.iterations()));
    report(state, t, measured, floor);
}

void BM_DecodeSmallFrames(benchmark::State& s) { decodeBesideFloor(s, small()); }
void BM_DecodeLargeFrames(benchmark::State& s) { decodeBesideFloor(s, large()); }
void BM_DecodeAndHandOverSmallFrames(benchmark::State& s) { handOverBesideFloor(s, small()); }
void BM_DecodeAndHandOverLargeFrames(benchmark::State& s) { handOverBesideFloor(s, large()); }

BENCHMARK(BM_DecodeSmallFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLargeFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndHandOverSmallFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndHandOverLargeFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
