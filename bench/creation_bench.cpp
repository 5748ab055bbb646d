// Speed of unit creation and of a picker that finds nothing, on a full world: 90,000 living units
// on a 400 x 150 plane. The churn kills one unit and makes one in its place, so each pair walks
// the unit array once to find the freed record (a reserved record of the same player, or a
// recycled record without owner for another player).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "benchgame.h"
#include "game/unithooks.h"
#include "world/army.h"
#include "world/creation.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "worldgen/plane.h"

namespace {

i32 plaintype = 0;  // a shipped type that is not unique and has hit points

void makeworld() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    registerunithooks();
    if (const char* data = getenv("DVH4_DATA")) snprintf(filepath_data, sizeof filepath_data, "%s", data);
    initterrain();
    initmonsters();
    inititems();
    benchgame::oneplane(400, 150);
    for (i32 p = 0; p < MAXPLAYERS; p++) cult[p].team = static_cast<i16>(100 + p);
    while (getmonfx(plaintype, fx_unique) > 0 || mondata[plaintype].hp < 1) plaintype++;
    resetunits();
    RANDOMIZE(1);
    for (i32 u = 0; u < MAXUNITS; u++) {
        resetunit(u);
        unitrec& r = unit[u];
        r.mnr = static_cast<i16>(plaintype);
        r.owner = static_cast<i16>(u % 16);
        r.x = r.bornx = static_cast<i16>((u * 7919) % 400);
        r.y = r.borny = static_cast<i16>((u / 400) % 150);
        r.hp = mondata[plaintype].hp;
    }
    highestunit = MAXUNITS - 1;
    recalcarmyhere();
    done = true;
}

// Kill a unit at a rotating place and make one for the same player: it gets the dead record back.
void BM_churnReserved(benchmark::State& state) {
    makeworld();
    i32 k = 0;
    for (auto _ : state) {
        i32 u = (k++ * 7717) % MAXUNITS;
        i32 owner = unit[u].owner;
        killunit(u);
        i32 n = newunit(unit[u].bornx, unit[u].borny, owner, -1, plaintype);
        if (n != u) state.SkipWithError("the reserved record was not reused");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_churnReserved)->Unit(benchmark::kMicrosecond);

// The same for another player: no reserved record, so the whole array is searched for one first,
// then the freed record without owner is recycled.
void BM_churnRecycled(benchmark::State& state) {
    makeworld();
    i32 k = 0;
    for (auto _ : state) {
        i32 u = (k++ * 7717) % MAXUNITS;
        i32 owner = (unit[u].owner + 1) % 16;
        killunit(u);
        unit[u].owner = -1;
        i32 n = newunit(unit[u].bornx, unit[u].borny, owner, -1, plaintype);
        if (n != u) state.SkipWithError("the free record was not recycled");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_churnRecycled)->Unit(benchmark::kMicrosecond);

// 500,000 draws for a player that owns no square: each reads a random square record.
void BM_randownedlocFails(benchmark::State& state) {
    makeworld();
    for (auto _ : state) {
        i32 x, y;
        if (randownedloc(3, 0, TERR_PLAIN, &x, &y)) state.SkipWithError("found a square");
    }
}
BENCHMARK(BM_randownedlocFails)->Unit(benchmark::kMillisecond);

// 500,000 draws, each testing the square's terrain against a requirement no square meets.
void BM_randfriendlylocFails(benchmark::State& state) {
    makeworld();
    for (auto _ : state) {
        i32 x, y;
        if (randfriendlyloc(3, 0, TERR_CAVEWALL, &x, &y)) state.SkipWithError("found a square");
    }
}
BENCHMARK(BM_randfriendlylocFails)->Unit(benchmark::kMillisecond);

}  // namespace
