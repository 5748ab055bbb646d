// Attack execution and the automatic effects of magic items.
#include "battle/execute.h"

#include "base/dbg.h"
#include "base/random.h"
#include "battle/area.h"
#include "battle/attacks.h"
#include "battle/strike.h"
#include "battle/battlefield.h"
#include "battle/deploy.h"
#include "battle/rounds.h"
#include "battle/screen/battlescreen.h"
#include "battle/show.h"
#include "battle/target.h"
#include "world/battlesize.h"
#include "world/weapon.h"
#include "magic/spellbook.h"
#include "magic/spell.h"
#include "world/creation.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"

// Strikes and area from a weapon's area code: -n gives n strikes of one cell.
static void strikesof(i32 w, i32* strikes, i32* area) {
    i32 a = weapon[w].aoe;
    // Zero counts as one cell: an aoe of -3 gives three strikes of area 1, 0 gives one strike of
    // area 1, and 5 gives one strike of area 5.
    if (a < 0) {
        *strikes = -a;
        *area = 1;
    } else {
        *strikes = 1;
        *area = a < 1 ? 1 : a;
    }
}

// Casts the item spell, the spell prepared in the attack slot, or a random one of the given path,
// in that order of preference. With attnr -1 there is no slot, so reload is neither read nor
// written.
static void spellattack(i32 unr, i32 attnr, i32 itemspell, i32 kind, i32 path, i64 bonus, i32 p) {
    unitrec& u = unit[unr];
    i32 level = getpathboost(unr, path) + static_cast<i32>(bonus);
    i32 s = -1, x = -1, y = -1;
    bool continuing = false;
    if (itemspell >= 0) {
        s = itemspell;
        gettargetsquare(unr, s, -1, 3, bonus, &x, &y);
    } else if (attnr >= 0 && u.reload[attnr] > 999) {
        // A reload value above 999 is a prepared spell stored as 1000 plus its number, so 1042
        // means spell 42. Smaller values are the countdowns that doattack keeps for weapons.
        s = u.reload[attnr] - 1000;
        continuing = true;
        i32 useful = gettargetsquare(unr, s, -1, kind, bonus, &x, &y);
        Dbg_printf2("Continuing on spell %s, useful %d\n", s < MAXSPELLS ? spell[s].name : "?", useful);
    } else {
        for (i32 k = 0; k < 50; k++) {
            s = getrandomactivespell(unr, path);
            if (gettargetsquare(unr, s, -1, kind, bonus, &x, &y) > 0) break;
        }
    }
    if (s < 0 || s >= MAXSPELLS) {
        Dbg_printf2("spellattack path %d, level %d, no useful spell found\n", path, level);
        BATTLETEXT(10, "%s casts no spell", unitname(unr));
        Pause(2 * (p / 5));
        return;
    }
    // Surplus level buys extra casts: level 5 with a spell of level 3 gives three, while level 2
    // gives 0 and is raised to one.
    i32 casts = level - spell[s].level + 1;
    if (casts < 1) casts = 1;
    Dbg_printf2("nofspells %d (%d %d)\n", casts, level, spell[s].level);
    for (i32 c = 0; c < casts; c++) {
        i32 useful = 0;
        // Each cast picks its target anew, since the one before may have changed the field. A
        // failure cuts p to a fifth for the remaining pauses.
        for (i32 k = 0; k < 50 && useful <= 0; k++) useful = gettargetsquare(unr, s, -1, kind, bonus, &x, &y);
        if (useful <= 0) {
            Dbg_printf2("spellattack path %d, level %d, no useful spell found\n", path, level);
            BATTLETEXT(10, "%s casts no spell", unitname(unr));
            p /= 5;
            continue;
        }
        // Spells with this bit take two calls: the first stores 1000 + s and returns, the next
        // finds it in reload and casts. Item spells have no slot for this and are cast at once.
        if ((spell[s].spec & 4) && !continuing && attnr >= 0) {
            BATTLETEXT(10, "%s prepares to cast %s", unitname(unr), spell[s].name);
            u.reload[attnr] = static_cast<i16>(1000 + s);
            Pause(2 * p);
            return;
        }
        i32 w = spell[s].weapon;
        bug2(w < 0 || w >= maxweapons, "bad w on spell");
        i32 strikes, area;
        strikesof(w, &strikes, &area);
        Dbg_printf2("spellattack path %d, level %d, spl %d, nratt %d at %d,%d\n", path, level, s, strikes, x, y);
        BATTLETEXT(10, "%s casts %s", unitname(unr), spell[s].name);
        Pause(p);
        // From here bonus carries the damage of the spell, for the missiles and the later target
        // searches; level was worked out earlier from the caller's value.
        bonus = spell[s].dmg;
        u.striketime = 500;
        i32 bx, by;
        getbatpos(unr, &bx, &by);
        for (i32 k = 0; k < strikes; k++) {
            if (k > 0) gettargetsquare(unr, s, -1, kind, bonus, &x, &y);
            // The marks keep a unit from being struck by several missiles of one volley; clearing
            // them lets the next strike hit it again.
            resetflywhacked();
            if (x < 0) continue;
            // Kinds 6 and 7 send a single missile to the target cell with area 0, the others one
            // missile for each cell that calcaoe returns.
            if (weapon[w].fly == 6 || weapon[w].fly == 7) {
                addflywep(unr, w, bonus, kind, bx, by, x, y, 0);
            } else {
                i32 n = calcaoe(unr, x, y, area, 0);
                for (i32 i = 0; i < n; i++)
                    addflywep(unr, w, bonus, kind, bx, by, calcaoe_sq[0][i].x, calcaoe_sq[0][i].y, 1);
            }
            // At most 100 ticks pass between strikes, so a slow missile can still be in the air
            // when the next is launched; the call with -1 after the loop flies out the rest.
            tickallflyweps(100);
        }
        tickallflyweps(-1);
        if (attnr >= 0) u.reload[attnr] = 0;
    }
    Pause(2 * p);
}

