// The battlefield grid: cells, the battle globals, occupancy and free cells, distances and cover,
// the fortifications laid out for a square, and the local leadership in battle.
#include "battle/battlefield.h"

#include <algorithm>
#include <utility>

#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/deploy.h"
#include "battle/park.h"
#include "battle/roundfx.h"
#include "battle/show.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "world/commanders.h"
#include "world/creation.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/predicates.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Keeps the grid a battle stands on and answers questions about it: who covers a cell, where a
// unit is, whether it fits, how far away it is. A unit is stored only in its anchor cell.
// setbatunit and removefrombg change that and either update the cover cache or mark it stale;
// usecover rebuilds a stale one while fight_active is set, and outside a battle the grid is
// scanned instead. calculatefort wipes the grid and lays out walls, rock and gates, so it must run
// before units are placed and after both sides are set.
bgsquarerec bgsquare[BGMAXWIDTH * BGMAXHEIGHT];
i32 fight_active = 0;
i32 fight_siege = 0;
i32 fight_battlementrange = 0;
i32 fight_winner = -1;
i32 fight_attacker = -1, fight_defender = -1;
i32 fight_xpos = -1, fight_ypos = -1;
i32 fight_seed = 0;
i32 fight_spoils = 0;
i32 battleloot[100];
i32 highestbattleloot = -1;
// calculatefort sets it from the size of the smaller side, between 75 and 200.
i32 fight_starvation = 75;
i32 fight_indoors = 0;
i32 fight_ambush = 0;
i32 fight_mine = 0;
i32 fight_boulders = 0;
// Column of the outer wall face in a siege; -1 when the field has no wall.
i32 fight_wallx = -1;
i32 fight_battlementcover = 6;
i32 fight_disguise = 1;
i32 battleskipped = 0;
i16 summonedmons[2500];
i32 warturn = 0;

// Tests the array limits as well as the current field size, because cell does no check of its own.
static bool oncell(i32 x, i32 y) {
    return x >= 0 && y >= 0 && x < bgwidth && y < bgheight && x < BGMAXWIDTH && y < BGMAXHEIGHT;
}
// Cells are stored column by column. The caller must have passed oncell or loop within the field.
static bgsquarerec& cell(i32 x, i32 y) { return bgsquare[x * BGMAXHEIGHT + y]; }

// Position cache: slot unr & 4095 remembers the anchor last found; a hit counts only while the grid
// still holds the unit there.
static i32 bpcache_unr[4096];
static i16 bpcache_loc[4096][2];
static bool bpcache_ready;

static void bpcache_put(i32 unr, i32 x, i32 y) {
    if (!bpcache_ready) {
        // The zeroed table would name unit 0 in every slot, so it is filled with -1 before its
        // first use.
        for (i32& u : bpcache_unr) u = -1;
        bpcache_ready = true;
    }
    bpcache_unr[unr & 4095] = unr;
    bpcache_loc[unr & 4095][0] = static_cast<i16>(x);
    bpcache_loc[unr & 4095][1] = static_cast<i16>(y);
}

// Cover cache: while a battle is fought, which unit covers each cell and the sizes of the units on
// the grid. A unit put on or taken off the grid updates the cells of its footprint; a change of a
// unit's form rebuilds it all. It answers exactly as the scan of the anchors does (the nearest
// anchor up and to the left wins). The list of grid units is in no particular order.
static i32 covergrid[BGMAXWIDTH * BGMAXHEIGHT];
static u8 coverprio[BGMAXWIDTH * BGMAXHEIGHT];
static u8 sizew[MAXUNITS], sizeh[MAXUNITS];
// False makes the next usecover rebuild everything; the arrays around it mean nothing until then.
static bool coverok = false;
static i32 gridunits[BGMAXWIDTH * BGMAXHEIGHT], gridux[BGMAXWIDTH * BGMAXHEIGHT], griduy[BGMAXWIDTH * BGMAXHEIGHT];
static i32 ngridunits = 0;
static i32 gridindex[MAXUNITS];  // a unit's place in gridunits; valid only when it points back
static i16 gridowner[BGMAXWIDTH * BGMAXHEIGHT];
static u8 gridw[BGMAXWIDTH * BGMAXHEIGHT], gridh[BGMAXWIDTH * BGMAXHEIGHT];
static i32 auraof[MAXUNITS];   // summed fx_poisonaura of a unit in the list, read when it was put
static i32 naura = 0;          // units in the list with a poison aura
static u8 fearful[MAXUNITS];   // a unit in the list frightens (fx_fear or the fear ability), read when put
static i32 nfear = 0;          // units in the list that frighten
static u8 untyped[MAXUNITS];   // a unit in the list had a negative monster type when put
static i32 nbadtype = 0;       // units in the list put there without a monster type
static u8 mirrorfx[MAXUNITS];  // 1 fx_chargedmirror, 2 fx_mirrorillusions above 0, read when put

// Goes up with every change of the grid's units, so that a result kept from earlier can be
// recognised as stale.
static u32 gridstamp = 1;
// Needed after a change that setbatunit and removefrombg do not see. Sizes, owners and effects are
// read only when a unit is put in the list, so the rebuild is what refreshes them.
void bgchanged() {
    coverok = false;
    gridstamp++;
}
u32 gridversion() { return gridstamp; }

// gridindex is not cleared when a unit leaves, so an entry counts only if the list names the same
// unit there. u must be within 0 .. MAXUNITS - 1.
static bool ingridlist(i32 u) {
    i32 i = gridindex[u];
    return i >= 0 && i < ngridunits && gridunits[i] == u;
}

