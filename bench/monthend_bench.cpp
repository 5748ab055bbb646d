// Speed of the month's end, and of a whole month of the turn rules for 16 computer players, on the
// largest world the switches allow at month 100: sixteen players with forty armies of twelve at
// random land squares of the main world, 3,000 independents and the Void peopled. A third case
// times the realm of the dead sending 1,000 Dispossessed Spirits across to the main world.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "game/turnrules.h"
#include "world/army.h"
#include "world/creation.h"
#include "world/classes.h"
#include "world/immortals.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/horrors.h"
#include "worldgen/newworld.h"
#include "worldgen/planeshift.h"
#include "worldgen/populate.h"
#include "worldgen/randloc.h"

namespace {

constexpr i32 PLAYERS = 16;
constexpr i32 ARMIES = 40;
constexpr i32 ARMYSIZE = 12;
constexpr i32 INDEPENDENTS = 3000;

i32 citadelterrain() {
    for (i32 t = 0; t <= highestterr; t++)
        if (terrdata[t].flags & TF_CITADEL) return t;
    return 0;
}

void populatedworld() {
    static bool done = false;
    if (done) return;
    done = true;
    switch_textonly = 1;
    switch_nochecks = 1;  // the consistency check is a debugging aid, not part of the month's cost
    if (const char* data = getenv("DVH4_DATA")) snprintf(filepath_data, sizeof filepath_data, "%s", data);
    initterrain();
    restoremonsters();
    initmonsters();
    inititems();
    initclasses();
    makenewworld(94, 152, 1, 7, 7);
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        controller[p] = p < PLAYERS ? CONTROLLER_COMPUTER : CONTROLLER_SPECIAL;
        playerclass[p] = static_cast<i16>(p < PLAYERS ? 1 + p % 20 : -1);
        cult[p].team = static_cast<i16>(100 + p);
        cult[p].ailevel = 5;
    }
    for (i32 p = 0; p < PLAYERS; p++)
        for (i32 a = 0; a < ARMIES; a++) {
            i32 x, y;
            randomlocation(1, 0, -1, -1, &x, &y);
            if (a == 0) {
                square[x][y].tnr = static_cast<i16>(citadelterrain());
                putsquareowner(x, y, p);
                citadelx[p] = static_cast<i16>(x);
                citadely[p] = static_cast<i16>(y);
            }
            const i32 c = popcom("Spearman", p, x, y, "");
            if (a == 0) cult[p].maincom = c;
            popfollowers(-2, "Spearman", ARMYSIZE - 1);
        }
    for (i32 i = 0; i < INDEPENDENTS; i++) {
        i32 x, y;
        randomlocation(1, 0, -1, -1, &x, &y);
        populate(x, y, "Wolf", 1, PLAYER_INDEPENDENTS);
    }
    populatevoid();
    recalcarmyhere();
    gameturn = 100;
}

void BM_monthend(benchmark::State& state) {
    populatedworld();
    for (auto _ : state) {
        gameturn++;
        aftergameturn();
    }
    state.counters["units"] = highestunit + 1;
}
BENCHMARK(BM_monthend)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every slot's turn start and the rest of its share of the month (slotturnend), then the month's
// end: the turn rules' share of a month (the computer players' own planning is not included).
void BM_wholemonth(benchmark::State& state) {
    populatedworld();
    for (auto _ : state) {
        for (i32 p = 0; p < MAXPLAYERS; p++) {
            if (controller[p] < 0) continue;
            beforeturn(p, 0);
            slotturnend(p);
        }
        gameturn++;
        aftergameturn();
    }
    state.counters["units"] = highestunit + 1;
}
BENCHMARK(BM_wholemonth)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 spirits on random land squares of Hades, every one of them shifted to the main world: each
// crossing is a teleport with its update of what the spirits' side knows.
void BM_spiritscross(benchmark::State& state) {
    populatedworld();
    for (auto _ : state) {
        state.PauseTiming();
        for (i32 i = 0; i < 100; i++) {
            i32 x, y;
            if (randomlocation2(PLANE_HADES, 1, 0, 0, -1, -1, &x, &y))
                populate(x, y, "Dispossessed Spirit", 10, PLAYER_HADES);
        }
        recalcarmyhere();
        state.ResumeTiming();
        planeshiftmonsters(PLANE_HADES, 0, 100, 100, "Dispossessed Spirit");
        state.PauseTiming();
        killunits(PLAYER_HADES, -1, -1, "Dispossessed Spirit", 1 << 30);
        recalcarmyhere();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_spiritscross)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
