// Strike on an area.
#include "battle/strike.h"

#include <cstring>

#include "base/dbg.h"
#include "base/soundcues.h"
#include "base/switches.h"
#include "battle/area.h"
#include "battle/battlefield.h"
#include "battle/hiteffect.h"
#include "battle/show.h"
#include "battle/target.h"
#include "world/weapon.h"
#include "battle/weaponhit.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/fx.h"
#include "world/names.h"
#include "world/state.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Strikes in progress: the area list of a strike is the level of its nesting, so a strike made
// while another walks its list (a follow-up, a death explosion) never overwrites that list. Level 0
// stays free for aiming missiles.
static i32 nesting = 0;
// Hit marks per nesting level: one byte per unit number would be 90,000 bytes cleared per strike;
// a stamp per unit and level is the same test without the fill.
static u32 struckstamp[STRIKENESTMAX + 1][MAXUNITS];
// The current stamp of each level. A unit counts as struck when its stamp equals this number, so
// raising the number forgets the old marks of that level at once.
static u32 strikeid[STRIKENESTMAX + 1];

namespace {
// Holds one nesting level for as long as it lives; the destructor gives it back on every return
// path, so early returns cannot leave the count raised.
struct nest {
    nest() { nesting++; }
    ~nest() { nesting--; }
};
}  // namespace

