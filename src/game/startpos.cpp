// Player start positions: citadels alone or by team, the leader and the start army of a class.
#include "game/startpos.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "base/dbg.h"
#include "base/maths.h"
#include "base/random.h"
#include "game/ai/waytogo.h"
#include "game/ai/aiarmy.h"
#include "gui/dialogs.h"
#include "world/classes.h"
#include "world/creation.h"
#include "world/deadgems.h"
#include "world/monster.h"
#include "world/pickers.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/resources.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/terrain.h"
#include "world/terrainnumbers.h"
#include "world/unit.h"
#include "world/worldrec.h"
#include "worldgen/plane.h"
#include "worldgen/populate.h"
#include "worldgen/sea.h"
#include "worldgen/society.h"

teamloc teampos[MAXTEAMS];
teamloc savedtp[MAXTEAMS];
i16 activeteam[MAXTEAMS];
i32 teamsearchrounds = 1000000;
i32 teamtrimrounds = 200000;
i32 teamsearch_plain = 0;

namespace {

constexpr i32 TERR_DEFAULTCITADEL = 20;

bool coastal(i32 t) { return validterrain(t) && (terrdata[t].flags & TF_COASTALCITADEL); }

i32 nearsea(i32 x, i32 y) {
    for (i32 dy = -1; dy <= 1; dy++)
        for (i32 dx = -1; dx <= 1; dx++)
            if ((dx || dy) && sea(x + dx, y + dy)) return 1;
    return 0;
}

// The middle of the main world, moved west off the sea.
void middlepoint(i32* cx, i32* cy) {
    *cx = plane[PLANE_ORVANDE].w / 2;
    *cy = plane[PLANE_ORVANDE].h / 2;
    while (*cx > 0 && sea(*cx, *cy)) (*cx)--;
}

// What the team search asks of each square of the main world, made once per search: the map does
// not change while the search draws its millions of squares. goodstart holds badstartloc(x, y, -1)
// negated; startside the bits STARTNORTH (innorth), STARTSOUTH (insouth) and STARTCOAST
// (coastnearby(x, y, 2)).
constexpr u8 STARTNORTH = 1, STARTSOUTH = 2, STARTCOAST = 4;
std::vector<u8> goodstart, startside;
i32 goodw = 0, goodh = 0;
void makegoodstart() {
    goodw = plane[PLANE_ORVANDE].w;
    goodh = plane[PLANE_ORVANDE].h;
    const size_t n = static_cast<size_t>(goodw > 0 ? goodw : 0) * static_cast<size_t>(goodh > 0 ? goodh : 0);
    goodstart.assign(n, 0);
    startside.assign(n, 0);
    for (i32 y = 0; y < goodh; y++)
        for (i32 x = 0; x < goodw; x++) {
            const size_t k = static_cast<size_t>(y) * goodw + x;
            goodstart[k] = !badstartloc(x, y, -1);
            startside[k] = static_cast<u8>((innorth(x, y) ? STARTNORTH : 0) | (insouth(x, y) ? STARTSOUTH : 0) |
                                           (coastnearby(x, y, 2) ? STARTCOAST : 0));
        }
}
bool goodsquare(i32 x, i32 y) {
    if (x < 0 || y < 0 || x >= goodw || y >= goodh) return !badstartloc(x, y, -1);
    return goodstart[static_cast<size_t>(y) * goodw + x] != 0;
}
u8 startsides(i32 x, i32 y) {
    if (x < 0 || y < 0 || x >= goodw || y >= goodh)
        return static_cast<u8>((innorth(x, y) ? STARTNORTH : 0) | (insouth(x, y) ? STARTSOUTH : 0) |
                               (coastnearby(x, y, 2) ? STARTCOAST : 0));
    return startside[static_cast<size_t>(y) * goodw + x];
}

// The start effects (north, south, coast) of the players of each team, totalled per team while a
// search runs, and the active teams in order; teamposscore reads the class table directly otherwise.
bool teamweightsready = false;
i32 teamweight[MAXTEAMS][3];
i32 searchteams[MAXTEAMS], nsearchteams = 0;
void maketeamweights() {
    memset(teamweight, 0, sizeof teamweight);
    for (i32 p = 0; p < NOFWARLORDS; p++) {
        if (controller[p] == CONTROLLER_EMPTY) continue;
        i32 team = cult[p].team, cls = playerclass[p];
        bug2(team < 0 || team >= MAXTEAMS, "tps: bad team");
        if (cls < 0 || cls > highestclass) continue;
        teamweight[team][0] += getclassfx(cls, fx_northstart);
        teamweight[team][1] += getclassfx(cls, fx_southstart);
        teamweight[team][2] += getclassfx(cls, fx_coaststart);
    }
    nsearchteams = 0;
    for (i32 t = 0; t < MAXTEAMS; t++)
        if (activeteam[t]) searchteams[nsearchteams++] = t;
    teamweightsready = true;
}

// Folds the squared distances of every pair of the n locations (xs[i], ys[i]) into m, the
// nearest pair's, and total, their sum: the spread that teamposscore weighs. T is a number, or a
// vector of them whose lanes are placings scored side by side.
template <typename T>
inline __attribute__((always_inline)) void pairspread(const T* xs, const T* ys, i32 n, T& m, T& total) {
    for (i32 i = 0; i < n; i++)
        for (i32 j = i + 1; j < n; j++) {
            const T dx = xs[i] - xs[j], dy = ys[i] - ys[j];
            const T d2 = dx * dx + dy * dy;
            m = d2 < m ? d2 : m;
            total += d2;
        }
}

// The part of teamposscore's score that the distances between the search teams make (at most 16
// teams, each holding a player), and the part that their start effects add.
i64 spreadscore() {
    i32 xs[NOFWARLORDS], ys[NOFWARLORDS];
    const i32 n = nsearchteams;  // every sum fits 32 bits
    for (i32 i = 0; i < n; i++) {
        xs[i] = teampos[searchteams[i]].x;
        ys[i] = teampos[searchteams[i]].y;
    }
    i32 m = 999999, total = 1000;
    pairspread(xs, ys, n, m, total);
    return static_cast<i64>(isqrt(m)) * 10000 + total;
}
i64 sidescore() {
    i64 score = 0;
    for (i32 i = 0; i < nsearchteams; i++) {
        const i32* w = teamweight[searchteams[i]];
        if (!(w[0] | w[1] | w[2])) continue;
        const teamloc at = teampos[searchteams[i]];
        const u8 side = startsides(at.x, at.y);
        if (w[0] && (side & STARTNORTH)) score += static_cast<i64>(w[0]) * 5000;
        if (w[1] && (side & STARTSOUTH)) score += static_cast<i64>(w[1]) * 5000;
        if (w[2] && (side & STARTCOAST)) score += static_cast<i64>(w[2]) * 5000;
    }
    return score;
}
i32 capped(i64 score) { return static_cast<i32>(score > 2000000000 ? 2000000000 : score); }
// teamposscore's score of teampos before it tests the ways, for a running search: a placing
// whose score here does not pass the best leaves teamposscore without a flood and the best as it
// stands, so the trimming and swapping rounds weigh only the others in full.
i32 searchscore() { return capped(spreadscore() + sidescore()); }

// realrand(n) for one n drawn millions of times: the remainder by a multiplication (exact for
// every 32-bit value) in place of a division.
struct drawmodulus {
    u32 n;
    remainderby by;
    explicit drawmodulus(i32 n_) : n(n_ > 0 ? static_cast<u32>(n_) : 0), by(n_ > 0 ? n : 1) {}
    i32 realrand() const {
        if (n == 0) return ::realrand(0);
        return static_cast<i32>(by.of(static_cast<u32>(sysranddraw())));
    }
};

// Squares known not to reach a target, kept while the map stands still (one citadel search, the
// team search). A flood that fails to reach the target has walked every square its start reaches;
// none of those reaches the target either, or the start would have through it. The searches draw
// tens of thousands of candidates on a world whose middle may lie on an island, and without this
// each of them floods the same land again. A failed flood makes no draws (only the walk back of a
// found way draws), so leaving out the repeated ones keeps both generators' sequences.
constexpr i32 FLOODLEVELS = 4999;  // waytogo expands the cost levels 0..4999

struct unreachable {
    i32 tx = -1, ty = -1;
    bool none = false;     // the target cannot be entered: no square reaches it
    std::vector<u8> mark;  // [x * MAXWORLDY + y]
};
unreachable unreach[3];
i32 unreachused = 0;
bool unreachon = false;

i32 connectedto(i32 ax, i32 ay, i32 tx, i32 ty) {
    unreachable* u = nullptr;
    if (unreachon && onmap(ax, ay)) {
        for (i32 k = 0; k < unreachused; k++)
            if (unreach[k].tx == tx && unreach[k].ty == ty) u = &unreach[k];
        if (!u && unreachused < 3) {
            u = &unreach[unreachused++];
            u->tx = tx;
            u->ty = ty;
            u->none = false;
            u->mark.assign(static_cast<size_t>(MAXWORLDX) * MAXWORLDY, 0);
        }
        if (u && (u->none || u->mark[static_cast<size_t>(ax) * MAXWORLDY + ay])) return 0;
    }
    i32 dx, dy;
    const i32 r = waytogo(-1, ax, ay, tx, ty, 10000, &dx, &dy);
    // -4 comes from a walk back that found no falling cost: its flood did reach the target.
    if (r == -2 && u) {
        u->none = true;  // the target's own square refuses the army, wherever it starts
    } else if (r < 0 && r != -4 && u) {
        // A flood cut off by its level limit has not walked all it reaches: only its start is known.
        // Column by column without a branch: the search fails thousands of floods.
        const i32 xs = std::min<i32>(worldxsize, MAXWORLDX), ys = std::min<i32>(worldysize, MAXWORLDY);
        i16 top = 0;
        for (i32 x = 0; x < xs; x++) {
            const i16* c = aiway_cost[x];
            for (i32 y = 0; y < ys; y++) top = c[y] > top ? c[y] : top;
        }
        if (top < FLOODLEVELS - 100)
            for (i32 x = 0; x < xs; x++) {
                const i16* c = aiway_cost[x];
                u8* m = u->mark.data() + static_cast<size_t>(x) * MAXWORLDY;
                for (i32 y = 0; y < ys; y++) m[y] = static_cast<u8>(m[y] | (c[y] >= 0));
            }
        u->mark[static_cast<size_t>(ax) * MAXWORLDY + ay] = 1;
    }
    return r >= 0;
}

}  // namespace