void doattack(i32 unr, i32 attnr, i32 itemspell) {
    if (unr < 0 || unr >= MAXUNITS || unit[unr].hp < 1) return;
    if (attnr > 9) {
        Dbg_printf0("*** %s attnr %d too high (itemspell %d)\n", unitname(unr), attnr, itemspell);
        return;
    }
    unitrec& u = unit[unr];
    if (u.mnr < 0) return;
    if (isincapacitated(unr)) {
        BATTLETEXT(1, "%s is incapacitated", unitname(unr));
        return;
    }
    if ((u.aff & AFF_CONFUSION) && GFARAND(100) < 50) {
        BATTLETEXT(1, "%s is confused", unitname(unr));
        return;
    }
    i32 p = delay;
    resetvisfxdrag();  // orb and drag lightning of this attack start afresh
    i32 bx, by;
    if (!getbatpos(unr, &bx, &by)) {
        BATTLETEXT(1, "%s is not on the battlefield", unitname(unr));
        return;
    }
    i32 kind, w;
    i64 bonus;
    // For a spell w holds a path, not a weapon number, so the weapon table may be read only after
    // the spell branch below has returned. The bonus of 1 is added to the path boost to give the
    // level.
    if (itemspell >= 0) {
        kind = 3;
        w = itemspell < MAXSPELLS ? spell[itemspell].path : -1;
        bonus = 1;
    } else {
        getattack(unr, attnr, &kind, &w, &bonus);
    }
    if (w < 0) {
        Dbg_printf2("doattack: no weapon\n");
        return;
    }
    if (weapontypeisspell(kind)) {
        spellattack(unr, attnr, itemspell, kind, w, bonus, p);
        return;
    }
    bug2(attnr < 0, "doattack: bad attnr");
    if (w >= maxweapons) return;
    const weaponrec& wr = weapon[w];
    // Each call spent reloading takes one off the counter and ends the attack. For a weapon with
    // none of the three flags a leftover value is cleared and the attack goes ahead.
    if (u.reload[attnr] > 0) {
        if (wr.flags & (wf_once | wf_reload1 | wf_reload2)) {
            u.reload[attnr]--;
            if (w == 339) {
                BATTLETEXT(2, "%s continues to dance", unitname(unr));
            } else {
                p /= 2;
                BATTLETEXT(2, "%s reloads %s", unitname(unr), wr.name);
            }
            u.striketime = 0;
            Pause(p);
            return;
        }
        Dbg_printf2("weapon %s cannot be unloaded, instaloading\n", wr.name);
        u.reload[attnr] = 0;
    }
    i32 x = -1, y = -1, useful = 0;
    for (i32 k = 0; k < 5 && useful <= 0; k++) useful = gettargetsquare(unr, -1, w, kind, bonus, &x, &y);
    if (useful <= 0) {
        Dbg_printf2("%s unable to attack with %s\n", unitname(unr), wr.name);
        return;
    }
    BATTLETEXT(2, "%s attacks with %s", unitname(unr), wr.name);
    i32 strikes, area;
    strikesof(w, &strikes, &area);
    u.striketime = 500;
    for (i32 k = 0; k < strikes; k++) {
        if (k > 0) gettargetsquare(unr, -1, w, kind, bonus, &x, &y);
        resetflywhacked();
        if (x < 0) continue;
        if (wr.fly == 0) {
            doweaponattack(unr, w, bonus, kind, x, y, 0, 0);
        } else {
            i32 n = calcaoe(unr, x, y, area, 0);
            for (i32 i = 0; i < n; i++)
                addflywep(unr, w, bonus, kind, bx, by, calcaoe_sq[0][i].x, calcaoe_sq[0][i].y, 1);
            tickallflyweps(100);
            p = delay / 5;
        }
    }
    tickallflyweps(-1);
    // The waiting calls add up: reload1 gives 1, reload2 gives 2, both give 3. The once flag comes
    // last because its 100 replaces the sum.
    u.reload[attnr] = 0;
    if (wr.flags & wf_reload1) u.reload[attnr] = 1;
    if (wr.flags & wf_reload2) u.reload[attnr] = static_cast<i16>(u.reload[attnr] + 2);
    if (wr.flags & wf_once) u.reload[attnr] = 100;
    Pause(p);
}

