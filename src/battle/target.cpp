// Target choice on the battlefield.
#include "battle/target.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/park.h"
#include "battle/afflict.h"
#include "battle/area.h"
#include "battle/strike.h"
#include "world/weapon.h"
#include "battle/spelluse.h"
#include "magic/spell.h"
#include "world/attributes.h"
#include "world/afterlife.h"
#include "world/battlesize.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"

static bool onfield(i32 x, i32 y) { return x >= 0 && y >= 0 && x < bgwidth && y < bgheight; }

// The player slots on owner's team as bits (sameteam for every slot), so that the searches over
// the grid test a unit's side by its owner's bit.
static u32 friendmask(i32 owner) {
    if (owner < 0 || owner >= MAXPLAYERS) return 0;
    // Teams do not change while the grid stays as it is.
    static u32 masks[MAXPLAYERS], version[MAXPLAYERS];
    if (version[owner] != gridversion() || version[owner] == 0) {
        u32 m = 0;
        for (i32 p = 0; p < MAXPLAYERS; p++)
            if (sameteam(p, owner)) m |= 1u << p;
        masks[owner] = m;
        version[owner] = gridversion();
    }
    return masks[owner];
}
static i32 axisgap(i32 lo1, i32 n1, i32 lo2, i32 n2) {
    if (lo1 + n1 - 1 < lo2) return lo2 - (lo1 + n1 - 1);
    if (lo2 + n2 - 1 < lo1) return lo1 - (lo2 + n2 - 1);
    return 0;
}

i32 lineofsight(i32 x1, i32 y1, i32 x2, i32 y2) {
    if (!onfield(x1, y1) || !onfield(x2, y2)) return 0;
    if (!fight_siege) return 1;
    if ((bgsquare[x1 * BGMAXHEIGHT + y1].flags & BG_BATTLEMENT) ||
        (bgsquare[x2 * BGMAXHEIGHT + y2].flags & BG_BATTLEMENT))
        return 1;
    i32 mid = bgwidth / 2;
    if ((x1 < mid && mid < x2) || (x2 < mid && mid < x1)) return 0;
    return 1;
}

i32 inlineofsight(i32 a, i32 b) {
    i32 ax, ay, bx, by;
    if (!getbatpos(a, &ax, &ay) || !getbatpos(b, &bx, &by)) return 0;
    return lineofsight(ax, ay, bx, by);
}

i32 targetinrange(i32 a, i32 b, i32 r, u32 sightflags) {
    i32 d = targetrange(a, b, nullptr);
    if (d < 0 || d > r * (1 + r)) return 0;
    if (inlineofsight(a, b) < 1) return (sightflags & wf2_nosight) ? 1 : 0;
    return 2;
}

void getenemyteampos(i32 owner, i32* minx, i32* maxx) {
    i32 lo = 9999, hi = -1;
    const i32 *list, *lx, *ly;
    i32 n = gridunitlist(&list, &lx, &ly);
    const i16* lo_owner = nullptr;
    const u8 *sw = nullptr, *sh = nullptr;
    if (n >= 0) gridlistextra(&lo_owner, &sw, &sh);
    u32 friends = friendmask(owner);
    // The columns covered by enemies: from each enemy's anchor over its width.
    for (i32 i = 0; i < n; i++) {
        i32 o = lo_owner[i];
        if (o >= 0 && o < MAXPLAYERS && ((friends >> o) & 1u)) continue;
        i32 right = lx[i] + (sw[i] < 3 ? sw[i] : 3) - 1;
        if (right > bgwidth - 1) right = bgwidth - 1;
        if (lx[i] < lo) lo = lx[i];
        if (right > hi) hi = right;
    }
    if (n >= 0) {
        if (minx) *minx = lo;
        if (maxx) *maxx = hi;
        return;
    }
    for (i32 y = 0; y < bgheight; y++)
        for (i32 x = 0; x < bgwidth; x++) {
            i32 u = unitinsquare(x, y);
            if (u < 0 || sameteam(unitowner(u), owner)) continue;
            if (x < lo) lo = x;
            if (x > hi) hi = x;
        }
    if (minx) *minx = lo;
    if (maxx) *maxx = hi;
}

