// The independents and the special players: placing summon strings on the map, the monthly
// generation at sites, the wandering of their armies by the terrain tastes of their leaders, and
// the turns of the Inferno (slot 20) and of Hades (slot 19).
#pragma once

#include "base/short.h"
#include "worldgen/populate.h"

extern u16 moved_bool[500][160];  // 1 on every square an army moved onto this turn; indexed [x][y]
extern i32 infernoactive;         // 1 once the Inferno breeds devils; stays 1

// popstring: the summon-string placer of the populators (worldgen/populate.h).
// Places the string on a free land square at or next to (x, y) (up to four GFARAND tries); nothing
// near the map's edge or on a square owned by another player than player and 16.
void sitepop(i32 player, i32 x, i32 y, const char* text);
// The month's breeding at forests, graveyards, capitols, lairs, pits and the other sites.
void independentgeneration();
// Gives every living unit of from on (x, y) to to; how many, 0 when either is below 0.
i32 changeloyalty(i32 x, i32 y, i32 from, i32 to);

// The terrain tastes of a unit's type (its movement-type bits): 1 or 0.
i32 lovesterrain(i32 unr, i32 x, i32 y);
i32 likesterrain(i32 unr, i32 x, i32 y);
i32 hatesterrain(i32 unr, i32 x, i32 y);

// 1 when a living commander on (x, y) wanders by its own rules (wanderer, or the Inferno's or
// Hades' wanderer of that owner).
i32 indepwanderarmyhere(i32 x, i32 y);
// The unit leading the army of (x, y): a commander before other units, then the strongest, then
// the lowest number; -1 none.
i32 indeplead(i32 x, i32 y);

// Moves every army of player one step by its tastes.
void moveallindependents(i32 player);
// May move the army of (x, y); only units holding every bit of the masks move (0, 0: all).
void independentmove(i32 x, i32 y, u32 mthi, u32 mtlo);
// Up to tries + 1 random one-step tries; taste 2 loved terrain, 1 loved or liked, 3 any. 1 moved.
i32 independentmove2(i32 x, i32 y, i32 taste, i32 tries, u32 mthi, u32 mtlo);
// Moves the masked units of the army owner of (x, y) to (tx, ty): 1 moved (or nothing matched),
// 0 refused.
i32 oneindepmove(i32 x, i32 y, i32 tx, i32 ty, u32 mthi, u32 mtlo);
// One step of a lone random mover.
void onerandommove(i32 unr);

void runinfernoplayer(i32 p);  // slot 20
void runhadesplayer(i32 p);    // slot 19
