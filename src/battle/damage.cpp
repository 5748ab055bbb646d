// Damage outside the round loop. The battle's own consequences of a death (loot, explosions, the
// return of immortal and regenerating units, lasting wounds) belong to the round loop's damage.
#include "battle/damage.h"

#include "battle/battlefield.h"
#include "world/classes.h"
#include "world/players.h"
#include "world/squares.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/predicates.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

static void sethp(unitrec& u, i64 hp) {
    u.hp = static_cast<i16>(hp < -32768 ? -32768 : hp > 32767 ? 32767 : hp);
    playerfxchanged();
}

void leavecorpse(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return;
    const unitrec& u = unit[unr];
    if (!onmap(u.x, u.y) || u.mnr < 0 || u.mnr >= MAXMONSTERS) return;
    u64 res = getres(unr);
    i32 kind = -1;
    if (ishumanoid(unr))
        kind = (res & LO(13)) ? 0 : 1;
    else if (res & RES_ANIMAL)
        kind = mondata[u.mnr].hp < 20 ? 3 : 4;
    if (kind < 0) return;
    i16& d = square[u.x][u.y].dead[kind];
    if (d < 32767) d++;
}

static void notmaincommander(i32 cnr) {
    for (cultrec& p : cult)
        if (p.maincom == cnr) p.maincom = -1;
}

static void dontfollowdead() {
    for (i32 u = 0; u <= lastunit(); u++) {
        i32 f = unit[u].following;
        if (f < 0) continue;
        i32 body = cominuse(f) ? com[f].unr : -1;
        if (body < 0 || body >= MAXUNITS || unit[body].hp < 1) unit[u].following = -1;
    }
}

void hit2(i32 unr, i32 dmg) {
    if (unr < 0 || unr >= MAXUNITS) return;
    unitrec& u = unit[unr];
    bool wasalive = u.hp > 0;
    sethp(u, static_cast<i64>(u.hp) - dmg);
    if (wasalive && u.hp < 1) {
        if (dmg != 9999) leavecorpse(unr);
        i32 c = unit2com(unr);
        if (c >= 0) {
            notmaincommander(c);
            com[c].unr = -1;
        }
        dontfollowdead();
    }
    calcarmyhere(u.x, u.y);
}

void hit(i32 unr, i32 dmg) {
    if (unr < 0 || unr >= MAXUNITS) return;
    unitrec& u = unit[unr];
    bool wasdead = u.hp < 1;
    sethp(u, static_cast<i64>(u.hp) - dmg);
    if (wasdead) {
        if (u.hp >= 1 && !fight_active) calcarmyhere(u.x, u.y);
        return;
    }
    if (u.hp > 0) return;
    leavecorpse(unr);
    i32 c = unit2com(unr);
    if (c >= 0) {
        for (i32 f = 0; f <= lastunit(); f++)
            if (unit[f].following == c) unit[f].following = -1;
        notmaincommander(c);
        if (getunitfx(unr, fx_unique, 1) < 1) com[c].unr = -1;
    }
    if (u.x < -1) u.x = u.y = -1;
    if (!fight_active) calcarmyhere(u.x, u.y);
}
