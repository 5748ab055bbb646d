// Areas of effect. The beams' arithmetic is written step by step in 32-bit floats (and this file is
// compiled without contraction of multiply-adds), so the cells are the same on every build.
#include "battle/area.h"

#include <cmath>

#include "base/dbg.h"
#include "base/maths.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/target.h"
#include "world/battlesize.h"
#include "world/names.h"
#include "world/team.h"
#include "world/unit.h"

// Turns an area code and an aimed cell into a list of cells, and separately rates such a strike
// for target choice. calcaoe empties the list of its level, picks a shape from the code and fills
// the list through addaoe, which also stamps the cell so that islisted and getaoe answer without a
// scan. Lines and cracks first ask getgoodbeamdir for a direction; beams and lines are then traced
// by shoot. A list stays valid until the next calcaoe on its level. aoescore touches no list and
// rates a rough square instead.
aoecell calcaoe_sq[AOELEVELS][AOEMAX];
i32 highestaoe[AOELEVELS] = {-1, -1, -1, -1, -1, -1, -1, -1};

static bool onfield(i32 x, i32 y) { return x >= 0 && y >= 0 && x < bgwidth && y < bgheight; }

// Membership marks of one list: a stamp per cell, so that "already listed" costs no list scan.
static u32 listed[AOELEVELS][BGMAXWIDTH * BGMAXHEIGHT];
// Starts at 1 because the zeroed marks would otherwise count every cell as listed.
static u32 liststamp[AOELEVELS] = {1, 1, 1, 1, 1, 1, 1, 1};

static void emptylist(i32 level) {
    highestaoe[level] = -1;
    // A new stamp unlists all cells at once. When the counter wraps to 0, old marks could match
    // again, so they are wiped and counting restarts at 1.
    if (++liststamp[level] == 0) {
        for (u32& v : listed[level]) v = 0;
        liststamp[level] = 1;
    }
}

static bool islisted(i32 x, i32 y, i32 level) { return listed[level][x * BGMAXHEIGHT + y] == liststamp[level]; }

// Appends without looking for a duplicate; a caller that needs distinct cells tests islisted
// first.
i32 addaoe(i32 x, i32 y, i32 level) {
    bug2(level < 0 || level >= AOELEVELS, "addaoe");
    if (highestaoe[level] >= AOEMAX - 1) {
        Dbg_printf0("*** out of aoe\n");
        return -1;
    }
    if (!onfield(x, y)) return -1;
    i32 i = ++highestaoe[level];
    calcaoe_sq[level][i] = {x, y};
    listed[level][x * BGMAXHEIGHT + y] = liststamp[level];
    return i;
}

i32 getaoe(i32 x, i32 y, i32 level) {
    bug2(level < 0 || level >= AOELEVELS, "getaoe");
    if (!onfield(x, y)) return 0;
    return islisted(x, y, level) ? 1 : 0;
}

