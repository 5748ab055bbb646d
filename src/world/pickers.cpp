// Location pickers and square queries.
#include "world/pickers.h"

#include <cstdio>
#include <cstdlib>

#include "base/maths.h"
#include "base/random.h"
#include "world/army.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unithooks.h"
#include "world/unitfx.h"
#include "world/unitplaces.h"
#include "world/planes.h"
#include "world/terrreq.h"
#include "world/terrainquery.h"

// Finds squares by random draws or full scans and answers small questions about squares and units.
// For the random pickers, areaof turns a plane number into a rectangle, pick draws squares from
// it, and a lambda from each picker decides whether a square will do. Results go out through
// setout. The draws share one generator, so changing their number or order changes what later
// draws give. The text functions write to this one buffer, so a result must be used or copied
// before the next call.
char locstr_data[LOCSTRLEN];

namespace {

// The area a picker draws from: a plane in use, or the whole world for a negative plane. A plane
// number not in use has no area, so nothing is drawn and nothing found.
struct area {
    i32 x, y, w, h;
    // False for an empty rectangle as well, so draw does not ask for a random number from an empty
    // range.
    bool valid;
};

area areaof(i32 pl) {
    if (pl < 0) return {0, 0, worldxsize, worldysize, worldxsize > 0 && worldysize > 0};
    if (!planeinuse(pl)) return {0, 0, 0, 0, false};
    const planerec& p = plane[pl];
    return {p.x, p.y, p.w, p.h, p.w > 0 && p.h > 0};
}

// A rectangle with x 100 and w 50 gives columns 100 to 149.
void draw(const area& a, i32* x, i32* y) {
    *x = a.x + GFARAND(a.w);
    *y = a.y + GFARAND(a.h);
}

// A null pointer is skipped, so a caller can ask just whether a square exists.
void setout(i32* x, i32* y, i32 vx, i32 vy) {
    if (x) *x = vx;
    if (y) *y = vy;
}

// Draws up to tries squares of the plane until accept says yes.
template <typename Accept>
i32 pick(i32 pl, i32 tries, i32* x, i32* y, Accept accept) {
    // Set before anything can fail, so each failing return leaves (-1, -1) behind.
    setout(x, y, -1, -1);
    area a = areaof(pl);
    if (!a.valid) return 0;
    // A square can be drawn more than once, so failure does not prove that no square fits.
    for (i32 i = 0; i < tries; i++) {
        i32 sx, sy;
        draw(a, &sx, &sy);
        if (accept(sx, sy)) {
            setout(x, y, sx, sy);
            return 1;
        }
    }
    return 0;
}

}  // namespace

i32 randhostileloc(i32 player, i32 pl, i32 treq, i32* x, i32* y, i32 tries) {
    return pick(pl, tries, x, y,
                [&](i32 sx, i32 sy) { return terrreqok(treq, sx, sy) && !sameteam(getsquareowner(sx, sy), player); });
}

// An empty square passes whoever owns it; the team test matters only for occupied ones.
i32 randfriendlyloc(i32 player, i32 pl, i32 treq, i32* x, i32* y) {
    return pick(pl, PICKERTRIES, x, y, [&](i32 sx, i32 sy) {
        return terrreqok(treq, sx, sy) && (getarmyhere(sx, sy) == 0 || sameteam(getsquareowner(sx, sy), player));
    });
}

// The owner must be the player itself; a teammate's square does not count.
i32 randownedloc(i32 player, i32 pl, i32 treq, i32* x, i32* y) {
    return pick(pl, PICKERTRIES, x, y,
                [&](i32 sx, i32 sy) { return getsquareowner(sx, sy) == player && terrreqok(treq, sx, sy); });
}

// A full scan over all planes without random draws, so 0 here does mean that no square fits.
i32 ownsloc(i32 player, i32 treq, i32* x, i32* y) {
    setout(x, y, -1, -1);
    for (i32 sx = 0; sx < worldxsize && sx < MAXWORLDX; sx++)
        for (i32 sy = 0; sy < worldysize && sy < MAXWORLDY; sy++)
            if (square[sx][sy].owner == player && terrreqok(treq, sx, sy)) {
                setout(x, y, sx, sy);
                return 1;
            }
    return 0;
}