// The covering unit of one cell from the anchors up to two cells up and to the left.
static void recovercell(i32 cx, i32 cy) {
    i32 best = -1;
    u8 bestp = 0;
    for (i32 dy = 0; dy < 3; dy++)
        for (i32 dx = 0; dx < 3; dx++) {
            i32 ax = cx - dx, ay = cy - dy;
            if (!oncell(ax, ay)) continue;
            i32 u = cell(ax, ay).unit;
            // Uses the cached sizes, so every unit still on the grid near this cell must have been
            // put in the cache before.
            if (u < 0 || u >= MAXUNITS || sizew[u] <= dx || sizeh[u] <= dy) continue;
            // The lowest number wins, in the order the scan of unitinsquare looks: an anchor two
            // to the left (2) beats one directly above (3).
            u8 p = static_cast<u8>(dy * 3 + dx);
            if (best < 0 || p < bestp) {
                best = u;
                bestp = p;
            }
        }
    covergrid[cx * BGMAXHEIGHT + cy] = best;
    coverprio[cx * BGMAXHEIGHT + cy] = bestp;
}

// u must be a valid unit that is not in the list yet; a second entry would count it twice in the
// totals.
static void coverput(i32 u, i32 x, i32 y) {
    i32 w = unitwidth(u), h = unitheight(u);
    sizew[u] = static_cast<u8>(w);
    sizeh[u] = static_cast<u8>(h);
    gridindex[u] = ngridunits;
    gridunits[ngridunits] = u;
    gridux[ngridunits] = x;
    griduy[ngridunits] = y;
    gridowner[ngridunits] = unit[u].owner;
    gridw[ngridunits] = static_cast<u8>(w);
    gridh[ngridunits] = static_cast<u8>(h);
    ngridunits++;
    auraof[u] = getunitfx(u, fx_poisonaura, 1);
    if (auraof[u] > 0) naura++;
    fearful[u] = getunitfx(u, fx_fear, 0) != 0 || (getres(u) & RES_FEAR);
    if (fearful[u]) nfear++;
    untyped[u] = unit[u].mnr < 0;
    if (untyped[u]) nbadtype++;
    mirrorfx[u] = static_cast<u8>((getunitfx(u, fx_chargedmirror, 0) > 0 ? 1 : 0) |
                                  (getunitfx(u, fx_mirrorillusions, 0) > 0 ? 2 : 0));
    // Footprints are cut at three cells each way, because the searches look no further than two
    // cells back for an anchor.
    for (i32 dy = 0; dy < h && dy < 3; dy++)
        for (i32 dx = 0; dx < w && dx < 3; dx++) {
            if (!oncell(x + dx, y + dy)) continue;
            i32 i = (x + dx) * BGMAXHEIGHT + y + dy;
            u8 p = static_cast<u8>(dy * 3 + dx);
            if (covergrid[i] < 0 || p < coverprio[i]) {
                covergrid[i] = u;
                coverprio[i] = p;
            }
        }
}

// After the anchor of u at (x, y) was cleared.
static void covertake(i32 u, i32 x, i32 y) {
    // The last entry moves into the gap, so the list stays dense: taking entry 2 of five moves
    // entry 4 there. If u is itself the last, the copies change nothing and the shorter count
    // drops it.
    i32 i = gridindex[u], last = ngridunits - 1;
    gridunits[i] = gridunits[last];
    gridux[i] = gridux[last];
    griduy[i] = griduy[last];
    gridowner[i] = gridowner[last];
    gridw[i] = gridw[last];
    gridh[i] = gridh[last];
    gridindex[gridunits[i]] = i;
    ngridunits--;
    // Uses the values stored when the unit was put, not its present ones, so the totals lose
    // exactly what they gained.
    if (auraof[u] > 0) naura--;
    if (fearful[u]) nfear--;
    if (untyped[u]) nbadtype--;
    // Only cells that u covered need a new owner. The stored size is used so that all of them are
    // found even if the unit's form has changed since.
    for (i32 dy = 0; dy < sizeh[u] && dy < 3; dy++)
        for (i32 dx = 0; dx < sizew[u] && dx < 3; dx++)
            if (oncell(x + dx, y + dy) && covergrid[(x + dx) * BGMAXHEIGHT + y + dy] == u) recovercell(x + dx, y + dy);
}

// Returns whether the cover cache may be used, building it first if it is stale. On false, outside
// a battle, the caller has to scan or ask the unit.
static bool usecover() {
    if (!fight_active) return false;
    if (coverok) return true;
    // Must be emptied before the units are put back, since coverput takes a cell only when it is
    // free or held with a higher number.
    for (i32 x = 0; x < bgwidth; x++)
        for (i32 y = 0; y < bgheight; y++) covergrid[x * BGMAXHEIGHT + y] = -1;
    ngridunits = 0;
    naura = 0;
    nfear = 0;
    nbadtype = 0;
    for (i32 x = 0; x < bgwidth; x++)
        for (i32 y = 0; y < bgheight; y++) {
            i32 u = cell(x, y).unit;
            if (u < 0 || u >= MAXUNITS) continue;
            coverput(u, x, y);
        }
    coverok = true;
    return true;
}

// Width and height of a unit; from the cover cache for a unit on the grid during a battle.
static i32 cellsw(i32 u, bool anchored) { return anchored && usecover() ? sizew[u] : unitwidth(u); }
// Width, height and size of any unit: from the cache for a unit in the list of grid units.
static bool listed(i32 u) { return coverok && fight_active && u >= 0 && u < MAXUNITS && ingridlist(u); }
static i32 widthof(i32 u) { return listed(u) ? sizew[u] : unitwidth(u); }
static i32 heightof(i32 u) { return listed(u) ? sizeh[u] : unitheight(u); }
static i32 sizeof_(i32 u) { return listed(u) ? sizew[u] * sizeh[u] : unitsize(u); }
static i32 cellsh(i32 u, bool anchored) { return anchored && usecover() ? sizeh[u] : unitheight(u); }

