// Squares around a player's home: the extra sites of a class near its start citadel, and a square
// where something friendly may appear for a player.
#pragma once

#include "base/short.h"

// Random walk of at most 10,000 steps from (x, y) to the first square fit for a bonus site (land,
// no citadel, changeable, no portal, not marked unfit, no gold); there terrain bonus is put for
// player and the square is marked unfit for further sites. Nothing when no square was found.
void bonusterrain(i32 x, i32 y, i32 bonus, i32 player);
// The player's citadel with athome while it holds it; otherwise up to 8,000,000 random squares of
// the main plane (its outer ring excluded) that the player sees, are free of enemies (and of any
// army with empty), carry every specials bit of specmask, belong to nobody, the independents or the
// player, are not water and have terrain t1..t4 (t1 -1: any). The sight test is dropped after
// 3,000,000 tries and the terrain test after 2,000,000. 1 found; 0 with (x, y) the last square
// tried, or (-1, -1) for a player below 0.
i32 getfriendlylocation(i32 player, i32 athome, i32 empty, u32 specmask, i32 t1, i32 t2, i32 t3, i32 t4, i32* x,
                        i32* y);
