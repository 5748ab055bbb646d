// World rules the turn rules call that later work builds: each does the least its service asks
// and fakes no result (terrain change, spies and scouts, monthly unit effects, fires, hazards and
// moving armies).
#pragma once

#include "base/short.h"

i32 tempchangeterrain();            // terrain follows temperature; no changes yet (0)
void findkillnoncombatants();       // defenders kill spies and scouts; none are killed yet
void damagefromfires(i32 p);        // fire damage to p's units; none yet
void monthlyuniteffects(i32 p);     // the monthly effects on p's units; none yet
void spreadallfires();              // fires spread and burn out; nothing changes yet
void runhatreds();                  // strife between hating units; none yet
void drowncheck();                  // units on water drown; none yet
void burnsquare(i32 x, i32 y);      // sets the square alight; nothing burns yet
void gaininsanity(i32 unr, i32 n);  // the unit's commander grows insane; nothing yet
// n random walks from (x, y) turning a square into terrain t; 0 placed yet.
i32 alterterrains(i32 x, i32 y, i32 t, i32 n, i32 treq);
// Moves commander c (with its group) to the neighbouring square; -1 (refused) until moving exists.
i32 move(i32 c, i32 x, i32 y);
