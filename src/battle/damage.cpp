// Damage and death in and out of battle: wounds, changes of form, rage, extra lives, loot, corpses,
// explosions, immortality and regeneration; swallowed units and mirror images of the slain.
#include "battle/damage.h"

#include <cstdio>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "world/classes.h"
#include "battle/deploy.h"
#include "battle/park.h"
#include "battle/afflict.h"
#include "battle/area.h"
#include "battle/show.h"
#include "battle/strike.h"
#include "world/afterlife.h"
#include "world/creation.h"
#include "world/equip.h"
#include "world/followers.h"
#include "world/movement.h"
#include "world/names.h"
#include "world/unithooks.h"
#include "world/unitslots.h"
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

// Applies wounds and settles what follows a death. Hit points are written through sethp, which
// clamps them to 16 bits and reports a death or revival to the kept totals; a unit with less than
// 1 counts as dead. hit runs the whole course: wound, affliction, rescue by a new form or extra
// life, then loot, corpse, swallowed units, mirror images and bursts, and last the choice between
// immortality, regeneration and final death. hit2 is the plain course, without those rescues, loot
// or bursts. Both work on the shared unit, commander and square records.
static void sethp(unitrec& u, i64 hp) {
    const bool wasalive = u.hp > 0;
    u.hp = static_cast<i16>(hp < -32768 ? -32768 : hp > 32767 ? 32767 : hp);
    if (u.hp < 1 && &u >= unit && &u < unit + MAXUNITS) unitslotmaybefree(static_cast<i32>(&u - unit));
    // The players' kept effect totals count living units only: they change when one dies or lives.
    if (wasalive != (u.hp > 0)) playerfxchanged();
}

// Needs the unit still on a map square, so callers run it before moving the dead away. A unit
// neither humanoid nor animal leaves nothing.
void leavecorpse(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return;
    const unitrec& u = unit[unr];
    if (!onmap(u.x, u.y) || u.mnr < 0 || u.mnr >= MAXMONSTERS) return;
    u64 res = getres(unr);
    i32 kind = -1;
    if (ishumanoid(unr))
        kind = (res & RES_SMALL) ? 0 : 1;
    else if (res & RES_ANIMAL)
        kind = mondata[u.mnr].hp < 20 ? 3 : 4;
    // Size of an animal corpse goes by the monster table's hit points, not the unit's own: 19
    // counts as kind 3, 20 as kind 4. The counter stops at 32767 instead of wrapping.
    if (kind < 0) return;
    i16& d = square[u.x][u.y].dead[kind];
    if (d < 32767) d++;
}

// The scans below ask for swallowed, living or following units only: a parked record is none of
// them (no life, no place, following nobody), so they walk the battle slots.
static void dontfollowdead() {
    // following holds a commander index, not a unit number, so the commander's body is looked up
    // before its life is tested.
    forbattleslots([](i32 u) {
        i32 f = unit[u].following;
        if (f < 0) return;
        i32 body = cominuse(f) ? com[f].unr : -1;
        if (body < 0 || body >= MAXUNITS || unit[body].hp < 1) setfollowing(u, -1);
    });
}

void hit2(i32 unr, i32 dmg) {
    if (unr < 0 || unr >= MAXUNITS) return;
    unitrec& u = unit[unr];
    bool wasalive = u.hp > 0;
    sethp(u, static_cast<i64>(u.hp) - dmg);
    // The cleanup runs on the step from living to dead, so striking a corpse again leaves no
    // second one. Damage of exactly 9999 kills without a corpse.
    if (wasalive && u.hp < 1) {
        if (dmg != 9999) leavecorpse(unr);
        i32 c = unit2com(unr);
        if (c >= 0) {
            losemaincom(c);
            com[c].unr = -1;
        }
        // Comes after the commander slot is cleared, so its followers find no body and are let go.
        dontfollowdead();
    }
    calcarmyhere(u.x, u.y);
}

void caphp(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS || getunitfx(unr, fx_nohpcap, 1) >= 1) return;
    i32 cap = 2 * getmaxhp(unr);
    if (unit[unr].hp > cap) sethp(unit[unr], cap);
}