void clearbattlefield(i32 w, i32 h) {
    coverok = false;
    gridstamp++;
    // Wipes the whole array and not just the part in use, so that a larger field later shows no
    // old cells.
    for (bgsquarerec& c : bgsquare) c = {-1, 0, -1, 0, 0};
    bgwidth = w < 0 ? 0 : w > BGMAXWIDTH ? BGMAXWIDTH : w;
    bgheight = h < 0 ? 0 : h > BGMAXHEIGHT ? BGMAXHEIGHT : h;
}

// Leaves the field's width and height as they are.
void clearbattlefield() {
    coverok = false;
    gridstamp++;
    for (bgsquarerec& c : bgsquare) c = {-1, 0, -1, 0, 0};
}

// Finds a unit only in its anchor cell; the other cells of a large unit give -1. unitinsquare
// answers for the whole footprint.
i32 getbatunit(i32 x, i32 y) { return oncell(x, y) ? cell(x, y).unit : -1; }

// Puts unr in the cell as its anchor, or empties the cell for a negative number. It does not clear
// another cell where unr already stands, so a moving unit is taken off with removefrombg first.
void setbatunit(i32 unr, i32 x, i32 y) {
    if (!oncell(x, y)) return;
    bgsquarerec& c = cell(x, y);
    i32 old = c.unit;
    gridstamp++;
    if (coverok && fight_active && old != unr && (unr < 0 || unr >= MAXUNITS || !ingridlist(unr))) {
        // covertake searches for new owners of the freed cells and must find neither unit here:
        // the old one is leaving, and the size of the new one is not cached yet.
        c.unit = -1;
        if (old >= 0 && old < MAXUNITS && ingridlist(old)) covertake(old, x, y);
        c.unit = unr;
        if (unr >= 0 && unr < MAXUNITS) coverput(unr, x, y);
    } else if (old != unr) {
        c.unit = unr;
        // The new unit is already listed at another cell, or there is no live cache; either way
        // only a rebuild gives a correct picture.
        coverok = false;
    }
    c.slidex = c.slidey = 0;
    if (unr >= 0) bpcache_put(unr, x, y);
}

// Tries the unit list, then the position cache, then a scan of the field, from cheapest to
// dearest. Both outputs are -1 when it returns 0.
i32 getbatpos(i32 unr, i32* x, i32* y) {
    if (x) *x = -1;
    if (y) *y = -1;
    if (unr < 0) return 0;
    if (listed(unr)) {
        i32 i = gridindex[unr];
        if (x) *x = gridux[i];
        if (y) *y = griduy[i];
        return 1;
    }
    // Units 4 and 4100 share slot 4, so the stored number is compared, and the grid is asked
    // whether the unit is still there.
    if (bpcache_ready && bpcache_unr[unr & 4095] == unr) {
        i32 cx = bpcache_loc[unr & 4095][0], cy = bpcache_loc[unr & 4095][1];
        if (oncell(cx, cy) && cell(cx, cy).unit == unr) {
            if (x) *x = cx;
            if (y) *y = cy;
            return 1;
        }
    }
    for (i32 by = 0; by < bgheight && by < BGMAXHEIGHT; by++)
        for (i32 bx = 0; bx < bgwidth && bx < BGMAXWIDTH; bx++)
            if (cell(bx, by).unit == unr) {
                bpcache_put(unr, bx, by);
                if (x) *x = bx;
                if (y) *y = by;
                return 1;
            }
    return 0;
}

i32 removefrombg(i32 unr) {
    i32 x, y;
    i32 r = getbatpos(unr, &x, &y);
    if (r) {
        gridstamp++;
        // The anchor goes before covertake runs, or recovercell would find the unit again. The
        // position cache needs no change, as its hits are checked against the grid.
        cell(x, y).unit = -1;
        if (coverok && fight_active && unr < MAXUNITS && ingridlist(unr))
            covertake(unr, x, y);
        else
            coverok = false;
    }
    return r;
}

i32 unitinsquare(i32 x, i32 y) {
    if (!oncell(x, y)) return -1;
    if (usecover()) return covergrid[x * BGMAXHEIGHT + y];
    // Looks from the cell back to the left and up, nearest first, for an anchor whose footprint
    // reaches this far. The same order as in recovercell keeps both ways in agreement.
    for (i32 dy = 0; dy < 3; dy++)
        for (i32 dx = 0; dx < 3; dx++) {
            if (!oncell(x - dx, y - dy)) continue;
            i32 u = cell(x - dx, y - dy).unit;
            if (u < 0) continue;
            if (dx == 0 && dy == 0) return u;
            if (unitwidth(u) > dx && unitheight(u) > dy) return u;
        }
    return -1;
}

// The unit's own cells count as free, so a large unit can shift by one cell onto part of its old
// footprint.
i32 bgsquareisfree(i32 x, i32 y, i32 unr) {
    if (!oncell(x, y)) return 0;
    i32 u = unitinsquare(x, y);
    return u < 0 || u == unr;
}

// The -1 means that wall entry has not been asked yet.
unitfloor unitfloorof(i32 unr) { return {unr, widthof(unr), heightof(unr), -1}; }

