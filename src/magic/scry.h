// Scrying: showing a player distant squares with everything on them until its next turn.
#pragma once

#include "base/short.h"

// Scries the disc of radius (squares, dx^2 + dy^2 <= radius^2) around (x, y) for player: seen now
// for every allied slot, scried (3) for player; spare is not read. With send set a network client
// would send the scried squares to the server.
void doscry(i32 player, i32 x, i32 y, i32 spare, i32 send, f32 radius);
// count single squares at the ends of random walks of walk steps from (x, y), then (x, y) itself.
void doscatterscry(i32 player, i32 x, i32 y, i32 count, i32 walk);
// The commander's paid scrying at (x, y): fx_scry power / 10 as radius, fx_scrycost gold, 3 AP.
void sum_scry(i32 cnr, i32 x, i32 y);
// Sets knownby to level within radius for every slot allied with player (every slot for -1);
// spare is not read.
void revealsquares(i32 player, i32 x, i32 y, i32 spare, i32 level, f32 radius);