i32 getrandtarget(i32 unr, i32 r, i32 mode, i32 teammode, u32 sightflags) {
    if (unr < 0 || r < 0 || !getbatpos(unr, nullptr, nullptr)) return -1;
    i32 owner = unitowner(unr);
    i32 wantcol = -1;
    if (mode == 8) {
        i32 lo, hi;
        getenemyteampos(owner, &lo, &hi);
        wantcol = sameteam(owner, fight_defender) ? lo : hi;
    }
    if (r == 0) return unr;
    static i32 cand[4999];
    i32 n = 0;
    auto consider = [&](i32 u, i32 x) {
        if (u < 0 || u == unr) return;
        if (teammode >= 1 && sameteam(unitowner(u), owner)) return;
        if (teammode == 2 && istempman(u)) return;
        if (wantcol >= 0 && x != wantcol) return;
        if (mode != 8 && !targetinrange(unr, u, r, sightflags)) return;
        if (n < 4999) cand[n++] = u;
    };
    const i32 *list, *lx;
    i32 m = gridunitsinorder(&list, &lx, nullptr);
    if (m >= 0) {
        for (i32 i = 0; i < m; i++) consider(list[i], lx[i]);
    } else {
        for (i32 y = 0; y < bgheight; y++)
            for (i32 x = 0; x < bgwidth; x++) consider(bgsquare[x * BGMAXHEIGHT + y].unit, x);
    }
    if (n == 0) return -1;
    return cand[GFARAND(n)];
}

// The tries of getrandtarget(unr, r, 9, teammode, wf2_nosight) for widening ranges, the first that
// finds a target drawing it. Every try walks the same units in the same order and asks the same of
// each (its side, whether it is temporary, its distance; the sight does not matter without the sight
// flag), so that is asked once per unit and the tries only compare. The draw picks the k-th of the
// try's targets in grid order (rows outer, columns inner): the targets are counted from the grid's
// list as it stands and only the k-th is looked for by its cell, so the grid need not be sorted
// after every step of the units.
i32 getrandgoodtarget(i32 unr, i32 any) {
    (void)any;
    static const i32 tries[10][2] = {{2, 2}, {4, 2},  {6, 2}, {2, 1},   {8, 2},
                                     {4, 1}, {10, 2}, {6, 1}, {999, 2}, {999, 1}};
    if (unr < 0 || !getbatpos(unr, nullptr, nullptr)) return -1;
    const i32 owner = unitowner(unr);
    struct enemy {
        i32 key, u, d;  // key: the anchor cell in grid order
        bool temp;
    };
    static enemy enemies[BGMAXWIDTH * BGMAXHEIGHT];
    i32 ne = 0;
    auto gather = [&](i32 u, i32 key) {
        if (u < 0 || u == unr || sameteam(unitowner(u), owner)) return;
        enemies[ne++] = {key, u, targetrange(unr, u, nullptr), istempman(u) != 0};
    };
    const i32 *list, *lx, *ly;
    const i32 m = gridunitlist(&list, &lx, &ly);
    if (m >= 0) {
        for (i32 i = 0; i < m && ne < BGMAXWIDTH * BGMAXHEIGHT; i++) gather(list[i], ly[i] * BGMAXWIDTH + lx[i]);
    } else {
        for (i32 y = 0; y < bgheight; y++)
            for (i32 x = 0; x < bgwidth; x++) gather(bgsquare[x * BGMAXHEIGHT + y].unit, y * BGMAXWIDTH + x);
    }
    static enemy cand[BGMAXWIDTH * BGMAXHEIGHT];
    for (const auto& t : tries) {
        const i32 reach = t[0] * (1 + t[0]);
        i32 n = 0;
        for (i32 i = 0; i < ne; i++) {
            const enemy& e = enemies[i];
            if ((t[1] == 2 && e.temp) || e.d < 0 || e.d > reach) continue;
            cand[n++] = e;
        }
        if (n == 0) continue;
        // A list of candidates holds at most 4,999: those past it in grid order are never drawn.
        const i32 kept = n < 4999 ? n : 4999;
        const i32 k = GFARAND(kept);
        auto bykey = [](const enemy& a, const enemy& b) { return a.key < b.key; };
        std::nth_element(cand, cand + k, cand + n, bykey);
        return cand[k].u;
    }
    return -1;
}

