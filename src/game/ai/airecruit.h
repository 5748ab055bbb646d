// The computer player's recruitment and trade: buying from the month's offers at its citadels,
// keeping gold and iron in reserve, balancing ranged against melee troops and commanders against
// troops, marking guards, and choosing the month's trade order.
#pragma once

#include "base/short.h"

inline constexpr int AISAVERES = 15;  // resource kinds 0..14
// Resources the player sets aside this month for a ritual it could not pay (1 = saving).
extern i16 aisaveres[AISAVERES];
void airesetsaveres();
// Units and commanders each slot's computer player has bought since the counters were last
// cleared; kept for the game's statistics and the debug log.
extern i32 aiunitsbought[21];

// The month's purchases of computer player p (0..20; fatal "air: bad p" above); table generator.
void airecruit(i32 p);
// Buys troop offer k at (x, y): new or converted units, guard marks on the home citadel (table
// generator), the costs taken.
void computerbuymen(i32 p, i32 k, i32 x, i32 y);
// Buys the named commander of offer k at (x, y) (its body a converted unit for a converting offer).
void computerbuycommander(i32 p, i32 k, i32 x, i32 y);
// p's living units, all (x = -1) or those on (x, y): commanders, and ranged and other units.
void armycomposition(i32 p, i32 x, i32 y, i32* coms, i32* melee, i32* ranged);
// Sets p's trade order for the month (table generator for gem users and low iron).
void aisetuptrade(i32 p);
