// Round effects and clouds.
#include "battle/roundfx.h"

#include "base/dbg.h"
#include "base/random.h"
#include "base/soundcues.h"
#include "battle/park.h"
#include "battle/battlefield.h"
#include "battle/damage.h"
#include "battle/deploy.h"
#include "battle/rounds.h"
#include "battle/show.h"
#include "battle/sides.h"
#include "battle/weaponhit.h"
#include "magic/enchant.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/creation.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Applies the turn's standing effects in a battle: healing, afflictions, poison and digestion on
// single units, and the poison, flame and wall cells of the field. doallturneffects runs
// doturneffects over the units and gathers the pauses into one wait. The cloud functions work
// together through the flags in bgsquare: makeclouds sets poison, executeclouds strikes units in
// flagged cells, removeclouds thins the clouds out and clearclouds wipes them. Results hang on the
// sequence of GFARAND draws, so adding, dropping or reordering one changes how a battle replayed
// from its seed comes out.
static const char* points(i32 n) { return n == 1 ? "point" : "points"; }

// Every shown effect adds a quarter step to the pause.
static i32 shown(i32 total) { return total + delay / 4; }

// Returns the pause it asks for and leaves the waiting to the caller. Mode 0 allows a confused
// unit to change sides; mode 1 lets the dead regenerate only on the winner's team.
i32 doturneffects(i32 unr, i32 mode) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    unitrec& u = unit[unr];
    i32 pause = 0;
    i32 swallower = u.x == UNITX_SWALLOWED ? u.y : -1;
    u64 res = getres(unr);
    if (((res & RES_REGENERATION) || (getben(unr) & BEN_REGENERATION)) && swallower < 0 && u.hp < getmaxhp(unr)) {
        i32 maxhp = getmaxhp(unr);
        i32 r = maxhp / 20 + 1;
        // Disease halves the healing, and odd turns round up: with 80 maximum HP r is 5, which
        // gives 3 on odd turns and 2 on even ones.
        if (getaff(unr) & AFF_DISEASE) r = (r + (warturn & 1)) / 2;
        if (u.hp <= 0) {
            if (!(GFARAND(100) >= 75)) r = 0;
            if (mode == 1 && !sameteam(unitowner(unr), fight_winner)) r = 0;
        }
        if (dbglevel >= 1)
            Dbg_printf("regen for %s = %d (hp %d) p%d (am %d, winner %d)\n", unitname(unr), r, u.hp, u.owner, mode,
                       fight_winner);
        if (r >= 1) {
            if (u.hp <= 0)
                BATTLETEXT(1, "Dead %s regenerates %d HP", unitname(unr), r);
            else
                BATTLETEXT(1, "%s regenerates %d HP", unitname(unr), r);
            hit(unr, -r);
            if (u.hp > maxhp) u.hp = static_cast<i16>(maxhp);
            damagetext(unr, 1, 1, 1, "%d", r);
            pause = shown(pause);
        }
    }
    u.aff &= ~AFF_NOACTION;
    // The afflictions with those of the items, read again only when a hit may have changed the items.
    u64 itemaff = 0;
    // getaff mixes the unit's own bits with those of its items, so the own bits are zeroed for the
    // call and put back after it. What remains in itemaff is the items' share, which clearing a
    // bit in u.aff does not touch.
    auto refresh = [&] {
        u64 own = u.aff;
        u.aff = 0;
        itemaff = getaff(unr);
        u.aff = own;
    };
    refresh();
    auto affs = [&] { return u.aff | itemaff; };
    u64 aff = affs();
    if (aff & AFF_DECAY) {
        if (res & RES_UNAGING) {
            u.aff &= ~AFF_DECAY;
        } else {
            i32 d = getmaxhp(unr) / 25 + 1;
            BATTLETEXT(1, "%s takes %d point of damage from decay", unitname(unr), d);
            damagetext(unr, 1, 0, 1, "%d", d);
            hit(unr, d);
            refresh();
            pause = shown(pause);
        }
    }
    if (u.aff & AFF_CONFUSION) {
        if (GFARAND(30) < getmr(unr)) {
            BATTLETEXT(1, "%s is no longer confused", unitname(unr));
            u.aff &= ~AFF_CONFUSION;
        } else if (GFARAND(100) <= 9 && mode == 0) {
            BATTLETEXT(1, "%s switches sides", unitname(unr));
            i32 to;
            if (GFARAND(100) <= 49 && u.owner != 16)
                to = 16;
            else
                to = sameteam(unitowner(unr), fight_attacker) ? fight_defender : fight_attacker;
            switchowner(unr, -1, to, 0);
            pause = shown(pause);
        }
    }
    struct shake {
        u64 bit;
        i32 below;
        const char* text;
    } shakes[] = {{AFF_PARALYSIS, 9, "%s is no longer paralyzed"},
                  {AFF_SLEEP, 4, "%s awakens"},
                  {AFF_TREE, 14, "%s is no longer transformed into a tree"},
                  {AFF_GOLD, 4, "%s is no longer turned to gold"}};
    // The limit is inclusive, so 9 frees on draws 0 to 9, about one turn in ten. Just the unit's
    // own bit is cleared; one that an item gives stays in itemaff.
    for (const shake& s : shakes)
        if ((affs() & s.bit) && GFARAND(100) <= s.below) {
            BATTLETEXT(1, s.text, unitname(unr));
            u.aff &= ~s.bit;
        }
    if (affs() & AFF_BURNING) {
        i32 d = die(unitsize(unr) + 1);
        i32 fr = getfireres(unr);
        // Resistance works as a percentage: a roll of 8 does 4 at 50, nothing at 100, and 12 at
        // -50. The roll to go out comes even when no damage was done.
        i32 dmg = d - d * fr / 100;
        if (dmg > 0) {
            BATTLETEXT(1, "%s takes %d %s of damage from fire", unitname(unr), dmg, points(dmg));
            damagetext(unr, 1, 1, 0, "%d", dmg);
            hit(unr, dmg);
            refresh();
            pause = shown(pause);
        }
        if (GFARAND(100) <= (fr < 0 ? 9 : 24)) u.aff &= ~AFF_BURNING;
    }
    if (affs() & AFF_ICEPRISON) {
        if (!(getben(unr) & BEN_COLDRES) && !(res & RES_COLDIMMUNE)) {
            BATTLETEXT(1, "%s takes %d %s of damage from cold", unitname(unr), 1, points(1));
            damagetext(unr, 0.5f, 0.5f, 1, "%d", 1);
            hit(unr, 1);
            refresh();
            pause = shown(pause);
        }
        if (GFARAND(100) <= 19) u.aff &= ~AFF_ICEPRISON;
    }
    if (u.poison > 0) {
        // A tenth plus one leaves the counter and is dealt as damage: 35 deals 4 and keeps 31, 1
        // deals 1 and ends it. The amount never exceeds what is left, so the counter stops at
        // zero.
        i32 d = u.poison / 10 + 1;
        u.poison = static_cast<i16>(u.poison - d);
        BATTLETEXT(1, "%s takes %d %s of damage from poison", unitname(unr), d, points(d));
        damagetext(unr, 0, 1, 0, "%d", d);
        hit(unr, d);
        refresh();
        pause = shown(pause);
    }
    if (swallower >= 0 && swallower < MAXUNITS) {
        i32 v = getunitfx(swallower, fx_digestion, 1);
        if (v > 0) {
            hit(unr, v);
            refresh();
            if (u.hp < 1)
                BATTLETEXT(1, "%s takes %d %s of damage and dies from digestion", unitname(unr), v, points(v));
            else
                BATTLETEXT(1, "%s takes %d %s of damage from digestion", unitname(unr), v, points(v));
            pause = shown(pause);
        }
        v = getunitfx(swallower, fx_incorporation, 1);
        if (v > 0) {
            // No more is drained than the victim has left, so with v 10 and 4 HP just 4 move over,
            // and a victim that digestion has killed gives nothing. The swallower's gain stops at
            // 32767, the most its 16-bit hp can hold.
            i32 d = v < u.hp ? v : u.hp;
            if (d > 0) {
                BATTLETEXT(1, "%s takes %d %s of damage from incorporation", unitname(unr), d, points(d));
                hit(unr, d);
                refresh();
                unit[swallower].hp = static_cast<i16>(unit[swallower].hp + d > 32767 ? 32767 : unit[swallower].hp + d);
                damagetext(swallower, 1, 1, 1, "%d", d);
                pause = shown(pause);
            }
        }
    }
    growshrink(unr);
    return pause;
}