i32 randomtarget(i32 unr, i32 mode, i32 r, i32 aoe) {
    i32 best = -1, bestscore = 0;
    i32 owner = unitowner(unr);
    u32 friends = friendmask(owner);
    // The distance to each unit from the gaps between the footprints, as targetrange gives it.
    i32 ax, ay;
    bool placed = getbatpos(unr, &ax, &ay);
    i32 aw = gridwidth(unr), ah = gridheight(unr);
    // The units in range on the wanted side, in grid order (rows outer, columns inner): each draws.
    struct cand {
        i32 key, u, x, y, d;
    };
    static cand cands[BGMAXWIDTH * BGMAXHEIGHT];
    i32 n = 0;
    // Every unit on the field must have a monster type. The list of grid units knows whether one
    // came without (every change of form in a battle tells the grid), so its records are not read.
    auto consider = [&](i32 u, i32 o, i32 x, i32 y, i32 w, i32 h, bool typeknown) {
        if (!typeknown && unit[u].mnr < 0) bug2(1, "rt: bad m");
        bool friendly = o >= 0 && o < MAXPLAYERS && ((friends >> o) & 1u);
        if ((mode >= 0 ? friendly : !friendly) || !placed) return;
        i32 gx = axisgap(ax, aw, x, w), gy = axisgap(ay, ah, y, h);
        if (gx * gx + gy * gy > r + r * r) return;
        cands[n++] = {y * BGMAXWIDTH + x, u, x, y, gx > gy ? gx : gy};
    };
    const i32 *list, *lx, *ly;
    i32 m = gridunitlist(&list, &lx, &ly);
    if (m >= 0) {
        const i16* lo;
        const u8 *sw, *sh;
        gridlistextra(&lo, &sw, &sh);
        if (gridbadtypes() > 0) bug2(1, "rt: bad m");
        for (i32 i = 0; i < m; i++) consider(list[i], lo[i], lx[i], ly[i], sw[i], sh[i], true);
        std::sort(cands, cands + n, [](const cand& a, const cand& b) { return a.key < b.key; });
    } else {
        for (i32 y = 0; y < bgheight; y++)
            for (i32 x = 0; x < bgwidth; x++) {
                i32 u = bgsquare[x * BGMAXHEIGHT + y].unit;
                if (u >= 0) consider(u, unit[u].owner, x, y, gridwidth(u), gridheight(u), false);
            }
    }
    for (i32 i = 0; i < n; i++) {
        const cand& c = cands[i];
        i32 u = c.u, d = c.d;
        i32 score = 1000 - 3 * d;
        if (aoe > 1) {
            i32 s = aoescore(unr, c.x, c.y, aoe);
            if (mode < 0) s = -s;
            score = s < 1 ? -4000 - 3 * d : 1000 - 3 * d + s;
        }
        if (mode == 8) {
            score += GFARAND(200);
            i32 rank = mondata[unit[u].mnr].rank;
            if (rank == -1)
                score += 400;
            else if (rank == 0)
                score += 200;
        } else if (mode == 9 || mode == -9) {
            score += GFARAND(200);
        } else {
            score += GFARAND(20);
        }
        if (score > bestscore) {
            best = u;
            bestscore = score;
        }
    }
    if (dbglevel >= 2)
        Dbg_printf2("randomtarget for %s (range %d) = %s at dist %d\n", unitname(unr), r, unitname(best), bestscore);
    return best;
}

static i32 clampi(i32 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : v; }

