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