void doallturneffects(i32 mode) {
    i32 total = 0;
    createbatlist(-1, 0);
    for (i32 u; (u = getbatlist()) >= 0;) {
        total += doturneffects(u, mode);
        unit[u].acts = 0;
    }
    // Parked records have no owner: only the open slots can hold such units.
    for (i32 k = 0, u; (u = battleslot(k)) >= 0 && u < MAXUNITS; k++) {
        const unitrec& r = unit[u];
        // The position first: it shares the record's first cache line, and most units stand on a
        // square, so the owner's and hit points' line is rarely read.
        const bool awayx = r.x == UNITX_LEFTBATTLE || r.x == UNITX_SWALLOWED || r.x == UNITX_BANISHED;
        if ((!awayx && r.x != UNITX_REGENERATING) || r.owner < 0) continue;
        bool away = r.hp > 0 && awayx;
        bool regen = r.x == UNITX_REGENERATING && r.hp >= -(getmaxhp(u) / 2);
        if (away || regen) total += doturneffects(u, mode);
    }
    // The effects share one wait, at most delay long: with delay 400000 each shown effect adds
    // 100000, so from the fourth on it no longer grows.
    Pause(total < delay ? total : delay);
}

i32 makeclouds(i32 unr) {
    if (unr < 0 || unr >= MAXUNITS) return 0;
    i32 a = gridaura(unr);
    if (a < 0) a = getunitfx(unr, fx_poisonaura, 1);
    if (a < 1) return 0;
    i32 x, y;
    if (!getbatpos(unr, &x, &y)) return 0;
    // Aura 1 covers the footprint alone and each further step adds a ring: a 1 by 1 unit at (10,
    // 5) with aura 3 reaches columns 8 to 12 and rows 3 to 7.
    i32 r = a - 1, w = unitwidth(unr), h = unitheight(unr), n = 0;
    i32 y0 = y - r, y1 = y + h - 1 + r, x0 = x - r, x1 = x + w - 1 + r;
    for (i32 cy = y0; cy <= y1; cy++)
        for (i32 cx = x0; cx <= x1; cx++) {
            if (cx < 0 || cy < 0 || cx >= bgwidth || cy >= bgheight) continue;
            // Only the outer edge is ragged: at r 2 an edge cell is dropped about 40 times in 100.
            // A corner must pass both draws, and r 0 drops nothing.
            if ((cx == x0 || cx == x1) && GFARAND(100) < 20 * r) continue;
            if ((cy == y0 || cy == y1) && GFARAND(100) < 20 * r) continue;
            bgsquare[cx * BGMAXHEIGHT + cy].flags |= BG_POISON;
            n++;
        }
    Dbg_printf("%s made %d cloud\n", unitname(unr), n);
    return n;
}