i32 floorfits(unitfloor& f, i32 x, i32 y) {
    if (!oncell(x, y) || x + f.w > bgwidth || y + f.h > bgheight) return 0;
    for (i32 cy = y; cy < y + f.h; cy++)
        for (i32 cx = x; cx < x + f.w; cx++) {
            const u32 flags = cell(cx, cy).flags;
            if (flags & BG_ROCK) return 0;
            if (flags & BG_BLOCKED) {
                // Asked at the first blocked cell and kept in f, so one unitfloor can test many
                // places for the same unit at the cost of one question.
                if (f.wallok < 0) f.wallok = canenterwall(f.unr) ? 1 : 0;
                if (!f.wallok) return 0;
            }
        }
    return 1;
}

// Tells whether the footprint fits at (x, y). Mode 0 wants no other unit there, mode 4 looks at
// the ground alone, and the other modes accept occupants up to a size limit. Ground is judged the
// same way in all of them: rock stops every unit, blocked cells those that cannot enter walls.
i32 unitfitshere(i32 unr, i32 x, i32 y, i32 mode) {
    if (mode == 4) {
        unitfloor f = unitfloorof(unr);
        return floorfits(f, x, y);
    }
    if (!oncell(x, y)) return 0;
    if (mode == 0 && !bgsquareisfree(x, y, unr)) return 0;
    i32 w = widthof(unr), h = heightof(unr);
    if (x + w > bgwidth || y + h > bgheight) return 0;
    i32 size = w * h;
    i32 owner = unitowner(unr);
    for (i32 cy = y; cy < y + h; cy++)
        for (i32 cx = x; cx < x + w; cx++) {
            if (mode != 4) {
                i32 o = unitinsquare(cx, cy);
                if (o >= 0 && o != unr) {
                    // An immobile occupant blocks in every mode that reaches this point, whatever
                    // its size.
                    if (mode == 0 || isimmobile(o)) return 0;
                    bool own = sameteam(unitowner(o), owner);
                    i32 os = sizeof_(o), limit = -1;
                    // The limit is the largest occupant accepted, and -1 accepts none. For a unit
                    // of size 4, mode 1 takes teammates up to 3 and no enemy; modes 2 and 5 take
                    // teammates up to 4 and enemies up to 3; mode 3 takes either up to 3.
                    switch (mode) {
                        case 1:
                            limit = own ? size - 1 : -1;
                            break;
                        case 2:
                            limit = own ? size : size - 1;
                            // In mode 2 a panicking teammate of equal size blocks, while a smaller
                            // one does not.
                            if (own && os == size && (unit[o].aff & AFF_PANIC)) limit = size - 1;
                            break;
                        case 3:
                            limit = size - 1;
                            break;
                        case 5:
                            limit = own ? size : size - 1;
                            break;
                        default:
                            limit = -1;
                            break;
                    }
                    if (os > limit) return 0;
                }
            }
            u32 f = cell(cx, cy).flags;
            if (f & BG_ROCK) return 0;
            if ((f & BG_BLOCKED) && !canenterwall(unr)) return 0;
        }
    return 1;
}

// Counts occupied cells, so a unit two cells high counts twice.
i32 unitsoncolumn(i32 x) {
    i32 n = 0;
    for (i32 y = 0; y < bgheight; y++)
        if (unitinsquare(x, y) >= 0) n++;
    return n;
}

// Scans from the highest row number down and returns the row, whereas lowestenemy starts at row 0;
// -1 when no enemy covers a cell of the column.
i32 uppermostenemy(i32 player, i32 x) {
    for (i32 y = bgheight - 1; y >= 0; y--) {
        i32 u = unitinsquare(x, y);
        if (u >= 0 && !sameteam(unitowner(u), player)) return y;
    }
    return -1;
}

i32 lowestenemy(i32 player, i32 x) {
    for (i32 y = 0; y < bgheight; y++) {
        i32 u = unitinsquare(x, y);
        if (u >= 0 && !sameteam(unitowner(u), player)) return y;
    }
    return -1;
}

// Takes the strongest value in the square of 2r + 1 cells a side, not the sum, and never less than
// 0. Cells off the field need no test because unitinsquare gives -1 there.
i32 getnearbyfx(i32 x, i32 y, i32 r, i32 code) {
    i32 best = 0;
    for (i32 cy = y - r; cy <= y + r; cy++)
        for (i32 cx = x - r; cx <= x + r; cx++) {
            i32 u = unitinsquare(cx, cy);
            if (u < 0) continue;
            i32 v = getunitfx(u, code, 1);
            if (v > best) best = v;
        }
    return best;
}

i32 safelocation(i32 unr, i32 x, i32 y) {
    i32 w = widthof(unr), h = heightof(unr);
    bool immune = (getres(unr) & RES_POISONIMMUNE) != 0;
    for (i32 cy = y; cy < y + h; cy++)
        for (i32 cx = x; cx < x + w; cx++) {
            if (!oncell(cx, cy)) return 0;
            // An immune unit still needs its whole footprint on the field; only poison is ignored.
            if (immune) continue;
            if (cell(cx, cy).flags & BG_POISON) return 0;
        }
    if (immune) return 1;
    // Thick auras are rare: while no unit on the grid has a poison aura, no cell is near one.
    if (usecover() && naura == 0) return 1;
    // An aura of 3 or more rules the place out within two cells, an aura of 2 only within one, and
    // an aura of 1 never. Distance is taken from the anchor cell.
    i32 a2 = getnearbyfx(x, y, 2, fx_poisonaura);
    if (a2 > 2) return 0;
    if (a2 == 2 && getnearbyfx(x, y, 1, fx_poisonaura) > 1) return 0;
    return 1;
}

