// Teams and the two sides of a contested square.
#include "world/team.h"

#include "world/players.h"
#include "world/squares.h"
#include "world/unit.h"

static bool slotok(i32 p) { return p >= 0 && p < MAXPLAYERS; }

void fixteams() {
    for (i32 p = 0; p < MAXPLAYERS; p++)
        if (cult[p].team < 0) cult[p].team = static_cast<i16>(100 + p);
}

i32 sameteam(i32 p1, i32 p2) {
    if (!slotok(p1) || !slotok(p2)) return 0;
    if (p1 == p2) return 1;
    return cult[p1].team >= 1 && cult[p1].team == cult[p2].team ? 1 : 0;
}

i32 teammembers(i32 team) {
    i32 n = 0;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        i32 c = controller[p];
        if ((c == CONTROLLER_HUMAN || c == CONTROLLER_COMPUTER || c == CONTROLLER_CLIENT) && cult[p].team == team) n++;
    }
    return n;
}

i32 teamactive(i32 team) {
    for (i32 p = 0; p < NOFWARLORDS; p++)
        if (controller[p] != CONTROLLER_EMPTY && cult[p].team == team) return 1;
    return 0;
}

// The unit's owner when it stands on (x, y), else -1.
static i32 ownerhere(i32 unr, i32 x, i32 y) {
    if (unr < 0 || x < 0 || y < 0 || !onmap(x, y)) return -1;
    i32 o = unitowner(unr);
    if (!slotok(o) || unit[unr].x != x || unit[unr].y != y) return -1;
    return o;
}

// Whether owner o is side s itself or has s's team number (compared as they stand).
static bool onside(i32 o, i32 s) { return o == s || (slotok(s) && cult[o].team == cult[s].team); }

i32 unitisattacker(i32 unr, i32 x, i32 y) {
    i32 o = ownerhere(unr, x, y);
    if (o < 0) return 0;
    i32 a = square[x][y].attacker;
    return a >= 0 && onside(o, a) ? 1 : 0;
}

i32 unitisdefender(i32 unr, i32 x, i32 y) {
    i32 o = ownerhere(unr, x, y);
    if (o < 0) return 0;
    i32 d = square[x][y].defender;
    return d < 0 || onside(o, d) ? 1 : 0;
}
