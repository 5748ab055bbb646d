// Globals of the running game.
#include "world/state.h"

#include <cstring>

// Holds the starting values of the running game's globals, with -1 for nothing chosen, and finds
// rows of the saved-state table by address or by name. Until the table is set, both lookups see
// zero rows and return nullptr.
i32 activeplayer = -1;
i32 activecommander = -1;
i32 activegroup = -1;
i32 activesquarex = -1;
i32 activesquarey = -1;
i32 activeterr = -1;
i32 checkturn;
i32 delay = 400000;
i32 gameturn = -1;
i32 laddat_global;
i16 season;
i16 seasondelay = 3;
i32 view_byplayer = -1;
i32 view_player = -1, view_unr = -1, view_srcx = -1, view_srcy = -1, view_destx = -1, view_desty = -1;
i32 view_destplayer = -1, view_destunr = -1, view_delay = 0;
f32 view_part = 0;
i32 mapviewplayer = -1;
i16 usebattlereports;
const staterow* statetable = nullptr;
i32 statetablerows = 0;

const staterow* findstaterow(const void* p, u32 n) {
    const char* b = static_cast<const char*>(p);
    for (i32 k = 0; k < statetablerows; k++) {
        const char* a = static_cast<const char*>(statetable[k].addr);
        // Both ends must lie in one global: in a 4-byte row, offset 2 with n 2 fits, but n 4 does
        // not.
        if (b >= a && b + n <= a + statetable[k].bytes) return &statetable[k];
    }
    return nullptr;
}

const staterow* findstaterow(const char* name) {
    for (i32 k = 0; k < statetablerows; k++)
        if (!strcmp(statetable[k].name, name)) return &statetable[k];
    return nullptr;
}
