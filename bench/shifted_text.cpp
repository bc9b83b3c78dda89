// The shifted text record (written and read back) beside base64 of the same bytes there and back
// (a comparison for scale, not a floor: another transform of the same bytes), and the big-endian
// reader over a large buffer beside its floor, the same fields read with plain loads; each pair in
// the same run, both sides giving the same result. Counters: bytes/s, then the ratio of the
// measured time to the other side's.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "base/DataReader.h"
#include "base/DataWriter.h"
#include "base/ResourceData.h"
#include "base/ShiftedText.h"
#include "host/Codec.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void report(benchmark::State& state, double measured, double floor, double bytesPerPass) {
    const double passes = double(state.iterations());
    state.counters["bytes/s"] = measured > 0 ? bytesPerPass * passes / measured : 0;
    state.counters["floor_bytes/s"] = floor > 0 ? bytesPerPass * passes / floor : 0;
    state.counters["ratio"] = floor > 0 ? measured / floor : 0;
}

std::string textOf(size_t bytes) {
    const std::string unit = "Tiếng Việt có dấu ăâđêôơư ";
    std::string t;
    while (t.size() < bytes) t += unit;
    t.resize(bytes);
    return t;
}

// The record written and read back, beside base64 of the same bytes there and back (the record's
// shift and UTF-16 steps are what it adds).
void BM_ShiftedTextRoundTrip(benchmark::State& state) {
    const std::string text = textOf(static_cast<size_t>(state.range(0)));
    double measured = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        DataWriter w(text.size() * 3 + 8);
        w.writeShiftedText(text);
        ResourceData r(*w.getData());
        const std::string back = r.readScrambledText();
        const auto t1 = Clock::now();
        const std::string b64 = host::base64Encode({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        const auto plain = host::base64Decode(b64);
        const auto t2 = Clock::now();
        if (back != text || !plain || std::string(plain->begin(), plain->end()) != text)
            state.SkipWithError("a round trip lost the text");
        measured += seconds(t0, t1);
        floor += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    report(state, measured, floor, double(text.size()));
    benchmain::comparison("BM_ShiftedTextRoundTrip", "base64 of the same bytes there and back");
}
BENCHMARK(BM_ShiftedTextRoundTrip)->Arg(32)->Arg(1024)->Arg(8000)->UseManualTime();

constexpr size_t kBig = 16u << 20;

std::vector<int8_t> bigBuffer() {
    std::vector<int8_t> b(kBig);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<int8_t>(i * 131);
    return b;
}

uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// Every int of the buffer through the reader, beside the same ints read with plain loads.
void BM_DataReaderInts(benchmark::State& state) {
    const std::vector<int8_t> data = bigBuffer();
    double measured = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataReader r(data);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        int64_t a = 0;
        while (r.available() >= 4) a += r.readInt();
        const auto t1 = Clock::now();
        int64_t b = 0;
        const auto* p = reinterpret_cast<const uint8_t*>(data.data());
        for (size_t i = 0; i + 4 <= data.size(); i += 4) b += static_cast<int32_t>(be32(p + i));
        const auto t2 = Clock::now();
        if (a != b) state.SkipWithError("the reader and the plain loads disagree");
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        measured += seconds(t0, t1);
        floor += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    report(state, measured, floor, double(kBig));
}
BENCHMARK(BM_DataReaderInts)->UseManualTime()->Unit(benchmark::kMillisecond);

// A record of byte, short, int, long and a 20-byte text, repeated over the buffer, through the
// reader, beside the same fields read with plain loads (the text copied out as the reader does).
void BM_DataReaderMixed(benchmark::State& state) {
    std::vector<int8_t> data;
    {
        DataWriter rec;
        rec.writeByte(1);
        rec.writeShort(2);
        rec.writeInt(3);
        rec.writeLong(4);
        rec.writeShort(20);
        rec.write(std::vector<int8_t>(20, 'a'));
        const std::vector<int8_t> one = *rec.getData();
        data.reserve(kBig);
        while (data.size() + one.size() <= kBig) data.insert(data.end(), one.begin(), one.end());
    }
    double measured = 0, floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataReader r(data);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        int64_t a = 0;
        while (r.available() > 0) {
            a += r.readByte() + r.readShort() + r.readInt() + r.readLong();
            a += static_cast<int64_t>(r.readUTF().size());
        }
        const auto t1 = Clock::now();
        int64_t b = 0;
        const auto* p = reinterpret_cast<const uint8_t*>(data.data());
        const auto* end = p + data.size();
        while (p < end) {
            b += static_cast<int8_t>(p[0]);
            b += static_cast<int16_t>(uint16_t((p[1] << 8) | p[2]));
            b += static_cast<int32_t>(be32(p + 3));
            b += static_cast<int64_t>((uint64_t(be32(p + 7)) << 32) | be32(p + 11));
            const size_t n = size_t((p[15] << 8) | p[16]);
            const std::string text(reinterpret_cast<const char*>(p + 17), n);
            b += static_cast<int64_t>(text.size());
            p += 17 + n;
        }
        const auto t2 = Clock::now();
        if (a != b) state.SkipWithError("the reader and the plain loads disagree");
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        measured += seconds(t0, t1);
        floor += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    report(state, measured, floor, double(data.size()));
}
BENCHMARK(BM_DataReaderMixed)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

AMBREL_BENCH_MAIN()
