// The shifted text record (write and read) and the big-endian reader over a large buffer, each
// beside a baseline of the same bytes: base64 alone for the record, memcpy for the reader.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/DataReader.h"
#include "base/DataWriter.h"
#include "base/ResourceData.h"
#include "base/ShiftedText.h"
#include "host/Codec.h"

namespace {

std::string textOf(size_t bytes) {
    const std::string unit = "Tiếng Việt có dấu ăâđêôơư ";
    std::string t;
    while (t.size() < bytes) t += unit;
    t.resize(bytes);
    return t;
}

void BM_WriteShiftedText(benchmark::State& state) {
    const std::string text = textOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        DataWriter w(text.size() * 3 + 8);
        w.writeShiftedText(text);
        benchmark::DoNotOptimize(w.getData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WriteShiftedText)->Arg(32)->Arg(1024)->Arg(8000);

void BM_ReadScrambledText(benchmark::State& state) {
    const std::string text = textOf(static_cast<size_t>(state.range(0)));
    DataWriter w;
    w.writeShiftedText(text);
    const std::vector<int8_t> record = *w.getData();
    for (auto _ : state) {
        ResourceData r(record);
        benchmark::DoNotOptimize(r.readScrambledText());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReadScrambledText)->Arg(32)->Arg(1024)->Arg(8000);

// Baseline: base64 of the same bytes there and back, without the shift and the UTF-16 steps.
void BM_Base64Baseline(benchmark::State& state) {
    const std::string text = textOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        const std::string b64 = host::base64Encode({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        benchmark::DoNotOptimize(host::base64Decode(b64));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Base64Baseline)->Arg(32)->Arg(1024)->Arg(8000);

constexpr size_t kBig = 16u << 20;

std::vector<int8_t> bigBuffer() {
    std::vector<int8_t> b(kBig);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<int8_t>(i * 131);
    return b;
}

void BM_DataReaderInts(benchmark::State& state) {
    const std::vector<int8_t> data = bigBuffer();
    for (auto _ : state) {
        state.PauseTiming();
        DataReader r(data);
        state.ResumeTiming();
        int64_t sum = 0;
        while (r.available() >= 4) sum += r.readInt();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBig));
}
BENCHMARK(BM_DataReaderInts)->Unit(benchmark::kMillisecond);

void BM_DataReaderMixed(benchmark::State& state) {
    // A record of byte, short, int, long and a 20-byte text, repeated over the buffer.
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
    for (auto _ : state) {
        state.PauseTiming();
        DataReader r(data);
        state.ResumeTiming();
        int64_t sum = 0;
        while (r.available() > 0) {
            sum += r.readByte() + r.readShort() + r.readInt() + r.readLong();
            sum += static_cast<int64_t>(r.readUTF().size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_DataReaderMixed)->Unit(benchmark::kMillisecond);

void BM_MemcpyBaseline(benchmark::State& state) {
    const std::vector<int8_t> data = bigBuffer();
    std::vector<int8_t> out(kBig);
    for (auto _ : state) {
        std::memcpy(out.data(), data.data(), kBig);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBig));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
