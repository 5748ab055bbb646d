// Ground types of the squares.
#include "mapview/ground.h"

#include "game/squares.h"
#include "worldgen/plane.h"

// Ground reads and writes are checked against the map, and a write that changes the value marks
// its plane in bgaltered for rebuilding.
i32 bgaltered[6];

i32 getground(i32 x, i32 y) { return onmap(x, y) ? square[x][y].ground : -1; }

void putground(i32 x, i32 y, i32 ground) {
    i32 pl = coord2plane(x, y);
    if (pl < 0 || !onmap(x, y) || ground < 0 || ground > MAXGROUND) return;
    if (square[x][y].ground == ground) return;
    square[x][y].ground = static_cast<i16>(ground);
    bgaltered[pl] = 1;
}