i32 findfreepos(i32 unr, i32 x, i32 maxdist) {
    if (x < 0 || x >= bgwidth) return -1;
    i32 h = bgheight;
    for (i32 k = 0; k <= h / 2; k++) {
        for (i32 side = 0; side < 2; side++) {
            // Tries rows from the middle outwards: 10, 9, 11, 8, 12 and so on for a height of 20.
            // maxdist itself is excluded, so 3 allows rows 8 to 12.
            i32 y = side == 0 ? h / 2 - k : k + h / 2;
            y = y < 0 ? 0 : y > h - 1 ? h - 1 : y;
            i32 d = y - h / 2;
            if (d < 0) d = -d;
            if (d >= maxdist) continue;
            if (unitfitshere(unr, x, y, 0) && safelocation(unr, x, y)) return y;
        }
    }
    return -1;
}

i32 findfreepos2(i32 unr, i32 x0, i32 y0, u32 flags, i32* ox, i32* oy) {
    i32 best = -1, bx = -1, by = -1;
    i32 w = unitwidth(unr);
    i32 w2 = w < 2 ? w : 2;
    for (i32 y = 0; y < bgheight; y++)
        for (i32 x = 0; x < bgwidth; x++) {
            if (flags) {
                // The wanted flags must be on the anchor cell and, for a unit two or more cells
                // wide, on the cell to its right as well.
                i32 x2 = x + w2 - 1;
                if (x2 > bgwidth - 1) x2 = bgwidth - 1;
                if ((cell(x, y).flags & flags) != flags || (cell(x2, y).flags & flags) != flags) continue;
            }
            // Nearer is higher: a cell 3 across and 4 down scores 100000 - 25 = 99975. Comparing
            // scores first spares the costly fit tests, and among equals the first cell scanned
            // stays.
            i32 score = 100000 - ((x - x0) * (x - x0) + (y - y0) * (y - y0));
            if (score <= best) continue;
            if (!unitfitshere(unr, x, y, 0) || !safelocation(unr, x, y)) continue;
            best = score;
            bx = x;
            by = y;
        }
    if (ox) *ox = bx;
    if (oy) *oy = by;
    return best >= 0 ? 1 : 0;
}

// Returns the squared distance from the cell to the nearest cell of the unit, or -1 with absdist
// 9999 when the unit is off the grid. absdist is the larger axis distance to that same cell:
// offsets 3 and 4 give 25 and 4.
i32 targetrange2(i32 unr, i32 x, i32 y, i32* absdist) {
    if (absdist) *absdist = 9999;
    i32 bx, by;
    if (!getbatpos(unr, &bx, &by)) return -1;
    i32 w = cellsw(unr, true), h = cellsh(unr, true);
    i32 best = -1;
    for (i32 cy = by; cy < by + h; cy++)
        for (i32 cx = bx; cx < bx + w; cx++) {
            i32 dx = cx - x, dy = cy - y;
            i32 d = dx * dx + dy * dy;
            if (best < 0 || d < best) {
                best = d;
                if (absdist) {
                    i32 ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
                    *absdist = ax > ay ? ax : ay;
                }
            }
        }
    return best;
}

i32 targetrange(i32 att, i32 t, i32* absdist) {
    if (absdist) *absdist = 9999;
    i32 ax, ay;
    if (!getbatpos(att, &ax, &ay)) return -1;
    i32 tx, ty;
    if (!getbatpos(t, &tx, &ty)) return -1;
    i32 aw = cellsw(att, true), ah = cellsh(att, true), tw = cellsw(t, true), th = cellsh(t, true);
    // The closest pair of cells lies at the gap between the footprints on each axis.
    auto gap = [](i32 lo1, i32 n1, i32 lo2, i32 n2) {
        // Columns 2 to 3 against a unit starting at column 6 give a gap of 3. Touching footprints
        // give 1 and overlapping ones 0.
        if (lo1 + n1 - 1 < lo2) return lo2 - (lo1 + n1 - 1);
        if (lo2 + n2 - 1 < lo1) return lo1 - (lo2 + n2 - 1);
        return 0;
    };
    i32 gx = gap(ax, aw, tx, tw), gy = gap(ay, ah, ty, th);
    if (absdist) *absdist = gx > gy ? gx : gy;
    return gx * gx + gy * gy;
}

i32 getcover(i32 t, i32 kind) {
    i32 x, y;
    if (!getbatpos(t, &x, &y)) return 0;
    // Only the ground under the anchor cell decides, even for a large unit.
    if (!(cell(x, y).flags & BG_BATTLEMENT)) return 0;
    // A third of the cover, rounded up: 6 gives 2, 9 gives 3 and 12 gives 4.
    if (attackkindcovermelee(kind)) return (fight_battlementcover + 2) / 3;
    return fight_battlementcover;
}

void maketempman(i32 unr) {
    if (unr >= 0 && unr < MAXUNITS) unit[unr].aff |= AFF_TEMPORARY;
}

i32 istempman(i32 unr) { return unr >= 0 && unr < MAXUNITS && (unit[unr].aff & AFF_TEMPORARY) ? 1 : 0; }

void fightbugcheck() {
    static u32 seen[MAXUNITS];
    static u32 stamp = 0;
    // A fresh stamp saves clearing the array on each call; it is cleared only when the counter
    // wraps to 0.
    if (++stamp == 0) {
        std::memset(seen, 0, sizeof seen);
        stamp = 1;
    }
    for (i32 x = 0; x < bgwidth; x++)
        for (i32 y = 0; y < bgheight; y++) {
            i32 u = cell(x, y).unit;
            if (u < 0) continue;
            // The range must be checked before the number is used as an index into seen.
            bug2(u >= MAXUNITS, "bad unr on battleground");
            bug2(seen[u] == stamp, "duplicate unit on battleground");
            seen[u] = stamp;
        }
}

