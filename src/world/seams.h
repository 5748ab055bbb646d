// World rules the game driver calls that later work builds: each does the least its service asks
// and fakes no result. The turn rules (turn start and end, the month's end, wanderers, immortals,
// start-up defaults).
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

// One step of a commander and its followers to (x, y): 0 done; -1 bad commander, -2 same square,
// -5 may not move, -6 may not enter, -8 off the plane, -9 neither a neighbour nor the other end of
// a portal of its square. Stand-in for the army step of the turn rules: it pays the step's points,
// moves the army, recounts both squares, takes an unheld square (maybeconqsquare) and updates what
// the owner sees there; it has none of the step's other effects yet.
i32 move(i32 cnr, i32 x, i32 y);
