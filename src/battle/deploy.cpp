// Deployment of the two armies and the placing of single units on the battlefield.
#include "battle/deploy.h"

#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/park.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/creation.h"
#include "world/fx.h"
#include "world/knownby.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// The scans of the set-up look for living or temporary units: a parked record is neither (no
// life, no place, no afflictions), so they walk the battle slots.
void removetempmen() {
    // Units with no hit points still count while they hold a world square (x >= 0). Each is taken
    // off the grid before it is killed.
    forbattleslots([](i32 u) {
        if ((unit[u].aff & AFF_TEMPORARY) && (unit[u].hp > 0 || unit[u].x >= 0)) {
            removefrombg(u);
            killunit(u);
        }
    });
}

// The team's units on (x, y) that may be deployed, in unit-number order.
static std::vector<i32> eligible(i32 player, i32 x, i32 y, i32 viewer) {
    // Living units of the whole team, allies included, not just those owned by player. A negative
    // viewer skips the visibility test.
    std::vector<i32> list;
    forbattleslots([&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp <= 0 || r.x != x || r.y != y || !sameteam(r.owner, player)) return;
        if (viewer >= 0 && !canseeunit(viewer, u)) return;
        // A unit already on the grid is left where it stands, so setting up a side again never
        // places it twice.
        if (getbatpos(u, nullptr, nullptr)) return;
        bug2(r.mnr < 0, "ctr: bad mtype");
        list.push_back(u);
    });
    bug2(list.size() > 10240, "sss: utk");
    return list;
}

static void place(i32 u, i32 x, i32 y, i32 facing) {
    setbatunit(u, x, y);
    unit[u].facing = static_cast<i8>(facing);
}

