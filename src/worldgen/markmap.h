// The mark map: one scratch mark per square on which the generators shape regions before they
// decide terrain. Indexed x * 160 + y; 0 no mark, other codes belong to their callers. Scans over
// the world that draw visit rows outer and columns inner; marks compare as signed 16-bit values.
#pragma once

#include "base/short.h"

inline constexpr i32 MARK_RIVER = 5555;  // course of a main-world river

extern i16 markmapdata[500 * 160];
extern i16* savedmmdata;  // one saved copy of the whole map from the guarded heap, or null
// Working grid of mapmarkriver, indexed like the mark map: each square's least cost to the last
// river's target as far as the search went (20,000 unreached).
extern i16 bestriver[500 * 160];

void clearmapmarks();
void putmapmark(i32 x, i32 y, i32 mark);  // ignored off the map
i32 getmapmark(i32 x, i32 y);             // 0 off the map
void savemapmarks();
void restoremapmarks();             // copies the saved map back and frees it; nothing without one
i32 countmapmarks(i32 lo, i32 hi);  // squares of the world in use with a mark in lo..hi
void markmapall(i32 mark);          // every square of the world in use
// The rectangle of columns x..x+w-1 and rows y..y+h-1; squares off the map skipped.
void markmapsquare(i32 x, i32 y, i32 w, i32 h, i32 mark);
// Marks every square of terrain t with a square of terrain t2 in its 3 x 3 block; returns how many.
i32 markmapneighbors(i32 t, i32 t2, i32 mark);
// Marks n new squares, each reached by a random walk from (x, y) through the squares already
// marked; nothing for x < 0. Gives up after 1,000,001 steps.
void markmapblob(i32 x, i32 y, i32 n, i32 mark);
// As markmapblob, never on the outermost ring of the map, and for t >= 0 only where the whole
// 3 x 3 block is terrain t (a step elsewhere is undone).
void markmapcave(i32 x, i32 y, i32 t, i32 n, i32 mark);
// Every marked square gets terrain t with the chance pct percent (one GFARAND(100) per marked
// square when pct is below 100); returns how many changed.
i32 mapmarks2terrmaybe(i32 mark, i32 t, i32 pct);
i32 mapmarks2terr(i32 mark, i32 t);
// Every marked square of terrain from (-1 any) gets terrain to; returns how many.
i32 mapmarkchangeterr(i32 mark, i32 from, i32 to);
// A random square (system generator) carrying the mark, of terrain t (-1 any) and, for changeable
// above 0, changeable. 10,000,001 draws; 1, or 0 and (-1, -1) on failure.
i32 randommarkloc(i32 mark, i32 t, i32 changeable, i32* x, i32* y);
// Marks the least-cost course from (x1, y1) toward (x2, y2): costs are drawn per square (mode 1
// favours running inside Cave Wall and Magma River, mode 2 avoids Cave Wall), then the course
// follows falling cost distance to the target and stops at the target or on reaching sea. The
// start square is not marked. A start on no plane is fatal ("mmr: bad plane"). Returns 1.
i32 mapmarkriver(i32 x1, i32 y1, i32 x2, i32 y2, i32 mark, i32 mode);
// The cost of entering (x, y) for the last river: the one it read, or for a square it did not
// read, the one it would have read on the terrain as it stands now. 0 off the map or before any river.
i32 rivercostat(i32 x, i32 y);
// A main-world river: the course of mapmarkriver turned into River, other marks kept. Returns 1.
i32 makeriver(i32 x1, i32 y1, i32 x2, i32 y2);
