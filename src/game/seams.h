// Game-driver services that later work builds: heroes, recruitment offers and showing moves.
#pragma once

#include "base/short.h"

// Services of the computer players and the recruitment that later work builds.
void herocreation(i32 p);                              // no hero arrives yet
void createshoplist(i32 p);                            // no offers are made yet
i32 dangerousmove(i32 cnr, i32 dx, i32 dy);            // 0: no step is called dangerous yet
void startviewmove(i32 unr, i32 x, i32 y, i32 delay);  // moves are not shown yet
void endviewmove(i32 result, i32 pause);