connectionmemo::connectionmemo() {
    unreachused = 0;
    unreachon = true;
    waytogostill(1);
}
connectionmemo::~connectionmemo() {
    unreachon = false;
    unreachused = 0;
    waytogostill(0);
}

i32 citadelconnected(i32 ax, i32 ay, i32 cx, i32 cy, i32 d) {
    return connectedto(ax, ay, cx, cy) || connectedto(ax, ay, cx - d, cy - d) || connectedto(ax, ay, cx + d, cy + d);
}

i32 badstartloc(i32 x, i32 y, i32 t) {
    if (!onmap(x, y)) return 1;
    i32 tr = getterrain(x, y);
    if (!validterrain(tr) || tr == TERR_VOID) return 1;
    if (t >= 0 && coastal(t)) {
        if (!iscoast(x, y)) return 1;
    } else if (nearsea(x, y) || sea(x, y)) {
        return 1;
    }
    if (terrdata[tr].flags & TF_UNCHANGEABLE) return 1;
    if (square[x][y].portal != 0) return 1;
    if (square[x][y].spec & SPEC_BADSTART) return 1;
    return 0;
}

// The first square of the main world, row by row, where a citadel of terrain t may stand and none
// stands yet; 0 when there is none.
static bool anystartsquare(i32 t, i32* x, i32* y) {
    const i32 w = plane[PLANE_ORVANDE].w, h = plane[PLANE_ORVANDE].h;
    for (i32 pass = 0; pass < 2; pass++)
        for (i32 yy = 0; yy < h; yy++)
            for (i32 xx = 0; xx < w; xx++)
                if (!badstartloc(xx, yy, pass == 0 ? t : -1) && nearestcitadel(xx, yy, -1) > 0) {
                    *x = xx;
                    *y = yy;
                    return true;
                }
    return false;
}