i32 doweaponattack(i32 unr, i32 w, i64 bonus, i32 kind, i32 x, i32 y, i32 forcearea, i32 depth) {
    if (unr < 0 || w < 0 || w >= maxweapons) return 0;
    // Tested before the guard raises the count, so level stays within 1..STRIKENESTMAX and fits
    // the arrays indexed by it.
    if (nesting >= STRIKENESTMAX) {
        Dbg_printf("*** strike of %s by %s nested too deep, not made\n", weapon[w].name, unitname(unr));
        return 0;
    }
    nest guard;
    const i32 level = nesting;
    const weaponrec& wr = weapon[w];
    i32 area = forcearea != 0 ? forcearea : wr.aoe;
    if (area < 1) area = 1;
    i32 range = (kind == ak_assassination || kind == ak_special) ? 100 : getweaponrange(unr, kind, w);
    if (x == 999 && y == 999) gettargetsquare(unr, -1, w, kind, bonus, &x, &y);
    i32 t = -1;
    if (x >= 0 && y >= 0) {
        bug2v(x >= BGMAXWIDTH || y >= BGMAXHEIGHT, "dwa: xy %d,%d (%d*%d)", x, y, BGMAXWIDTH, BGMAXHEIGHT);
        t = getbatunit(x, y);
        // targetrange gives a squared distance, so half the range is squared too: range 9 gives 5,
        // and a target beyond 25 turns a bonus of 7 into 4.
        if (t >= 0 && (wr.flags2 & wf2_halfrange)) {
            i32 half = (range + 1) / 2;
            if (targetrange(unr, t, nullptr) > half * half) bonus = (bonus + 1) / 2;
        }
    }
    const i32 hitfx = output_bool ? wr.hitfx : -1;
    i32 hitsound = output_bool ? wr.hitsnd : -1;
    if (dbglevel >= 1)
        Dbg_printf("doweaponattack(%d) %s on %s(%d,%d) with %s, absdist %d, forceaoe %d, look %d\n", depth,
                   unitname(unr), unitname(t), x, y, wr.name, t >= 0 ? targetrange(unr, t, nullptr) : -1, forcearea,
                   hitfx);
    // Only a strike without a cell ends here. An empty cell on the field goes on, since its area
    // may reach units and the cell itself can be struck.
    if (t < 0 && x < 0) return 0;
    if (hitsound >= 0) soundfx(hitsound);

    i32 fire = 0, frost = 0, shock = 0, spikes = 0, disease = 0, petrify = 0;
    // The defences are read before any blow lands, because the blow may kill or change the target.
    // Follow-up weapons have a greater depth and provoke none.
    if (depth == 0 && t >= 0) {
        if (attackkindclose(kind)) {
            // The benefit guarantees a fire shield of 3 and does not add to the effect: an effect
            // of 2 gives 3, one of 5 gives 5.
            if (getben(t) & BEN_FIRESHIELD) fire = 3;
            i32 f = getunitfx(t, fx_fireshield, 0);
            if (f >= fire) fire = f;
            frost = getunitfx(t, fx_frostshield, 0);
            shock = getunitfx(t, fx_shockshield, 0);
            spikes = getunitfx(t, fx_poisonspikes, 0);
            if (spikes < 0) spikes = 0;
            u64 tres = getres(t);
            disease = (tres & RES_DISEASEAURA) ? 1 : 0;
            petrify = (tres & RES_PETRIFICATION) ? 1 : 0;
        }
        i32 s = getunitfx(t, fx_seduction, 0);
        // Seduction answers missiles as well as melee, but needs line of sight because no sight
        // flag is passed. An attacker that changes owner here loses its strike.
        if (s > 0 && targetinrange(t, unr, s, 0)) {
            i32 before = unit[unr].owner;
            weaponhit(t, unr, 163, 1, 100, 16, nullptr, 0);
            if (unit[unr].owner != before) return 0;
        }
    }

    calcaoe(unr, x, y, area, level);
    u32* struck = struckstamp[level];
    u32 id = ++strikeid[level];
    // When the counter wraps to 0 it would match units never struck on this level, so the stamps
    // are cleared and counting restarts at 1.
    if (id == 0) {
        memset(struck, 0, sizeof struckstamp[level]);
        id = strikeid[level] = 1;
    }
    i32 best = 0, leftover = 0, sweepflag = 0, striker = -1;
    // The sign sets the condition for the follow-up: a positive next needs a hit with a result
    // above 0, one below -1 follows in any case, even on an empty cell, and -1 is none.
    i32 next = wr.next;
    bug2(next == w || (next < -1 && -next == w), "weapon loop 1");
    i32 nw = next < 0 ? -next : next;
    // The end of the list is read afresh on each pass, because a sweep adds its new target to the
    // list being walked.
    for (i32 i = 0; i <= highestaoe[level]; i++) {
        i32 cx = calcaoe_sq[level][i].x, cy = calcaoe_sq[level][i].y;
        if (hitfx > 0) {
            fightvisfx(hitfx, cx, cy);
            if (i > 0 && area > 6999) {
                Pause(delay / 5);
                if (hitsound >= 0) soundfx(hitsound);
            }
        }
        i32 u = unitinsquare(cx, cy);
        striker = u;
        // Summoning and release act on the cell even when a unit stands there.
        if (u >= 0 && wr.dt != dt_summon && wr.dt != dt_release) {
            // A unit covering several cells turns up once for each of them but is struck only the
            // first time.
            if (struck[u] == id) continue;
            struck[u] = id;
            i32 r = weaponhit(unr, u, w, bonus, depth, kind, &leftover, sweepflag);
            if (r > best) best = r;
            if ((r > 0 && next > 0) || next < -1) {
                Dbg_printf2("  make next weapon attack: %s\n", weapon[nw].name);
                // The follow-up is aimed at this cell with its own area, and the greater depth
                // keeps it from sweeping.
                r = doweaponattack(unr, nw, wr.nextdmg, kind, cx, cy, 0, depth + 1);
                if (r > best) best = r;
            }
        } else {
            weaponhitsquare(unr, cx, cy, w, static_cast<i32>(static_cast<u32>(bonus)));
            // An empty cell leaves no damage to carry on, which ends an ordinary sweep; a full
            // sweep looks only at the bonus.
            leftover = 0;
            if (next < -1) {
                Dbg_printf2("  make next weapon attack: %s\n", weapon[nw].name);
                i32 r = doweaponattack(unr, nw, wr.nextdmg, kind, cx, cy, 0, depth + 1);
                if (r > best) best = r;
            }
        }
        bool sweep = (wr.flags & wf_sweep) && leftover > 0;
        bool fullsweep = (wr.flags2 & wf2_fullsweep) && bonus >= 2;
        if (depth == 0 && (sweep || fullsweep)) {
            Dbg_printf2("try to find sweep target (dmgleft %d)\n", leftover);
            i32 found = -1;
            // The draw is random among enemies within range 1 and may return units already struck,
            // so after ten tries the sweep gives up.
            for (i32 k = 0; k < 10; k++) {
                i32 c = getrandtarget(unr, 1, 1, 1, wr.flags2);
                if (c < 0) break;
                striker = c;
                if (struck[c] != id) {
                    found = c;
                    break;
                }
            }
            i32 sx, sy;
            if (found >= 0 && getbatpos(found, &sx, &sy)) {
                Dbg_printf2("sweeptarg = %s, %d,%d\n", unitname(found), sx, sy);
                addaoe(sx, sy, level);
                // Each new target costs one point of bonus, and an ordinary sweep is also held to
                // the damage left: bonus 8 with 3 left goes on with 3. A full sweep starting at
                // bonus 3 reaches up to two more targets, then stops at 1.
                bonus -= 1;
                if (!(wr.flags2 & wf2_fullsweep) && bonus > leftover) bonus = leftover;
                sweepflag = 1;
                Pause(delay);
                if (hitsound >= 0) soundfx(hitsound);
            }
        }
    }
    if (depth == 0) {
        struct back {
            i32 value, weapon;
            i64 bonus;
        } backs[] = {{fire, 90, fire},     {frost, 91, frost}, {shock, 482, shock},
                     {spikes, 92, spikes}, {disease, 423, 1},  {petrify, 291, 999}};
        // Hit points are tested before each entry, so an attacker killed by one defence is not
        // struck by the next. The values stay 0 unless the attack was close.
        for (const back& b : backs)
            if (unit[unr].hp > 0 && b.value > 0) weaponhit(striker, unr, b.weapon, b.bonus, 100, 16, nullptr, 0);
    }
    return best;
}
