// Terrain requirements: one number naming where something may happen. 0 or more names a terrain
// (every row of that name), a negative number a group of squares.
#pragma once

#include "base/short.h"

inline constexpr int NEGTERRREQS = 55;
// Texts shown for the groups, indexed by -treq: 0 "--nil--", 1 to 51 the group names, then the
// three end markers.
extern const char* const negterrreqstr[NEGTERRREQS];

// 1 when square (x, y) meets the requirement. Off the map, without terrain or outside every plane
// nothing is met. A requirement outside -100..300 is fatal ("bad treq %d").
i32 terrreqok(i32 treq, i32 x, i32 y);
// A square of the plane (any plane of the world for pl < 0) meeting the terrain requirement.
// 500,000 draws, x first; on failure 0 and (-1, -1).
i32 randloc(i32 pl, i32 treq, i32* x, i32* y);
// As randloc, with min..max squares of the 3 x 3 block (itself included) meeting neartreq.
i32 randlocnear(i32 pl, i32 treq, i32 neartreq, i32 min, i32 max, i32* x, i32* y);