void getcitadelpos(i32 p, i32 cls, i32* x, i32* y) {
    const i32 w = plane[PLANE_ORVANDE].w, h = plane[PLANE_ORVANDE].h;
    i32 t = classdata[cls].citterr[0];
    if (t < 1) t = TERR_DEFAULTCITADEL;
    i32 cx, cy;
    middlepoint(&cx, &cy);
    connectionmemo memo;
    // The last candidate that failed only on distance or connection: the square taken when the
    // search gives up, so that a citadel never stands on a square that failed the terrain tests.
    i32 fbx = -1, fby = -1;
    i32 d = 12, tries = 0, citfail = 0, wayfail = 0;
    for (;;) {
        if (tries % 500 == 0) bulletin2(0, "Creating Citadels");
        bool found = false;
        for (i32 draws = 0; draws < 100000; draws++) {
            *x = 1 + realrand(w - 2);
            *y = 1 + realrand(h - 2);
            bool ok = coastal(t) ? (iscoast(*x, *y) || (d <= 3 && !nearsea(*x, *y) && !sea(*x, *y)))
                                 : (!nearsea(*x, *y) && !sea(*x, *y));
            if (ok) {
                found = true;
                break;
            }
        }
        // 100,000 draws without a square of the right kind: the main world has hardly any, and the
        // millions of tries left would each draw as many again.
        if (!found) break;
        // A coastal citadel on a coast is tested as one: the inland test would refuse every coast.
        bool ok = !badstartloc(*x, *y, coastal(t) && iscoast(*x, *y) ? t : -1);
        if (ok && nearestcitadel(*x, *y, p) > 0) {
            fbx = *x;
            fby = *y;
        }
        if (ok && nearestcitadel(*x, *y, p) < d) {
            ok = false;
            citfail++;
        }
        if (ok) {
            i32 ax = *x, ay = *y;
            if (isnorthcoast(*x, *y))
                ay = *y + 1;
            else if (iseastcoast(*x, *y))
                ax = *x - 1;
            else if (iswestcoast(*x, *y))
                ax = *x + 1;
            else if (issouthcoast(*x, *y))
                ay = *y - 1;
            if (!citadelconnected(ax, ay, cx, cy, 2)) {
                ok = false;
                wayfail++;
            }
        }
        if (ok) return;
        if (d == 1 && tries > 2000000) break;
        tries++;
        if ((tries > 2000 && d > 8) || (tries > 5000 && d > 1)) {
            Dbg_printf("no start loc found for %d %d at dist %d (cit %d/%d, way %d/%d)\n", p, cls, d, citfail, tries,
                       wayfail, tries);
            d--;
            tries = citfail = wayfail = 0;
        }
    }
    fprintf(stderr, "*** No start loc found for %d %d (cit %d/%d, way %d/%d)\n", p, cls, citfail, tries, wayfail,
            tries);
    if (fbx >= 0 || anystartsquare(t, &fbx, &fby)) {
        *x = fbx;
        *y = fby;
        return;
    }
    bug2v(true, "rc: no start square for player %d", p);
}

void getcitadelposteam(i32 p, i32 cls, i32* x, i32* y) {
    const i32 w = plane[PLANE_ORVANDE].w, h = plane[PLANE_ORVANDE].h;
    const i32 team = cult[p].team;
    bug2(team < 0 || team >= MAXTEAMS, "gcpt: badt");
    i32 t = classdata[cls].citterr[0];
    if (t < 1) t = TERR_DEFAULTCITADEL;
    const i32 tx = teampos[team].x, ty = teampos[team].y;
    i32 s = teamsize(team) > 1 ? 5 : 3;
    i32 cx, cy;
    middlepoint(&cx, &cy);
    char pos[32];
    snprintf(pos, sizeof pos, "%d,%d", tx, ty);
    connectionmemo memo;
    i32 count = 0, okcount = 0, nc = 0;
    for (;;) {
        for (i32 draws = 0;; draws++) {
            *x = tx - s / 2 + GFARAND(s);
            *y = ty - s / 2 + GFARAND(s);
            if (draws >= 101) {
                *x = *x < 1 ? 1 : *x > w - 2 ? w - 2 : *x;
                *y = *y < 1 ? 1 : *y > h - 2 ? h - 2 : *y;
                Dbg_printf("failed to get good x,y (dist %d)\n", s);
            }
            if (*x >= 1 && *x < w - 1 && *y >= 1 && *y < h - 1) break;
        }
        i32 verdict;
        if (coastal(t) && !iscoast(*x, *y))
            verdict = -1;
        else if (!coastal(t) && (nearsea(*x, *y) || sea(*x, *y)))
            verdict = -2;
        else if (badstartloc(*x, *y, t))
            verdict = -3;
        else {
            i32 n = nearestcitadel(*x, *y, p);
            if (s > 15)
                verdict = n > 0 ? 1 : -5;
            else if (n <= 1)
                verdict = -6;
            else if (n == 2)
                verdict = GFARAND(100) > 89 ? 1 : -7;
            else
                verdict = 1;
        }
        i32 ax = *x, ay = *y;
        if (isnorthcoast(*x, *y))
            ay = *y + 1;
        else if (iseastcoast(*x, *y))
            ax = *x - 1;
        if (!citadelconnected(ax, ay, cx, cy, 1)) {
            verdict = -8;
            nc++;
        }
        if (verdict > 0) return;
        if (verdict > -8) okcount++;
        if (s > 99) {
            fprintf(stderr, "*** No start loc found for %d %d (pos %s)\n", p, cls, pos);
            *x = *y = -1;
            return;
        }
        count++;
        i32 limit = 4 * s * s < 1000 ? 4 * s * s : 1000;
        if (count > limit) {
            Dbg_printf("no start loc found at dist %d (pos %s) ok%d, nc%d, %s\n", s, pos, okcount, nc, cult[p].name);
            s++;
            count = 0;
        }
    }
}

