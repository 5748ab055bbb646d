// Parking the units and commanders that take no part in a battle.
#include "battle/park.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "world/classes.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/unit.h"
#include "world/unitfx.h"
#include "world/unitslots.h"

namespace {
struct parkedcom {
    i32 slot;
    comrec rec;
};
// The parked unit records and their slots, ascending; the records side by side so that a run of
// neighbouring slots goes out and comes back in one copy.
std::vector<i32> unitslot;
std::vector<unitrec> units;
constexpr i32 parkblock = 32;  // slots handled at a time while their records are in the cache
std::vector<parkedcom> coms;
std::vector<u8> taking;  // per unit slot: 1 when it takes part in the battle being parked for
bool parked = false;
std::vector<i32> open;  // the slots up to parkedupto left unparked, ascending
i32 parkedupto = -1;
}  // namespace

bool wholetablescans = false;

i32 battleslot(i32 k) {
    if (k < 0) return -1;
    if (!parked) return k <= lastunit() ? k : -1;
    // The list ascends and ends below the slots made since: past lastunit() nothing follows.
    if (static_cast<size_t>(k) < open.size())
        return open[static_cast<size_t>(k)] <= lastunit() ? open[static_cast<size_t>(k)] : -1;
    const i64 u = static_cast<i64>(parkedupto) + 1 + (k - static_cast<i64>(open.size()));
    return u <= lastunit() ? static_cast<i32>(u) : -1;
}

i32 takespartinbattle(i32 u, i32 x, i32 y) {
    if (u < 0 || u >= MAXUNITS) return 0;
    const unitrec& r = unit[u];
    if (r.hp < 1) return 0;
    return (r.x == x && r.y == y) || r.x == UNITX_SWALLOWED ? 1 : 0;
}

i32 heldnonparticipants() { return static_cast<i32>(unitslot.size()); }

void parknonparticipants(i32 x, i32 y) {
    unitslot.clear();
    units.clear();
    coms.clear();
    open.clear();
    parkedupto = lastunit();
    parked = true;
    const i32 last = lastunit();
    taking.assign(static_cast<size_t>(last + 1), 0);
    // A block of slots at a time, while its records are in the cache: which stay open, then each
    // run of the others kept in one copy and emptied.
    for (i32 base = 0; base <= last; base += parkblock) {
        const i32 end = base + parkblock < last + 1 ? base + parkblock : last + 1;
        bool stays[parkblock];
        for (i32 u = base; u < end; u++) {
            taking[u] = static_cast<u8>(takespartinbattle(u, x, y));
            const unitrec& r = unit[u];
            // A record without owner or life is free already: the battle may use it.
            stays[u - base] = taking[u] || (r.owner < 0 && r.hp < 1);
            if (stays[u - base]) open.push_back(u);
        }
        for (i32 u = base; u < end;) {
            if (stays[u - base]) {
                u++;
                continue;
            }
            const i32 from = u;
            while (u < end && !stays[u - base]) u++;
            units.insert(units.end(), unit + from, unit + u);
            for (i32 v = from; v < u; v++) {
                unitslot.push_back(v);
                blankunit(unit[v], UNIT_KILLEDHP);
                parkunitslot(v);
            }
        }
    }
    for (i32 c = 0; c <= lastcom(); c++) {
        comrec& k = com[c];
        bool taken = k.unr >= 0 && k.unr <= lastunit() && taking[k.unr];
        // An empty slot a player keeps for reuse is parked too: its owner takes it up again after.
        if (taken || (k.unr < 0 && k.reserved < 0)) continue;
        coms.push_back({c, k});
        k.unr = -1;
        parkcomslot(c);
    }
    unitslotsrebuild();
    playerfxchanged();  // the parked units are gone until they come back
}

void restorenonparticipants() {
    parked = false;
    open.clear();
    if (units.empty() && coms.empty()) return;
    // A run of neighbouring slots at a time, at most a block, in one copy.
    const size_t n = unitslot.size();
    for (size_t k = 0, run; k < n; k += run) {
        for (run = 1; k + run < n && run < parkblock && unitslot[k + run] == unitslot[k] + static_cast<i32>(run);) run++;
        std::copy(units.begin() + static_cast<std::ptrdiff_t>(k), units.begin() + static_cast<std::ptrdiff_t>(k + run),
                  unit + unitslot[k]);
        for (size_t j = k; j < k + run; j++) {
            const i32 u = unitslot[j];
            setfollowing(u, units[j].following);  // the follower index may have been built in the battle
            if (u > highestunit) highestunit = u;
        }
    }
    for (const parkedcom& p : coms) {
        com[p.slot] = p.rec;
        if (p.slot > highestcommander) highestcommander = p.slot;
    }
    unitslot.clear();
    units.clear();
    coms.clear();
    unparkallslots();
    unitslotsrebuild();
    playerfxchanged();  // the battle's dead, changes of form and side, and the parked units back
}
