// Battlefield movement.
#include "battle/movement.h"

#include "base/dbg.h"
#include "base/random.h"
#include "base/soundcues.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/park.h"
#include "battle/rounds.h"
#include "battle/show.h"
#include "battle/sides.h"
#include "battle/target.h"
#include "battle/weaponhit.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Chooses a unit's step in battle and carries it out on the grid. advanceunit first tries a step
// set by panic, confusion, rank, walls and the general advance; if that does not move the unit, it
// looks for a free cell beside an enemy, then leaps or walks a path towards a target. The
// teleport, flying and ordinary steps go through fightmove, which alone here shifts units on the
// grid and settles those pushed aside. The target stays in unit[].battletarget between calls, so
// fightinitunits must clear it before a new battle.
static bool onfield(i32 x, i32 y) { return x >= 0 && y >= 0 && x < bgwidth && y < bgheight; }
// A unit without a type (mnr below 0) counts as front rank, so mondata is not read with a negative
// index.
static i32 rankof(i32 unr) { return unit[unr].mnr >= 0 ? mondata[unit[unr].mnr].rank : 1; }
// Defenders advance towards lower columns, everyone else towards higher ones.
static i32 advancedir(i32 unr) { return sameteam(unitowner(unr), fight_defender) ? -1 : 1; }

// getbatunit gives a unit at its anchor cell only, so a unit covering several cells is counted
// once. ranged may be null.
i32 noftroops(i32 team, i32* ranged) {
    i32 n = 0, r = 0;
    for (i32 x = 0; x < bgwidth; x++)
        for (i32 y = 0; y < bgheight; y++) {
            i32 u = getbatunit(x, y);
            if (u < 0 || !sameteam(unitowner(u), team)) continue;
            n++;
            if (israngedunit(u)) r++;
        }
    if (ranged) *ranged = r;
    return n;
}

// Counts living, mobile units of the team whose rank lies in minrank to maxrank, both ends
// included. advanceunit uses it to see whether anyone is left in front.
i32 countrankunits(i32 team, i32 minrank, i32 maxrank) {
    i32 n = 0;
    const i32 *us, *xs, *ys;
    i32 k = gridunitlist(&us, &xs, &ys);
    auto count = [&](i32 u) {
        if (unit[u].hp < 1 || isimmobile(u) || !sameteam(unitowner(u), team)) return;
        i32 r = rankof(u);
        if (r >= minrank && r <= maxrank) n++;
    };
    // A negative k means there is no ready list of units, so the grid is scanned for anchors
    // instead.
    if (k >= 0) {
        for (i32 i = 0; i < k; i++) count(us[i]);
    } else {
        for (i32 x = 0; x < bgwidth; x++)
            for (i32 y = 0; y < bgheight; y++)
                if (getbatunit(x, y) >= 0) count(getbatunit(x, y));
    }
    if (dbglevel >= 1) Dbg_printf("cru: p%d %d-%d = %d\n", team, minrank, maxrank, n);
    return n;
}

i32 insidezoc(i32 unr) {
    i32 bx, by;
    if (!getbatpos(unr, &bx, &by)) return -1;
    i32 w = unitwidth(unr), h = unitheight(unr), owner = unitowner(unr);
    // The scan covers the footprint and a ring one cell wide: a 2 x 2 unit at (5, 5) looks at
    // columns and rows 4 to 7 and skips itself.
    for (i32 y = by - 1; y <= by + h; y++)
        for (i32 x = bx - 1; x <= bx + w; x++) {
            i32 u = unitinsquare(x, y);
            if (u < 0 || u == unr || sameteam(unitowner(u), owner)) continue;
            if (!(getres(u) & RES_NOZOC)) return 1;
        }
    return 0;
}

// Takes the first fitting neighbour in column order, left to right, and draws nothing. On 0 the
// step stays (0, 0).
i32 fightkillermove(i32 unr, i32* dx, i32* dy) {
    *dx = *dy = 0;
    i32 bx, by;
    if (!getbatpos(unr, &bx, &by)) return 0;
    i32 owner = unitowner(unr);
    for (i32 x = bx - 1; x <= bx + 1; x++)
        for (i32 y = by - 1; y <= by + 1; y++) {
            if (!onfield(x, y) || getbatunit(x, y) >= 0 || !unitfitshere(unr, x, y, 0)) continue;
            if (adjacentenemies(owner, x, y) < 1) continue;
            *dx = x - bx;
            *dy = y - by;
            return 1;
        }
    return 0;
}

