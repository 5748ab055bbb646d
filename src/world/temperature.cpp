// Square temperature and snow.
#include "world/temperature.h"

#include "world/squares.h"
#include "world/state.h"
#include "world/rulehooks.h"
#include "world/terrainquery.h"
#include "world/ground.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/planes.h"

i32 getclosestts(u32 mask2, u32 mask, i32 x, i32 y, i32 r, i32* ox, i32* oy) {
    *ox = *oy = -1;
    i32 pl = coord2plane(x, y);
    if (pl < 0) return 0;
    i32 best = -1;
    for (i32 sx = x - r; sx <= x + r; sx++) {
        for (i32 sy = y - r; sy <= y + r; sy++) {
            i32 t = getterrain(sx, sy);
            if (t < 1 || !validterrain(t)) continue;
            if ((terrdata[t].flags2 & mask2) != mask2 || (terrdata[t].flags & mask) != mask) continue;
            if (coord2plane(sx, sy) != pl) continue;
            i32 d2 = (sx - x) * (sx - x) + (sy - y) * (sy - y);
            if (best >= 0 && d2 >= best) continue;
            best = d2;
            *ox = sx;
            *oy = sy;
        }
    }
    return best >= 0 ? 1 : 0;
}

static i32 dist2(i32 x, i32 y, i32 ox, i32 oy) { return (ox - x) * (ox - x) + (oy - y) * (oy - y); }

i32 gettemperature(i32 x, i32 y) {
    if (!onmap(x, y)) return 25;
    i32 t = square[x][y].basetemp;
    i32 s = season;
    if (coord2plane(x, y) == PLANE_ORVANDE) {
        i32 ox, oy;
        if (getclosestts(TF2_SEASONREVERSAL, 0, x, y, 3, &ox, &oy) && dist2(x, y, ox, oy) <= 10)
            s = s + 2 > 3 ? s - 2 : s + 2;
        if (getclosestts(TF2_COLDSOURCE, 0, x, y, 5, &ox, &oy)) {
            i32 d2 = dist2(x, y, ox, oy);
            if (d2 <= 25) t -= IMAX(50 - 2 * d2, 5);
        }
        if (s == 2) t -= 49;
        if (s == 0) t += 15;
    }
    t += square[x][y].tempmod;
    i32 ex, ey;
    if (worldhook.closestsecondsun && worldhook.closestsecondsun(x, y, 10, &ex, &ey)) {
        i32 w = 150 - dist2(x, y, ex, ey);
        if (w >= -2) t += w / 3;
    }
    return t;
}

i32 issnowy(i32 x, i32 y) {
    if (x < 0 || y < 0 || !onmap(x, y)) return 0;
    i32 g = getground(x, y);
    switch (coord2plane(x, y)) {
        case PLANE_INFERNO:
            return g == 0 || g == 6 ? 1 : 0;
        case PLANE_ORVANDE:
            if (g == 6) return 1;
            if (indesertpart(x, y) || issea(x, y)) return 0;
            return gettemperature(x, y) <= 0 ? 1 : 0;
        default:
            return g == 6 ? 1 : 0;
    }
}