i32 itemautoeffects(i32 unr) {
    if (unr < 0 || unr > lastunit() || unit[unr].hp < 1) return 0;
    i32 f = sameteam(unitowner(unr), fight_attacker) ? 1 : -1;
    i32 bx, by;
    getbatpos(unr, &bx, &by);
    i32 n = 0;
    for (i32 slot = 0; slot < 8; slot++) {
        i32 it = unit[unr].items[slot];
        if (!itemvalid(it)) continue;
        const itemrec& ir = item[it];
        i32 c = ir.summons;
        // The sign of summons sets the timing: -4 means four creatures in round 0 alone, 2 means
        // two in every round from 0 on, and 0 means none.
        if (ir.summon && ((c < 0 && warturn == 0) || (c > 0 && warturn >= 0))) {
            n++;
            Dbg_printf2("itemautoeffect for %s (%d*%s)\n", unitname(unr), c, ir.summon);
            for (i32 k = 0; k < (c < 0 ? -c : c); k++) {
                i32 m = name2mnr(ir.summon);
                i32 s = m >= 0 ? newunit(unit[unr].x, unit[unr].y, unit[unr].owner, -1, m) : -1;
                if (s >= 0) maketempman(s);
                // With dx 2 and dy 0 a unit at (10,5) asks for cell (12,4) on the attacking side
                // and (8,4) on the other. Both numbers are drawn even when no unit was created.
                i32 dx = die(3), dy = GFARAND(3);
                if (s >= 0) putintofight(s, bx + f * dx, by + dy - 1, 3);
            }
            BATTLETEXT(2, "%s summons %s", ir.name, ir.summon);
            Pause(delay);
        }
        if (ir.spell && ((ir.spellmode == SPELLMODE_BATTLESTART && warturn == 0) ||
                         (ir.spellmode == SPELLMODE_AUTO && warturn >= 0))) {
            n++;
            i32 s = spellname2nbr(ir.spell);
            if (s < 0) {
                Dbg_printf0("*** no spell called %s\n", ir.spell);
            } else {
                Dbg_printf2("itemautospell spl %s\n", ir.spell);
                doattack(unr, -1, s);
            }
        }
    }
    return n;
}
