// Random squares under a terrain requirement and a condition on ownership or occupation, and small
// square queries. Every picker draws from the table generator (x first, then y) and, when it finds
// nothing within its tries, answers 0 with (-1, -1): never a square that failed its tests.
#pragma once

#include "base/short.h"

inline constexpr i32 PICKERTRIES = 500000;
inline constexpr i32 CLOSELOCS = 1024;  // squares randcloseloc considers at most
inline constexpr i32 LOCSTRLEN = 100;

// Text buffer shared by locationstr and locstr: each call overwrites the previous result.
extern char locstr_data[LOCSTRLEN];

// Up to tries squares of the plane (the world for plane < 0) meeting treq whose owner is not on
// player's team.
i32 randhostileloc(i32 player, i32 plane, i32 treq, i32* x, i32* y, i32 tries);
// A square meeting treq that is empty or owned by player's team (500,000 tries).
i32 randfriendlyloc(i32 player, i32 plane, i32 treq, i32* x, i32* y);
// A square owned by player meeting treq (500,000 tries); x and y may be null.
i32 randownedloc(i32 player, i32 plane, i32 treq, i32* x, i32* y);
// The first square (x outer, y inner) owned by player that meets treq; x and y may be null.
i32 ownsloc(i32 player, i32 treq, i32* x, i32* y);
// One of the first 1,024 squares (x outer, y inner) of the plane meeting treq, by distance from
// (x0, y0): the nearest with 30 percent, else each further one in turn with 30 percent.
i32 randcloseloc(i32 plane, i32 treq, i32 x0, i32 y0, i32* x, i32* y);

// Squares of the plane (the world for plane < 0) whose terrain has every bit of both masks.
i32 countterrspec(i32 plane, u32 flags2mask, u32 flagsmask);
// 1 when the block of radius r around (x, y) holds a coast that is not a lake or a river.
i32 coastnearby(i32 x, i32 y, i32 r);
// Over the living units of owner (-1 all) on (x, y): the total of getunitfx(fx, sum) when sum is
// non-zero, else the largest value, at least 0. 0 for negative x or y.
i32 getsquarefx(i32 owner, i32 x, i32 y, i32 fx, i32 sum);
// The living unit on the plane (-1 any) whose largest value of fx lies in min..max nearest to
// (x, y) by |dx| + |dy| (ties: the lower number); -1 none.
i32 findclosestfx(i32 plane, i32 x, i32 y, i32 fx, i32 min, i32 max);
// Library level 0..3 of the square's terrain.
i32 librarylevel(i32 x, i32 y);
// "<terrain>[x,y]", or "noterr[x,y]"; in locstr_data.
const char* locationstr(i32 x, i32 y);
// The terrain name, with " (enemy controlled)" when the owner is not on player's team; "[x,y]"
// without terrain; in locstr_data.
const char* locstr(i32 player, i32 x, i32 y);
