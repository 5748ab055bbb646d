// Services of the layers above the world rules that the unit, item, follower, picker and afterlife
// rules call: ritual schools, spells, battle strength, the unit chooser, the network game and
// teleporting.
// Each is a function pointer that the owning layer registers at start-up (registerunithooks in
// game/unithooks.cpp fills those that exist); an unset hook has the quiet answer stated beside it,
// so the rules run alone in tests and tools.
#pragma once

#include "base/short.h"

struct unithooks {
    // Built services.
    i32 (*getritpow)(i32 cnr, i32* level);  // first ritual school; unset: 0
    i32 (*manstrength)(i32 unr);            // fighting strength; unset: 0
    i32 (*armystrength)(i32 x, i32 y);      // a square's army with its fortification; unset: 0
    // Services later issues build; unset: nothing happens.
    void (*learnstartspells)(i32 unr);                       // the unit's start spells
    void (*enforceactivespells)(i32 unr);                    // memorised spells follow the known ones
    void (*getstartrituals)(i32 cnr);                        // the commander's start rituals
    void (*leveluprituals)(i32 cnr, i32 school, i32 level);  // rituals of the school up to level
    // The human player's unit chooser (ui/armyview.h): a unit of the active player on (x, y), or
    // -1 when cancelled; cancelable adds "cancel", fortmode 1 lays out the indoor battlefield.
    i32 (*chooseunit)(const char* title, i32 x, i32 y, i32 cancelable, i32 fortmode);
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
i32 unit_getritpow(i32 cnr, i32* level);
i32 unit_manstrength(i32 unr);
i32 unit_armystrength(i32 x, i32 y);
