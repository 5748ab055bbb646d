// Speed of the casting checks that the computer players run every month: seeing, casting,
// the target square, pointlessness and the payment check, over every ritual for one commander;
// and of the start rituals that every new commander learns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "benchgame.h"
#include "game/worldhooks.h"
#include "magic/castcheck.h"
#include "magic/learning.h"
#include "magic/ritual.h"
#include "magic/ritualcost.h"
#include "world/army.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/plane.h"

namespace {

// A 40 x 30 plane of plains, an Archmage (six schools) and a Demon Lord as the casters, each
// with an army of twenty, and full stocks for their owner.
i32 setup(const char* type) {
    static bool tables = false;
    if (!tables) {
        tables = true;
        switch_textonly = 1;
        if (const char* data = getenv("DVH4_DATA")) snprintf(filepath_data, sizeof filepath_data, "%s", data);
        initterrain();
        restoremonsters();
        initmonsters();
        inititems();
        registerworldhooks();
        initrituals();
    }
    resetunits();
    memset(armyhere, 0, sizeof armyhere);
    benchgame::oneplane(40, 30, 0);
    for (i32& r : cult[1].res) r = 10000;
    i32 u = -1;
    for (i32 k = 0; k < 21; k++) {
        i32 n = highestunit + 1;
        resetunit(n);
        unit[n].mnr = static_cast<i16>(monname2nbr(k == 0 ? type : "Spearman", 0));
        unit[n].owner = 1;
        unit[n].x = 10;
        unit[n].y = 10;
        unit[n].hp = mondata[unit[n].mnr].hp;
        highestunit = n;
        if (k == 0) u = n;
    }
    i32 c = highestcommander + 1;
    memset(&com[c], 0, sizeof com[c]);
    com[c].unr = u;
    com[c].reserved = -1;
    highestcommander = c;
    for (i32 k = 1; k < 21; k++) unit[u + k].following = c;
    calcarmyhere(10, 10);
    return c;
}

void allchecks(benchmark::State& state, const char* type) {
    i32 c = setup(type);
    RANDOMIZE(1);
    i32 castable = 0;
    for (auto _ : state) {
        castable = 0;
        for (i32 r = 1; r <= highestritual; r++) {
            if (!canseeritual(c, r) || cancastritual(c, r) <= 0) continue;
            if (cancastritualhere(c, r, -999, -999) <= 0 || pointlessritual(c, r)) continue;
            castable += canpayritual(c, r, 100, 0);
        }
        benchmark::DoNotOptimize(castable);
    }
    state.counters["castable"] = castable;
}

void BM_CastingChecksArchmage(benchmark::State& state) { allchecks(state, "Archmage"); }
void BM_CastingChecksDemonLord(benchmark::State& state) { allchecks(state, "Demon Lord"); }
BENCHMARK(BM_CastingChecksArchmage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CastingChecksDemonLord)->Unit(benchmark::kMicrosecond);

// A new commander's start rituals: the first pass over the table and 15,000 draws per school.
void startrituals(benchmark::State& state, const char* type) {
    i32 c = setup(type);
    controller[1] = 1;  // a computer player: its extra draws
    RANDOMIZE(1);
    i32 learned = 0;
    for (auto _ : state) {
        com[c].rituals[0] = 0;
        learned = getstartrituals(c);
        benchmark::DoNotOptimize(learned);
    }
    state.counters["learned"] = learned;
}

void BM_StartRitualsArchmage(benchmark::State& state) { startrituals(state, "Archmage"); }
void BM_StartRitualsDemonLord(benchmark::State& state) { startrituals(state, "Demon Lord"); }
BENCHMARK(BM_StartRitualsArchmage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartRitualsDemonLord)->Unit(benchmark::kMicrosecond);

}  // namespace