i32 gettargetsquare(i32 unr, i32 spl, i32 wnr, i32 kind, i64 bonus, i32* ox, i32* oy) {
    if (ox) *ox = -1;
    if (oy) *oy = -1;
    if (unr < 0) return 0;
    i32 w = wnr;
    if (spl >= 0) w = spl < MAXSPELLS ? spell[spl].weapon : -1;
    if (w < 0 || w >= maxweapons) return 0;
    i32 bx, by;
    getbatpos(unr, &bx, &by);
    i32 r = kind == ak_assassination ? 999 : getweaponrange(unr, kind, w);
    const weaponrec& wr = weapon[w];
    i32 mode = wr.mode, a = wr.aoe;
    i32 cx = bx + unitwidth(unr) / 2, cy = by + unitheight(unr) / 2;
    i32 x = -1, y = -1, useful = 0, asc = 0;
    if (a == 9999 && (wr.flags2 & wf2_enemies)) a = 999;
    if (a >= 9997 && a <= 9999) {
        x = cx;
        y = cy;
        asc = aoescore(unr, cx, cy, a);
        if (asc >= 1) {
            i32 t = randomtarget(unr, 9, 100, 1);
            useful = spl >= 0 ? spellisuseful(unr, spl, t) : 1;
        }
    } else if (a == 998 || a == 999) {
        x = cx;
        y = cy;
        i32 t = randomtarget(unr, a == 998 ? -9 : 9, 100, 1);
        useful = spl >= 0 ? spellisuseful(unr, spl, t) : 1;
    } else if (mode == 0) {
        x = cx;
        y = cy;
        useful = spl >= 0 ? spellisuseful(unr, spl, unr) : 1;
    } else if (mode == 5 || mode == 6) {
        i32 wl = (mode == 6 && fight_siege) ? bgwidth / 2 - 2 : bgwidth;
        x = GFARAND(wl);
        y = GFARAND(100) < 50 ? bgheight - 1 - GFARAND(4) : GFARAND(4);
        useful = spl >= 0 ? spellisuseful(unr, spl, -1) : 1;
    } else if (mode == 7) {
        x = sameteam(unitowner(unr), fight_attacker) ? bx + die(r) : bx - die(r);
        y = by + GFARAND(2 * r) - r;
        x = clampi(x, 0, bgwidth - 1);
        y = clampi(y, 0, bgheight - 1);
        useful = spl >= 0 ? spellisuseful(unr, spl, -1) : 1;
    } else {
        i32 t = randomtarget(unr, mode, r, a);
        if (t >= 0) {
            getbatpos(t, &x, &y);
            if (unitsize(t) > 1) {
                x += GFARAND(unitwidth(t));
                y += GFARAND(unitheight(t));
            }
            if (spl >= 0)
                useful = spellisuseful(unr, spl, t);
            else if (wr.flags & wf_nomindless)
                useful = weaponisuseful(unr, kind, wnr, bonus, t);
            else
                useful = 1;
        }
    }
    if ((wr.flags2 & wf2_scatter) && x >= 0) {
        if (x > bx)
            x += GFARAND(2);
        else if (x < bx)
            x -= GFARAND(2);
        else
            x += GFARAND(3) - 1;
        y += GFARAND(3) - 1;
        x = clampi(x, 0, bgwidth - 1);
        y = clampi(y, 0, bgheight - 1);
    }
    if (ox) *ox = x;
    if (oy) *oy = y;
    if (dbglevel >= 2) {
        if (spl >= 0)
            Dbg_printf2("gettargetsq %s [%s] at %d,%d (useful %d, asc %d)\n", unitname(unr), spell[spl].name, x, y,
                        useful, asc);
        else
            Dbg_printf2("gettargetsq %s [%s] at %d,%d (useful %d, tr %d)\n", unitname(unr), wr.name, x, y, useful,
                        mode);
    }
    return useful;
}

