// Round effects and clouds: the lasting conditions that act on every unit at the end of a round
// (regeneration, decay, confusion, shaking off sleep and the like, fire, ice, poison, digestion)
// and the cell effects (poison clouds, flames, Mirror Wall illusions, the Wall of Torment).
#pragma once

#include "base/short.h"

// mode 0 a normal round, 1 an aftermath round.
void doallturneffects(i32 mode);
i32 doturneffects(i32 unr, i32 mode);  // the unit's effects; its pause total (0 for unr < 0)
i32 makeclouds(i32 unr);               // the unit's poison aura as clouds; the number of cells
void executeclouds(i32 mode);          // cell effects on the units in them
void removeclouds();                   // ages the clouds at the start of a round, renews Vafur Flames
void clearclouds();                    // no cloud and no flames left on the grid