// Replaces the cell's flags, while addcell keeps them and adds more. Both replace the ground
// picture and ignore cells off the field.
static void setcell(i32 x, i32 y, u32 flags, i32 ground) {
    if (!oncell(x, y)) return;
    cell(x, y).flags = flags;
    cell(x, y).ground = static_cast<i16>(ground);
}
static void addcell(i32 x, i32 y, u32 flags, i32 ground) {
    if (!oncell(x, y)) return;
    cell(x, y).flags |= flags;
    cell(x, y).ground = static_cast<i16>(ground);
}

// Creates a gate of the named type for the defender and puts it on (x, y).
static void placegate(i32 x, i32 y, const char* name, i32 wx, i32 wy) {
    i32 m = monname2nbr(name, 0);
    // An unknown type name or a failed newunit leaves the opening without this gate and reports
    // nothing.
    if (m < 0) return;
    i32 g = newunit(wx, wy, fight_defender, -1, m);
    if (g < 0) return;
    maketempman(g);
    putintofight(g, x, y, 3);
}

// Sets up the battlefield for world square (x, y); mode 1 forces an indoor fight. The settings of
// the last battle are reset before anything can return, so a square without terrain still gets an
// empty field of 28 by 20.
void calculatefort(i32 x, i32 y, i32 mode) {
    removetempmen();
    clearbattlefield();
    bgheight = 20;
    bgwidth = 28;
    fight_starvation = 75;
    fight_siege = fight_indoors = fight_ambush = fight_mine = fight_boulders = 0;
    fight_wallx = -1;
    fight_battlementcover = 6;
    fight_battlementrange = 1;
    fight_disguise = 1;
    fight_spoils = 0;
    battleskipped = 0;
    resetflywhacked();
    for (i16& s : summonedmons) s = 0;
    if (getterrain(x, y) < 0) return;

    // Drawn before the generator is seeded from the square, so that its course can go on from here
    // at the end. The fixed seed, 12034 for square (12, 34), gives a square the same boulder rows
    // each time.
    i32 r = GFARAND(10000000);
    RANDOMIZE(static_cast<std::uint32_t>(x * 1000 + y));

    // getarmysize of both sides in one pass over the battle's slots (a parked record is no living
    // unit on the square).
    i32 m = 0, md = 0;
    forbattleslots([&](i32 u) {
        const unitrec& ur = unit[u];
        if (ur.hp <= 0 || ur.x != x || ur.y != y) return;
        // A side of -1 counts every living unit on the square.
        const bool a = fight_attacker == -1 || sameteam(ur.owner, fight_attacker),
                   d = fight_defender == -1 || sameteam(ur.owner, fight_defender);
        if (a || d) {
            const i32 n = unitsize(u);
            if (a) m += n;
            if (d) md += n;
        }
    });
    // The smaller side sets the scale. A size of 100 gives a width of 6 x 2 + 22 = 34 and a
    // starvation value of 95; below 64 the width stays at 28.
    if (md > m) m = md;
    bgwidth = m / 16 * 2 + 22;
    if (bgwidth < 28) bgwidth = 28;
    if (bgwidth > BGMAXWIDTH) bgwidth = BGMAXWIDTH;
    fight_starvation = m / 5 + 75;
    if (fight_starvation > 200) fight_starvation = 200;
    i32 c = bgwidth / 2, mid = bgheight / 2;

    u32 spec = getsquarespec(x, y);
    if ((spec & SPEC_INDOORS) || mode == 1) fight_indoors = 1;
    if (spec & SPEC_AMBUSH) fight_ambush = 1;

    i32 t = getterrain(x, y);
    u32 f = 0;
    bool cave = false;
    if (!fight_indoors && issiegeable(x, y)) {
        fight_siege = 1;
        fight_ambush = 0;
        f = static_cast<u32>(getfort(x, y));
        if (terrdata[t].flags & TF_MOUNTAIN) fight_mine = 1;
    } else {
        // One or two boulder groups by the parity of x + y: square (4, 7) gets two, (4, 8) one.
        if ((terrdata[t].flags & TF_MOUNTAIN) && !fight_indoors) fight_boulders = ((x + y) & 1) + 1;
        if ((terrdata[t].fort & FORT_BOULDERS) && !fight_indoors) {
            cave = true;
            fight_boulders = 2;
        }
    }

    // Far enough below any row that the first group accepts whatever is drawn.
    i32 prevrow = -1000;
    for (i32 b = 0; b < fight_boulders; b++) {
        i32 bc = c + GFARAND(4);
        i32 br = 0;
        // Later groups need more than 5 rows between their starts; after 1000 tries the last draw
        // is used anyway.
        for (i32 tries = 0; tries < 1000; tries++) {
            br = GFARAND(bgheight - 6) + 2;
            i32 d = br - prevrow;
            if (d < 0) d = -d;
            if (prevrow < -999 || d > 5) break;
        }
        prevrow = br;
        i32 n = die(2);
        // Each group is a column of cover with blocked cells on its left, closed by blocked cells
        // above and below.
        for (i32 k = br; k < br + n; k++) {
            setcell(bc, k, BG_BATTLEMENT, 18);
            setcell(bc - 1, k, BG_BLOCKED, 17);
        }
        setcell(bc - 1, br - 1, BG_BLOCKED, 21);
        setcell(bc, br - 1, BG_BLOCKED, 22);
        setcell(bc - 1, br + n, BG_BLOCKED, 19);
        setcell(bc, br + n, BG_BLOCKED, 20);
    }

    if (cave) {
        for (i32 cx = c - 1; cx < bgwidth; cx++) {
            setcell(cx, 0, BG_BLOCKED, 12);
            setcell(cx, 1, BG_BLOCKED, 26);
            setcell(cx, bgheight - 2, BG_BLOCKED, 27);
            setcell(cx, bgheight - 1, BG_BLOCKED, 12);
        }
        // Drawn after the loop because the cells in column c - 1 replace what it put there.
        setcell(c - 1, 1, BG_BLOCKED, 13);
        setcell(c - 2, 0, BG_BLOCKED, 13);
        setcell(c - 1, bgheight - 2, BG_BLOCKED, 14);
        setcell(c - 2, bgheight - 1, BG_BLOCKED, 14);
    }

    if (fight_siege) {
        bool dbl = f & FORT_BATTLEMENTS;
        // With battlements the wall is two cells thick, so its outer face lies one column further
        // left.
        fight_wallx = dbl ? c - 2 : c - 1;
        i32 torment = hook_countsquareench(-1, 10, x, y) > 0;
        i32 mirror = hook_countsquareench(-1, 9, x, y) > 0;
        // The wall first runs the full height. Rock, openings, posts and gates follow in that
        // order, each replacing part of what is there.
        for (i32 row = 0; row < bgheight; row++) {
            if (dbl) {
                setcell(c - 1, row, BG_BLOCKED, 7);
                setcell(c - 2, row, BG_BLOCKED, 6);
            } else {
                setcell(c - 1, row, BG_BLOCKED, 1);
            }
            setcell(c, row, BG_BATTLEMENT, 0);
            if (f & FORT_THICKWALL) setcell(c + 1, row, BG_BATTLEMENT, 0);
            if (torment) cell(fight_wallx, row).flags |= BG_TORMENTWALL;
            if (mirror) cell(fight_wallx, row).flags |= BG_MIRRORWALL;
        }
        if (fight_mine) {
            for (i32 i = 0; i < 4; i++) {
                // The rock narrows away from the field's edge: 9, 7, 5 and 3 cells in rows 0 to 3,
                // and the same at the other edge.
                for (i32 cx = c - 4 + i; cx <= c + 4 - i; cx++) {
                    setcell(cx, i, BG_ROCK, 12);
                    setcell(cx, bgheight - 1 - i, BG_ROCK, 12);
                }
                // Flags of 0 leave the cell passable or blocked as it was; only its slope picture
                // changes.
                addcell(c - 5 + i, i, 0, 13);
                addcell(c - 5 + i, bgheight - 1 - i, 0, 14);
                addcell(c + 4 - i, i, 0, 15);
                addcell(c + 4 - i, bgheight - 1 - i, 0, 16);
            }
        }
        bool wide = f & FORT_WIDEGATEWAY;
        // Two gateway rows, two more for a wide one and two side openings fill the six places
        // exactly.
        i32 rows[6], nrows = 0;
        rows[nrows++] = mid - 1;
        rows[nrows++] = mid;
        if (wide) {
            rows[nrows++] = mid - 2;
            rows[nrows++] = mid + 1;
        }
        if (f & FORT_SIDEOPENINGS) {
            rows[nrows++] = mid - 8;
            rows[nrows++] = mid + 7;
        }
        // Comes after wall and rock so that it cuts through both: at height 20 the side openings
        // lie in rows 2 and 17, which the rock of a mountain fort also covers.
        for (i32 k = 0; k < nrows; k++)
            for (i32 cx = c - 2; cx <= c + 1; cx++) setcell(cx, rows[k], 0, -1);
        // The rows just outside the gateway: 8 and 11 around rows 9 and 10, or 7 and 12 around a
        // wide one.
        i32 pl = wide ? mid - 3 : mid - 2, ph = wide ? mid + 2 : mid + 1;
        setcell(c, pl, BG_BLOCKED, 3);
        setcell(c, ph, BG_BLOCKED, 2);
        if (dbl) {
            addcell(c - 2, pl, 0, 8);
            addcell(c - 1, pl, 0, 9);
            addcell(c - 2, ph, 0, 10);
            addcell(c - 1, ph, 0, 11);
        } else {
            addcell(c - 1, pl, 0, 5);
            addcell(c - 1, ph, 0, 4);
        }
        if (f & FORT_THICKWALL) {
            setcell(c + 1, pl, BG_BLOCKED, 3);
            setcell(c + 1, ph, BG_BLOCKED, 2);
        }
        if (torment) {
            cell(fight_wallx, pl).flags |= BG_TORMENTPOST;
            cell(fight_wallx, ph).flags |= BG_TORMENTPOST;
        }
        // The first gate stands in column g, and each further kind the fort has goes one column
        // deeper, in the order of the table.
        i32 g = dbl ? c - 1 : c, k = 0;
        struct gatekind {
            u32 bit;
            const char* big;
            const char* small;
        };
        static const gatekind gates[] = {{FORT_ENCHANTEDGATE, "Enchanted Gate", "Small Enchanted Gate"},
                                         {FORT_IRONGATE, "Iron Gate", "Small Iron Gate"},
                                         {FORT_WOODENGATE, "Wooden Gate", "Small Wooden Gate"}};
        for (const gatekind& gk : gates) {
            if (!(f & gk.bit)) continue;
            if (wide) {
                // The four rows of a wide gateway take two big gates, anchored at rows mid - 2 and
                // mid.
                placegate(g + k, mid, gk.big, x, y);
                placegate(g + k, mid - 2, gk.big, x, y);
            } else {
                placegate(g + k, mid - 1, gk.big, x, y);
            }
            if (f & FORT_SIDEOPENINGS) {
                placegate(g + k - 1, mid + 7, gk.small, x, y);
                placegate(g + k - 1, mid - 8, gk.small, x, y);
            }
            k++;
        }
        // Battlements and towers each add 3 to the base of 6, so a fort with both gives 12.
        if (dbl) {
            fight_battlementrange = 2;
            fight_battlementcover += 3;
        }
        if (f & FORT_TOWERS) fight_battlementcover += 3;
    }
    clearclouds();
    Dbg_printf2("calculatefort units %d, w %d (max %d), indoors %d, siege %d\n", m, bgwidth, BGMAXWIDTH, fight_indoors,
                fight_siege);
    // Without this, all draws after the layout would follow from the square's fixed seed.
    RANDOMIZE(static_cast<std::uint32_t>(r));
}

