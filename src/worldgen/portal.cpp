// Portal groups: finding, counting, knowledge along portals and the destruction of gateways.
#include "worldgen/portal.h"

#include "world/orders.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/rulehooks.h"
#include "worldgen/plane.h"

// The world in use, bounded by the grid.
static i32 cols() { return IMIN(worldxsize, MAXWORLDX); }
static i32 rows() { return IMIN(worldysize, MAXWORLDY); }
// Guards the index into a square's knownby array.
static bool slotok(i32 p) { return p >= 0 && p < MAXPLAYERS; }

// Collects the candidates first and then draws once among them. An exx that no square has, such as
// -1, excludes nothing.
i32 findportal(i32 nr, i32* x, i32* y, i32 exx, i32 exy) {
    *x = *y = -1;
    i32 cx[100], cy[100];
    i32 n = 0;
    // Both loops test n, because the inner one ending at 100 would otherwise let the next column
    // write past cx and cy.
    for (i32 sx = 0; sx < cols() && n < 100; sx++) {
        for (i32 sy = 0; sy < rows() && n < 100; sy++) {
            // The absolute value lets exits match as well as entrances. nr must be positive: 0
            // would match squares without a portal.
            if (IABS(square[sx][sy].portal) != nr || (sx == exx && sy == exy)) continue;
            cx[n] = sx;
            cy[n] = sy;
            n++;
        }
    }
    if (n == 0) return 0;
    i32 k = GFARAND(n);
    *x = cx[k];
    *y = cy[k];
    return 1;
}

i32 countportals2(i32 owner, i32 pl, i32 nr) {
    i32 n = 0;
    for (i32 sx = 0; sx < cols(); sx++) {
        for (i32 sy = 0; sy < rows(); sy++) {
            const squarerec& s = square[sx][sy];
            // Exits are dropped before the number is compared, so a negative nr counts nothing.
            if (s.portal <= 0 || (nr != 0 && s.portal != nr)) continue;
            if (owner != -1 && s.owner != owner) continue;
            if (pl != -1 && coord2plane(sx, sy) != pl) continue;
            n++;
        }
    }
    return n;
}

i32 countportals(i32 pl) { return countportals2(-1, pl, 0); }

// Asks for the walking cost to each entrance in the plane's rectangle and keeps the lowest.
i32 closestportal(i32 cnr, i32* x, i32* y) {
    *x = *y = -1;
    if (cnr < 0) return 0;
    i32 fx, fy;
    getpos(com2unit(cnr), &fx, &fy);
    i32 pl = coord2plane(fx, fy);
    if (pl < 0) return 0;
    const planerec& p = plane[pl];
    i32 best = 999999;
    for (i32 sx = p.x; sx < p.x + p.w; sx++) {
        for (i32 sy = p.y; sy < p.y + p.h; sy++) {
            if (!onmap(sx, sy) || square[sx][sy].portal <= 0) continue;
            i32 dx, dy;
            // Without a waytogo hook each cost is -4, which the next test rejects, so the function
            // returns 0.
            i32 cost = worldhook.waytogo ? worldhook.waytogo(cnr, fx, fy, sx, sy, 100000, &dx, &dy) : -4;
            // A cost equal to the best is passed over, so on a tie the first square in column
            // order stays.
            if (cost < 0 || cost >= best) continue;
            best = cost;
            *x = sx;
            *y = sy;
        }
    }
    return best < 999999 ? 1 : 0;
}

i32 portalsknown(i32 player, i32 pl) {
    // A negative player skips the knowledge test and must be handled before slotok, which would
    // reject it.
    if (player < 0) return countportals2(-1, pl, 0);
    if (!slotok(player)) return 0;
    i32 x0 = 0, y0 = 0, x1 = cols(), y1 = rows();
    if (pl >= 0) {
        // Must come before plane[pl] is read, as it bounds the index.
        if (pl > highestplane || pl >= MAXPLANES) return 0;
        x0 = plane[pl].x;
        y0 = plane[pl].y;
        x1 = x0 + plane[pl].w;
        y1 = y0 + plane[pl].h;
    }
    i32 n = 0;
    for (i32 sx = x0; sx < x1; sx++)
        for (i32 sy = y0; sy < y1; sy++)
            if (onmap(sx, sy) && square[sx][sy].portal > 0 && square[sx][sy].knownby[player] > 0) n++;
    return n;
}

