// Wandering-monster slots and the crusade's target.
#pragma once

#include "base/short.h"

inline constexpr int MAXWM = 10;

extern i16 wmtype[MAXWM];  // -1 free slot; cleared by the new-game set-up, saved with the game
extern i16 wmspeed[MAXWM];
extern i32 crusadetargetp;  // the player under crusade, -1 none (set when a crusade starts)

// The first free wandering-monster slot, -1 when all ten are in use.
i32 freewm();
