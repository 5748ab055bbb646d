// Unit and commander records, their accessors and resets. Every accessor checks both ends of its
// number's range: unit and commander numbers also come from saved games and network packets.
#include "world/classes.h"
#include "world/unit.h"

#include <cstring>

#include "base/dbg.h"

#include "world/unitslots.h"

unitrec unit[MAXUNITS];
i32 highestunit = -1;
comrec com[MAXCOMMANDERS];
i32 highestcommander = -1;

static bool inarray(i32 unr) { return unr >= 0 && unr < MAXUNITS; }
static bool inuse(i32 unr) { return unitinuse(unr); }
static i32 lastcommander() { return lastcom(); }

i32 unitowner(i32 unr) { return inuse(unr) ? unit[unr].owner : -1; }
i32 unittype(i32 unr) { return inuse(unr) ? unit[unr].mnr : -1; }
i32 getmnr(i32 unr) { return inarray(unr) ? unit[unr].mnr : -1; }
i32 getmtype(i32 unr) { return inarray(unr) ? unit[unr].mnr : 0; }
i32 gethp(i32 unr) { return inarray(unr) ? unit[unr].hp : 0; }

void getpos(i32 unr, i32* x, i32* y) {
    if (!inarray(unr)) {
        *x = -1;
        *y = -1;
        return;
    }
    *x = unit[unr].x;
    *y = unit[unr].y;
}

i32 getxpos(i32 unr) { return inarray(unr) ? unit[unr].x : -1; }
i32 getypos(i32 unr) { return inarray(unr) ? unit[unr].y : -1; }

i32 getfollowing(i32 unr) {
    if (!inarray(unr)) return -1;
    bug2(unit[unr].following >= MAXCOMMANDERS, "gfol");
    return unit[unr].following;
}

i32 com2unit(i32 cnr) { return cominuse(cnr) ? com[cnr].unr : -1; }

i32 comliveunit(i32 cnr) { return cominuse(cnr) && unitinuse(com[cnr].unr) ? com[cnr].unr : -1; }

i32 comowner(i32 cnr) {
    if (!cominuse(cnr)) return -1;
    i32 u = com[cnr].unr;
    return inarray(u) ? unit[u].owner : -1;
}

static i32 unit2comscan(i32 unr) {
    for (i32 c = 0; c <= lastcommander(); c++)
        if (com[c].unr == unr) return c;
    return -1;
}

// The commander index: for each unit the first commander whose unit it is, valid where the
// unit's stamp is the index's generation. It is built at the first question inside the outermost
// scope, so that a scope that asks nothing costs nothing.
static i32 comscopedepth = 0;
static bool comindexbuilt = false;
static u32 comindexgen = 0;
static u32 comindexstamp[MAXUNITS];
static i32 comindexof[MAXUNITS];

comunitscope::comunitscope() {
    if (comscopedepth++ == 0) comindexbuilt = false;
}

comunitscope::~comunitscope() { comscopedepth--; }

static void buildcomindex() {
    comindexbuilt = true;
    if (++comindexgen == 0) {
        memset(comindexstamp, 0, sizeof comindexstamp);
        comindexgen = 1;
    }
    for (i32 c = 0; c <= lastcommander(); c++) {
        const i32 u = com[c].unr;
        if (inarray(u) && comindexstamp[u] != comindexgen) {
            comindexstamp[u] = comindexgen;
            comindexof[u] = c;
        }
    }
}

i32 unit2com(i32 unr) {
    if (unr < 0) return -1;
    if (comscopedepth > 0 && unr < MAXUNITS) {
        if (!comindexbuilt) buildcomindex();
        const i32 c = comindexstamp[unr] == comindexgen ? comindexof[unr] : -1;
#ifndef NDEBUG
        bug2v(c != unit2comscan(unr),
              "the commander index gives %d for unit %d, the records %d: a commander changed inside a comunitscope", c,
              unr, unit2comscan(unr));
#endif
        return c;
    }
    return unit2comscan(unr);
}

i32 nbrofcommanders(i32 player) {
    i32 n = 0;
    for (i32 c = 0; c <= lastcommander(); c++) {
        i32 u = com[c].unr;
        if (inarray(u) && unit[u].owner == player) n++;
    }
    return n;
}

// An empty record, padding and all: every field 0 but those that say "none".
static const unitrec& emptyunit() {
    static const unitrec empty = [] {
        unitrec u;
        memset(&u, 0, sizeof u);
        u.owner = -1;
        u.following = -1;
        u.x = UNITX_NOWHERE;
        for (i16& it : u.items) it = -1;
        u.imageof = -1;
        u.lastbx = -1;
        u.lastby = -1;
        return u;
    }();
    return empty;
}

void resetunit(i32 unr) {
    if (!inarray(unr)) return;
    memcpy(&unit[unr], &emptyunit(), sizeof(unitrec));
    playerfxchanged();
    unitslotmaybefree(unr);
}

void resetunits() {
    // Most records are empty already (a new world has none, a game a few thousand): reading a
    // record costs less than writing it back. The slot index is rebuilt below, whatever it was told.
    const unitrec& empty = emptyunit();
    for (unitrec& u : unit)
        if (memcmp(&u, &empty, sizeof u) != 0) memcpy(&u, &empty, sizeof u);
    playerfxchanged();
    highestunit = -1;
    unparkallslots();
    unitslotsrebuild();
    for (comrec& c : com) c.unr = -1;
    highestcommander = -1;
}

void unequipall(i32 unr) {
    if (!inarray(unr)) return;
    for (i16& it : unit[unr].items) it = -1;
}
