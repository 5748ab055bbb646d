// What the world generator's portal rules ask of the subsystems above it: the way-finding of the
// computer players, and the terrain changes and altered squares a network client sends to the
// server. The game's start-up sets them (connectlayers); a hook left null finds no way and changes
// nothing.
#pragma once

#include "base/short.h"

struct worldgenhookrec {
    // game/ai/waytogo.h waytogo: cost of the army's way and its first step; negative for none.
    i32 (*waytogo)(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32 str, i32* dx, i32* dy);
    // net/squaresync.h: the terrain change (1 when changed) and the altered square's sending.
    i32 (*alterterrainonserver)(i32 p, i32 x, i32 y, i32 from, i32 from2, i32 to);
    void (*sendalteredsquaretoserver)(i32 p, i32 x, i32 y);
};

extern worldgenhookrec worldgenhooks;