i32 weaponisuseful(i32 unr, i32 kind, i32 wnr, i64 bonus, i32 target) {
    if (wnr < 0 || wnr >= maxweapons) return -1;
    const weaponrec& w = weapon[wnr];
    if (target < 0) {
        target = randomtarget(unr, w.mode, getweaponrange(unr, kind, wnr), w.aoe);
        if (target < 0) return -10;
    }
    if (unit[target].hp < 1) return -11;
    u64 res = getres(target), ben = getben(target), aff = getaff(target);
    u64 bits = static_cast<u64>(w.dmg) | static_cast<u64>(bonus);
    switch (w.dt) {
        case dt_ben:
            if ((ben & bits) == bits) return -2;
            if ((bits & BEN_FIRERES) && (res & RES_FIREIMMUNE)) return -2;
            if ((bits & BEN_COLDRES) && (res & RES_COLDIMMUNE)) return -2;
            if ((bits & BEN_POISONRES) && (res & RES_POISONIMMUNE)) return -2;
            if ((bits & BEN_SHOCKRES) && (res & RES_SHOCKIMMUNE)) return -2;
            if ((bits & BEN_MUNDANEINVULNERABLE1) && (res & RES_MUNDANEINVULNERABLE)) return -2;
            if ((bits & BEN_ETHEREAL) && (res & RES_ETHEREAL)) return -2;
            break;
        case dt_aff:
            if ((aff & bits) == bits) return -2;
            if (bits == AFF_DISEASE && (res & RES_DISEASEIMMUNE)) return -2;
            break;
        case dt_fire:
            if (getfireres(target) > 99) return -2;
            break;
        case dt_cold:
            if (getcoldres(target) > 99) return -2;
            break;
        case dt_shock:
            if (getshockres(target) > 99) return -2;
            break;
        case dt_poison:
            if (getpoisonres(target) > 99) return -2;
            break;
        case dt_charm:
        case dt_enslave:
            if (res & RES_CHARMIMMUNE) return -2;
            break;
        case dt_sleep:
            if ((res & RES_SLEEPIMMUNE) || (aff & AFF_SLEEP)) return -2;
            break;
        case dt_banish:
            if (!isbanishable(target)) return -2;
            break;
        case dt_fear:
            if (getmorale(target) > 25 || (aff & AFF_PANIC)) return -2;
            break;
        case dt_poly: {
            bug2(std::strncmp(w.name, "Polymorph into ", 15) != 0, "bad polymorph");
            i32 m = unit[target].mnr;
            if (m >= 0 && std::strcmp(w.name + 15, mondata[m].name) == 0) return -2;
            break;
        }
        case dt_mirror: {
            if (unr < 0) return -2;
            // A parked record is no living image.
            i64 n = 0;
            forbattleslots([&](i32 u) {
                if (unit[u].hp > 0 && unit[u].imageof == unr) n++;
            });
            if (!(n < 2 * bonus)) return -2;
            break;
        }
        case dt_summon: {
            i32 m = std::strncmp(w.name, "Summon ", 7) == 0 ? monname2nbr(w.name + 7, 0) : -1;
            if (m < 0)
                Dbg_printf0("bad dt_summon: %s\n", w.name);
            else if (m < 2500 && summonedmons[m] < 0)
                return -4;
            break;
        }
        default:
            break;
    }
    if ((w.flags & wf_nomindless) && ismindless(target)) return -3;
    if ((w.flags & wf_nolifeless) && (res & RES_LIFELESS)) return -3;
    if ((w.flags & wf_animalsonly) && !(res & RES_ANIMAL)) return -3;
    // The one sex bit of the ability set marks females (their commanders take the female names).
    if ((w.flags2 & wf2_malesonly) && (res & RES_FEMALE)) return -3;
    if ((w.flags & wf_humansonly) && !(res & RES_HUMANOIDLO)) return -3;
    if ((w.flags & wf_noundead) && (res & RES_UNDEAD)) return -3;
    if ((w.flags & wf_undeadonly) && !(res & RES_UNDEAD)) return -3;
    if ((w.flags & wf_noethereal) && (res & RES_ETHEREAL)) return -3;
    if ((w.flags & wf_nowaterbreather) && iswaterbreather(target)) return -3;
    return 1;
}

// The ring search looks at rings of cells at growing axis distance around the unit and takes, in
// the first ring that holds an enemy, the enemy nearest by squared distance (the first met on a
// tie). That ring is the smallest axis gap between the unit's footprint and an enemy's, and an
// enemy's squared distance is the sum of its squared axis gaps, so both come from the list of grid
// units; only a tie for the best distance walks the ring to see which enemy it meets first.
static i32 ringsearch(i32 unr, i32 bx, i32 by, i32 w, i32 h, i32 owner, i32 k, i32* dist) {
    i32 best = -1, bestd = 999999;
    auto look = [&](i32 x, i32 y) {
        i32 u = unitinsquare(x, y);
        if (u < 0 || sameteam(unitowner(u), owner)) return;
        i32 d = targetrange(unr, u, nullptr);
        if (d < bestd) {
            bestd = d;
            best = u;
        }
    };
    i32 rlo = by - k < 0 ? 0 : by - k, rhi = by + h + k - 1 > bgheight - 1 ? bgheight - 1 : by + h + k - 1;
    i32 left = bx - k, right = bx + w + k - 1;
    if (left >= 0)
        for (i32 y = rlo; y <= rhi; y++) look(left, y);
    if (right < bgwidth)
        for (i32 y = rlo; y <= rhi; y++) look(right, y);
    i32 clo = bx - k + 1 < 0 ? 0 : bx - k + 1;
    i32 chi = right < bgwidth ? right - 1 : bgwidth - 1;
    if (by + h + k - 1 < bgheight)
        for (i32 x = clo; x <= chi; x++) look(x, by + h + k - 1);
    if (by - k >= 0)
        for (i32 x = clo; x <= chi; x++) look(x, by - k);
    if (best >= 0 && dist) *dist = bestd;
    return best;
}