// Scores and sorts the team, then fills the grid rank by rank, each unit taking the first column
// with room while moving away from the centre. A defender in a siege has its own placement and
// returns early.
void setupside(i32 player, i32 x, i32 y, i32 side, i32 viewer) {
    if (x < 0 || y < 0 || player < 0 || side < 0 || side > 1) return;
    std::vector<i32> units = eligible(player, x, y, viewer);
    i32 n = static_cast<i32>(units.size());
    std::vector<i32> score(n);
    for (i32 i = 0; i < n; i++) {
        i32 u = units[i];
        u64 mres = getmonres(unit[u].mnr);
        i32 s = 0;
        if (mres & RES_DEPLOYBACK) s -= 50;
        if (mres & RES_DEPLOYFORWARD) s += 50;
        // The base score: 10 hit points and armour 5 give 20 + 15 = 35, before the 50 points
        // either way for the deploy flags.
        s += 2 * unit[u].hp + 3 * getarmor(u);
        // The unit number varies the score without a random draw. From 35, unit 8 gets 35 * 95 /
        // 100 = 33 and unit 10 gets 36, as the division truncates.
        switch (u % 8) {
            case 0:
                s = s * 95 / 100;
                break;
            case 2:
            case 5:
                s = s * 105 / 100;
                break;
            case 4:
                s -= 1;
                break;
            case 6:
                s += 1;
                break;
            default:
                break;
        }
        if (getunitfx(u, fx_poisonaura, 1) > 1) s = s * 2 + 5;
        i32 k = getmonfx(unit[u].mnr, fx_keepclose);
        // Pulls the unit next to a randomly drawn earlier one if their scores are near. With k 10,
        // other 50 and s 35 the gap 15 is within 20, so unit 10 gets 50 - 2 + 1 = 49. Only scores
        // below i are filled in, hence i > 0.
        if (k > 0 && i > 0) {
            i32 other = score[GFARAND(i)];
            i32 d = other - s;
            if (d < 0) d = -d;
            if (d <= 2 * k) s = other - u % 4 + 1;
        }
        Dbg_printf3("setup: %s score %d\n", unitname(u), s);
        score[i] = s;
    }
    // Units are reordered along with their scores, so placed, indexed by position in units, may
    // only be used after this.
    if (n > 1) bubblesort_intint(score.data(), units.data(), n);
    std::vector<bool> placed(n, false);
    i32 c = bgwidth / 2, mid = bgheight / 2;
    // On a grid 60 wide c is 30: attackers start at column 27 (23 in a siege) and work left,
    // defenders start at 32 and work right.
    i32 col = side == 0 ? (fight_siege ? c - 7 : c - 3) : c + 2;
    i32 dir = side == 0 ? -1 : 1;
    i32 facing = side == 0 ? 1 : -1;
    auto rankof = [](i32 u) { return static_cast<i32>(mondata[unit[u].mnr].rank); };

    // In a siege ranks 0 and -1 get the battlements first, rank 1 then takes the courtyard, and
    // those left over from the battlements fill in behind.
    if (side == 1 && fight_siege) {
        for (i32 rank : {0, -1})
            for (i32 i = 0; i < n; i++) {
                if (placed[i] || rankof(units[i]) != rank) continue;
                i32 bx, by;
                if (findfreepos2(units[i], c, mid, BG_BATTLEMENT, &bx, &by)) {
                    place(units[i], bx, by, -1);
                    placed[i] = true;
                }
            }
        for (i32 i = 0; i < n; i++) {
            if (placed[i] || rankof(units[i]) != 1) continue;
            // cx is declared outside the loops because the column at which a search breaks off is
            // the one used for placing.
            i32 u = units[i], row = -1, cx;
            for (cx = c; cx <= c + 3; cx++)
                if ((row = findfreepos(u, cx, bgheight / 4)) >= 0) break;
            if (row < 0)
                for (cx = c; cx < bgwidth; cx++)
                    if ((row = findfreepos(u, cx, 999)) >= 0) break;
            if (row >= 0) {
                place(u, cx, row, -1);
                placed[i] = true;
            }
            if (!placed[i]) Dbg_printf("out of space melee courtyard: %s stays out\n", unitname(u));
        }
        // The column carries over from unit to unit and from rank 0 to rank -1; it never moves
        // back.
        i32 cx = c + 1;
        for (i32 rank : {0, -1})
            for (i32 i = 0; i < n; i++) {
                if (placed[i] || rankof(units[i]) != rank) continue;
                i32 u = units[i], row = -1;
                for (; cx < bgwidth; cx++)
                    if ((row = findfreepos(u, cx, 999)) >= 0) break;
                if (row < 0) {
                    Dbg_printf("out of space range courtyard: %s stays out\n", unitname(u));
                    continue;
                }
                place(u, cx, row, -1);
                placed[i] = true;
            }
        return;
    }

    if (side == 1)
        for (i32 rank : {0, -1})
            for (i32 i = 0; i < n; i++) {
                i32 u = units[i];
                // Outside a siege only ranged units of size 1 from the two rear ranks go to
                // battlements; the others line up below.
                if (placed[i] || rankof(u) != rank || !israngedunit(u) || unitsize(u) != 1) continue;
                i32 bx, by;
                if (findfreepos2(u, c, mid, BG_BATTLEMENT, &bx, &by)) {
                    place(u, bx, by, -1);
                    placed[i] = true;
                }
            }

    // A unit that finds no column before the edge of the grid stays out of the battle.
    for (i32 rank : {1, 0, -1}) {
        i32 count = 0;
        for (i32 i = 0; i < n; i++) {
            i32 u = units[i];
            if (placed[i] || rankof(u) != rank) continue;
            // Attackers fill leftwards, so col is the right edge of a wide unit: width 3 at column
            // 27 is anchored at 25 and covers 25 to 27.
            i32 dx = side == 0 ? 1 - unitwidth(u) : 0;
            i32 row = -1;
            while (col + dx >= 0 && col + dx < bgwidth && (row = findfreepos(u, col + dx, 999)) < 0) col += dir;
            if (row < 0) {
                Dbg_printf("out of space on bg (xx %d, dir %d) %s stays out\n", col, dir, unitname(u));
                continue;
            }
            Dbg_printf3("  setup %s at %d,%d\n", unitname(u), col + dx, row);
            place(u, col + dx, row, facing);
            placed[i] = true;
            count++;
        }
        // Moves one to three columns on, stopping early at an empty one, so the next rank starts
        // clear of wide units. Rank 0 leaves this gap even when nobody was placed; the other ranks
        // do not.
        if (count > 0 || rank == 0) {
            for (i32 step = 0; step < 3; step++) {
                col += dir;
                // The bounds are tested before unitsoncolumn, so it is not asked about a column
                // off the grid.
                if (step == 2 || col < 0 || col >= bgwidth || unitsoncolumn(col) == 0) break;
            }
        }
    }
}