// Marks of the units struck by poison and by flames in one call.
static u32 poisonmark[MAXUNITS], flamemark[MAXUNITS];
// A unit counts as struck when its mark equals this stamp, so raising the stamp unmarks all units
// at once without clearing the arrays.
static u32 markstamp = 0;

void executeclouds(i32 mode) {
    i32 sx = fight_xpos, sy = fight_ypos;
    bool onsquare = sx >= 0 && sy >= 0;
    if (mode == 0 && onsquare && countsquareench(-1, 11, sx, sy) > 0) {
        Dbg_printf("pmist %d\n", countsquareench(-1, 11, sx, sy));
        for (i32 x = 0; x <= bgwidth / 2 - 2; x++)
            for (i32 y = 0; y < bgheight; y++)
                if (GFARAND(100) <= 9) bgsquare[x * BGMAXHEIGHT + y].flags |= BG_POISON;
    }
    // After a wrap to 0 old marks could equal new stamps and spare a unit, so both arrays are
    // cleared and counting starts at 1.
    if (++markstamp == 0) {
        for (u32& m : poisonmark) m = 0;
        for (u32& m : flamemark) m = 0;
        markstamp = 1;
    }
    constexpr u32 cellfx = BG_POISON | BG_FLAMES | BG_MIRRORWALL | BG_TORMENTWALL;
    for (i32 y = 0; y < bgheight; y++)
        for (i32 x = 0; x < bgwidth; x++) {
            u32 f = bgsquare[x * BGMAXHEIGHT + y].flags;
            if (!(f & cellfx)) continue;
            i32 u = unitinsquare(x, y);
            if ((f & BG_POISON) && u >= 0 && poisonmark[u] != markstamp) {
                poisonmark[u] = markstamp;
                weaponhit(-1, u, 35, 2, 100, 16, nullptr, 0);
                // The hit may have killed or moved the unit, so the cell is asked again before the
                // flames use u.
                u = unitinsquare(x, y);
            }
            if (mode != 0) continue;
            if ((f & BG_FLAMES) && u >= 0 && flamemark[u] != markstamp && !sameteam(unitowner(u), fight_defender)) {
                flamemark[u] = markstamp;
                weaponhit(-1, u, 174, 6, 100, 16, nullptr, 0);
            }
            // The chance shrinks as the battle goes on: 55 in 100 in turn 1, none from turn 12.
            if ((f & BG_MIRRORWALL) && GFARAND(100) < 60 - 5 * warturn && bgsquareisfree(x - 1, y, -1)) {
                i32 near = unitinsquare(x - 2, y);
                if (near < 0) near = unitinsquare(x - 3, y);
                if (near >= 0) {
                    const char* kind = isanimal(near) ? "Deer Illusion" : "Spearman Illusion";
                    BATTLETEXT(2, "Mirrorwall creates a %s", kind);
                    i32 m = monname2nbr(kind, 0);
                    i32 s = m >= 0 ? newunit(sx, sy, fight_defender, -1, m) : -1;
                    if (s >= 0) {
                        maketempman(s);
                        putintofight(s, x - 1, y, 3);
                    }
                }
            }
            if (f & BG_TORMENTWALL) {
                // The wall's own cell is tried first, then x - 1, y - 1 and y + 1, and the first
                // unit found decides: if it is the defender's, no other is looked for. No mark is
                // kept, so a unit beside two wall cells can be struck by both.
                i32 t = unitinsquare(x, y);
                if (t < 0) t = unitinsquare(x - 1, y);
                if (t < 0) t = unitinsquare(x, y - 1);
                if (t < 0) t = unitinsquare(x, y + 1);
                if (t >= 0 && !sameteam(unitowner(t), fight_defender)) {
                    BATTLETEXT(1, "Wall of torment attacks %s", unitname(t));
                    weaponhit(-1, t, 706, 4, 100, 16, nullptr, 0);
                    soundfx(sfx_spear);
                    Pause(delay);
                }
            }
        }
}

