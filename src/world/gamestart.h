// Program-start defaults of the game state.
#pragma once

// Battle delay 400000, output on, no units or commanders, AI level 2 and no trade for every slot,
// bless list (40, 1); then the consistency check "geninit". The way-finding's avoided player and
// class start at -1 with the way-finding itself.
void general_init();
