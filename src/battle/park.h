// The units and commanders that take no part in a battle, parked while it is fought: the unit and
// commander tables then hold only the battle's own, and every parked record comes back to its slot
// afterwards with its commander, whatever the battle made or killed.
#pragma once

#include "base/short.h"
#include "world/unit.h"

// 1 when unit u takes part in the battle on (x, y): alive on the square, or swallowed (the
// swallowed go with their swallower's battle).
i32 takespartinbattle(i32 u, i32 x, i32 y);
// Keeps every unit record that is not a participant and every commander record whose unit is not
// one (the dead records a player keeps for reuse included), then empties those slots and parks
// them so that nothing made during the battle takes them. The driver calls it before each battle
// unless in pad mode. The records are kept in memory, not written to the temporary unit file: at
// month 100 of the largest world that costs 4 ms a battle against 215 ms and a 5.7 MB file
// (bench_savegame, BM_parkinmemory and BM_parkinfile), and the parked slots cannot be handed to a
// unit made during the battle, which the emptied slots of the file form could be and which reading
// the file back would then overwrite.
void parknonparticipants(i32 x, i32 y);
// Writes the parked records back into their slots and frees the slots again. The driver calls it
// after each battle; the fatal exit calls it so that a stop during a battle never loses them.
// Nothing when none are parked.
void restorenonparticipants();
// Number of units parked now (0 outside a battle).
i32 heldnonparticipants();
// The unit slots a battle's per-round passes need to visit, ascending: while units are parked the
// slots left open at the parking (the participants and the free records) and every slot above the
// highest one then, else every slot. A parked record is empty until it comes back whole, so what a
// pass would write into it is lost and what it would read is nothing. battleslot(k) is the k-th of
// them up to lastunit() as it stands, -1 past the end.
i32 battleslot(i32 k);
// Calls f(u) for the battle slots in ascending order (every slot when nothing is parked). A scan for
// units of a kind that a parked record cannot be (alive, swallowed, temporary, following a
// commander) finds the same units through it as through the whole table, without visiting the
// parked thousands; what a pass would write into a parked record is lost when it comes back.
// Tests set wholetablescans to make it visit every slot up to lastunit(), parked or not (and the
// driver leave freeman its scan of the table instead of the index of free records), and hold the
// battles so fought to those of the quick paths.
extern bool wholetablescans;
template <class F>
void forbattleslots(F&& f) {
    if (wholetablescans) {
        for (i32 u = 0; u <= lastunit(); u++) f(u);
        return;
    }
    for (i32 k = 0, u; (u = battleslot(k)) >= 0; k++) f(u);
}
