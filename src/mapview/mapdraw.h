// The world map as the frame loop and the cameras reach it: one frame of the map, the army tokens
// and marks over it, the conversions between squares and GUI pixels, and the ground pictures.
#pragma once

#include "base/short.h"

// One frame of the map of viewplane as the player knows it; dt in milliseconds.
void drawmap(i32 player, i32 dt);
// Path marks, markers and (flag not 0) army tokens of the visible squares; nothing for player < 0.
void drawmapchits(i32 player, i32 dt, i32 flag);
// Lower-left corner in GUI pixels of square (x, y) by the current view.
void map2screencoords(i32 x, i32 y, f32* sx, f32* sy);
// The square under GUI pixel (sx, sy) (y up); -1, -1 outside the world.
void screen2mapcoords(i32 sx, i32 sy, i32* x, i32* y);
void FlushBackground(i32 plane);  // deletes the ground pictures of the plane (-1 all)
void validateground(i32 plane);   // marks the plane's ground picture for rebuilding where grounds changed