// Frees the units inside swallower s, or inside any swallower when s is -1; a swallowed unit keeps
// its swallower's number in y. It comes out at (x, y) if the swallower is dead and the square is
// not negative, otherwise it dies.
void unswallow(i32 s, i32 x, i32 y) {
    forbattleslots([&](i32 u) {
        unitrec& r = unit[u];
        if (r.x != UNITX_SWALLOWED || (s != -1 && r.y != s)) return;
        if (dbglevel >= 2) Dbg_printf2("unswallow %s (%d), by %s (%d)\n", unitname(u), u, unitname(r.y), r.y);
        i32 c = unit2com(u);
        if (c >= 0) removeallfollowers(c);
        // Read before y is overwritten with a map coordinate.
        i32 sw = r.y;
        if ((sw < 0 || sw >= MAXUNITS || unit[sw].hp < 1) && x >= 0 && y >= 0) {
            r.x = x;
            r.y = y;
        } else {
            Dbg_printf2("  unswallow death\n");
            killunit(u);
        }
    });
}

void removemirrorimages(i32 unr) {
    if (unr < 0) return;
    forbattleslots([unr](i32 u) {
        if (unit[u].imageof == unr && unit[u].hp > 0) {
            Dbg_printf2("removemirrorimage %d by %d\n", u, unr);
            removefrombg(u);
            killunit(u);
        }
    });
}

i32 hitunits(i32 dmg, i32 code, i32 min) {
    i32 n = 0;
    for (i32 x = 0; x < bgwidth; x++)
        for (i32 y = 0; y < bgheight; y++) {
            // A unit is stored on its anchor cell alone, so a large one is not struck once per
            // covered cell.
            i32 u = bgsquare[x * BGMAXHEIGHT + y].unit;
            if (u < 0 || getunitfx(u, code, 1) < min) continue;
            hit(u, dmg);
            n++;
        }
    return n;
}

void peoplehavedied(i32 x, i32 y, i32 n) {
    // Half of n, with the odd one settled by the draw: n = 3 gives 1 or 2, n = 4 gives 2.
    i32 k = (GFARAND(2) + n) / 2;
    (void)x;
    (void)y;
    // The spirits rise in Hades once world creation can populate another plane from here.
    if (k >= 1) Dbg_printf2("peoplehavedied %d,%d: %d spirits\n", x, y, k);
}

