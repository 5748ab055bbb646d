// Returning immortals.
#include "world/immortals.h"

#include "base/dbg.h"
#include "world/afterlife.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/classes.h"
#include "world/creation.h"
#include "world/names.h"
#include "world/square.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/planes.h"

// Passes once over the unit slots and gives each waiting immortal a single chance to re-form.
// reformloc proposes place, type and owner, where a negative type or owner keeps the old one.
// Those are written before getmaxhp is asked, so the hit points fit the new body.
i32 returnimmortals(i32* stayed) {
    Dbg_printf("returnimmortals\n");
    i32 n = 0, dead = 0;
    for (i32 u = 0; u <= lastunit(); u++) {
        unitrec& r = unit[u];
        if (r.x != UNITX_IMMORTAL || r.hp <= 0) continue;
        i32 nx = -1, ny = -1, newtype = -1, newowner = -1;
        reformloc(u, coord2plane(r.deathx, r.deathy), &nx, &ny, &newtype, &newowner, 1);
        Dbg_printf("returnimmortal: %s p%d (%s) to %s (newmnr %d)\n", unitname(u), r.owner, fullunitname(u),
                   getterrname(nx, ny), newtype);
        // The owner tested is the old one: a newowner does not save a unit whose own owner is
        // negative.
        if (r.owner >= 0 && nx >= 0) {
            r.x = nx;
            r.y = ny;
            if (newtype >= 0) r.mnr = static_cast<i16>(newtype);
            if (newowner >= 0) r.owner = static_cast<i16>(newowner);
            r.hp = static_cast<i16>(getmaxhp(u));
            playerfxchanged();
            calcarmyhere(r.x, r.y);
            n++;
        } else {
            Dbg_printf("immortal stayed dead\n");
            killunit(u);
            dead++;
        }
    }
    if (stayed) *stayed = dead;
    return n;
}
