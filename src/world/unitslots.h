// The index of unit records that may be free, which lets freeman answer without scanning the whole
// unit array while bulk rules (populating, the monthly unit effects, the month's end, a computer
// player's turn) make many units. It lives only inside a unitslotscope: the outermost scope builds
// it from the array, and until that scope ends every write that may leave a record dead (hit
// points below 1) or change a dead record's owner must call unitslotmaybefree. Outside a scope
// freeman scans the array as before, so records written directly (fixtures, loaded games) need no
// care there.
#pragma once

#include "base/short.h"

// While one lives, freeman and getreservedunit answer from the index. Scopes nest; only the
// outermost one builds (one pass over the array) and drops the index.
struct unitslotscope {
    unitslotscope();
    ~unitslotscope();
    unitslotscope(const unitslotscope&) = delete;
    unitslotscope& operator=(const unitslotscope&) = delete;
};

// 1 inside a unitslotscope.
i32 unitslotsindexed();
// The record's hit points or owner were written: it may be dead now, or a dead record of another
// owner. Nothing outside a scope or outside the array.
void unitslotmaybefree(i32 u);
// Records were rewritten in bulk: the index is built again at its next use.
void unitslotsrebuild();

// The answers of getreservedunit (player 0..20) and of freeman's recycling pass from the index;
// -1 when none. Only inside a scope.
i32 indexedreservedunit(i32 player);
i32 indexedrecycledunit();

// Parked records: while a battle is fought, the units and commanders that take no part are held
// out of the tables and their slots emptied. A parked slot reads as free but is never handed out
// (freeman, getreservedunit, freecommander and the unique-type lookup skip it), so a unit or
// commander made during the battle never takes the place of one that comes back after it.
void parkunitslot(i32 u);
void parkcomslot(i32 c);
// 1 when the slot is parked now.
i32 unitslotparked(i32 u);
i32 comslotparked(i32 c);
// Every slot usable again (the held records are back, or the tables were emptied).
void unparkallslots();