i32 anyportalknown(i32 player, i32 pl) {
    if (player >= 0 && !slotok(player)) return 0;
    i32 x0 = 0, y0 = 0, x1 = cols(), y1 = rows();
    if (pl >= 0) {
        if (pl > highestplane || pl >= MAXPLANES) return 0;
        // Every square of the plane lies in its rectangle (for player < 0 the square must also
        // belong to the plane, as countportals2 asks).
        x0 = plane[pl].x;
        y0 = plane[pl].y;
        x1 = x0 + plane[pl].w;
        y1 = y0 + plane[pl].h;
    }
    for (i32 sx = x0; sx < x1; sx++)
        for (i32 sy = y0; sy < y1; sy++) {
            if (!onmap(sx, sy) || square[sx][sy].portal <= 0) continue;
            // The conditional spans the whole test: a real player needs knowledge of the square, a
            // negative one only needs it to lie on the plane, or pl to be negative.
            if (player >= 0 ? square[sx][sy].knownby[player] > 0 : pl < 0 || coord2plane(sx, sy) == pl) return 1;
        }
    return 0;
}

i32 senseportalnbr(i32 player, i32 nr) {
    if (!slotok(player)) return 0;
    i32 n = 0;
    for (i32 sx = 0; sx < cols(); sx++) {
        for (i32 sy = 0; sy < rows(); sy++) {
            squarerec& s = square[sx][sy];
            // Only squares at 0 are raised, so higher knowledge is never lowered to 1 and a
            // repeated call returns 0.
            if (IABS(s.portal) != nr || s.knownby[player] != 0) continue;
            s.knownby[player] = 1;
            n++;
        }
    }
    return n;
}

i32 senseportals(i32 player) {
    if (!slotok(player)) return 0;
    i32 n = 0;
    for (i32 sx = 0; sx < cols(); sx++) {
        for (i32 sy = 0; sy < rows(); sy++) {
            const squarerec& s = square[sx][sy];
            // Sensing gives level 1 and this asks for 2, so newly sensed squares do not set off
            // further groups. A second seen entrance of the same group adds 0: with three squares,
            // one seen and two unknown, the total is 2.
            if (s.knownby[player] >= 2 && s.portal > 0) n += senseportalnbr(player, s.portal);
        }
    }
    return n;
}

// Relies on the gateway terrains being numbered without a gap between these two.
static bool isgateway(i32 t) { return t >= TERR_GATEWAYTOINFERNO && t <= TERR_GATEWAY; }

i32 candestroyportal(i32 x, i32 y) { return isgateway(getterrain(x, y)) ? 1 : 0; }

i32 destroyportal(i32 player, i32 x, i32 y, i32 both) {
    if (x < 0 || y < 0) return 0;
    i32 t = getterrain(x, y);
    if (t < 0) return 0;
    bool changed = false;
    if (isgateway(t)) {
        // A refused terrain change stops here, before the portal number is touched, so the square
        // stays as it was.
        if (!alterterrainif(x, y, t, -1, TERR_DESTROYEDGATEWAY)) return 0;
        changed = true;
    }
    i32 n = square[x][y].portal;
    if (n != 0) {
        // The number was saved in n and is cleared before the group is wrecked, so the scans below
        // do not match this square again.
        square[x][y].portal = 0;
        changed = true;
        if (both) {
            // Two calls because destroyportals matches the sign exactly. They pass both as 0, so
            // the recursion ends after one level.
            destroyportals(player, n);
            destroyportals(player, -n);
        }
    }
    if (!changed) return 0;
    notealteredsquare(x, y);
    return 1;
}

i32 destroyportals(i32 player, i32 nr) {
    // Without this, 0 would match every square with no portal number and wreck the gateways among
    // them.
    if (nr == 0) return 0;
    i32 n = 0;
    for (i32 sx = 0; sx < cols(); sx++)
        for (i32 sy = 0; sy < rows(); sy++)
            if (square[sx][sy].portal == nr) n += destroyportal(player, sx, sy, 0);
    return n;
}
