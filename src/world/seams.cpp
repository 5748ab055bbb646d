// Stand-ins for world rules that later work builds (see seams.h).
#include "world/seams.h"

#include "base/switches.h"
#include "world/army.h"
#include "world/conquest.h"
#include "world/followers.h"
#include "world/knownby.h"
#include "world/movement.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/unit.h"

void beforeturn(i32, i32) {}
void afterturn(i32) {}
void aftergameturn() {}
void moveallwanderingmonsters(i32) {}
void moveplayerloners(i32) {}
void moveplayerstupids(i32) {}
i32 returnimmortals() { return 0; }

void general_init() {
    delay = 400000;
    output_bool = 1;
    resetunits();
    for (cultrec& c : cult) {
        c.ailevel = 2;
        c.trade = 0;
        c.bless[0] = {40, 1};
    }
}

i32 move(i32 cnr, i32 x, i32 y) {
    const i32 u = com2unit(cnr);
    if (u < 0 || unit[u].hp <= 0) return -1;
    const i32 ox = unit[u].x, oy = unit[u].y;
    if (ox == x && oy == y) return -2;
    if (!maymove(cnr)) return -5;
    if (!onmap(x, y) || coord2plane(x, y) < 0) return -8;
    if (mayentersquare(cnr, x, y) <= 0) return -6;
    const bool neighbour = IABS(x - ox) <= 1 && IABS(y - oy) <= 1;
    const i32 p = onmap(ox, oy) ? square[ox][oy].portal : 0;
    const bool portal = p > 0 && IABS(square[x][y].portal) == p;
    if (!neighbour && !portal) return -9;
    const i32 cost = portal && !neighbour ? 1 : MPCOST(cnr, x, y);
    if (cost >= MPCOST_NOENTRY) return -6;
    usecomap(cnr, 1, cost < 1 ? 1 : cost);
    movefollowers(cnr, ox, oy, x, y);
    unit[u].x = x;
    unit[u].y = y;
    calcarmyhere(ox, oy);
    calcarmyhere(x, y);
    maybeconqsquare(x, y);
    updateknownbynear(unit[u].owner, x, y, 0);
    return 0;
}
