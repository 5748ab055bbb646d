// Services of the layers above the world rules that the unit, item, follower, picker and afterlife
// rules call: terrain requirements, coasts and random squares of world creation, ritual schools,
// spells, battle strength and afflictions, the unit chooser, the network game and teleporting.
// Each is a function pointer that the owning layer registers at start-up (registerunithooks in
// game/unithooks.cpp fills those that exist); an unset hook has the quiet answer stated beside it,
// so the rules run alone in tests and tools.
#pragma once

#include "base/short.h"

struct unithooks {
    // Built services.
    i32 (*terrreqok)(i32 treq, i32 x, i32 y);          // unset: 0, nothing meets it
    i32 (*iscoast)(i32 x, i32 y);                      // unset: 0
    i32 (*randloc)(i32 pl, i32 treq, i32* x, i32* y);  // unset: 0 and (-1, -1)
    i32 (*getritpow)(i32 cnr, i32* level);             // first ritual school; unset: 0
    i32 (*manstrength)(i32 unr);                       // fighting strength; unset: 0
    // Services later issues build; unset: nothing happens.
    void (*learnstartspells)(i32 unr);                       // the unit's start spells
    void (*enforceactivespells)(i32 unr);                    // memorised spells follow the known ones
    void (*getstartrituals)(i32 cnr);                        // the commander's start rituals
    void (*leveluprituals)(i32 cnr, i32 school, i32 level);  // rituals of the school up to level
    void (*getminoraffliction)(i32 unr);                     // one random minor affliction
    // The human player's unit chooser: a unit of the army on (x, y), or -1; unset: -1 (cancelled).
    i32 (*chooseunit)(const char* title, i32 x, i32 y, i32 mode, i32 player);
    // Network client: the units an order changed (called only by orderscope, world/orders.h).
    void (*sendunitstoserver)(i32 player, i32 count, const i32* units);
    // Moves one unit, or everything on a square, keeping the army cache, sight and ownership.
    void (*teleportunit)(i32 unr, i32 x, i32 y);
    void (*teleportsquare)(i32 fromx, i32 fromy, i32 tox, i32 toy);
    // Resets the computer players' plan of a new commander (c_plan, c_oldx, c_oldy 0; c_destx,
    // c_desty, c_olddestx, c_olddesty -1; c_nbrofplans kept).
    void (*resetcomplan)(i32 cnr);
};

extern unithooks unithook;  // all null until registered

// The calls of the built services, with the unset answers above.
i32 unit_terrreqok(i32 treq, i32 x, i32 y);
i32 unit_iscoast(i32 x, i32 y);
i32 unit_randloc(i32 pl, i32 treq, i32* x, i32* y);
i32 unit_getritpow(i32 cnr, i32* level);
i32 unit_manstrength(i32 unr);
