// Speed of whole battles without a display: two armies of 50 typical units (spearmen, swordsmen,
// archers, crossbowmen, militia and a few knights) meet on a plain and the battle driver fights it
// out, aftermath and world update included; and the strength estimates of units and armies.
#include <benchmark/benchmark.h>

#include "base/random.h"
#include "base/switches.h"
#include "battle/battlefield.h"
#include "battle/driver.h"
#include "battle/strength.h"
#include "benchgame.h"
#include "world/army.h"
#include "world/creation.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/terrainnumbers.h"
#include "world/unit.h"
#include "worldgen/plane.h"

namespace {

void prepare() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    initterrain();
    initmonsters();
    inititems();
    done = true;
}

// The typical units of an army, in turn.
const char* const mix[10] = {"Spearman", "Spearman",    "Swordsman", "Archer",    "Archer",
                             "Militia",  "Crossbowman", "Spearman",  "Swordsman", "Knight"};

// A plain of w x h squares, its players 0 and 1 computer players of no team and the others empty.
void plainworld(i32 w, i32 h) {
    prepare();
    benchgame::oneplane(w, h, TERR_PLAIN);
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        cult[p].team = -1;
        controller[p] = p < 2 ? CONTROLLER_COMPUTER : -1;
    }
}

void armies() {
    resetunits();
    for (i32 p = 0; p < 2; p++)
        for (i32 i = 0; i < 50; i++) {
            i32 m = monname2nbr(mix[i % 10], 0);
            if (m >= 0) newunit(4, 4, p, -1, m);
        }
    for (i16& d : square[4][4].dead) d = 0;
    square[4][4].defender = 0;
    calcarmyhere(4, 4);
}

// Fights the battle that setup lays out on a plain of w x h squares, again and again; the set-up is
// not timed.
void fightbattles(benchmark::State& state, i32 w, i32 h, void (*setup)()) {
    plainworld(w, h);
    usebattlereports = 0;
    realrandomizeseed(1);
    i64 battles = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup();
        state.ResumeTiming();
        doallfights();
        battles++;
        rounds += warturn;
    }
    state.SetItemsProcessed(battles);
    state.counters["rounds"] =
        benchmark::Counter(static_cast<double>(rounds) / static_cast<double>(battles ? battles : 1));
}

void BM_Battle2x50(benchmark::State& state) { fightbattles(state, 12, 10, armies); }
BENCHMARK(BM_Battle2x50)->Unit(benchmark::kMillisecond);

// A battle of a late, crowded world: two armies of 200 on (4, 4) whose records lie spread among
// those of 20,000 units standing elsewhere (one owner a square, so no other square is contested),
// as the unit table looks late in a game. The per-death and set-up scans over the unit records
// show here, which the small world of BM_Battle2x50 cannot show.
void crowdedbattle() {
    resetunits();
    for (i32 i = 0, f = 0; i < 20400; i++) {
        const i32 m = monname2nbr(mix[i % 10], 0);
        if (m < 0) continue;
        if (i % 51 == 0 && f < 400) {
            newunit(4, 4, f % 2, -1, m);
            f++;
            continue;
        }
        const i32 x = 6 + i % 30, y = 1 + (i / 30) % 28;
        newunit(x, y, (x + y) % 2, -1, m);
    }
    for (i16& d : square[4][4].dead) d = 0;
    square[4][4].defender = 0;
    for (i32 x = 0; x < 40; x++)
        for (i32 y = 0; y < 30; y++) calcarmyhere(x, y);
}

void BM_BattleCrowded(benchmark::State& state) { fightbattles(state, 40, 30, crowdedbattle); }
BENCHMARK(BM_BattleCrowded)->Unit(benchmark::kMillisecond);

// Strength estimates as the computer players ask for them: every unit of an army of 100 typical
// units, and the army's strength on its square in a world of 20,000 other units.
void strengthworld() {
    plainworld(40, 30);
    resetunits();
    for (i32 i = 0; i < 20000; i++) {
        i32 m = monname2nbr(mix[i % 10], 0);
        if (m >= 0) newunit(5 + i % 30, 1 + (i / 30) % 28, i % 2, -1, m);
    }
    for (i32 i = 0; i < 100; i++) {
        i32 m = monname2nbr(mix[i % 10], 0);
        if (m >= 0) newunit(2, 2, 0, -1, m);
    }
    calcarmyhere(2, 2);
}

void BM_ManStrength(benchmark::State& state) {
    strengthworld();
    i64 n = 0, sum = 0;
    for (auto _ : state) {
        for (i32 u = highestunit - 99; u <= highestunit; u++) sum += manstrength(u);
        n += 100;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_ManStrength)->Unit(benchmark::kMicrosecond);

void BM_ArmyStrength(benchmark::State& state) {
    strengthworld();
    i64 n = 0, sum = 0;
    for (auto _ : state) {
        sum += armystrength(2, 2);
        n++;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_ArmyStrength)->Unit(benchmark::kMicrosecond);

}  // namespace
