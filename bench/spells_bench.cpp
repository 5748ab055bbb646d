// Speed of the spell books: what every new unit pays for its start spells and memorising (a
// caster and a plain fighter), and one battle of casters against infantry.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/datadir.h"
#include "base/paths.h"
#include "base/random.h"
#include "base/switches.h"
#include "benchgame.h"
#include "battle/driver.h"
#include "game/worldhooks.h"
#include "magic/spellbook.h"
#include "world/army.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "worldgen/plane.h"

namespace {

// Times the filling of one unit's spell book and a whole battle between two players. The rule
// tables are loaded once per process, while every call empties the units and the army cache and
// lays out one small plane. Units have to be added after that, since each is appended behind
// highestunit and takes its hit points from the monster table.
void setup() {
    static bool tables = false;
    if (!tables) {
        tables = true;
        switch_textonly = 1;
        if (datadirset()) snprintf(filepath_data, sizeof filepath_data, "%s", datadir().c_str());
        initterrain();
        restoremonsters();
        initmonsters();
        inititems();
        registerworldhooks();
    }
    resetunits();
    memset(armyhere, 0, sizeof armyhere);
    benchgame::oneplane(12, 10, 0);
    for (i32 p = 0; p < 2; p++) controller[p] = CONTROLLER_COMPUTER;
}

i32 plainunit(const char* type) {
    i32 n = highestunit + 1;
    resetunit(n);
    unit[n].mnr = static_cast<i16>(monname2nbr(type, 0));
    unit[n].owner = 0;
    unit[n].x = unit[n].y = 4;
    unit[n].hp = mondata[unit[n].mnr].hp;
    unit[n].spells[0] = unit[n].actspells[0] = -1;
    highestunit = n;
    return n;
}

void newspellbook(benchmark::State& state, const char* type) {
    setup();
    i32 u = plainunit(type);
    RANDOMIZE(1);
    for (auto _ : state) {
        // Both lists are emptied in every round, so each round pays for the full learning and not
        // for a book already filled.
        unit[u].spells[0] = unit[u].actspells[0] = -1;
        learnstartspells(u);
        enforceactivespells(u);
        benchmark::DoNotOptimize(unit[u].actspells[0]);
    }
}

void BM_SpellBookOfANewPyromancer(benchmark::State& state) { newspellbook(state, "Pyromancer"); }
void BM_SpellBookOfANewSpearman(benchmark::State& state) { newspellbook(state, "Spearman"); }
BENCHMARK(BM_SpellBookOfANewPyromancer);
BENCHMARK(BM_SpellBookOfANewSpearman);

// Ten pyromancers with their start spells against thirty spearmen, the whole battle driver.
void BM_BattleOfCasters(benchmark::State& state) {
    for (auto _ : state) {
        // Rebuilding and reseeding happen off the clock, so every timed battle begins with the
        // same forty units and the same seed.
        state.PauseTiming();
        setup();
        RANDOMIZE(3);
        for (i32 i = 0; i < 10; i++) {
            i32 u = plainunit("Pyromancer");
            learnstartspells(u);
            enforceactivespells(u);
        }
        // plainunit puts its unit on square (4, 4) for player 0; the new owner makes these enemies
        // of the casters there.
        for (i32 i = 0; i < 30; i++) unit[plainunit("Spearman")].owner = 1;
        // setup cleared the cache and the units were written straight into the table, so this
        // square is recomputed before fighting.
        calcarmyhere(4, 4);
        state.ResumeTiming();
        doallfights();
    }
}
BENCHMARK(BM_BattleOfCasters)->Unit(benchmark::kMillisecond);

}  // namespace
