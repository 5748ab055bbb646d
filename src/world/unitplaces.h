// The index of units by square, which lets the square questions (counts, owners, strengths, the
// army cache) list a square's units without scanning the whole unit array while a pass asks about
// many squares and moves few units: the independents' moves, a way-finding flood. It lives only
// inside a unitplacescope: the outermost scope builds it from the array, and until that scope ends
// every write that puts a unit on a square (a move, a new unit) must call unitplacearrived. A unit
// that leaves its square unannounced (killed, taken off the map) stays listed there until it is
// listed elsewhere: the readers check each listed unit's position, so only arrivals need telling.
// Outside a scope the readers scan the array as before.
#pragma once

#include "base/short.h"
#include "world/squares.h"
#include "world/unit.h"

// While one lives, forunitsat answers from the index. Scopes nest; only the outermost one builds
// (one pass over the array) and drops the index.
struct unitplacescope {
    unitplacescope();
    ~unitplacescope();
    unitplacescope(const unitplacescope&) = delete;
    unitplacescope& operator=(const unitplacescope&) = delete;
};

// > 0 inside a unitplacescope.
extern i32 unitplacedepth;
// unit[u].x and .y were written (or the record was made): the unit is listed at its new square.
// Nothing outside a scope or outside the array.
void unitplacearrived(i32 u);
// Units may have been moved in ways nobody told (hooks): inside a scope the index is built again
// from the array.
void unitplacesrebuild();

// The index's lists: the first unit listed at (x, y) (on the map), the next one after u; -1 ends.
// Each list runs in ascending unit number.
i32 unitplacefirst(i32 x, i32 y);
extern i32 unitplacenext[MAXUNITS];
// The checking builds stop when the list of (x, y) and the array disagree about who stands there.
void unitplacecheck(i32 x, i32 y);

// Calls f(u) for every unit record standing on (x, y), of any owner and hit points, in ascending
// unit number, until f returns true; returns that unit, or -1 when f never did. Inside a scope
// from the index, else by a scan of the array; both give the same units in the same order.
template <class F>
i32 forunitsat(i32 x, i32 y, F&& f) {
    if (unitplacedepth > 0 && onmap(x, y)) {
#ifndef NDEBUG
        unitplacecheck(x, y);
#endif
        const i32 last = lastunit();
        for (i32 u = unitplacefirst(x, y); u >= 0 && u <= last; u = unitplacenext[u]) {
            const unitrec& r = unit[u];
            if (r.x == x && r.y == y && f(u)) return u;
        }
        return -1;
    }
    for (i32 u = 0; u <= lastunit(); u++) {
        const unitrec& r = unit[u];
        if (r.x == x && r.y == y && f(u)) return u;
    }
    return -1;
}