void setupside_ambush(i32 player, i32 x, i32 y, i32 side, i32 viewer) {
    if (x < 0 || y < 0 || player < 0 || side < 0 || side > 1) return;
    std::vector<i32> units = eligible(player, x, y, viewer);
    i32 n = static_cast<i32>(units.size());
    std::vector<i32> key(n);
    // Sorting by random keys shuffles the units, so within a rank the order of placing is random.
    for (i32 i = 0; i < n; i++) key[i] = GFARAND(10000);
    if (n > 1) bubblesort_intint(key.data(), units.data(), n);
    i32 rows = n / bgwidth + 1;
    i32 s = bgwidth;
    // The width of the scatter: on a grid 60 wide, 20 units spread over 20 columns, 55 over 50,
    // and 60 or more over all 60.
    if (n < bgwidth) s = n < bgwidth - bgwidth / 6 ? n : bgwidth - bgwidth / 6;
    i32 c = bgwidth / 2, mid = bgheight / 2;
    const i32 ranks0[3] = {-1, 0, 1}, ranks1[3] = {1, 0, -1};
    for (i32 k = 0; k < 3; k++) {
        i32 rank = side == 0 ? ranks0[k] : ranks1[k];
        for (i32 i = 0; i < n; i++) {
            i32 u = units[i];
            if (mondata[unit[u].mnr].rank != rank) continue;
            i32 wx, wy;
            if (side == 0) {
                wx = c + GFARAND(s) - s / 2;
                wy = mid + GFARAND(rows) - rows / 2;
            } else {
                wx = c + GFARAND(s) - s / 2;
                i32 kc = getunitfx(u, fx_ambushclose, 1);
                // Half the defenders go to either side of the enemies in their column. With none
                // there, mid 20 and kc 0, rank 1 aims at row 23 or 17, rank 0 at 25 or 15 and rank
                // -1 at 27 or 13; each point of kc brings these two rows nearer.
                if (GFARAND(2) == 0) {
                    i32 e = uppermostenemy(player, wx);
                    if (e < 0) e = mid - rank - kc + 2;
                    wy = e - rank - kc + 3;
                } else {
                    i32 e = lowestenemy(player, wx);
                    if (e < 0) e = mid + rank + kc - 2;
                    wy = e + rank + kc - 3;
                }
            }
            i32 bx, by;
            if (!findfreepos2(u, wx, wy, 0, &bx, &by)) {
                Dbg_printf("out of space on bg (%s ambush): %s stays out\n", side == 0 ? "att" : "def", unitname(u));
                continue;
            }
            Dbg_printf3("  setup %s at %d,%d -> %d,%d\n", unitname(u), wx, wy, bx, by);
            place(u, bx, by, side == 0 ? -1 : 1);
        }
    }
}

void calculateranks(i32 viewer, i32 x, i32 y) {
    auto setup = fight_ambush ? setupside_ambush : setupside;
    // The defender is placed first, so attackers must take cells from what is left.
    setup(fight_defender, x, y, 1, viewer);
    setup(fight_attacker, x, y, 0, viewer);
}

