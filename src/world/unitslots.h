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
