// Speed of making a new world: the planes with their terrain, the bridges, and the special terrain
// of every plane, for the dialog's medium and largest sizes and the largest size the switches allow.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "base/datadir.h"
#include "base/paths.h"
#include "world/squares.h"
#include "base/switches.h"
#include "magic/society.h"
#include "world/army.h"
#include "world/terrain.h"
#include "worldgen/agartha.h"
#include "worldgen/bridges.h"
#include "worldgen/elemental.h"
#include "worldgen/hades.h"
#include "worldgen/inferno.h"
#include "worldgen/mainplane.h"
#include "worldgen/markmap.h"
#include "worldgen/plane.h"
#include "worldgen/specterrain.h"

namespace {

void preparetables() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
    initterrain();
    done = true;
}

void newworld(i32 w, i32 h, u32 seed) {
    resetterrain();
    memset(armyhere, 0, sizeof armyhere);
    clearmapmarks();
    RANDOMIZE(seed);
    realrandomizeseed(seed);
    society = 1;
    setupsociety(society);
    worldxsize = w;
    worldysize = h;
    createrandommap();
    makebridges();
    for (i32 y = 0; y < plane[0].h; y++)
        for (i32 x = 0; x < plane[0].w; x++) specterrain(x, y);
    deathrealmspecterr();
    voidplanespecterr();
    infernalplanespecterr();
    agarthaplanespecterr();
    elementalplanespecterr();
}

// Arguments: map width and height. Each iteration makes a world of another seed, so the figure
// is an average over shapes and rejected attempts.
void BM_newworld(benchmark::State& state) {
    preparetables();
    const i32 w = static_cast<i32>(state.range(0)), h = static_cast<i32>(state.range(1));
    u32 seed = 1;
    for (auto _ : state) newworld(w, h, seed++);
    state.SetLabel(std::to_string(w) + " x " + std::to_string(h));
}
BENCHMARK(BM_newworld)->Args({50, 36})->Args({79, 61})->Args({94, 152})->Unit(benchmark::kMillisecond);

}  // namespace