// Places a bonus terrain on a free land square beside the citadel (system generator), owned by p.
static void bonusterrain(i32 x, i32 y, i32 t, i32 p) {
    i32 cand[8][2], n = 0;
    for (i32 dy = -1; dy <= 1; dy++)
        for (i32 dx = -1; dx <= 1; dx++) {
            i32 nx = x + dx, ny = y + dy;
            if ((dx || dy) && onmap(nx, ny) && !sea(nx, ny) && !isacitadel(p, nx, ny) &&
                !(terrdata[getterrain(nx, ny)].flags & TF_UNCHANGEABLE) && square[nx][ny].portal == 0) {
                cand[n][0] = nx;
                cand[n][1] = ny;
                n++;
            }
        }
    if (n == 0) return;
    i32 k = realrand(n);
    putterrain(cand[k][0], cand[k][1], t);
    putsquareowner(cand[k][0], cand[k][1], p);
    initdead(cand[k][0], cand[k][1]);
    initgems(cand[k][0], cand[k][1]);
}

void randomcitadel(i32 p, i32 cls) {
    Dbg_printf("randomcitadel p%d, c%d, clust%d\n", p, cls, worldplayerloc);
    bug2(cls < 0 || cls > highestclass, "rc: bad1");
    i32 t = classdata[cls].citterr[0];
    if (t < 1) t = TERR_DEFAULTCITADEL;
    i32 x = -1, y = -1;
    if (world.fixstart[p].x != -1) {
        x = world.fixstart[p].x;
        y = world.fixstart[p].y;
    } else if (citadelx[p] > 0) {
        // The slot has a citadel already: it keeps that square.
        x = citadelx[p];
        y = citadely[p];
    } else if (worldplayerloc == 1) {
        getcitadelposteam(p, cls, &x, &y);
    } else {
        getcitadelpos(p, cls, &x, &y);
    }
    bug2(x < 0 || x >= plane[PLANE_ORVANDE].w, "rc: citx");
    bug2(y < 0 || y >= plane[PLANE_ORVANDE].h, "rc: city");
    if (coastal(t)) {
        if (iswestcoast(x, y))
            t += 1;
        else if (issouthcoast(x, y))
            t += 2;
        else if (isnorthcoast(x, y))
            t += 3;
    }
    if (world.startcitadels) {
        putterrain(x, y, t);
        if (validterrain(t) && (terrdata[t].flags & TF_BLESSEDSTART)) addsquarespec(x, y, SPEC_BLESSED);
    }
    Dbg_printf("player %d starting with %d (cc%d) at %d,%d\n", p, cls, t, x, y);
    citadelx[p] = static_cast<i16>(x);
    citadely[p] = static_cast<i16>(y);
    if (world.startcitadels)
        for (i32 k = 1; k < 5 && classdata[cls].citterr[k] != -1; k++) bonusterrain(x, y, classdata[cls].citterr[k], p);
    putsquareowner(x, y, p);
    initdead(x, y);
    initgems(x, y);
}

void string2units(const char* text, i32* mnr, i32* count) {
    *mnr = -1;
    *count = 0;
    if (!text || !text[0]) return;
    if (strcasecmp(text, "1 random totem") == 0) {
        *mnr = randomtotem();
        *count = 1;
        return;
    }
    const char* name = text;
    if (isdigit(static_cast<unsigned char>(text[0]))) {
        *count = atoi(text);
        const char* sp = strchr(text, ' ');
        name = sp ? sp + 1 : "";
    } else {
        *count = -1;
    }
    *mnr = monname2nbr(name, 0);
}

// The type name of a start-unit string: the text after its count ("3 Archer": "Archer"), or the
// name of the type string2units drew ("1 random totem").
static const char* startunitname(const char* text, i32 mnr) {
    if (strcasecmp(text, "1 random totem") == 0) return monname(mnr);
    if (!isdigit(static_cast<unsigned char>(text[0]))) return text;
    const char* sp = strchr(text, ' ');
    return sp ? sp + 1 : "";
}

