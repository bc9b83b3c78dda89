// Decoding and handing over recorded traffic the way the session's reader and the main thread do
// it (rolling key on, frames cut into 64 KiB reads, each message queued under a lock, then taken
// off the queue and read), beside a plain memcpy of the same bytes in the same run. Two traffic
// shapes: a million small frames and a thousand 60 KB frames. Counters: messages/s and bytes/s.
#include <benchmark/benchmark.h>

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

void decodeAndHandOver(benchmark::State& state, const Traffic& t) {
    for (auto _ : state) {
        FrameDecoder decoder;
        decoder.key().set(kKey);
        std::mutex m;
        std::deque<std::unique_ptr<Message>> queue;
        size_t handed = 0;
        int64_t check = 0;
        for (size_t at = 0; at < t.wire.size(); at += kReadChunk) {
            std::span<const uint8_t> in(t.wire.data() + at, std::min(kReadChunk, t.wire.size() - at));
            while (auto f = decoder.next(in)) {
                auto msg = std::make_unique<Message>(f->cmd, std::move(f->payload));
                std::lock_guard lock(m);
                queue.push_back(std::move(msg));
            }
            // The main thread's hand-over, oldest first.
            for (;;) {
                std::unique_ptr<Message> msg;
                {
                    std::lock_guard lock(m);
                    if (queue.empty()) break;
                    msg = std::move(queue.front());
                    queue.pop_front();
                }
                check += msg->command() + msg->reader().readByte();
                ++handed;
            }
        }
        if (handed != t.frames) state.SkipWithError("frames lost");
        benchmark::DoNotOptimize(check);
    }
    state.counters["messages/s"] =
        benchmark::Counter(double(t.frames) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(t.wire.size()) * int64_t(state.iterations()));
}

void copyBaseline(benchmark::State& state, const Traffic& t) {
    std::vector<uint8_t> out(kReadChunk);
    for (auto _ : state) {
        for (size_t at = 0; at < t.wire.size(); at += kReadChunk) {
            const size_t n = std::min(kReadChunk, t.wire.size() - at);
            std::memcpy(out.data(), t.wire.data() + at, n);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
    state.counters["messages/s"] =
        benchmark::Counter(double(t.frames) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(t.wire.size()) * int64_t(state.iterations()));
}

void BM_DecodeSmallFrames(benchmark::State& s) { decodeAndHandOver(s, small()); }
void BM_MemcpySmallFrames(benchmark::State& s) { copyBaseline(s, small()); }
void BM_DecodeLargeFrames(benchmark::State& s) { decodeAndHandOver(s, large()); }
void BM_MemcpyLargeFrames(benchmark::State& s) { copyBaseline(s, large()); }

BENCHMARK(BM_DecodeSmallFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySmallFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLargeFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyLargeFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
