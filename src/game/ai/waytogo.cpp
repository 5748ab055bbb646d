// Way-finding. Until the search over movement costs comes with the computer players, the way is the
// straight line on one plane: one action point per step, the first step towards the target.
#include "game/ai/waytogo.h"

#include "world/squares.h"
#include "worldgen/plane.h"

static i32 sign(i32 v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

i32 waytogo(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32 str, i32* dx, i32* dy) {
    (void)cnr;
    (void)str;
    *dx = *dy = 0;
    if (!onmap(x1, y1) || !onmap(x2, y2)) return -1;
    if (coord2plane(x1, y1) != coord2plane(x2, y2)) return -5;
    *dx = sign(x2 - x1);
    *dy = sign(y2 - y1);
    return IMAX(IABS(x2 - x1), IABS(y2 - y1));
}