// Smallest squared distance between a cell of unit a (anchored at ax, ay) and a cell of unit b.
static i32 unitdistance2(i32 a, i32 ax, i32 ay, i32 b, i32 bx, i32 by) {
    i32 aw = unitwidth(a), ah = unitheight(a), bw = unitwidth(b), bh = unitheight(b);
    auto gap = [](i32 lo1, i32 n1, i32 lo2, i32 n2) {
        if (lo1 + n1 - 1 < lo2) return lo2 - (lo1 + n1 - 1);
        if (lo2 + n2 - 1 < lo1) return lo1 - (lo2 + n2 - 1);
        return 0;
    };
    i32 dx = gap(ax, aw, bx, bw), dy = gap(ay, ah, by, bh);
    return dx * dx + dy * dy;
}

// Gives the strongest local leadership near the unit anchored at (x, y), not the sum. Leaders must
// have exactly this owner; teammates of another owner do not count.
i32 leadershipnearby(i32 x, i32 y, i32 owner) {
    i32 u = getbatunit(x, y);
    if (u < 0) return 0;
    i32 best = 0;
    // Anchors are searched four cells out because a leader three cells wide can have its anchor
    // two cells beyond its nearest edge.
    for (i32 cy = y - 4; cy <= y + 4; cy++)
        for (i32 cx = x - 4; cx <= x + 4; cx++) {
            if ((cx == x && cy == y) || !oncell(cx, cy)) continue;
            i32 c = getbatunit(cx, cy);
            if (c < 0 || unitowner(c) != owner) continue;
            i32 l = getunitfx(c, fx_localleadership, 1);
            // Within range 2: a squared distance of at most 2 x (1 + 2); line of sight is not judged here.
            if (l != 0 && unitdistance2(c, cx, cy, u, x, y) <= 6 && l > best) best = l;
        }
    return best;
}

