// The world map as the frame loop and the cameras reach it: one frame of the map, the army tokens
// and marks over it, the conversions between squares and GUI pixels, and the ground pictures.
#pragma once

#include "base/short.h"
#include "mapview/groundpic.h"
#include "mapview/tokens.h"

// One frame of the map of viewplane as the player knows it; dt in milliseconds. Nothing (and no
// state changed) for a negative player.
void drawmap(i32 player, i32 dt);
// Lower-left corner in GUI pixels of square (x, y) by the current view.
void map2screencoords(i32 x, i32 y, f32* sx, f32* sy);
// The square under GUI pixel (sx, sy) (y up); -1, -1 outside the world.
void screen2mapcoords(i32 sx, i32 sy, i32* x, i32* y);
// Fills fixrandom from the system generator on its first call.
void initfixrandom();

// The fog-edge sprites (of "terrain.trs") of square (x, y) for player p, in drawing order, into
// out (at most 12); returns their count. Off the map counts as unknown.
i32 fogedges(i32 p, i32 x, i32 y, i32* out);

// The frame's clock, for checks: the summed frame times and the ms left to the next burn tick.
u32 mapframetime();
i32 mapburntime();
