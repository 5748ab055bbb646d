// The map editor's rules on the world it edits: painting with the brush, shifting and resizing the
// grid, fixing players' starts and stripping the special terrain. The editor screen (game/screen/
// mapeditor.h) calls them; none draws from the table generator.
#pragma once

#include "base/short.h"

// The plain terrain that replaces terrain t when the special terrain is removed: lakes, rivers,
// coral, the other planes' grounds and a few sites are kept; woods become Forest, hills Mountains,
// jungles Jungle, deserts Desert, mines Mountains and everything else Plain. A bridge becomes a
// River here; removefancyterrain gives it the water beside it.
i32 unfancyterr(i32 t);
// Every square of the grid gets unfancyterr of its terrain (through putterrain); a bridge gets the
// water of its first neighbour (west, east, north, south) that is river or sea, else River.
void removefancyterrain();
// "Connect River Parts": a dry square between two river squares in a row or a column, or beside
// two river squares that touch only at a corner, becomes river (frozen when both ends are frozen);
// one pass over the grid as it was. Returns the squares changed.
i32 connectriverparts();
// Moves the terrain of the whole grid by (dx, dy) squares; squares moved in from outside get Shallow
// Sea. Names, flags and the other fields stay where they are.
void scrollmap(i32 dx, i32 dy);
// The editor's width and height boxes: n <= 0 (cancelled, empty) changes nothing and returns 0;
// otherwise n is held to 10..499 (10..159 for the height), the columns (rows) added get Shallow
// Sea, the squares beyond a smaller edge are kept in memory, the main plane takes the new size;
// returns 1.
i32 setmapwidth(i32 n);
i32 setmapheight(i32 n);
// Paints the (2r + 1) x (2r + 1) brush centred on (x, y), the squares on the grid only: spec -1
// paints terrain t, spec 0 clears the flag word, any other spec is ORed into it.
void paintbrush(i32 x, i32 y, i32 r, i32 t, i32 spec);
// Fixes the start of player slot p (0..15) on square (x, y) of the grid, or frees it (x = -1).
// 1 done, 0 for a slot or square out of range.
i32 setplayerstart(i32 p, i32 x, i32 y);
// The fixed player whose start is (x, y), -1 none.
i32 playerstartat(i32 x, i32 y);
// Makes the edited map one plane covering the grid (the editor edits the main world alone) and
// every square of the whole array known and seen by player 0, so the whole map is drawn.
void editorshowall();