i32 gridwidth(i32 unr) { return cellsw(unr, true); }
// Entries are current only for units on the grid, and only during a battle; other entries may be
// left over.
void gridsizes(const u8** w, const u8** h) {
    usecover();
    *w = sizew;
    *h = sizeh;
}
// Lists the grid units by row and then column. The sorted copy is kept until gridstamp changes,
// and the pointers lead into it, so a later call can overwrite what they show. ys may be null.
i32 gridunitsinorder(const i32** units, const i32** xs, const i32** ys) {
    static i32 ordered[BGMAXWIDTH * BGMAXHEIGHT], orderedx[BGMAXWIDTH * BGMAXHEIGHT],
        orderedy[BGMAXWIDTH * BGMAXHEIGHT], count = -1;
    static u32 version = 0;
    if (!usecover()) return -1;
    if (version != gridstamp || count < 0) {
        static std::pair<i32, i32> key[BGMAXWIDTH * BGMAXHEIGHT];
        for (i32 i = 0; i < ngridunits; i++) key[i] = {griduy[i] * BGMAXWIDTH + gridux[i], i};
        std::sort(key, key + ngridunits);
        for (i32 i = 0; i < ngridunits; i++) {
            ordered[i] = gridunits[key[i].second];
            orderedx[i] = gridux[key[i].second];
            orderedy[i] = griduy[key[i].second];
        }
        count = ngridunits;
        version = gridstamp;
    }
    *units = ordered;
    *xs = orderedx;
    if (ys) *ys = orderedy;
    return count;
}

// -1 also comes back while the cache is stale, because listed does not rebuild it; gridaura does.
i32 gridmirrors(i32 unr) { return listed(unr) ? mirrorfx[unr] : -1; }

// Here and in gridbadtypes -1 means there is no battle, so the number is unknown and not zero.
i32 gridfear() { return usecover() ? nfear : -1; }
i32 gridbadtypes() { return usecover() ? nbadtype : -1; }

i32 gridaura(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS || !usecover() || !ingridlist(unr)) return -1;
    return auraof[unr];
}
// Uses the same index as gridunitlist, so entry i describes the same unit in both.
i32 gridlistextra(const i16** owners, const u8** w, const u8** h) {
    if (!usecover()) return -1;
    *owners = gridowner;
    *w = gridw;
    *h = gridh;
    return ngridunits;
}
i32 gridheight(i32 unr) { return cellsh(unr, true); }

// Hands out the live arrays. Taking a unit off the grid moves the last entry into its place, so a
// loop that removes units while walking forward can miss one.
i32 gridunitlist(const i32** units, const i32** xs, const i32** ys) {
    if (!usecover()) return -1;
    *units = gridunits;
    *xs = gridux;
    *ys = griduy;
    return ngridunits;
}