void initplayer(i32 p, i32 cls, i32 startpct) {
    Dbg_printf("initplayer p%d class%d level%d (hu %d)\n", p, cls, p >= 0 && p < MAXPLAYERS ? cult[p].ailevel : 0,
               p >= 0 && p < MAXPLAYERS ? controller[p] == CONTROLLER_HUMAN : 0);
    bug2(p < 0 || p >= MAXPLAYERS, "ip");
    cult[p].res[0] = 2 * startpct;
    randomcitadel(p, cls);
    const i32 x = citadelx[p], y = citadely[p];
    bug2(x < 0 || x >= worldxsize, "citx");
    bug2(y < 0 || y >= worldysize, "city");
    const char* leader = classdata[cls].leader;
    if (cls == 12) {
        static const char* const warlocks[] = {"Warlock of Fire", "Warlock of Water", "Warlock of Air",
                                               "Warlock of Earth"};
        i32 g = square2gemtype(x, y);
        leader = warlocks[g >= 0 && g <= 2 ? g : 3];
    }
    // The leader and the start army are placed as the populators place creatures: each a random
    // type among those of its name, and the citadel conquered for the player.
    cult[p].maincom = popcom(leader, p, x, y, cult[p].name);
    i32 current = cult[p].maincom;
    for (i32 k = 0; k < 16 && classdata[cls].startunits[k][0]; k++) {
        i32 mnr, n;
        const char* text = classdata[cls].startunits[k];
        string2units(text, &mnr, &n);
        if (mnr < 0) {
            Dbg_printf("*** initplayer: unknown start unit '%s'\n", text);
            continue;
        }
        const char* name = startunitname(text, mnr);
        if (n == -1) {
            i32 c = popcom(name, p, x, y, "");
            if (c >= 0) current = c;
        } else if (n > 0) {
            i32 count = n * startpct < 10 ? 1 : n * startpct / 10;
            popunits(count, name, p, x, y, current);
        }
    }
    createaiguard(p, 2);
}

i32 teamposscore(i32 best, i32 cx, i32 cy, i32* mindist) {
    // The active teams first, so that the pairs are a short double loop (the search scores
    // 1,400,000 placings); a running search has listed them once.
    i32 own[MAXTEAMS], n = 0;
    const i32* act = own;
    if (teamweightsready) {
        act = searchteams;
        n = nsearchteams;
    } else {
        for (i32 t = 0; t < MAXTEAMS; t++)
            if (activeteam[t]) own[n++] = t;
    }
    // 64 bits: a location set from outside may lie anywhere a 16-bit number reaches.
    i64 xs[MAXTEAMS], ys[MAXTEAMS];
    for (i32 i = 0; i < n; i++) {
        xs[i] = teampos[act[i]].x;
        ys[i] = teampos[act[i]].y;
    }
    i64 m = 999999, total = 1000;
    pairspread(xs, ys, n, m, total);
    i64 score = static_cast<i64>(isqrt(static_cast<i32>(m))) * 10000 + total;
    if (teamweightsready) {
        for (i32 i = 0; i < n; i++) {
            const i32* w = teamweight[act[i]];
            if (!(w[0] | w[1] | w[2])) continue;
            const u8 side = startsides(teampos[act[i]].x, teampos[act[i]].y);
            if (w[0] && (side & STARTNORTH)) score += static_cast<i64>(w[0]) * 5000;
            if (w[1] && (side & STARTSOUTH)) score += static_cast<i64>(w[1]) * 5000;
            if (w[2] && (side & STARTCOAST)) score += static_cast<i64>(w[2]) * 5000;
        }
    } else {
        for (i32 p = 0; p < NOFWARLORDS; p++) {
            if (controller[p] == CONTROLLER_EMPTY) continue;
            i32 team = cult[p].team;
            bug2(team < 0 || team >= MAXTEAMS, "tps: bad team");
            i32 cls = playerclass[p];
            if (cls < 0 || cls > highestclass) continue;
            i32 tx = teampos[team].x, ty = teampos[team].y;
            i32 v = getclassfx(cls, fx_northstart);
            if (v && innorth(tx, ty)) score += v * 5000;
            v = getclassfx(cls, fx_southstart);
            if (v && insouth(tx, ty)) score += v * 5000;
            v = getclassfx(cls, fx_coaststart);
            if (v && coastnearby(tx, ty, 2)) score += v * 5000;
        }
    }
    if (score > 2000000000) score = 2000000000;
    if (score > best)
        for (i32 i = 0; i < n; i++)
            if (!connectedto(teampos[act[i]].x, teampos[act[i]].y, cx, cy)) return 0;
    *mindist = static_cast<i32>(m);
    return static_cast<i32>(score);
}

static void keepifbetter(i32* best, i32 cx, i32 cy, i32 round, const char* what, i32 changes) {
    i32 md = 0;
    i32 s = teamposscore(*best, cx, cy, &md);
    if (s > *best) {
        memcpy(savedtp, teampos, sizeof savedtp);
        *best = s;
        if (what)
            Dbg_printf("  %d: score %d, mindist %d (%s %d)\n", round, s, md, what, changes);
        else
            Dbg_printf("  %d: score %d, mindist %d\n", round, s, md);
    }
}

void trimteamlocs(i32 rounds, i32* best, i32 cx, i32 cy) {
    const i32 w = plane[PLANE_ORVANDE].w, h = plane[PLANE_ORVANDE].h;
    for (i32 r = 0; r < rounds; r++) {
        if (r % 100 == 0) bulletin2(0, "Trimming World");
        i32 moved = 0;
        // A running search lists the active teams in order: the same teams, the same draws.
        const i32 nt = teamweightsready ? nsearchteams : MAXTEAMS;
        for (i32 k = 0; k < nt; k++) {
            const i32 t = teamweightsready ? searchteams[k] : k;
            if (!activeteam[t] || realrand(100) > 9) continue;
            i32 x, y, guard = 0;
            do {
                x = 4 + GFARAND(w - 8);
                y = 4 + GFARAND(h - 8);
            } while (sea(x, y) && ++guard < 10000);
            teampos[t] = {static_cast<i16>(x), static_cast<i16>(y)};
            moved++;
        }
        if (moved && (teamsearch_plain || !teamweightsready || searchscore() > *best))
            keepifbetter(best, cx, cy, r, "trims", moved);
    }
}

namespace {

// GFARAND(MAXTEAMS) drawn until an active team other than t comes up, as the swaps draw it. The
// draws of one pass over the table share its shift and mask: the team each position gives, and
// the next position giving an active one, are listed once a pass (a pass serves some 25 rounds)
// in place of a draw, a division and a missed branch for each of the 25 draws a swap takes.
struct otherteamdraws {
    i32 shift = -1;
    u32 mask = 0;
    i16 team[RANDTAB_SIZE];
    i16 nextactive[RANDTAB_SIZE + 1];  // RANDTAB_SIZE: no active team in the rest of the pass

