// Speed of the look-ups the rules make most: monster types by name, squares to planes, temperature.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "base/datadir.h"
#include "base/paths.h"
#include "world/squares.h"
#include "base/switches.h"
#include "world/monster.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "worldgen/plane.h"

namespace {

// Times three look-ups: monster numbers by name, the plane of every square, and the temperature
// over a 48 x 36 area. The tables are loaded once per process, and the two map benchmarks then lay
// out the planes anew before their timed loops. Each loop sums or hands over its results through
// DoNotOptimize, so the compiler cannot drop the calls.
void preparetables() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initterrain();
    initmonsters();
    done = true;
}

// A generated world's planes for a 40 x 28 map.
void layoutworld() {
    // The plane count and the world size go back to empty first, so a second benchmark does not
    // add its planes to those of the one before.
    resetterrain();
    highestplane = -1;
    worldxsize = worldysize = 0;
    addplane("Orvande", 48, 36);
    addplane("Agartha", 48, 36);
    addplane("Inferno", 48, 36);
    addplane("Hades", 48, 36);
    addplane("Elemental Planes", 64, 64);
    addplane("Void", 25, 25);
}

void BM_monname2nbr(benchmark::State& state) {
    preparetables();
    const char* names[] = {"Spearman", "Longdead", "Teotl of the Underworld", "Androphag Spearman", "Debug Sensei"};
    for (auto _ : state)
        for (const char* n : names) benchmark::DoNotOptimize(monname2nbr(n, 0));
    // One round looks up the five names above, so the factor must change with that list.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_monname2nbr);

void BM_coord2planeWholeWorld(benchmark::State& state) {
    preparetables();
    layoutworld();
    for (auto _ : state) {
        i32 sum = 0;
        for (i32 x = 0; x < worldxsize; x++)
            for (i32 y = 0; y < worldysize; y++) sum += coord2plane(x, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * worldxsize * worldysize);
}
BENCHMARK(BM_coord2planeWholeWorld);

void BM_gettemperatureMainPlane(benchmark::State& state) {
    preparetables();
    layoutworld();
    // These two squares are set after layoutworld, whose terrain reset comes first.
    square[10][10].tnr = 89;   // a Mystical Column
    square[30][20].tnr = 139;  // the Fimbul Fortress
    for (auto _ : state) {
        i32 sum = 0;
        for (i32 x = 0; x < 48; x++)
            for (i32 y = 0; y < 36; y++) sum += gettemperature(x, y);
        benchmark::DoNotOptimize(sum);
    }
    // One round asks for 48 * 36 = 1728 temperatures.
    state.SetItemsProcessed(state.iterations() * 48 * 36);
}
BENCHMARK(BM_gettemperatureMainPlane);

}  // namespace
