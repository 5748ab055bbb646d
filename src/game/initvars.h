// The reset of the whole game state.
#pragma once

// Resets the whole game state for a new game or before a load: world record, squares, rituals,
// selection, wandering-monster slots, items on squares, army cache, player slots, units, counters.
void initvars();
