// Battlefield path finding: a flood of step counts from the goal, diagonal steps costing one.
#include "base/dbg.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/movement.h"

i16 fightpathcost[512 * 20];

// The flood is done over a breadth-first queue: it gives the same counts as repeated sweeps (each
// cell the least number of steps from the goal over cells the unit fits on), in one pass.
i32 fightfindpath2(i32 unr, i32 tx, i32 ty, i32* dx, i32* dy) {
    *dx = *dy = 0;
    if (unr < 0 || tx < 0 || ty < 0) return -1;
    // Only the columns in use are ever read.
    i32 used = (bgwidth < 512 ? bgwidth : 512) * 20;
    for (i32 i = 0; i < used; i++) fightpathcost[i] = -1;
    i32 ux, uy;
    if (!getbatpos(unr, &ux, &uy)) return -1;
    if (!unitfitshere(unr, tx, ty, 4)) return -1;
    static i32 queue[512 * 20];
    // Whether the unit fits on a cell is asked once per cell, the unit itself once per search.
    static i8 fits[512 * 20];
    for (i32 i = 0; i < bgwidth * BGMAXHEIGHT; i++) fits[i] = -1;
    unitfloor floor = unitfloorof(unr);
    auto fit = [&](i32 x, i32 y) {
        i8& f = fits[x * BGMAXHEIGHT + y];
        if (f < 0) f = floorfits(floor, x, y) ? 1 : 0;
        return f == 1;
    };
    i32 head = 0, tail = 0;
    fightpathcost[tx * 20 + ty] = 0;
    queue[tail++] = tx * 20 + ty;
    const i32 self = ux * 20 + uy;
    while (head < tail && fightpathcost[self] < 0) {
        i32 c = queue[head++];
        i32 cx = c / 20, cy = c % 20, n = fightpathcost[c] + 1;
        for (i32 ny = cy - 1; ny <= cy + 1; ny++)
            for (i32 nx = cx - 1; nx <= cx + 1; nx++) {
                if (nx < 0 || ny < 0 || nx >= bgwidth || ny >= bgheight) continue;
                i32 k = nx * 20 + ny;
                if (fightpathcost[k] >= 0 || !fit(nx, ny)) continue;
                fightpathcost[k] = static_cast<i16>(n);
                queue[tail++] = k;
            }
    }
    if (fightpathcost[self] < 0) return -1;
    i32 m = -1;
    for (i32 y = uy - 1; y <= uy + 1; y++)
        for (i32 x = ux - 1; x <= ux + 1; x++) {
            if (x < 0 || y < 0 || x >= bgwidth || y >= bgheight) continue;
            i32 c = fightpathcost[x * 20 + y];
            if (c >= 0 && (m < 0 || c < m)) {
                m = c;
                *dx = x - ux;
                *dy = y - uy;
            }
        }
    bug2(m < 0, "ffp2");
    for (i32 y = uy - 1; y <= uy + 1; y++)
        for (i32 x = ux - 1; x <= ux + 1; x++) {
            if (x < 0 || y < 0 || x >= bgwidth || y >= bgheight) continue;
            if (fightpathcost[x * 20 + y] == m && GFARAND(100) < 50) {
                *dx = x - ux;
                *dy = y - uy;
            }
        }
    return fightpathcost[self];
}

i32 fightfindpath(i32 unr, i32 target, i32* dx, i32* dy) {
    *dx = *dy = 0;
    if (unr < 0 || target < 0) return -1;
    i32 tx, ty;
    if (!getbatpos(target, &tx, &ty)) return -1;
    return fightfindpath2(unr, tx, ty, dx, dy);
}