i32 randcloseloc(i32 pl, i32 treq, i32 x0, i32 y0, i32* x, i32* y) {
    setout(x, y, -1, -1);
    area a = areaof(pl);
    if (!a.valid) return 0;
    // Static, so the candidates of one call are overwritten by the next.
    static i32 dist[CLOSELOCS], lx[CLOSELOCS], ly[CLOSELOCS];
    i32 n = 0;
    for (i32 sx = a.x; sx < a.x + a.w && n < CLOSELOCS; sx++)
        for (i32 sy = a.y; sy < a.y + a.h && n < CLOSELOCS; sy++)
            if (terrreqok(treq, sx, sy)) {
                // The larger of the two offsets counts: 3 across and 5 down is distance 5.
                dist[n] = IMAX(std::abs(sx - x0), std::abs(sy - y0));
                lx[n] = sx;
                ly[n] = sy;
                n++;
            }
    if (n == 0) return 0;
    bubblesortlow_intintint(dist, lx, ly, n);
    i32 chosen = 0;
    // The nearest square is taken at once in 30 cases of 100. Otherwise the second gets 21 percent
    // (0.7 * 0.3), the third 14.7, and so on; if the walk accepts none, chosen is still 0 and the
    // nearest wins after all.
    if (GFARAND(100) > 29)
        for (i32 i = 1; i < n; i++)
            if (GFARAND(100) < 30) {
                chosen = i;
                break;
            }
    setout(x, y, lx[chosen], ly[chosen]);
    return 1;
}

i32 countterrspec(i32 pl, u32 flags2mask, u32 flagsmask) {
    area a = areaof(pl);
    if (!a.valid) return 0;
    i32 n = 0;
    for (i32 sx = a.x; sx < a.x + a.w; sx++)
        for (i32 sy = a.y; sy < a.y + a.h; sy++) {
            i32 t = getterrain(sx, sy);
            if (!validterrain(t)) continue;
            const terrrec& r = terrdata[t];
            // A mask of 0 sets no condition, so two zero masks count every square with valid
            // terrain.
            if ((r.flags2 & flags2mask) == flags2mask && (r.flags & flagsmask) == flagsmask) n++;
        }
    return n;
}

// A radius of 1 looks at nine squares, the centre included; a negative radius looks at none and
// gives 0.
i32 coastnearby(i32 x, i32 y, i32 r) {
    for (i32 sx = x - r; sx <= x + r; sx++)
        for (i32 sy = y - r; sy <= y + r; sy++) {
            if (!iscoast(sx, sy)) continue;
            i32 t = getterrain(sx, sy);
            if (t != TERR_LAKE && t != TERR_LAKE2 && t != TERR_RIVER) return 1;
        }
    return 0;
}

i32 getsquarefx(i32 owner, i32 x, i32 y, i32 fx, i32 sum) {
    if (x < 0 || y < 0) return 0;
    i32 result = 0;
    forunitsat(x, y, [&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || (owner != -1 && r.owner != owner)) return false;
        i32 v = getunitfx(u, fx, sum);
        if (sum)
            result += v;
        else if (v > result)
            result = v;
        // False keeps the walk going, since every unit on the square has to be seen.
        return false;
    });
    return result;
}

i32 findclosestfx(i32 pl, i32 x, i32 y, i32 fx, i32 min, i32 max) {
    i32 best = -1, bestdist = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.mnr < 0 || r.x < 0 || r.y < 0) continue;
        if (pl != -1 && coord2plane(r.x, r.y) != pl) continue;
        i32 v = getunitfx(u, fx, 0);
        // A unit whose value is 0 also qualifies when the range includes 0.
        if (v < min || v > max) continue;
        i32 d = std::abs(r.x - x) + std::abs(r.y - y);
        // The strict comparison keeps the earlier unit on a tie.
        if (best < 0 || d < bestdist) {
            best = u;
            bestdist = d;
        }
    }
    return best;
}

i32 librarylevel(i32 x, i32 y) {
    i32 t = getterrain(x, y);
    if (t <= 0 || !validterrain(t)) return 0;
    u32 f = terrdata[t].flags2;
    // The two bits add up, so terrain with both is level 3.
    return ((f & TF2_LIBRARY1) ? 1 : 0) + ((f & TF2_LIBRARY2) ? 2 : 0);
}

const char* locationstr(i32 x, i32 y) {
    if (validterrain(getterrain(x, y)))
        std::snprintf(locstr_data, sizeof locstr_data, "%s[%d,%d]", getterrname(x, y), x, y);
    else
        std::snprintf(locstr_data, sizeof locstr_data, "noterr[%d,%d]", x, y);
    return locstr_data;
}

const char* locstr(i32 player, i32 x, i32 y) {
    if (!validterrain(getterrain(x, y)))
        std::snprintf(locstr_data, sizeof locstr_data, "[%d,%d]", x, y);
    else if (sameteam(getsquareowner(x, y), player))
        std::snprintf(locstr_data, sizeof locstr_data, "%s", getterrname(x, y));
    else
        std::snprintf(locstr_data, sizeof locstr_data, "%s (enemy controlled)", getterrname(x, y));
    return locstr_data;
}
