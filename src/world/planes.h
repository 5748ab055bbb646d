// The planes of the world: rectangles of the one square grid, side by side along x from column 0,
// and the mapping of squares and units to them. The world generator makes and grows them.
#pragma once

#include "base/short.h"

inline constexpr int MAXPLANES = 6;
inline constexpr int PLANE_ORVANDE = 0;
inline constexpr int PLANE_AGARTHA = 1;
inline constexpr int PLANE_INFERNO = 2;
inline constexpr int PLANE_HADES = 3;
inline constexpr int PLANE_ELEMENTAL = 4;
inline constexpr int PLANE_VOID = 5;

struct planerec {
    char name[32];
    i32 x;  // left edge in world squares
    i32 y;  // top edge; always 0
    i32 w;
    i32 h;
};

extern planerec plane[MAXPLANES];
extern i32 highestplane;  // last plane in use, -1 none

// 1 when pl names a plane in use.
inline bool planeinuse(i32 pl) { return pl >= 0 && pl <= highestplane && pl < MAXPLANES; }

// The plane whose rectangle holds (x, y), or -1.
i32 coord2plane(i32 x, i32 y);
// Player slot of the independents of the plane.
i32 plane2indepplayer(i32 pl);
// Plane of the unit's square, -1 for a bad unit or one off the map.
i32 unit2plane(i32 unr);
// Rewrites (x, y) to the matching square of plane pl; unchanged for pl < 0 or a square on no plane.
void planeshiftcoords(i32 pl, i32* x, i32* y);
