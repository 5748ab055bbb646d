// Falling snow and drifting ash of the fog backdrops: small textured squares in the 3-D scene that
// drift through a box in front of the camera, each spinning about two axes for a fixed life.
#pragma once

#include "base/short.h"

inline constexpr int MAXSNOW = 20000;
// Flake pictures of "misc.trs": snow, ash, ember ash, and the two round flakes that face the
// camera unturned (clear of the resource tokens 69 .. 83).
inline constexpr i32 SNOWFLAKE = 62, ASHFLAKE = 63, EMBERFLAKE = 64, SNOWFACING1 = 65, SNOWFACING2 = 68;

struct snowrec {
    f32 x, y, z;       // position in the scene's units
    f32 spin1, spin2;  // degrees
    f32 life;          // seconds left; a flake with life <= 0 is free
};

extern snowrec snow[MAXSNOW];
extern i32 highestsnow;     // highest slot that may be in use, -1 none
extern i32 lowestfreesnow;  // no slot below it is free

// The flake type: picture, drift per second (of every live flake) and the life of new flakes.
extern i32 snowsprfile, snowspr;
extern f32 snowdx, snowdy, snowdz, snowlife;

void ResetSnow();
void SetSnowType(i32 sprfile, i32 spr, f32 dx, f32 dy, f32 dz, f32 life);
i32 NewSnow(f32 x, f32 y, f32 z);  // the slot, -1 when every slot is in use
// n flakes at random points of the box (x0, y0, z0) + (wx, wy, wz); the last NewSnow result, or n
// itself for n <= 0.
i32 CreateSnow(i32 n, f32 x0, f32 y0, f32 z0, f32 wx, f32 wy, f32 wz);
void MoveAllSnow(f32 dt);
// Draws the flakes of slots offs, offs + step, ... with sprite spr of sprite file sprfile; a step
// below 1 or a negative offs is a programming error and fatal.
void DrawSomeSnow(i32 sprfile, i32 spr, i32 step, i32 offs);
void DrawAllSnow();
