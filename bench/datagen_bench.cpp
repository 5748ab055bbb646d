// The data generator's pictures: painting every monster type's figure and strike pose on one
// thread, and the whole sprite-archive step on the worker pool (the generator runs on every build).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "datagen.h"
#include "monsterlooks.h"

namespace {

void BM_MonsterFiguresOneThread(benchmark::State& state) {
    int sprites = 0;
    for (auto _ : state) {
        for (size_t f = 0; f < monsterrows.size(); f++)
            for (const monsrc& r : monsterrows[f]) {
                look lk = lookof(r, static_cast<int>(f));
                benchmark::DoNotOptimize(creature_sprite(lk, false));
                benchmark::DoNotOptimize(creature_sprite(lk, true));
                sprites += 2;
            }
    }
    state.counters["sprites"] = benchmark::Counter(sprites, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MonsterFiguresOneThread)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_AllSpriteArchives(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("dvh4_bench_archives_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (auto _ : state) benchmark::DoNotOptimize(gen_archives(dir.string().c_str()));
    fs::remove_all(dir);
}
BENCHMARK(BM_AllSpriteArchives)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
