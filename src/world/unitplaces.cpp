// The index of units by square: a list per square threaded through unitplacenext, sorted by unit
// number, and the square each unit is listed at.
#include "world/unitplaces.h"

#include <algorithm>

#include "base/dbg.h"

i32 unitplacedepth = 0;
i32 unitplacenext[MAXUNITS];

namespace {

i32 head[MAXWORLDX * MAXWORLDY];
i32 listedat[MAXUNITS];  // x * MAXWORLDY + y of the list holding the unit, -1 none
i32 listedupto = -1;     // records 0 .. listedupto have a valid listedat
i32 headcolumns = 0;     // the columns 0 .. headcolumns - 1 of head are in use (the rest is stale)

// Makes the columns up to x (those of the world at least) lists of their own, empty.
void widen(i32 x) {
    if (x < headcolumns) return;
    const i32 to = std::min(MAXWORLDX, std::max(x + 1, worldxsize));
    std::fill(head + static_cast<size_t>(headcolumns) * MAXWORLDY, head + static_cast<size_t>(to) * MAXWORLDY, -1);
    headcolumns = to;
}

void build() {
    headcolumns = 0;
    widen(0);
    listedupto = lastunit();
    for (i32 u = listedupto; u >= 0; u--) {
        const unitrec& r = unit[u];
        if (!onmap(r.x, r.y)) {
            listedat[u] = -1;
            continue;
        }
        const i32 at = r.x * MAXWORLDY + r.y;
        widen(r.x);
        listedat[u] = at;
        unitplacenext[u] = head[at];
        head[at] = u;
    }
}

void unlist(i32 u) {
    const i32 at = listedat[u];
    if (at < 0) return;
    i32* link = &head[at];
    while (*link >= 0 && *link != u) link = &unitplacenext[*link];
    if (*link == u) *link = unitplacenext[u];
    listedat[u] = -1;
}

void list(i32 u, i32 at) {
    i32* link = &head[at];
    while (*link >= 0 && *link < u) link = &unitplacenext[*link];
    unitplacenext[u] = *link;
    *link = u;
    listedat[u] = at;
}

}  // namespace

unitplacescope::unitplacescope() {
    if (unitplacedepth++ == 0) build();
}

unitplacescope::~unitplacescope() { unitplacedepth--; }

void unitplacesrebuild() {
    if (unitplacedepth > 0) build();
}

void unitplacearrived(i32 u) {
    if (unitplacedepth <= 0 || u < 0 || u >= MAXUNITS) return;
    // Records made since the build are not listed anywhere yet.
    while (listedupto < u) listedat[++listedupto] = -1;
    const unitrec& r = unit[u];
    const i32 at = onmap(r.x, r.y) ? r.x * MAXWORLDY + r.y : -1;
    if (at == listedat[u]) return;
    unlist(u);
    if (at < 0) return;
    widen(r.x);
    list(u, at);
}

i32 unitplacefirst(i32 x, i32 y) { return x < headcolumns ? head[x * MAXWORLDY + y] : -1; }

void unitplacecheck(i32 x, i32 y) {
    const i32 last = lastunit();
    i32 listed = unitplacefirst(x, y);
    for (i32 u = 0; u <= last; u++) {
        if (unit[u].x != x || unit[u].y != y) continue;
        while (listed >= 0 && listed < u) listed = unitplacenext[listed];
        if (listed != u)
            bugv("the unit index does not list unit %d on %d,%d: a move or a new unit went untold", u, x, y);
    }
}
