// Morale in battle.
#include "battle/morale.h"

#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/show.h"
#include "battle/target.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/names.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Turns the fear around each unit into panic or fright by weighing it against the unit's morale.
// fearallunits walks the grid and asks fearnearby for the sum at each unit's anchor, which takes
// fearvalue from units of other teams close by. The outcome is kept as AFF_PANIC or AFF_FEAR in
// unit[].aff, and a unit already in panic is passed over without a draw.
i32 fearvalue(i32 unr) {
    i32 f = getunitfx(unr, fx_fear, 0);
    if (f == 0 && (getres(unr) & RES_FEAR)) f = 1;
    return f;
}

i32 fearnearby(i32 x, i32 y, i32 owner) {
    i32 u = getbatunit(x, y);
    if (u < 0) return 0;
    i32 fear = 0;
    bool defender = sameteam(unitowner(u), fight_defender);
    for (i32 cy = y - 6; cy <= y + 6; cy++)
        for (i32 cx = x - 6; cx <= x + 6; cx++) {
            if (cx < 0 || cy < 0 || cx >= bgwidth || cy >= bgheight) continue;
            const bgsquarerec& c = bgsquare[cx * BGMAXHEIGHT + cy];
            // For a unit off the defending side a post cell adds at most 1, and a unit standing on
            // that cell is then not counted.
            if ((c.flags & BG_TORMENTPOST) && !defender) {
                if (targetrange2(u, cx, cy, nullptr) < 3) fear++;
                continue;
            }
            i32 o = c.unit;
            if (o < 0 || sameteam(unitowner(o), owner)) continue;
            i32 f = fearvalue(o);
            // f serves as both reach and strength: a unit with fear 3 adds 3 when u is within its
            // range of 3, else nothing.
            if (f > 0 && targetinrange(o, u, f, 0)) fear += f;
        }
    return fear;
}

// Fear is rare: most battles have no frightening unit and no gate post, and then no unit needs its
// 13 x 13 neighbourhood scanned. The scan is the same either way.
void fearallunits() {
    if (gridfear() == 0) {
        bool posts = false;
        for (i32 x = 0; x < bgwidth && !posts; x++)
            for (i32 y = 0; y < bgheight && !posts; y++)
                if (bgsquare[x * BGMAXHEIGHT + y].flags & BG_TORMENTPOST) posts = true;
        if (!posts) return;
    }
    for (i32 y = 0; y < bgheight; y++)
        for (i32 x = 0; x < bgwidth; x++) {
            i32 u = bgsquare[x * BGMAXHEIGHT + y].unit;
            if (u < 0 || (unit[u].aff & AFF_PANIC)) continue;
            i32 f = fearnearby(x, y, unitowner(u));
            if (f <= 0) continue;
            i32 t = f + halfdie(7);
            // With morale 10, a t of 12 or more brings panic, 9 to 11 only fright, and 8 or less
            // nothing.
            if (t - 1 > getmorale(u)) {
                BATTLETEXT(1, "%s runs away in fear", fullunitname(u));
                unit[u].aff |= AFF_PANIC;
            } else if (t + 2 > getmorale(u)) {
                BATTLETEXT(1, "%s is afraid", fullunitname(u));
                unit[u].aff |= AFF_FEAR;
            }
        }
}