static constexpr i32 dirstep[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

i32 adddir(i32 dir, i32* x, i32* y) {
    // The second modulo brings negative directions into range: -1 gives -1, then 7, then 7.
    i32 d = ((dir % 8) + 8) % 8;
    *x += dirstep[d][0];
    *y += dirstep[d][1];
    return d;
}

// Turns the step table's directions into angles for cos and sin: direction 2, step (1, 0), gives 0
// and direction 0, step (0, 1), gives pi/2.
f32 dir2ang(i32 dir) { return static_cast<f32>((2 - dir) * M_PI / 4); }

i32 getbeamscore(i32 owner, i32 x, i32 y, i32 len, i32 dir) {
    i32 score = 0;
    for (i32 i = 0; i < len; i++) {
        adddir(dir, &x, &y);
        if (!onfield(x, y)) break;
        // getbatunit answers for anchor cells only, so a large unit counts once, at its anchor.
        i32 u = getbatunit(x, y);
        if (u >= 0) score += sameteam(unitowner(u), owner) ? -10 : 10;
    }
    return score;
}

i32 getgoodbeamdir(i32 owner, i32 x, i32 y, i32 len) {
    i32 best = -999999;
    i32 bestdir = GFARAND(8);
    for (i32 d = 0; d < 8; d++) {
        i32 s = getbeamscore(owner, x, y, len, d);
        Dbg_printf("beamdir %d, score %d)\n", d, s);
        // A tie replaces the earlier choice half the time, which favours later directions: of
        // three equal ones the last wins 1/2 and the others 1/4 each. A clear win makes no draw.
        if (s > best || (s == best && GFARAND(100) < 50)) {
            best = s;
            bestdir = d;
        }
    }
    Dbg_printf("bestbeamdir %d, score %d (len %d)\n", bestdir, best, len);
    return bestdir;
}

// Rays of a beam, cone or line: n rays from (sx, sy) around angle a0, each stopping at the first
// cell not yet listed and not covered by the excluded unit.
static void shoot(i32 level, i32 n, f32 spread, f32 sx, f32 sy, f32 a0, i32 excluded) {
    for (i32 i = 0; i < n; i++) {
        // r runs from -50 to 49, so a spread of 0.8 turns the ray by -0.4 to +0.392 radians.
        i32 r = GFARAND(100) - 50;
        double turn = static_cast<double>(r) * static_cast<double>(spread);
        turn *= 0.01;
        f32 a = static_cast<f32>(static_cast<double>(a0) + turn);
        f32 c = static_cast<f32>(std::cos(static_cast<double>(a)));
        f32 s = static_cast<f32>(std::sin(static_cast<double>(a)));
        f32 px = sx, py = sy;
        i32 cx, cy;
        // A ray that leaves the field adds nothing; a ray is at most a field's diagonal long.
        bool landed = false;
        // Each step is one cell length. A ray passes over cells that earlier rays listed, so with
        // spread 0 the rays land one behind the other and build a line.
        for (i32 step = 0; step < 4 * (BGMAXWIDTH + BGMAXHEIGHT); step++) {
            cx = static_cast<i32>(px);
            cy = static_cast<i32>(py);
            if (!onfield(cx, cy)) break;
            if (!islisted(cx, cy, level) && (excluded < 0 || unitinsquare(cx, cy) != excluded)) {
                landed = true;
                break;
            }
            px = px + c;
            py = py + s;
        }
        if (!landed) continue;
        Dbg_printf("beam %d landed on %d,%d (curang %f) (start %f,%f)\n", i, cx, cy, static_cast<double>(a),
                   static_cast<double>(sx), static_cast<double>(sy));
        addaoe(cx, cy, level);
    }
}

i32 calcaoe(i32 unr, i32 x, i32 y, i32 aoe, i32 level) {
    if (aoe == 99) aoe = 25;
    bug2(level < 0 || level >= AOELEVELS, "calcaoe bad level");
    emptylist(level);
    // The list is already empty here, so a refused call leaves no cells of an earlier strike
    // behind.
    if (unr < 0 || !onfield(x, y)) return 0;
    i32 owner = unitowner(unr);
    if (aoe <= 1) {
        addaoe(x, y, level);
        return 1;
    }
    // These exact codes must be tested before the ranges below, which would otherwise take them:
    // 9998 would pass for a chain. Each covered cell is listed, so a unit of four cells gives four
    // entries.
    if (aoe == 998 || aoe == 999 || aoe == 9998) {
        for (i32 cy = 0; cy < bgheight; cy++)
            for (i32 cx = 0; cx < bgwidth; cx++) {
                i32 u = unitinsquare(cx, cy);
                if (u < 0) continue;
                bool friend_ = sameteam(unitowner(u), owner);
                if (aoe == 9998 || (aoe == 999 && !friend_) || (aoe == 998 && friend_)) addaoe(cx, cy, level);
            }
    } else if (aoe == 9997) {
        for (i32 cy = 0; cy < bgheight; cy++)
            for (i32 cx = 0; cx < bgwidth; cx++)
                if (GFARAND(100) < 15) addaoe(cx, cy, level);
    } else if (aoe == 9999) {
        for (i32 cy = 0; cy < bgheight; cy++)
            for (i32 cx = 0; cx < bgwidth; cx++) addaoe(cx, cy, level);
    } else if (aoe == 997) {
        i32 bx, by;
        getbatpos(unr, &bx, &by);
        i32 w = unitwidth(unr), h = unitheight(unr);
        // Walks the unit's footprint and the ring around it, keeping cells next to the aimed one.
        // A one-cell unit at (5, 5) aiming at (6, 5) gets five cells: (5, 4), (5, 6), (6, 4), (6,
        // 5) and (6, 6).
        for (i32 cy = by - 1; cy <= by + h; cy++)
            for (i32 cx = bx - 1; cx <= bx + w; cx++) {
                if (!onfield(cx, cy) || islisted(cx, cy, level) || unitinsquare(cx, cy) == unr) continue;
                if (std::abs(cx - x) >= 2 || std::abs(cy - y) >= 2) continue;
                Dbg_printf("aoecircle %s: %d,%d = %s\n", unitname(unr), cx, cy, unitname(unitinsquare(cx, cy)));
                addaoe(cx, cy, level);
            }
    } else if (aoe >= 9000) {
        // The last two digits are the number of targets and the hundreds the widest jump: 9305
        // gives 5 targets and distance 3.
        i32 n = aoe % 100, rmax = aoe / 100 - 90;
        Dbg_printf("chainlightning: nof%d, maxdist %d\n", n, rmax);
        i32 cx = x, cy = y, u = unitinsquare(cx, cy);
        for (i32 i = 0; i < n && u >= 0; i++) {
            addaoe(cx, cy, level);
            i32 tries = 0, r = 1;
            // Draws again only while the target found is already listed. The fourth draw at one
            // radius widens it if rmax allows; at rmax the sixth draw ends the search. Finding no
            // target ends the chain.
            do {
                tries++;
                u = getrandtarget(u, r, 1, 0, 0);
                cx = cy = -1;
                if (u >= 0) getbatpos(u, &cx, &cy);
                if (tries > 3 && r < rmax) {
                    r++;
                    tries = 0;
                }
            } while (!(cx < 0 || !islisted(cx, cy, level)) && tries <= 5);
            if (cx < 0) break;
        }
    } else if (aoe >= 7000) {
        i32 n = aoe - 7000;
        i32 d = getgoodbeamdir(owner, x, y, n < 7 ? n : 7);
        i32 wiggle = 0, cx = x, cy = y;
        for (i32 i = 0; i < n; i++) {
            if (onfield(cx, cy)) addaoe(cx, cy, level);
            // A quarter of the steps may turn. The extra turn gets likelier by 5 in 100 per step,
            // so the far end bends more than the start.
            if (GFARAND(100) < 25) {
                d += GFARAND(3) - 1;
                if (GFARAND(100) < wiggle) d += GFARAND(3) - 1;
            }
            d = adddir(d, &cx, &cy);
            wiggle += 5;
        }
    } else if (aoe < 1000) {
        i32 cx = x, cy = y, count = 0;
        // The walk returns to the aimed cell after every new cell, so the patch grows around it.
        // The step limit ends the loop when the field has fewer cells than the code asks for.
        for (i32 steps = 0; count < aoe && steps < 100000; steps++) {
            if (!islisted(cx, cy, level)) {
                addaoe(cx, cy, level);
                count++;
                cx = x;
                cy = y;
            }
            if (GFARAND(2) == 0) {
                cx += GFARAND(3) - 1;
                cx = cx < 0 ? 0 : cx >= bgwidth ? bgwidth - 1 : cx;
            } else {
                cy += GFARAND(3) - 1;
                cy = cy < 0 ? 0 : cy >= bgheight ? bgheight - 1 : cy;
            }
        }
    } else {
        i32 bx, by;
        if (!getbatpos(unr, &bx, &by)) {
            Dbg_printf("*** beam/cone from out of battle\n");
            return 0;
        }
        if (aoe < 5000) {
            i32 n = aoe - 1000;
            f32 spread = 0;
            // Every thousand above the first widens the cone: 3005 leaves 2005, then 1005, then 5,
            // so five rays with spread 0.8.
            while (n > 999) {
                n -= 1000;
                spread = spread + 0.4f;
            }
            f32 sx = static_cast<f32>(bx) + static_cast<f32>(unitwidth(unr)) * 0.5f;
            f32 sy = static_cast<f32>(by) + static_cast<f32>(unitheight(unr)) * 0.5f;
            f32 tx = static_cast<f32>(x) + 0.5f, ty = static_cast<f32>(y) + 0.5f;
            shoot(level, n, spread, sx, sy, fast_angle(sx, sy, tx, ty), unr);
        } else {
            i32 n = aoe - 5000;
            i32 d = getgoodbeamdir(owner, x, y, n < 7 ? n : 7);
            f32 a0 = static_cast<f32>((2 - d) * M_PI / 4);
            // The line starts in the aimed cell itself, and with no excluded unit the first ray
            // lands there.
            shoot(level, n, 0, static_cast<f32>(x) + 0.5f, static_cast<f32>(y) + 0.5f, a0, -1);
        }
    }
    Dbg_printf("calcaoe %s level %d: targets %d\n", unitname(unr), level, highestaoe[level] + 1);
    return highestaoe[level] + 1;
}

i32 aoescore(i32 unr, i32 x, i32 y, i32 aoe) {
    i32 owner = unitowner(unr);
    if (aoe == 999) return 100;
    if (aoe == 998) return -100;
    i32 score = 0;
    if (aoe >= 9997) {
        const i32 *us, *xs, *ys;
        i32 n = gridunitlist(&us, &xs, &ys);
        if (n >= 0) {
            for (i32 i = 0; i < n; i++) score += sameteam(unitowner(us[i]), owner) ? -10 : 15;
        } else {
            for (i32 cx = 0; cx < bgwidth; cx++)
                for (i32 cy = 0; cy < bgheight; cy++) {
                    i32 u = getbatunit(cx, cy);
                    if (u >= 0) score += sameteam(unitowner(u), owner) ? -10 : 15;
                }
        }
        return score;
    }
    i32 n;
    if (aoe >= 9000) {
        // A chain is rated like a patch of distance times targets: 9305 counts as 3 x 5 = 15.
        i32 m = aoe - 9000;
        n = (m / 100) * (m % 100);
    } else if (aoe >= 5000 && aoe <= 5999) {
        n = aoe - 5000 < 4 ? aoe - 5000 : 4;
    } else {
        n = aoe;
    }
    // Must be read before the thousands are stripped below, since only they tell a beam from a
    // patch. A beam never covers its own shooter.
    i32 excluded = (n >= 1000 && n <= 4999) ? unr : -1;
    while (n > 999) n -= 1000;
    i32 r, wr;
    // Cells inside the square weigh 10 and its rim weighs wr, the share of the square that the
    // strike fills. For n = 5 the aimed cell weighs 10 and the eight around it 50 / 9 = 5, so an
    // enemy there adds 15 / 2 = 7 and a friend takes off 5.
    if (n > 25) {
        r = 3;
        wr = n * 10 / 49;
    } else if (n >= 10) {
        r = 2;
        wr = n * 10 / 24;
    } else if (n >= 2) {
        r = 1;
        wr = n * 10 / 9;
    } else {
        r = 0;
        wr = 10;
    }
    wr = wr < 1 ? 1 : wr > 10 ? 10 : wr;
    for (i32 cy = y - r; cy <= y + r; cy++)
        for (i32 cx = x - r; cx <= x + r; cx++) {
            if (!onfield(cx, cy)) continue;
            i32 u = unitinsquare(cx, cy);
            if (u < 0 || u == excluded) continue;
            i32 ax = std::abs(cx - x), ay = std::abs(cy - y);
            i32 weight = (ax > ay ? ax : ay) < r ? 10 : wr;
            if (sameteam(unitowner(u), owner))
                score -= weight;
            else
                score += 3 * weight / 2;
        }
    return score;
}