    void pass() {
        shift = randshift;
        mask = randxor;
        const u32 s = static_cast<u32>(shift);
        for (i32 k = 0; k < RANDTAB_SIZE; k++) {
            const u32 e = randtab[static_cast<size_t>(k)];
            team[k] = static_cast<i16>(gfarandof(((e >> s) | (e << (30 - s))) ^ mask, MAXTEAMS));
        }
        i16 next = RANDTAB_SIZE;
        nextactive[RANDTAB_SIZE] = next;
        for (i32 k = RANDTAB_SIZE - 1; k >= 0; k--) {
            next = activeteam[team[k]] ? static_cast<i16>(k) : next;
            nextactive[k] = next;
        }
    }
    i32 other(i32 t) {
        for (;;) {
            if (randshift != shift || randxor != mask) pass();
            const i32 at = nextactive[randtabpos];
            randskip(std::min(at + 1, RANDTAB_SIZE) - randtabpos);
            if (at < RANDTAB_SIZE && team[at] != t) return team[at];
        }
    }
};

}  // namespace

void swapteamlocs(i32 rounds, i32* best, i32 cx, i32 cy) {
    i32 nactive = 0;
    for (i32 t = 0; t < MAXTEAMS; t++) nactive += activeteam[t] ? 1 : 0;
    // In a running search only the active teams' locations differ from the best's, and a swap
    // moves them among themselves: the distances score as the best's do, and a best found here is
    // such a swap of the one before.
    const bool running = teamweightsready && !teamsearch_plain;
    i64 spread = -1;
    otherteamdraws others;
    for (i32 r = 0; r < rounds; r++) {
        if (r % 100 == 0) bulletin2(0, "Swapping");
        if (running)
            for (i32 k = 0; k < nsearchteams; k++) teampos[searchteams[k]] = savedtp[searchteams[k]];
        else
            memcpy(teampos, savedtp, sizeof teampos);
        if (nactive < 2) continue;
        if (running && spread < 0) spread = spreadscore();
        i32 swaps = 0;
        const i32 nt = teamweightsready ? nsearchteams : MAXTEAMS;
        for (i32 k = 0; k < nt; k++) {
            const i32 t = teamweightsready ? searchteams[k] : k;
            if (!activeteam[t] || realrand(100) > 9) continue;
            i32 o;
            if (!teamsearch_plain)
                o = others.other(t);
            else
                do o = GFARAND(MAXTEAMS);
                while (!activeteam[o] || o == t);
            teamloc tmp = teampos[t];
            teampos[t] = teampos[o];
            teampos[o] = tmp;
            swaps++;
        }
        if (swaps && (!running || capped(spread + sidescore()) > *best)) keepifbetter(best, cx, cy, r, "swaps", swaps);
    }
}

namespace {

// A team's placing draws squares until one is a good start, or takes the last of this many.
constexpr i32 PLACEGUARD = 100000;

// v % n for every v below 2^31 by a multiplication and a shift (n from 1 to 2^31 - 1): with
// l = ceil(log2 n) and m = ceil(2^(31 + l) / n), floor(v * m / 2^(31 + l)) is floor(v / n) for every
// 31-bit v, and a block of these vectorises where a division does not.
struct divider {
    u32 n = 1, m = 1u << 31, shift = 31;
    explicit divider(u32 n_) : n(n_) {
        u32 l = 0;
        while ((1ull << l) < n) l++;
        shift = 31 + l;
        m = static_cast<u32>(((1ull << shift) + n - 1) / n);
    }
    u32 rem(u32 v) const { return v - static_cast<u32>((static_cast<u64>(v) * m) >> shift) * n; }
};

constexpr i32 PAIRS = 2048;  // squares a block
// The squares of PAIRS pairs of draws (x from the first, y from the second, as the plain loop
// takes them), with each one's place sy * w + sx in the table of good squares; compiled a second
// time for AVX2, several at a time.
inline __attribute__((always_inline)) void squaresof(const u32* raw, u16* sx, u16* sy, u16* at, const divider& wide,
                                                     const divider& high, u16 w) {
    for (i32 j = 0; j < PAIRS; j++) {
        const u16 x = static_cast<u16>(2 + wide.rem(raw[2 * j] >> 1));
        const u16 y = static_cast<u16>(2 + high.rem(raw[2 * j + 1] >> 1));
        sx[j] = x;
        sy[j] = y;
        at[j] = static_cast<u16>(y * w + x);
    }
}
void blocksquares(const u32* raw, u16* sx, u16* sy, u16* at, const divider& wide, const divider& high, u16 w) {
    squaresof(raw, sx, sy, at, wide, high, w);
}
__attribute__((target("avx2"))) void blocksquares8(const u32* raw, u16* sx, u16* sy, u16* at, const divider& wide,
                                                   const divider& high, u16 w) {
    squaresof(raw, sx, sy, at, wide, high, w);
}
bool haveavx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// The system generator's draws of the placement rounds, made a block at a time in a plain array
// (each value the sum of the ones 31 and 3 before it, as the generator's state holds them) and
// turned into squares in one pass; the good squares, in the order drawn, are the teams' placings
// round after round. The generator's state is put back to the last draw a round used whenever
// anything else may read it, so the draws are exactly the loop's one square at a time.
struct placementdraws {
    struct placing {
        i16 x, y;
        i32 end;  // draws made up to and with this square, from the start of the current block
    };
    sysrandstate start{};             // the state the stream started from
    i64 blockstart = 0;               // the draws before the current block
    u32 raw[31 + 2 * PAIRS + 4];      // the 31 values before the block, the block's, 4 spare
    placing queue[MAXTEAMS + PAIRS];  // the placings not yet taken stay at the front
    size_t queued = 0;
    size_t next = 0;  // first placing not yet taken
    i32 run = 0;      // bad squares drawn since the last placing

