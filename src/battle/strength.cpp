// Strength of a unit from its hit points, armour, defences, auras, stored images and attacks.
#include "battle/strength.h"

#include "battle/weapon.h"
#include "world/players.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

i32 monstrength(i32 unr, i32 mnr, i32 hp) {
    bool hasunit = unr >= 0 && unr < MAXUNITS;
    i32 m = mnr >= 0 ? mnr : (hasunit ? unit[unr].mnr : -1);
    if (m < 0 || m >= MAXMONSTERS || hp < 1) return 0;
    u64 res = hasunit ? getres(unr) : getmonres(m);
    i32 armor = hasunit ? getarmor(unr) : 0;
    i64 s = static_cast<i64>(hp) * (armor * 30 + 100) / 100;
    if (res & RES_REGENERATION) s = s * 135 / 100;
    for (u64 bit : {RES_PIERCERES, RES_BLUNTRES, RES_SLASHRES})
        if (res & bit) s = s * 11 / 10;
    if (res & (RES_INVULNERABLE | RES_MUNDANEINVULNERABLE)) s += 150;
    if (res & RES_FEAR) s += 50;
    s += static_cast<i64>(hp) * getmonfx(m, fx_fireshield) / 10;
    s += static_cast<i64>(hp) * getmonfx(m, fx_shockshield) / 10;
    s += static_cast<i64>(hp) * getmonfx(m, fx_frostshield) / 10;
    s += static_cast<i64>(hp) * getmonfx(m, fx_poisonspikes) / 20;
    if (hasunit) {
        i32 images = getufx(unr, fx_images);
        if (images > 0) {
            s += 80 * getmonfx(m, fx_mirrorkind);
            if (images <= getunitfx(unr, fx_maximages, 1) / 3) s /= 2;
        }
    }
    for (const monattack& a : mondata[m].att) {
        i32 kind = static_cast<i32>(a.kind);
        i32 w = static_cast<i32>(a.weapon);
        if (kind < 1 || w < 0) break;
        i64 b = a.bonus;
        if (weapontypeisspell(kind)) {
            s += b >= 3 ? 80 : b == 2 ? 40 : b == 1 ? 20 : 0;
            continue;
        }
        if (w >= maxweapons) continue;
        const weaponrec& wr = weapon[w];
        i64 base = (wr.dt == dt_charm || wr.dt == dt_enslave) ? 50 : wr.dt <= dt_acid ? (b < 50 ? b : 50) : 5;
        i64 mult = (wr.aoe >= -9 && wr.aoe <= 9) ? (wr.aoe < 0 ? -wr.aoe : wr.aoe) : 10;
        i64 v = base + mult * static_cast<i32>(wr.dmg) + (wr.next != -1 ? 3 : 0);
        i64 e = 0;
        i64 twice = 2 * v < 20 ? 2 * v : 20;
        if (wr.flags & wf_drain) e += twice;
        if (wr.flags & wf_replicate) e += twice;
        if (wr.flags2 & wf2_ghoulify) e += twice;
        if (wr.flags2 & wf2_dispossess) e += twice;
        if (wr.flags & wf_nextform) e += v < 20 ? v : 20;
        if (kind == 5)
            s += v * 5 / 4 + e;
        else if (kind != 8)
            s += v + e;
    }
    if (res & RES_SHIELD) s = s * 110 / 100;
    if (res & RES_LARGESHIELD) s = s * 115 / 100;
    if (res & RES_ETHEREAL) s *= 3;
    if (res & RES_BADSIGHT) s = s * 80 / 100;
    if (res & RES_CLUMSY) s = s * 60 / 100;
    return static_cast<i32>(s < 0 ? 0 : s > 1000 ? 1000 : s);
}

i32 manstrength(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    return monstrength(unr, -1, unit[unr].hp);
}

i32 playerstrength(i32 p) {
    i32 sum = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].owner == p && unit[u].hp > 0) sum += manstrength(u);
    return sum;
}

i32 strongestplayer() {
    i32 best = 0, result = -1;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        if (controller[p] != CONTROLLER_HUMAN && controller[p] != CONTROLLER_COMPUTER) continue;
        i32 s = playerstrength(p);
        if (s > best) {
            best = s;
            result = p;
        }
    }
    return result;
}
