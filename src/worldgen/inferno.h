// The Inferno (plane 2): a core of at most 44 x 44 squares in three zones (frozen, infernal,
// burning) joined by magma rivers, riddled with ash caves and tunnels, and set in Cave Wall; with
// the infernal sites and the seven citadels of its lords.
#pragma once

#include "base/short.h"

// The centre of the first cave, where the Citadel of Abaddon stands; set by addinfernalplane.
extern i32 abaddon_homex, abaddon_homey;

// Adds plane 2 of the main world's size and shapes it. Returns 2; any other plane number is fatal
// ("wrong inferno plane"), and so is finding no place for the first cave ("bad cave loc"). A later
// cave without a place is left out.
i32 addinfernalplane();
// Digs cave i (marked 9) at a random inner square of the Inferno whose 3 x 3 block is all Cave
// Wall: the first has 15 squares and becomes the home of Abaddon, the others 6 to 12. Without such
// a square the first is fatal ("bad cave loc") and any other is left out (0, and a debug line).
i32 makeinfernalcave(i32 i, i32* x, i32* y);
// Scatters the mountains, forests, swamps, settlements, towers and bridges of the zones, and the
// sites and citadels on squares of the zone marks. Returns 2.
i32 infernalplanespecterr();