static i32 closestenemy2(i32 unr, i32* dist);

// The answer for each unit is kept while the grid stays as it was (the preliminary rounds, the
// initiative of a round, repeated asks while a unit decides).
static u32 ce_version[MAXUNITS];
static i32 ce_unit[MAXUNITS], ce_dist[MAXUNITS];

i32 closestenemy(i32 unr, i32* dist) {
    if (unr < 0 || unr >= MAXUNITS) {
        if (dist) *dist = 999999;
        return -1;
    }
    const i32 *list, *lx, *ly;
    if (gridunitlist(&list, &lx, &ly) < 0) return closestenemy2(unr, dist);
    u32 v = gridversion();
    if (ce_version[unr] != v) {
        ce_unit[unr] = closestenemy2(unr, &ce_dist[unr]);
        ce_version[unr] = v;
    }
    if (dist) *dist = ce_dist[unr];
    return ce_unit[unr];
}

static i32 closestenemy2(i32 unr, i32* dist) {
    if (dist) *dist = 999999;
    i32 bx, by;
    if (!getbatpos(unr, &bx, &by)) return -1;
    i32 w = gridwidth(unr), h = gridheight(unr), owner = unitowner(unr);
    const i32 *list, *lx, *ly;
    i32 n = gridunitlist(&list, &lx, &ly);
    if (n < 0) {
        for (i32 k = 1; k < bgwidth; k++) {
            i32 e = ringsearch(unr, bx, by, w, h, owner, k, dist);
            if (e >= 0) return e;
        }
        return -1;
    }
    i32 kbest = 999999, best = -1, bestd = 999999, ties = 0;
    const i16* lo;
    const u8 *sw, *sh;
    gridlistextra(&lo, &sw, &sh);
    u32 friends = friendmask(owner);
    for (i32 i = 0; i < n; i++) {
        i32 e = list[i], o = lo[i];
        if (o >= 0 && o < MAXPLAYERS && ((friends >> o) & 1u)) continue;
        i32 gx = axisgap(bx, w, lx[i], sw[i]), gy = axisgap(by, h, ly[i], sh[i]);
        i32 k = gx > gy ? gx : gy, d = gx * gx + gy * gy;
        if (k < kbest || (k == kbest && d < bestd)) {
            kbest = k;
            bestd = d;
            best = e;
            ties = 1;
        } else if (k == kbest && d == bestd) {
            ties++;
        }
    }
    if (best < 0) return -1;
    if (kbest < 1 || kbest >= bgwidth) {
        // An enemy overlapping the unit, or beyond the last ring: the rings decide as they do.
        for (i32 k = 1; k < bgwidth; k++) {
            i32 e = ringsearch(unr, bx, by, w, h, owner, k, dist);
            if (e >= 0) return e;
        }
        return -1;
    }
    if (ties > 1) return ringsearch(unr, bx, by, w, h, owner, kbest, dist);
    if (dist) *dist = bestd;
    return best;
}

i32 adjacentenemies(i32 owner, i32 x, i32 y) {
    i32 n = 0;
    for (i32 cy = y - 1; cy <= y + 1; cy++)
        for (i32 cx = x - 1; cx <= x + 1; cx++) {
            i32 u = unitinsquare(cx, cy);
            if (u >= 0 && !sameteam(unitowner(u), owner)) n++;
        }
    return n;
}

i32 gettarget(i32 unr, i32 r, u32 sightflags) {
    i32 bx, by;
    if (unr < 0 || r < 0 || !getbatpos(unr, &bx, &by)) return -1;
    if (r == 0) return unr;
    i32 fx = sameteam(unitowner(unr), fight_defender) ? bx - 1 : bx + unitwidth(unr);
    if (onfield(fx, by)) {
        i32 u = bgsquare[fx * BGMAXHEIGHT + by].unit;
        if (u >= 0 && !sameteam(unitowner(u), unitowner(unr))) return u;
    }
    i32 u = closestenemy(unr, nullptr);
    return u >= 0 && targetinrange(unr, u, r, sightflags) ? u : -1;
}