    void restart() {
        start = sysrand;
        for (i32 k = 0; k < 31; k++) raw[2 * PAIRS + k] = static_cast<u32>(start.r[(start.f + k) % 31]);
        blockstart = -2 * PAIRS;
        queued = 0;
        next = 0;
        run = 0;
    }
    u16 sx[PAIRS], sy[PAIRS];  // the block's squares
    u16 place[PAIRS];          // their places in goodstart
    u16 taken[PAIRS];          // the numbers of the block's placings, in order
    void block(const divider& wide, const divider& high) {
        memcpy(raw, raw + 2 * PAIRS, 31 * sizeof raw[0]);
        blockstart += 2 * PAIRS;
        // Three values at a time: each waits only on the one 3 before it. The fourth lane of each
        // step is written over by the next (the last into the spare room).
        typedef u32 lanes __attribute__((vector_size(16)));
        lanes prev = {raw[28], raw[29], raw[30], 0};
        for (i32 k = 31; k < 31 + 2 * PAIRS; k += 3) {
            lanes old;
            memcpy(&old, raw + k - 31, sizeof old);
            prev += old;
            memcpy(raw + k, &prev, sizeof prev);
        }
        const u16 w = static_cast<u16>(goodw);
        if (haveavx2())
            blocksquares8(raw + 31, sx, sy, place, wide, high, w);
        else
            blocksquares(raw + 31, sx, sy, place, wide, high, w);
        if (next > 0) {
            memmove(queue, queue + next, (queued - next) * sizeof queue[0]);
            queued -= next;
            next = 0;
        }
        for (size_t k = 0; k < queued; k++) queue[k].end -= 2 * PAIRS;
        // The block's placings by number first: a short store each, not a whole placing.
        size_t n = 0;
        const u8* good = goodstart.data();
        for (i32 j = 0; j < PAIRS; j++) {
            taken[n] = static_cast<u16>(j);
            n += good[place[j]];
        }
        // Within the block a placing follows the one before by fewer than PLACEGUARD squares;
        // only the first may come too late, after the bad squares of the blocks before.
        if (run + (n ? taken[0] + 1 : PAIRS) >= PLACEGUARD) {
            n = 0;
            i32 since = run;
            for (i32 j = 0; j < PAIRS; j++) {
                since++;
                const bool take = good[place[j]] != 0 || since == PLACEGUARD;
                taken[n] = static_cast<u16>(j);
                n += take;
                since = take ? 0 : since;
            }
            run = since;
        } else {
            run = n ? PAIRS - 1 - taken[n - 1] : run + PAIRS;
        }
        placing* out = queue + queued;
        for (size_t k = 0; k < n; k++) {
            const u16 j = taken[k];
            out[k] = {static_cast<i16>(sx[j]), static_cast<i16>(sy[j]), 2 * j + 2};
        }
        queued += n;
    }
    // The generator's state after the first `end` draws of the stream, which lie in this block.
    sysrandstate at(i64 end) const {
        sysrandstate s = start;
        const i64 k0 = end - blockstart;  // raw[k0 .. k0 + 30] are the last 31 values
        s.f = static_cast<i32>((start.f + end) % 31);
        s.b = static_cast<i32>((start.b + end) % 31);
        for (i32 k = 0; k < 31; k++) s.r[(s.f + k) % 31] = static_cast<i32>(raw[k0 + k]);
        return s;
    }
};

// The spread of LANES placings side by side (pairspread a lane each, from 999999 and 1000; at
// most 16 teams on a world of 16-bit places: every sum fits 32 bits); compiled a second time for
// AVX2.
constexpr i32 LANES = 8;
typedef i32 spreadlanes __attribute__((vector_size(4 * LANES)));
inline __attribute__((always_inline)) void lanespread(const spreadlanes* xs, const spreadlanes* ys, i32 n,
                                                      spreadlanes* m, spreadlanes* total) {
    spreadlanes nearest = {}, sum = {};
    nearest += 999999;
    sum += 1000;
    pairspread(xs, ys, n, nearest, sum);
    *m = nearest;
    *total = sum;
}
void batchspread1(const spreadlanes* xs, const spreadlanes* ys, i32 n, spreadlanes* m, spreadlanes* total) {
    lanespread(xs, ys, n, m, total);
}
__attribute__((target("avx2"))) void batchspread8(const spreadlanes* xs, const spreadlanes* ys, i32 n, spreadlanes* m,
                                                  spreadlanes* total) {
    lanespread(xs, ys, n, m, total);
}
void batchspread(const spreadlanes* xs, const spreadlanes* ys, i32 n, spreadlanes* m, spreadlanes* total) {
    if (haveavx2())
        batchspread8(xs, ys, n, m, total);
    else
        batchspread1(xs, ys, n, m, total);
}

// The placement rounds of the team search, as the loop of one square at a time draws and scores
// them: each round places every active team on the next good square, and the placings that score
// above the best so far are weighed (and their ways tested) as teamposscore weighs them. False
// when the world is too narrow for the draws or a team's weights are unknown: the plain loop runs.
bool placementrounds(i32* best, i32 cx, i32 cy, const drawmodulus& wide, const drawmodulus& high) {
    const i32 n = nsearchteams;
    if (wide.n == 0 || high.n == 0 || n == 0 || n > NOFWARLORDS || !teamweightsready) return false;
    if (goodw != plane[PLANE_ORVANDE].w || static_cast<i32>(wide.n) + 4 > goodw || static_cast<i32>(high.n) + 4 > goodh)
        return false;
    if (static_cast<i64>(goodw) * goodh > 65536) return false;  // a square's place is 16 bits
    if (sysrand.b != (sysrand.f + 28) % 31) return false;
    static placementdraws d;
    d.restart();
    const divider wdiv(wide.n), hdiv(high.n);
    // The weights of each search team, and the bound they can add to a score.
    i64 wmax = 0;
    for (i32 i = 0; i < n; i++) {
        const i32* w = teamweight[searchteams[i]];
        for (i32 k = 0; k < 3; k++) wmax += w[k] > 0 ? static_cast<i64>(w[k]) * 5000 : 0;
    }
    // The state stands behind the rounds until something else may read it.
    i64 used = 0;
    bool behind = false;
    auto catchup = [&] {
        if (behind) sysrand = d.at(used);
        behind = false;
    };
    // Runs f with the state caught up; a draw made there starts the stream again from there (true).
    auto withstate = [&](auto&& f) {
        catchup();
        const sysrandstate before = sysrand;
        f();
        if (sysrand == before) return false;
        d.restart();
        used = 0;
        return true;
    };
    // isqrt of every distance two placings can stand apart (squared), looked up a million times.
    const i32 far = static_cast<i32>((wide.n - 1) * (wide.n - 1) + (high.n - 1) * (high.n - 1));
    std::vector<u16> root(static_cast<size_t>(far) + 1);
    for (i32 v = 0; v <= far; v++) root[static_cast<size_t>(v)] = static_cast<u16>(isqrt(v));
    // Up to LANES rounds are scored side by side, one a lane; the rounds of a batch all end in
    // the newest block, so that the state after any of them can be made again.
    spreadlanes xs[NOFWARLORDS] = {}, ys[NOFWARLORDS] = {};
    for (i32 r = 0; r < teamsearchrounds;) {
        if (r % 10000 == 0) withstate([] { bulletin2(0, "Creating World"); });
        while (d.queued - d.next < static_cast<size_t>(n)) d.block(wdiv, hdiv);
        const i32 batch = std::min({static_cast<i32>((d.queued - d.next) / static_cast<size_t>(n)), LANES,
                                    teamsearchrounds - r, 10000 - r % 10000});
        const placementdraws::placing* p = d.queue + d.next;
        for (i32 l = 0; l < batch; l++)
            for (i32 k = 0; k < n; k++) {
                xs[k][l] = p[l * n + k].x;
                ys[k][l] = p[l * n + k].y;
            }
        spreadlanes m, total;
        batchspread(xs, ys, n, &m, &total);
        i32 l = 0;
        for (; l < batch; l++) {
            // The rest of teamposscore's score can only add wmax: a placing that cannot pass the
            // best even so is not weighed further, and leaves nothing behind.
            const i32 mm = m[l];
            const i32 q = mm <= far ? root[static_cast<size_t>(mm)] : isqrt(mm);
            const i64 score = static_cast<i64>(q) * 10000 + total[l];
            if (r + l + 1 < teamsearchrounds && capped(score + wmax) <= *best) continue;
            const placementdraws::placing* at = p + l * n;
            used = d.blockstart + at[n - 1].end;
            behind = true;
            for (i32 k = 0; k < n; k++) teampos[searchteams[k]] = {at[k].x, at[k].y};
            if (withstate([&] { keepifbetter(best, cx, cy, r + l, nullptr, 0); })) break;
        }
        if (l < batch) {
            r += l + 1;  // the stream starts again after this round
            continue;
        }
        d.next += static_cast<size_t>(batch * n);
        used = d.blockstart + p[batch * n - 1].end;
        behind = true;
        r += batch;
    }
    catchup();
    return true;
}

}  // namespace