// Everything that can refuse the move is checked before the grid changes. A unit not yet on the
// field may be placed too, but then there is no slide, facing or direction.
i32 fightmove(i32 unr, i32 x, i32 y, i32 mode, i32 slide) {
    if (!onfield(x, y) || !unitfitshere(unr, x, y, mode)) return 0;
    i32 ox, oy;
    bool was = getbatpos(unr, &ox, &oy);
    i32 move = was ? x - ox : 0;
    i32 w = unitwidth(unr), h = unitheight(unr);
    struct displaced {
        i32 u, x, y;
    } d[16];
    i32 nd = 0;
    for (i32 cx = x; cx < x + w; cx++)
        for (i32 cy = y; cy < y + h; cy++) {
            i32 u = unitinsquare(cx, cy);
            if (u < 0 || u == unr) continue;
            if (dbglevel >= 1) Dbg_printf("displacing %s at %d,%d\n", unitname(u), cx, cy);
            bug2(nd >= 16, "too many displaced");
            d[nd++] = {u, cx, cy};
            // Removing the unit at once clears its other cells as well, so a large unit is listed
            // only once, with the first of its cells met.
            removefrombg(u);
        }
    if (was) {
        removefrombg(unr);
        bgsquare[ox * BGMAXHEIGHT + oy].slidex = bgsquare[ox * BGMAXHEIGHT + oy].slidey = 0;
    }
    setbatunit(unr, x, y);
    if (slide && was) {
        // The offset points back to the old cell: a step from column 5 to 6 stores -999, so the
        // token is shown arriving from the left.
        bgsquare[x * BGMAXHEIGHT + y].slidex = static_cast<i16>(-999 * (x - ox));
        bgsquare[x * BGMAXHEIGHT + y].slidey = static_cast<i16>(-999 * (y - oy));
    }
    if (was && x < ox) unit[unr].facing = -1;
    if (was && x > ox) unit[unr].facing = 1;
    i32 trample = nd > 0 ? getunitfx(unr, fx_trample, 1) : 0;
    for (i32 i = 0; i < nd; i++) {
        i32 u = d[i].u;
        bool placed = false;
        if (sameteam(unitowner(u), unitowner(unr)) && move != 0) {
            // A teammate goes to the column just behind the mover: stepping right from column 5 to
            // 6 puts it in column 5, a swap of places. Others, and teammates that do not fit
            // there, are placed from their old cell.
            i32 bx = move > 0 ? x - 1 : x + w;
            if (bx >= 0 && unitfitshere(u, bx, d[i].y, 3)) {
                putintofighthere(u, bx, d[i].y);
                placed = true;
            }
        }
        if (!placed) putintofight(u, d[i].x, d[i].y, 3);
        if (trample > 0) {
            if (i == 0) BATTLETEXT(1, "%s tramples", unitname(unr));
            // The blow comes after the displaced unit has been put back, so it is struck at its
            // new place.
            weaponhit(unr, u, 96, trample, 0, 1, nullptr, 0);
        }
    }
    if (trample > 0 && nd > 0) {
        soundfx(sfx_hitimpact);
        SlideTokens(-1);
        Pause(delay / 2);
    }
    return 1;
}

i32 advanceunit_teleport(i32 unr) {
    if (unr < 0 || rankof(unr) < 1) return 0;
    // Each try draws a new target and a cell up to one column and row from its anchor; after 100
    // failures the unit stays put.
    for (i32 k = 0; k < 100; k++) {
        i32 t = getrandtarget(unr, 100, 9, 1, 2);
        if (t < 0) return 0;
        i32 tx, ty;
        getbatpos(t, &tx, &ty);
        i32 x = tx + GFARAND(3) - 1;
        i32 y = ty + GFARAND(3) - 1;
        if (safelocation(unr, x, y) && fightmove(unr, x, y, 1, 0)) return 1;
    }
    return 0;
}

i32 advanceunit_flying(i32 unr) {
    if (unr < 0 || rankof(unr) < 1) return 0;
    i32 bx, by;
    if (!getbatpos(unr, &bx, &by)) return 0;
    i32 dir = advancedir(unr);
    // Fliers leap only within their own half; from the middle column on they no longer do.
    if ((dir == 1 && bx >= bgwidth / 2) || (dir == -1 && bx <= bgwidth / 2)) return 0;
    i32 d;
    closestenemy(unr, &d);
    if (d < 3) return 0;
    // The longest leap is tried first, straight along the row.
    for (i32 k = 3; k >= 1; k--) {
        i32 x = bx + k * dir;
        if (safelocation(unr, x, by) && fightmove(unr, x, by, 1, 1)) return 1;
    }
    return 0;
}

static i32 clampi(i32 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : v; }

