// The start of a text-only game in a test or benchmark: what start-up does before a game is set up
// or loaded, without a window or sound. Each caller keeps its own seeds, sizes and switches.
#pragma once

#include "base/random.h"
#include "base/short.h"
#include "base/switches.h"
#include "game/initvars.h"
#include "game/newgamesetup.h"
#include "game/turn.h"
#include "game/unithooks.h"
#include "game/worldhooks.h"
#include "world/classes.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/worldrec.h"
#include "worldgen/worldswitches.h"

namespace textgame {

// The program's switches that textonly replaces, for a fixture to put back.
struct savedswitches {
    i32 textonly = 0, sound = 0;
    void restore() const {
        switch_textonly = textonly;
        switch_sound = sound;
    }
};

// The world and unit hooks registered as start-up registers them, the program text-only and
// silent; returns the switches it replaced.
inline savedswitches textonly() {
    registerworldhooks();
    registerunithooks();
    const savedswitches saved{switch_textonly, switch_sound};
    switch_textonly = 1;
    switch_sound = 0;
    return saved;
}

// The terrain, monster and item tables of the data directory prepared.
inline void tables() {
    initterrain();
    initmonsters();
    inititems();
}

// The classes, and a clean state with an empty world, as before a new game.
inline void cleanstate() {
    initclasses();
    initvars();
    initworld();
}

// All three: a text-only program ready for a new or a loaded game.
inline savedswitches begin() {
    const savedswitches saved = textonly();
    tables();
    cleanstate();
    return saved;
}

// The new game set up as the unattended program sets it up (chooseyourgame, from the switches and
// the generators' seeds), before the turn driver starts; false when it fails.
inline bool setupgame() {
    activeplayer = 999;
    gameturn = -1;
    return chooseyourgame(0) != 0;
}

// The switches of an unattended game (--autorun) of a w x h map, and both generators seeded.
inline void autorunswitches(i32 w, i32 h, u32 seed) {
    switch_autorun = 1;
    switch_mapw = w;
    switch_maph = h;
    RANDOMIZE(seed);
    realrandomizeseed(seed);
}

// The unattended game of a w x h map from the seed, set up as setupgame sets it up; false when
// the set-up fails.
inline bool setupautorun(i32 w, i32 h, u32 seed) {
    autorunswitches(w, h, seed);
    return setupgame();
}

// The turn driver started on the game that is set up as on a loaded one, at month `month`: the
// driver plays on from there to the game's end or its month limit. start's result.
inline i32 playfrom(i32 month) {
    laddat_global = 1;
    gameturn = month;
    activeplayer = 0;
    return start(0);
}

}  // namespace textgame