// Relights the column before the wall first and sweeps the field afterwards, so a defender's unit
// standing there puts the new flames out at once. Poison fades from a cell about half the time;
// flames have no such roll here and go out only under a defender's unit.
void removeclouds() {
    i32 sx = fight_xpos, sy = fight_ypos;
    if (sx >= 0 && sy >= 0) {
        i32 n = countsquareench(-1, 8, sx, sy);
        if (n > 0) {
            Dbg_printf2("ench vafur %d (he %d) wallx %d\n", n, highestench, fight_wallx);
            if (fight_siege && fight_wallx > 1)
                for (i32 y = 0; y < bgheight; y++) bgsquare[(fight_wallx - 1) * BGMAXHEIGHT + y].flags |= BG_FLAMES;
        }
    }
    for (i32 x = 0; x < bgwidth; x++)
        for (i32 y = 0; y < bgheight; y++) {
            bgsquarerec& c = bgsquare[x * BGMAXHEIGHT + y];
            if (!(c.flags & (BG_POISON | BG_FLAMES))) continue;
            if ((c.flags & BG_POISON) && GFARAND(100) <= 49) c.flags &= ~BG_POISON;
            if (c.flags & BG_FLAMES) {
                i32 u = unitinsquare(x, y);
                if (u >= 0 && sameteam(unitowner(u), fight_defender)) c.flags &= ~BG_FLAMES;
            }
        }
}

// Goes over the entire array and not just the columns in use, and leaves rock and wall bits as
// they are.
void clearclouds() {
    for (bgsquarerec& c : bgsquare) c.flags &= ~(BG_POISON | BG_FLAMES);
}