// Returns 1 only when the unit moved; a call returning 0 may still have changed its target or
// taken it off in flight.
i32 advanceunit(i32 unr, i32 hold) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    i32 bx, by;
    if (!getbatpos(unr, &bx, &by) || isimmobile(unr) || isincapacitated(unr)) return 0;
    unitrec& u = unit[unr];
    i32 owner = unitowner(unr);
    bool defender = sameteam(owner, fight_defender);
    i32 dir = defender ? -1 : 1;
    // Holding applies only to a defender at or right of the middle column, and only up to round
    // 49.
    if (!(defender && bx >= bgwidth / 2 && warturn <= 49)) hold = 0;
    i32 trample = getunitfx(unr, fx_trample, 1);
    i32 mode = trample >= 1 ? 3 : 1;
    i32 dx = 0, dy = 0;
    i32 w = unitwidth(unr), h = unitheight(unr);
    u64 aff = getaff(unr);
    bool panicked = aff & AFF_PANIC;
    bool onbattlement = bgsquare[bx * BGMAXHEIGHT + by].flags & BG_BATTLEMENT;
    i32 rank = rankof(unr);
    bool walled = false;
    if (panicked) {
        dir = -dir;
        dx = dir;
        mode = 2;
        // The right edge allows for the width: a unit two columns wide is there when its anchor is
        // in column bgwidth - 2.
        if ((dir < 0 && bx == 0) || (dir > 0 && bx >= bgwidth - w)) {
            BATTLETEXT(1, "%s flees the battlefield", unitname(unr));
            fearunit(unr);
            return 0;
        }
    } else if ((aff & AFF_CONFUSION) && GFARAND(100) < 75) {
        // Either draw can give 0, and then no step is chosen here and the unit goes on to the
        // target search below.
        if (GFARAND(100) < 50)
            dx = 1 - GFARAND(3);
        else
            dy = 1 - GFARAND(3);
    } else {
        // Teleporters (the movement type that pays no terrain cost) jump; fliers leap.
        if ((getmonmt(u.mnr) & MT_NOTERRAINCOST) && !hold && advanceunit_teleport(unr)) return 1;
        if (isflying(unr) && u.battletarget < 0 && !hold && !fight_ambush && advanceunit_flying(unr)) return 1;
        // The distance to the nearest enemy matters to back and middle ranks only (the search
        // draws nothing, so front ranks skip it).
        if (rank < 1 && !israngedunit(unr) && countrankunits(owner, rank + 1, 1) < 1) {
            // With no mobile teammate left in a higher rank, a unit that does not shoot takes the
            // front rank itself and stops waiting.
            rank = 1;
        } else if (rank < 1) {
            i32 d;
            closestenemy(unr, &d);
            // Before round 50 the back rank waits while an enemy is nearer than 21, the middle
            // rank while one is nearer than 13.
            if (rank == -1 && d < 21 && warturn < 50) return 0;
            if (rank == 0 && d < 13 && warturn < 50) return 0;
        }
        if (defender && rank < 1 && onbattlement) {
            // Along the wall the unit steps only to another free battlement cell on its left,
            // otherwise it stays. This step skips the zone of control test.
            if (bx < 1 || !(bgsquare[(bx - 1) * BGMAXHEIGHT + by].flags & BG_BATTLEMENT) ||
                !unitfitshere(unr, bx - 1, by, 0))
                return 0;
            dx = -1;
            dy = 0;
            walled = true;
        }
        if (!walled) {
            // Tramplers ignore zones of control; for others a -1 from insidezoc also ends the
            // move.
            if (insidezoc(unr) != 0 && trample < 1) return 0;
            if (hold && bx <= bgwidth / 2) return 0;
            if (u.battletarget < 0 && !fight_ambush) {
                dx = dir;
                i32 minx, maxx;
                getenemyteampos(owner, &minx, &maxx);
                // The advance ends level with the farthest enemy column, or more than one column
                // past the middle.
                bool none = dir > 0 ? (bx >= maxx || bx > bgwidth / 2 + 1) : (bx <= minx || bx < bgwidth / 2 - 1);
                if (none) {
                    dx = dy = 0;
                } else if ((dir > 0 ? bx >= minx - 1 : bx <= maxx + 1) && GFARAND(100) < 75) {
                    // Near the enemy's first column the unit mostly drifts towards the middle row.
                    // Going right in the upper half it tries (1, 1), then (0, 1), then (1, 0).
                    dy = by <= bgheight / 2 ? 1 : -1;
                    if (!unitfitshere(unr, bx + dx, by + dy, mode)) {
                        dx = 0;
                        if (!unitfitshere(unr, bx + dx, by + dy, mode)) {
                            dx = dir;
                            dy = 0;
                        }
                    }
                } else {
                    dx = dir;
                    dy = 0;
                }
            }
        }
    }
    i32 moved = 0;
    if (dx != 0 || dy != 0) {
        i32 nx = bx + dx, ny = by + dy;
        // A fleeing unit skips the safelocation test and needs only to fit.
        if (mode == 2 || safelocation(unr, nx, ny)) moved = fightmove(unr, nx, ny, mode, 1);
    }
    // A holding unit behind the front rank ends here even if it did not move, so it does not leave
    // its wall to chase a target.
    if (!panicked && hold && rank < 1 && onbattlement) return moved;
    if (moved) return 1;
    if (!getbatpos(unr, &bx, &by)) return 0;
    i32& target = u.battletarget;
    // A stored target is dropped once it has joined the unit's own side, died or left the grid.
    if (target >= 0 &&
        (sameteam(unitowner(target), owner) || unit[target].hp < 1 || !getbatpos(target, nullptr, nullptr)))
        target = -1;
    if (mode == 1 && fightkillermove(unr, &dx, &dy)) {
        if (dbglevel >= 1) Dbg_printf("%s(%d) got killer move %d,%d\n", unitname(unr), unr, dx, dy);
        if (fightmove(unr, bx + dx, by + dy, 1, 1)) return 1;
    }
    if (target < 0) {
        i32 t = getrandgoodtarget(unr, 0);
        if (t >= 0) target = t;
    }
    if (target >= 0 && isflying(unr)) {
        i32 tx, ty;
        getbatpos(target, &tx, &ty);
        for (i32 reach = 3; reach >= 2; reach--) {
            i32 lx = clampi(tx - bx, -reach, reach), ly = clampi(ty - by, -reach, reach);
            // When the leap would end on the target's own cell it stops one column short: a target
            // 2 columns to the right gives lx 1.
            if (lx == tx - bx && ly == ty - by) lx = tx >= bx ? tx - bx - 1 : tx - bx + 1;
            if (safelocation(unr, bx + lx, by + ly) && fightmove(unr, bx + lx, by + ly, mode, 1)) return 1;
        }
    }
    if (target < 0) return 0;
    i32 d = fightfindpath(unr, target, &dx, &dy);
    if (dbglevel >= 1)
        Dbg_printf("pathfinding %s -> %s = %d,%d (dist %d)\n", unitname(unr), unitname(target), dx, dy, d);
    // With no way to the anchor cell, the cell right of the target is tried, then the one below it
    // in the upper half or above it in the lower half.
    if (d < 0) {
        i32 tx, ty;
        getbatpos(target, &tx, &ty);
        i32 tw = unitwidth(target), th = unitheight(target);
        d = fightfindpath2(unr, tx + tw, ty, &dx, &dy);
        if (dbglevel >= 1)
            Dbg_printf("alternative path %s -> %s = %d,%d (dist %d)\n", unitname(unr), unitname(target), dx, dy, d);
        if (d < 0) {
            d = fightfindpath2(unr, tx, ty < bgheight / 2 ? ty + th : ty - th, &dx, &dy);
            if (dbglevel >= 1)
                Dbg_printf("alternative path %s -> %s = %d,%d (dist %d)\n", unitname(unr), unitname(target), dx, dy, d);
        }
    }
    if (d < 1) {
        // Dropping the target lets the next call choose another instead of repeating a hopeless
        // search.
        target = -1;
        return 0;
    }
    i32 nx = bx + dx, ny = by + dy;
    if (!safelocation(unr, nx, ny)) return 0;
    if (h == 2 && nx >= 4 && nx < bgwidth - 4 && ny >= 4 && ny < bgheight - 4) {
        i32 c = nx + (w - 1) * dir;
        auto blocked = [&](i32 x, i32 y) {
            return onfield(x, y) && (bgsquare[x * BGMAXHEIGHT + y].flags & BG_BLOCKED);
        };
        // Mode 5 is for a gap exactly two rows high. Moving right with w 2 to (10, 8), column 11
        // must be blocked at rows 7 and 10 and free at 8 and 9.
        if (blocked(c, ny - 1) && blocked(c, ny + 2) && bgsquareisfree(c, ny, unr) && bgsquareisfree(c, ny + 1, unr)) {
            if (dbglevel >= 1) Dbg_printf("squezze into opening move by %s\n", unitname(unr));
            mode = 5;
        }
    }
    return fightmove(unr, nx, ny, mode, 1);
}

void doallaftermoveeffects(i32 any) {
    (void)any;
    createbatlist(-1, 0);
    for (i32 u; (u = getbatlist()) >= 0;) unit[u].acts = 0;
    Pause(0);
}

// A parked record comes back whole after the battle: only the battle slots are reset.
void fightinitunits() {
    forbattleslots([](i32 u) {
        unitrec& r = unit[u];
        r.acts = 0;
        for (u8& i : r.init) i = 0;
        r.zap = r.flash = 0;
        for (i16& l : r.reload) l = 0;
        r.flashtime = r.striketime = 0;
        // These use -1 for none, because 0 is a valid unit slot.
        r.imageof = -1;
        r.battletarget = -1;
    });
}
