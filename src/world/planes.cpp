// The plane list and the mapping of squares and units to planes.
#include "world/planes.h"

#include "world/players.h"
#include "world/unit.h"

// Maps squares to planes by testing rectangles, of which entries 0 to highestplane are in use.
// planeshiftcoords finds the source plane with coord2plane and carries the offset within it over
// to the target rectangle.
planerec plane[MAXPLANES];
i32 highestplane = -1;

i32 coord2plane(i32 x, i32 y) {
    for (i32 k = 0; k <= highestplane && k < MAXPLANES; k++) {
        const planerec& p = plane[k];
        // Right and bottom edges are excluded, so neighbouring planes do not share a column.
        if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h) return k;
    }
    return -1;
}

i32 plane2indepplayer(i32 pl) {
    switch (pl) {
        case PLANE_INFERNO:
            return PLAYER_INFERNO;
        case PLANE_HADES:
            return PLAYER_HADES;
        case PLANE_VOID:
            return PLAYER_HORRORS;
        default:
            return PLAYER_INDEPENDENTS;
    }
}

i32 unit2plane(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return -1;
    return coord2plane(unit[unr].x, unit[unr].y);
}

void planeshiftcoords(i32 pl, i32* x, i32* y) {
    i32 s = coord2plane(*x, *y);
    // A plane not in use has no rectangle to fold into.
    if (s < 0 || pl < 0 || pl > highestplane || pl >= MAXPLANES) return;
    const planerec& from = plane[s];
    const planerec& to = plane[pl];
    if (to.w < 1 || to.h < 1) return;
    // An offset past the target's size wraps: 95 on a width of 40 becomes 15.
    i32 dx = *x - from.x, dy = *y - from.y;
    while (dx >= to.w) dx -= to.w;
    while (dy >= to.h) dy -= to.h;
    // Coming from a larger plane, both offsets are kept off the border: on a width of 40, 2
    // becomes 4 and 38 becomes 35.
    if (from.w > to.w || from.h > to.h) {
        dx = dx <= 3 ? 4 : IMAX(IMIN(dx, to.w - 5), 0);
        dy = dy <= 3 ? 4 : IMAX(IMIN(dy, to.h - 5), 0);
    }
    *x = to.x + dx;
    *y = to.y + dy;
}
