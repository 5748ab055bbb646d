// Services of the layers above the world rules that those rules call: spells and rituals, battle
// afflictions, the unit chooser, the network game and teleporting. Each is a function pointer that
// the layer owning the service registers at start-up; while one is unset the call does nothing
// (the chooser answers "cancelled"), so the rules run alone in tests and tools.
#pragma once

#include "base/short.h"

struct worldhooks {
    void (*learnstartspells)(i32 unr);                       // the unit's start spells
    void (*enforceactivespells)(i32 unr);                    // memorised spells follow the known ones
    void (*getstartrituals)(i32 cnr);                        // the commander's start rituals
    void (*leveluprituals)(i32 cnr, i32 school, i32 level);  // rituals of the school up to level
    void (*getminoraffliction)(i32 unr);                     // one random minor affliction
    // The unit chooser of the human player: a unit of the army on (x, y), or -1 when cancelled.
    i32 (*chooseunit)(const char* title, i32 x, i32 y, i32 mode, i32 player);
    void (*sendunitstoserver)(i32 player, i32 count, const i32* units);  // network client only
    // Moves one unit, or everything on a square, with the army cache, sight and ownership.
    void (*teleportunit)(i32 unr, i32 x, i32 y);
    void (*teleportsquare)(i32 fromx, i32 fromy, i32 tox, i32 toy);
    // Resets the computer players' plan of a new commander (c_plan, c_oldx, c_oldy 0; c_destx,
    // c_desty, c_olddestx, c_olddesty -1; c_nbrofplans kept).
    void (*resetcomplan)(i32 cnr);
};

extern worldhooks worldhook;  // all null until registered
