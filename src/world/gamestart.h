// Program-start defaults of the game state.
#pragma once

// Battle delay 400000, output on, no units or commanders, no way-finding avoidance, AI level 2 and
// no trade for every slot, bless list (40, 1); then the consistency check "geninit".
void general_init();
