// The computer player's turn: its purchases, the moves of every commander toward its best plan,
// the memory of enemy strengths and its trade; its plan names and its count of citadels.
#pragma once

#include "base/short.h"

extern i32 ai_strongestarmy;  // strongest army of another player on the main world, this turn

// The whole slot of computer player p.
void runaiplayer(i32 p);
// The move phase of p's commanders.
void moveallcomputercommanders(i32 p);
// 1 if the step of cnr by (dx, dy) is to be refused (the Void, thin ice, fire).
i32 dangerousmove(i32 cnr, i32 dx, i32 dy);
// "planned ritual '%s'", "no planned ritual", or "no com" for a commander outside
// 0..highestcommander; one static buffer, overwritten by the next call.
const char* aiplanstr(i32 cnr);
// The squares owned by p that count as a citadel for p, over the whole map.
i32 countcitadels(i32 p);
// The same count, but the scan stops once it reaches most: min(countcitadels(p), most).
i32 countcitadelsupto(i32 p, i32 most);