void setupteamlocations() {
    const planerec& pl = plane[PLANE_ORVANDE];
    for (i32 t = 0; t < MAXTEAMS; t++) savedtp[t] = teampos[t] = {-1, -1};
    i32 cx = pl.x + pl.w / 2, cy = pl.y + pl.h / 2;
    for (i32 n = 0; cx > 0 && badstartloc(cx, cy, -1); n++) {
        bug2(n > 10001, "stl, no good mid");
        cx = pl.x + pl.w / 2 + GFARAND(8) - 4;
        cy = pl.y + pl.h / 2 + GFARAND(8) - 4;
    }
    i32 n = 0;
    for (i32 t = 0; t < MAXTEAMS; t++) {
        activeteam[t] = static_cast<i16>(teamactive(t));
        n += activeteam[t];
    }
    Dbg_printf("setupteamlocations (%d teams)\n", n);
    makegoodstart();
    maketeamweights();
    connectionmemo memo;
    i32 best = 0;
    const drawmodulus wide(pl.w - 4), high(pl.h - 4);
    if (teamsearch_plain || !placementrounds(&best, cx, cy, wide, high))
        for (i32 r = 0; r < teamsearchrounds; r++) {
            if (r % 10000 == 0) bulletin2(0, "Creating World");
            for (i32 k = 0; k < nsearchteams; k++) {
                i32 x, y, guard = 0;
                do {
                    x = 2 + wide.realrand();
                    y = 2 + high.realrand();
                } while (!goodsquare(x, y) && ++guard < PLACEGUARD);
                teampos[searchteams[k]] = {static_cast<i16>(x), static_cast<i16>(y)};
            }
            keepifbetter(&best, cx, cy, r, nullptr, 0);
        }
    Dbg_printf("Trim locations\n");
    trimteamlocs(teamtrimrounds, &best, cx, cy);
    memcpy(teampos, savedtp, sizeof teampos);
    Dbg_printf("Swap locations\n");
    swapteamlocs(teamtrimrounds, &best, cx, cy);
    memcpy(teampos, savedtp, sizeof teampos);
    teamweightsready = false;
}
