// Battlefield path finding: a flood of step counts from the goal, diagonal steps costing one.
#include <cstring>
#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/movement.h"
#include "world/battlesize.h"

i16 fightpathcost[512 * 20];

namespace {

constexpr i32 CELLS = BGMAXWIDTH * BGMAXHEIGHT;
static_assert(BGMAXHEIGHT == 20 && CELLS == 512 * 20, "the counts are indexed x * 20 + y");

// The search ignores the other units (it asks the floor only), so its counts depend on the goal,
// the unit's size and wall answer, and the rock and wall cells of the field: every unit of one
// size chasing one goal meets the same counts, and a large battle asks the same few goals tens of
// thousands of times. The counts of a goal are flooded to the end once and kept while the rock and
// walls stay as they were. A flood to the end answers as one that stops at the unit: breadth first,
// a cell's count is final when it is given, and the unit's neighbours one step nearer the goal were
// all counted before the unit itself was.
struct goalkey {
    i32 tx, ty, w, h, wallok;
    bool operator==(const goalkey&) const = default;
};
struct goalcounts {
    goalkey key;
    std::vector<i16> count;  // x * 20 + y over the columns in use, -1 unreached
};
constexpr size_t MAXGOALS = 256;  // then the kept counts start afresh
std::vector<goalcounts> goals;
std::vector<u32> floorseen;  // rock and wall bits of each cell the counts were made over
i32 seenw = -1, seenh = -1;

bool floorclear = false;  // no cell in use holds rock or a wall
u32 floorperiod = 0;      // counts the round loops; odd while one runs and the floor stays as laid
u32 seenperiod = 0;       // floorperiod when the floor was last compared, 0 never

// Whether the rock and wall bits of the cells in use are still those the counts were made over.
bool floorunchanged() {
    const i32 used = bgwidth * BGMAXHEIGHT;
    if (seenw != bgwidth || seenh != bgheight) return false;
    for (i32 i = 0; i < used; i++)
        if ((bgsquare[i].flags & (BG_ROCK | BG_BLOCKED)) != floorseen[i]) return false;
    return true;
}

// Drops the kept counts when the field changed size, rock or walls since they were made. While the
// round loop runs the floor stays as the set-up laid it, so once compared in that loop the cells
// need no comparing again (the checking builds compare them all the same).
void checkfloor() {
    const bool trusted = (floorperiod & 1) && seenperiod == floorperiod;
#ifdef NDEBUG
    if (trusted) return;
#endif
    const bool same = floorunchanged();
    bug2(trusted && !same, "the battlefield's rock or walls changed while the rounds were fought");
    seenperiod = floorperiod;
    if (same) return;
    const i32 used = bgwidth * BGMAXHEIGHT;
    goals.clear();
    seenw = bgwidth;
    seenh = bgheight;
    floorseen.resize(static_cast<size_t>(used));
    floorclear = true;
    for (i32 i = 0; i < used; i++) {
        floorseen[i] = bgsquare[i].flags & (BG_ROCK | BG_BLOCKED);
        if (floorseen[i]) floorclear = false;
    }
}

// Step counts to (tx, ty) of every cell the unit of floor f can reach it from, by a flood.
void floodsteps(unitfloor& f, i32 tx, i32 ty, std::vector<i16>* out) {
    const i32 used = bgwidth * BGMAXHEIGHT;
    std::vector<i16>& cost = *out;
    cost.assign(static_cast<size_t>(used), -1);
    // Whether the unit fits on a cell is asked once per cell.
    static i8 fits[CELLS];
    std::memset(fits, -1, static_cast<size_t>(used));
    auto fit = [&](i32 x, i32 y) {
        i8& v = fits[x * BGMAXHEIGHT + y];
        if (v < 0) v = floorfits(f, x, y) ? 1 : 0;
        return v == 1;
    };
    static i32 queue[CELLS];
    i32 head = 0, tail = 0;
    cost[tx * 20 + ty] = 0;
    queue[tail++] = tx * 20 + ty;
    while (head < tail) {
        const i32 c = queue[head++];
        const i32 cx = c / 20, cy = c % 20, n = cost[c] + 1;
        for (i32 ny = cy - 1; ny <= cy + 1; ny++)
            for (i32 nx = cx - 1; nx <= cx + 1; nx++) {
                if (nx < 0 || ny < 0 || nx >= bgwidth || ny >= bgheight) continue;
                const i32 k = nx * 20 + ny;
                if (cost[k] >= 0 || !fit(nx, ny)) continue;
                cost[k] = static_cast<i16>(n);
                queue[tail++] = k;
            }
    }
}

// The same counts on a field without rock or walls: the unit fits on the cells whose footprint lies
// on the field, a rectangle, and a diagonal step costing one, the count of a cell in it is the
// larger of its column and row distances to the goal (which lies in it).
void opensteps(const unitfloor& f, i32 tx, i32 ty, std::vector<i16>* out) {
    std::vector<i16>& cost = *out;
    cost.assign(static_cast<size_t>(bgwidth * BGMAXHEIGHT), -1);
    const i32 lastx = bgwidth - f.w, lasty = bgheight - f.h;
    for (i32 x = 0; x <= lastx; x++) {
        const i32 gx = x > tx ? x - tx : tx - x;
        for (i32 y = 0; y <= lasty; y++) {
            const i32 gy = y > ty ? y - ty : ty - y;
            cost[x * 20 + y] = static_cast<i16>(gx > gy ? gx : gy);
        }
    }
}

void floodgoal(unitfloor& f, i32 tx, i32 ty, std::vector<i16>* out) {
    if (!floorclear) {
        floodsteps(f, tx, ty, out);
        return;
    }
    opensteps(f, tx, ty, out);
#ifndef NDEBUG
    // The checking builds hold the open field's counts to the flood.
    std::vector<i16> flooded;
    floodsteps(f, tx, ty, &flooded);
    bug2(flooded != *out, "the step counts of an open field differ from the flood's");
#endif
}

const std::vector<i16>& countsto(i32 unr, i32 tx, i32 ty) {
    checkfloor();
    unitfloor f = unitfloorof(unr);
    const goalkey key{tx, ty, f.w, f.h, canenterwall(unr)};
    for (const goalcounts& g : goals)
        if (g.key == key) return g.count;
    if (goals.size() >= MAXGOALS) goals.clear();
    goals.push_back({key, {}});
    floodgoal(f, tx, ty, &goals.back().count);
    return goals.back().count;
}

}  // namespace

void floorfixed(bool fixed) {
    if (((floorperiod & 1) != 0) != fixed) floorperiod++;
}

i32 fightfindpath2(i32 unr, i32 tx, i32 ty, i32* dx, i32* dy) {
    *dx = *dy = 0;
    if (unr < 0 || tx < 0 || ty < 0) return -1;
    // Only the columns in use are ever read.
    i32 used = (bgwidth < 512 ? bgwidth : 512) * 20;
    i32 ux, uy;
    if (!getbatpos(unr, &ux, &uy) || !unitfitshere(unr, tx, ty, 4)) {
        for (i32 i = 0; i < used; i++) fightpathcost[i] = -1;
        return -1;
    }
    // The kept counts fill every cell in use.
    const std::vector<i16>& counts = countsto(unr, tx, ty);
    std::memcpy(fightpathcost, counts.data(), sizeof(i16) * static_cast<size_t>(used));
    const i32 self = ux * 20 + uy;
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
