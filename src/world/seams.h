// World rules the game driver calls that later work builds: each does the least its service asks
// and fakes no result. The turn rules (turn start and end, the month's end, wanderers, immortals,
// start-up defaults).
// World rules the turn rules call that later work builds: each does the least its service asks
// and fakes no result (terrain change, spies and scouts, monthly unit effects, fires, hazards and
// moving armies).
#pragma once

#include "base/short.h"

void beforeturn(i32 p, i32 show);           // the start of a player's turn; does nothing yet
void afterturn(i32 p);                      // the end of a player's turn; does nothing yet
void aftergameturn();                       // the month's end of the whole world; does nothing yet
void moveallwanderingmonsters(i32 player);  // moves the wandering armies; none move yet
void moveplayerloners(i32 p);               // random movers after p's slot; none move yet
void moveplayerstupids(i32 p);              // stupid units after p's slot; none move yet
i32 returnimmortals();                      // immortals re-form; none yet (0 returned)
// Program-start defaults: battle delay 400000, output on, no units or commanders, AI level 2 and no
// trade for every slot, bless pair (40, 1).
void general_init();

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
// The dead of kinds 0 and 1 on the commander's square rise as its followers, and the dead animals
// and beasts; none rise yet.
void raisedead(i32 cnr);
void raiseanimals(i32 cnr);
// Moves commander c (with its group) to the neighbouring square; -1 (refused) until moving exists.
i32 move(i32 c, i32 x, i32 y);
