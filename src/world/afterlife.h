// Return after death and passage between planes: whether a dead unit comes back, where, as what
// and for whom; whether a priest can banish it; and whether a commander may pass the cave wall or
// tunnel to the plane above or below.
#pragma once

#include "base/short.h"

// 1 if the unit returns after death.
i32 isimmortal(i32 unr);
// Where (x, y; -1 none), as which type (mnr; -1 the same) and for whom (owner; -1 the same) the dead
// unit returns, looking on plane. With kill, a simulacrum vessel that receives it is killed.
void reformloc(i32 unr, i32 plane, i32* x, i32* y, i32* mnr, i32* owner, i32 kill);
// The usual return square of an immortal of owner on plane (-1 any); (-1, -1) none.
void stdreformloc(i32 owner, i32 unr, i32 plane, i32* x, i32* y);
// 0 not banishable, 1 banishable, 2 banishable and destroyed.
i32 isbanishable(i32 unr);
// 1 if the commander may pass the cave wall up (dir 1) or down (dir -1).
i32 canpasswall(i32 cnr, i32 dir);
// 1 if the commander's unit or a living follower tunnels.
i32 armycantunnel(i32 cnr);
// While one lives, armycantunnel keeps its answer for each commander it was asked about: for passes
// that change no army (a way-finding flood asks it at every wall square it meets, and each answer
// scans the whole unit array). Scopes nest; the outermost one forgets the answers when it ends.
struct tunnelscope {
    tunnelscope();
    ~tunnelscope();
    tunnelscope(const tunnelscope&) = delete;
    tunnelscope& operator=(const tunnelscope&) = delete;
};
// 1 if the commander's army may tunnel up (1) or down (-1) from its square.
i32 cantunnel(i32 cnr, i32 dir);