static i32 clampi(i32 v, i32 lo, i32 hi) { return v < lo ? lo : v > hi ? hi : v; }

// Tests the wanted cell first, then walks at random from it until the unit fits. Initiative and
// zap are reset even if the search then fails.
void putintofight(i32 unr, i32 x, i32 y, i32 mode) {
    if (unr < 0 || getbatpos(unr, nullptr, nullptr)) return;
    for (u8& i : unit[unr].init) i = 255;
    unit[unr].zap = 0;
    if (bgwidth < 1 || bgheight < 1) return;
    // For the first 499 tries the walk drifts sideways only towards the unit's own side: left for
    // the attacker's team, right for the others.
    i32 dir = sameteam(unitowner(unr), fight_attacker) ? -1 : 1;
    i32 sx = clampi(x, 0, bgwidth - 1), sy = clampi(y, 0, bgheight - 1);
    i32 cx = sx, cy = sy;
    for (i32 t = 0; !unitfitshere(unr, cx, cy, mode);) {
        t++;
        if (t >= 10000) {
            Dbg_printf("*** putintofight failed for %s\n", unitname(unr));
            return;
        }
        // Returning to the start at growing intervals makes the early walks short, so cells near
        // the wanted one are tried repeatedly before the walk roams freely after try 40.
        switch (t) {
            case 2:
            case 4:
            case 7:
            case 10:
            case 14:
            case 18:
            case 23:
            case 28:
            case 34:
            case 40:
                cx = sx;
                cy = sy;
                break;
            default:
                break;
        }
        if (t < 500)
            cx += GFARAND(2) * dir;
        else
            cx += GFARAND(3) - 1;
        cy += GFARAND(3) - 1;
        // Clamping must come before the bgsquare lookup, which would otherwise index outside the
        // grid.
        cx = clampi(cx, 0, bgwidth - 1);
        cy = clampi(cy, 0, bgheight - 1);
        // Up to try 999 rock or a blocked cell sends the walk back to its start, so it does not
        // pass through walls; later it may cross them.
        if (t < 1000 && (bgsquare[cx * BGMAXHEIGHT + cy].flags & (BG_ROCK | BG_BLOCKED))) {
            cx = sx;
            cy = sy;
        }
    }
    // The fit test depends on mode, so the cell found may still be occupied; putintofighthere then
    // moves the occupants.
    putintofighthere(unr, cx, cy);
}

void putintofighthere(i32 unr, i32 x, i32 y) {
    if (unr < 0 || getbatpos(unr, nullptr, nullptr)) return;
    if (x < 0 || y < 0 || x >= bgwidth || y >= bgheight) return;
    // One entry per displaced unit: its number and the anchor it had.
    i32 moved[16][3];
    i32 nmoved = 0;
    i32 w = unitwidth(unr), h = unitheight(unr);
    for (i32 cx = x; cx < x + w; cx++)
        for (i32 cy = y; cy < y + h; cy++) {
            i32 o = unitinsquare(cx, cy);
            if (o < 0 || o == unr) continue;
            i32 ox, oy;
            // The anchor must be read before removefrombg. Taking the whole unit off at once also
            // means one covering several of these cells is recorded only once.
            getbatpos(o, &ox, &oy);
            Dbg_printf3("%s displacinghere %s at %d,%d\n", unitname(unr), unitname(o), ox, oy);
            bug2(nmoved >= 16, "too many displaced");
            removefrombg(o);
            moved[nmoved][0] = o;
            moved[nmoved][1] = ox;
            moved[nmoved][2] = oy;
            nmoved++;
        }
    // The newcomer is set down before the displaced look for room, so none of them can take its
    // cells back. Each searches from its old anchor, and may in turn displace others through
    // putintofight.
    setbatunit(unr, x, y);
    for (i32 i = 0; i < nmoved; i++) putintofight(moved[i][0], moved[i][1], moved[i][2], 3);
}
