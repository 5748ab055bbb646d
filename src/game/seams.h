// Game-driver screens that later work builds: the new-game set-up.
#pragma once

#include "base/short.h"

// The new-game set-up; 0 when cancelled. Stand-in until the set-up is built: it reports that a new
// game cannot be set up yet and returns 0, so no game starts.
i32 chooseyourgame(i32 mode);

// Services of the computer players and the recruitment that later work builds.
void herocreation(i32 p);                    // no hero arrives yet
void createshoplist(i32 p);                  // no offers are made yet
i32 dangerousmove(i32 cnr, i32 dx, i32 dy);  // 0: no step is called dangerous yet