void hit(i32 unr, i32 dmg) {
    if (unr < 0 || unr >= MAXUNITS) return;
    unitrec& u = unit[unr];
    bool wasdead = u.hp < 1;
    i32 oldmnr = u.mnr;
    i32 wx = u.x, wy = u.y;
    i32 bx, by;
    bool onfield = fight_active && getbatpos(unr, &bx, &by);
    // Read before the wound, because a change of form or the loss of items below could alter them;
    // the death is settled with what the unit had when struck.
    u64 res = getres(unr);
    i32 burst[4] = {getunitfx(unr, fx_poisonburst, 1), getunitfx(unr, fx_fireburst, 1),
                    getunitfx(unr, fx_shardburst, 1), getunitfx(unr, fx_putridburst, 1)};
    i32 spoils = getunitfx(unr, fx_spoils, 1);
    i32 maxhp = getmaxhp(unr);

    sethp(u, static_cast<i64>(u.hp) - dmg);
    i32 wound = GFARAND(200);
    // The chance grows with the share of life lost: 5 damage against a maximum of 20 needs a draw
    // below 25 of 200, and twice the maximum always succeeds. A cursed unit that misses this gets
    // a further 25 in 100.
    if (static_cast<i64>(maxhp) * wound < static_cast<i64>(dmg) * 100 || ((u.aff & AFF_CURSE) && GFARAND(100) < 25)) {
        i32 esc = GFARAND(100);
        if (!(getunitfx(unr, fx_afflictionescape, 1) > esc)) getbattleaffliction(unr);
    }
    growshrink(unr);
    // The next form is the next monster number, at full health, so excess damage is lost. Damage
    // of 9000 or more bars this, the rage and the legion change.
    if (u.hp < 1 && getunitfx(unr, fx_nextform, 0) > 0 && dmg < 9000 && u.mnr + 1 < MAXMONSTERS) {
        u.mnr++;
        sethp(u, getmaxhp(unr));
    }
    // The flag keeps the rage's gain of a fifth of maximum health, 10 for a maximum of 50, from
    // being granted again while it is set.
    if (u.hp > 0 && (res & RES_BERSERKER) && dmg > 0 && dmg < 9000 && !(u.ben & BEN_BERSERK)) {
        u.ben |= BEN_BERSERK;
        sethp(u, u.hp + getmaxhp(unr) / 5);
    }
    if (!wasdead && u.hp < 1 && (res & RES_EXTRALIFE)) {
        // The item is used up, so it saves its bearer once. The 64-bit mask is passed as its high
        // and low halves.
        removeitemwithres(unr, static_cast<u32>(RES_EXTRALIFE >> 32), static_cast<u32>(RES_EXTRALIFE));
        sethp(u, getmaxhp(unr));
        BATTLETEXT(1, "%s dies and lives again.", unitname(unr));
    }
    if (u.hp < 1 && getunitfx(unr, fx_legion, 0) > 0 && dmg < 9000) {
        i32 m = monname2nbr("Legion of Gods", 1);
        if (m >= 0) {
            u.mnr = static_cast<i16>(m);
            sethp(u, getmaxhp(unr));
            i32 c = unit2com(unr);
            if (c >= 0) snprintf(com[c].name, sizeof com[c].name, "Unity");
            u.aff = 0;
            for (i16& s : u.spells) s = -1;
            for (i16& s : u.actspells) s = -1;
            if (unithook.learnstartspells) unithook.learnstartspells(unr);
        }
    }
    if (u.mnr != oldmnr) bgchanged();
    // A unit already dead has had its loot and corpse dealt with, so it leaves here, either still
    // dead or brought back by negative damage or a rescue above.
    if (wasdead) {
        if (u.hp < 1) return;
        if (fight_active) {
            u.x = fight_xpos;
            u.y = fight_ypos;
            // Returns near the cell where it fell, or mid-field if none was recorded.
            i32 cx = u.lastbx >= 0 ? u.lastbx : bgwidth / 2, cy = u.lastbx >= 0 ? u.lastby : bgheight / 2;
            putintofight(unr, cx, cy, 3);
            BATTLETEXT(1, "%s lives once again.", unitname(unr));
        } else {
            calcarmyhere(u.x, u.y);
        }
        return;
    }
    if (u.hp > 0) return;

    if (dbglevel >= 2) Dbg_printf2("hit: dead %s\n", unitname(unr));
    for (i16& it : u.items) {
        // Index 99 is the last of battleloot; once it is full, further items stay on the body.
        if (it < 0 || highestbattleloot >= 99) continue;
        battleloot[++highestbattleloot] = it;
        it = -1;
    }
    leavecorpse(unr);
    // Must run while hp is below 1: after an immortal is healed further down, its swallower would
    // count as living and the prisoners would be killed.
    unswallow(unr, wx, wy);
    removemirrorimages(unr);
    if (onfield) {
        u.lastbx = static_cast<i16>(bx);
        u.lastby = static_cast<i16>(by);
    }
    if (fight_active) {
        if (spoils > 0) fight_spoils += spoils;
        if (onfield) {
            static const char* const texts[4] = {"%s explodes in a toxic cloud.", "%s explodes in a huge fire ball.",
                                                 "%s explodes in a shower of shards.",
                                                 "%s explodes in a putrid cloud."};
            static const i32 weapons[4] = {283, 284, 285, 286};
            for (i32 k = 0; k < 4; k++) {
                if (burst[k] <= 0) continue;
                BATTLETEXT(1, texts[k], unitname(unr));
                // Bursts strike from the cell saved at the start, before the body is taken off the
                // grid.
                doweaponattack(unr, weapons[k], burst[k], 16, bx, by, 0, 0);
            }
            removefrombg(unr);
        }
    }
    i32 c = unit2com(unr);
    // An owned immortal is healed and moved off the map, with its death square noted before x and
    // y are overwritten. It keeps its commander slot but loses its followers.
    if (u.owner >= 0 && isimmortal(unr)) {
        if (dbglevel >= 2) Dbg_printf2("Immortal has died (%s)\n", unitname(unr));
        sethp(u, getmaxhp(unr));
        setfollowing(unr, -1);
        u.deathx = static_cast<i16>(u.x);
        u.deathy = static_cast<i16>(u.y);
        u.x = UNITX_IMMORTAL;
        u.y = -1;
        if (c >= 0) removeallfollowers(c);
        useunitap(unr, getunitfx(unr, fx_deathap, 1));
        u.poison = 0;
        removetempeffects(unr);
        bgchanged();
    } else if ((res & RES_REGENERATION) && u.hp >= -(maxhp / 2)) {
        if (dbglevel >= 2) Dbg_printf2("Regen has died temporarily (%s)\n", unitname(unr));
        u.x = UNITX_REGENERATING;
        u.y = -1;
    } else {
        if (c >= 0) {
            forbattleslots([c](i32 f) {
                if (unit[f].following == c) unit[f].following = -1;
            });
            losemaincom(c);
            // A unique unit's commander record keeps pointing at the dead body.
            if (getunitfx(unr, fx_unique, 1) < 1) com[c].unr = -1;
        }
        if (u.x < -1) u.x = u.y = -1;
    }
    // Uses the square saved at the start, since u.x and u.y may have changed by now.
    if (!fight_active) calcarmyhere(wx, wy);
}
