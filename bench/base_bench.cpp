// Throughput of the table generator, the dice, the checksum and the integer encodings.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "base/short.h"

// Times the random draws, the checksum and an integer round trip through an in-memory stream.
// Results go to DoNotOptimize so the compiler cannot drop the work, and set-up before each loop
// stays untimed.
static void BM_GFARAND(benchmark::State& state) {
    RANDOMIZE(12345);
    for (auto _ : state) benchmark::DoNotOptimize(GFARAND(1000));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GFARAND);

static void BM_Dice6x10(benchmark::State& state) {
    RANDOMIZE(12345);
    for (auto _ : state) benchmark::DoNotOptimize(dice(6, 10));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Dice6x10);

static void BM_Checksum1MiB(benchmark::State& state) {
    std::vector<unsigned char> buf(1 << 20);
    // The cast keeps the low byte, so i = 2 gives 262 - 256 = 6; 131 is odd, so 256 successive
    // bytes all differ.
    for (size_t i = 0; i < buf.size(); i++) buf[i] = static_cast<unsigned char>(i * 131);
    for (auto _ : state) benchmark::DoNotOptimize(datacrc(buf.data(), static_cast<std::int32_t>(buf.size())));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buf.size()));
}
BENCHMARK(BM_Checksum1MiB);

static void BM_PutGetInt1MiB(benchmark::State& state) {
    constexpr int count = (1 << 20) / 4;
    std::vector<char> mem((1 << 20) + 64);
    for (auto _ : state) {
        FILE* f = fmemopen(mem.data(), mem.size(), "w+b");
        for (int i = 0; i < count; i++) putint(i * 7, f);
        // A stream must be repositioned between writing and reading; this also flushes the
        // buffered integers.
        rewind(f);
        std::int32_t sum = 0;
        for (int i = 0; i < count; i++) sum += getint(f);
        fclose(f);
        benchmark::DoNotOptimize(sum);
    }
    // Doubled because each pass writes 1 MiB and reads it back.
    state.SetBytesProcessed(state.iterations() * (1 << 20) * 2);
}
BENCHMARK(BM_PutGetInt1MiB);
