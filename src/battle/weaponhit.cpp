// The weapon hit: the roll, the filters, the attacker's handicaps, armour and cover, awe,
// displacement, shields, the target's defences, and ordinary damage.
#include "battle/weaponhit.h"

#include "base/dbg.h"
#include "base/random.h"
#include "battle/battlefield.h"
#include "battle/afflict.h"
#include "battle/damage.h"
#include "battle/hiteffect.h"
#include "battle/sides.h"
#include "base/switches.h"
#include "battle/rounds.h"
#include "battle/show.h"
#include "world/weapon.h"
#include "world/afterlife.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/fx.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Carries one number, roll, from the damage dice through everything that can shrink or cancel it,
// then turns what is left into an effect or lost hit points. Target filters come first, then the
// attacker's handicaps, cover and armour, awe, displacement, shields, chance negations,
// resistances and saving tests. Most stages run only while roll is above 0, so a cancelled strike
// skips the later draws, and moving a test changes the random sequence for all that follows.
// Special damage types end in weaponhiteffect, the others in hit; with an attacker, both then
// reach fateoftheslain.
i32 weaponhit(i32 att, i32 t, i32 w, i64 bonus, i32 d, i32 kind, i32* leftover, i32 sweep) {
    // Cleared before the argument checks, so a caller that passes leftover reads 0 even when the
    // strike is rejected or deals no ordinary damage.
    if (leftover) *leftover = 0;
    if (w < 0 || t < 0 || w >= maxweapons || t >= MAXUNITS) return 0;
    const weaponrec& wr = weapon[w];
    // Outside a battle (the world's hazards) the grid holds nothing of the target's: a summoning
    // scene may have left units and battlements on it. No cell, no cover and no range then.
    const bool onfield = fight_active >= 1;
    // The target's state is copied before anything can hurt it, because fateoftheslain needs the
    // values from before the strike. Off the battlefield the cell stays (-1, -1).
    hitstart start{-1, -1, 0, 0, 0};
    if (onfield) getbatpos(t, &start.cellx, &start.celly);
    start.res = getres(t);
    start.mnr = unit[t].mnr;
    start.hbl = highestbattleloot;
    if (dbglevel >= 2) Dbg_printf2("weaponhit %s on %s with %s\n", unitname(att), unitname(t), wr.name);
    i32 dt = wr.dt;
    u32 flags = wr.flags, flags2 = wr.flags2;
    if (weapontypeisspell(kind)) flags |= wf_nodmgbonus;
    bool damaging = true;
    // These types work by effect, not by wounds: they ignore cover, armour and shields, and
    // damaging = false also switches off awe, displacement, tininess and luck. Poison, paralysis
    // and swallowing are not listed, so armour can stop them unless the weapon itself has
    // wf_armorneg.
    switch (dt) {
        case dt_fear:
        case dt_release:
        case dt_aff:
        case dt_ben:
        case dt_charm:
        case dt_poly:
        case dt_sleep:
        case dt_summon:
        case dt_enslave:
        case dt_mirror:
        case dt_corrupt:
        case dt_banish:
            flags |= wf_armorneg | wf_nodmgbonus;
            damaging = false;
            break;
        default:
            break;
    }
    // A range of -1 means no attacker or no battlefield. It fails the awe test and makes the
    // displacement loop run zero times.
    i32 r = att >= 0 && onfield ? targetrange(att, t, nullptr) : -1;
    i32 cover = onfield ? getcover(t, kind) : 0;
    u64 tres = start.res, tben = getben(t), tmt = getmt(t);
    u64 aaff = att >= 0 ? getaff(att) : 0, ares = att >= 0 ? getres(att) : 0;
    i32 awe = getawe(t);
    // The blessing sets a floor, not a sum: an effect of 40 becomes 75, while one of 90 stays 90.
    i32 airshield = getunitfx(t, fx_airshield, 0);
    if ((tben & BEN_AIRSHIELD) && airshield < 75) airshield = 75;
    i32 displacement = getunitfx(t, fx_displaced, 1);
    if ((tben & BEN_DISPLACEMENT) && displacement < 1) displacement = 1;
    // Only a first strike with area 1 is single, the condition for handicaps, awe and
    // displacement. Shields, tininess, etherealness and luck ask for primary, which also admits
    // auras and strike-backs at depth 100 but not follow-ups.
    bool single = wr.aoe == 1 && d == 0;
    bool primary = d == 0 || d > 99;

    i32 dmgbonus = (flags & wf_nodmgbonus) ? 0 : getdmgbonus(att);
    // In a sweep, bonus already is the whole damage, so neither the weapon's own damage nor the
    // attacker's bonus is added again.
    i32 dmg = sweep == 1 ? static_cast<i32>(bonus) : dmgbonus + static_cast<i32>(wr.dmg) + static_cast<i32>(bonus);
    i32 count = 0, roll = 0;
    // Below 1 damage nothing is drawn and both count and roll stay 0. A damage of exactly 1 has a
    // 20% chance to become 2, but count is drawn before that and still comes from 1.
    if (dmg >= 1) {
        count = die(dmg);
        if (dmg == 1 && GFARAND(100) < 20) dmg = 2;
        roll = funnydie(dmg);
    }
    if (sweep == 1) Dbg_printf2("weaponhit from sweep, dmg stays on %d, roll = %d\n", dmg, roll);
    // Afflictions and blessings start from a fixed 100, whatever the dice gave; the dice above
    // have still been drawn.
    if (dt == dt_aff || dt == dt_ben) roll = 100;

    bool undead = tres & RES_UNDEAD;
    // Doubling comes before armour: a roll of 5 against armour 3 gives 10 - 3 = 7, not (5 - 3) x 2
    // = 4. The filters after it only set roll to 0 and never return, so the closing effect and
    // fateoftheslain calls still run.
    if (undead && (flags & wf_doubleundead)) roll *= 2;
    if ((flags2 & wf2_enemies) && att >= 0 && sameteam(unitowner(att), unitowner(t))) roll = 0;
    if ((flags2 & wf2_friends) && att >= 0 && !sameteam(unitowner(att), unitowner(t))) roll = 0;
    if ((flags & wf_undeadonly) && !undead) roll = 0;
    if ((flags & wf_humansonly) && !(tres & RES_HUMANOIDLO)) roll = 0;
    // Morale of 99 or more is what counts as mindless here.
    if ((flags & wf_nomindless) && getmorale(t) > 98) roll = 0;
    if ((flags & wf_nolifeless) && (tres & RES_LIFELESS)) roll = 0;
    if ((flags & wf_noethereal) && (tres & RES_ETHEREAL)) roll = 0;
    if ((flags & wf_noundead) && undead) roll = 0;
    if ((flags & wf_nogiant) && (tmt & MT_GIANT)) roll = 0;
    if ((flags & wf_animalsonly) && !isanimal(t)) roll = 0;
    if ((flags2 & wf2_nolarge) && unitsize(t) > 3) roll = 0;
    if ((flags & wf_noflying) && (tmt & (MT_FLYING | MT_FLOATING))) roll = 0;
    // The range test relies on the slashing, blunt and piercing constants being neighbours, from
    // dt_slash to dt_pierce. Plain invulnerability stops them all, the mundane kind only weapons
    // flagged wf_physical.
    if ((tres & RES_INVULNERABLE) && dt >= dt_slash && dt <= dt_pierce) roll = 0;
    if ((tres & RES_MUNDANEINVULNERABLE) && dt >= dt_slash && dt <= dt_pierce && (flags & wf_physical)) roll = 0;
    if ((tres & RES_CHARMIMMUNE) && (dt == dt_charm || dt == dt_enslave || dt == dt_corrupt)) roll = 0;
    if ((tres & RES_SLEEPIMMUNE) && dt == dt_sleep) roll = 0;
    if (dt == dt_banish && isbanishable(t) == 0) roll = 0;

    bool missed = false;
    if (single && att >= 0) {
        // The effect counts eyes relative to two: 0 is two eyes, -1 one eye, and -2 none, which
        // skips the eye and clumsiness tests. With e = 0, two lost eyes count as blindness (2 >=
        // 2) and one as a lost eye (1 >= 1).
        i32 e = getunitfx(att, fx_eyes, 1);
        i32 lost = ((aaff & AFF_LOSTEYE) ? 1 : 0) + ((aaff & AFF_LOSTSECONDEYE) ? 1 : 0);
        const char* why = nullptr;
        // The first matching handicap is the only one drawn for: a blind attacker who passes the
        // 90% test is not tested for bad sight or clumsiness as well.
        if (e > -2) {
            if (lost >= e + 2 || (aaff & AFF_BLIND)) {
                if (GFARAND(100) < 90) why = "blindness made attack useless";
            } else if (ares & RES_BADSIGHT) {
                if (GFARAND(100) < 20) why = "bad sight made attack miss";
            } else if (ares & RES_CLUMSY) {
                if (GFARAND(100) < 50) why = "clumsiness made attack miss";
            } else if (lost >= (e + 2) / 2) {
                if (GFARAND(100) < 10) why = "lost eye made attack useless";
            }
        }
        // Panic always spoils the attack and needs no draw; fear spoils one in five. Neither is
        // tested on a roll that is already gone.
        if (!why && roll > 0) {
            if (aaff & AFF_PANIC)
                why = "panicked made attack useless";
            else if ((aaff & AFF_FEAR) && GFARAND(100) < 20)
                why = "afraid made attack useless";
        }
        if (why) {
            BATTLETEXT(2, "%s", why);
            roll = 0;
            missed = true;
        }
    }

    if (!missed && roll > 0) {
        // Added before cover and armour, so they can absorb the extra point.
        if (dt >= dt_slash && dt <= dt_pierce && isincapacitated(t) && d == 0) {
            BATTLETEXT(2, "1 point extra damage due to immobilized target");
            roll += 1;
        }
        // Cover takes off 0 up to its full value, armour its value or one less. Roll 7 with a
        // cover draw of 1 and armour 3 lowered to 2 leaves 4. The result may be negative, which
        // later stages treat like 0.
        if (!(flags & wf_armorneg)) {
            if (cover > 0) {
                i32 k = GFARAND(cover + 1);
                roll -= k;
                BATTLETEXT(2, "cover reduced damage by %d", k);
            }
            i32 a = getarmor(t);
            if (a > 0) a -= GFARAND(2);
            roll -= a;
        }
    }
    // Halving follows armour and rounds toward zero: 5 becomes 2, and a roll of 1 is lost
    // entirely.
    if (((tres & RES_BLUNTRES) && dt == dt_blunt) || ((tres & RES_SLASHRES) && dt == dt_slash) ||
        ((tres & RES_PIERCERES) && dt == dt_pierce))
        roll /= 2;

    // Awe reaches only attackers closer than 3. r >= 0 also guarantees an attacker, so att is
    // valid in getmorale. The strike survives if morale is at least awe plus the die.
    if (roll > 0 && damaging && awe > 0 && r >= 0 && r < 3 && single) {
        if (getmorale(att) < awe + funnydie(10)) {
            if (att >= 0) {
                unit[att].flash = 1;
                unit[att].flashtime = 500;
            }
            BATTLETEXT(2, "awe negated attack");
            roll = 0;
        }
    }
    // One 25% chance for each step of range, counting step 0 and capped at 10. At range 3 that is
    // four tests, stopping about 68% of strikes (1 - 0.75^4); from range 10 on it is eleven.
    i32 turns = r < 10 ? r : 10;
    for (i32 i = 0; i <= turns; i++) {
        if (!(roll > 0 && damaging && displacement > 0 && single)) break;
        if (GFARAND(100) < 25) {
            BATTLETEXT(2, "displacement negated attack");
            roll = 0;
        }
    }

    if (roll > 0) {
        bool ended = false;
        if (!(flags & (wf_armorneg | wf_noshield)) && primary) {
            // The draw is made for each weapon with wf_airshield that gets here, even when the
            // target's airshield is 0.
            if ((flags & wf_airshield) && GFARAND(100) < airshield) {
                unit[t].flashtime = 400;
                unit[t].flash = 2;
                BATTLETEXT(2, "air shield negated attack");
                roll = 0;
                ended = true;
            }
            // A unit with both shields parries twice, by 0-1 and then 0-3. Once roll falls to 0,
            // ended skips all later tests and their draws.
            if (!ended && (tres & RES_SHIELD)) {
                i32 k = GFARAND(2);
                roll -= k;
                BATTLETEXT(2, "shield parry reduces damage by %d", k);
                if (roll <= 0) ended = true;
            }
            if (!ended && (tres & RES_LARGESHIELD)) {
                i32 k = GFARAND(4);
                roll -= k;
                BATTLETEXT(2, "shield parry reduces damage by %d", k);
                if (roll <= 0) ended = true;
            }
        }
        if (!ended) {
            const char* why = nullptr;
            // A failed draw passes on to the next test, so one target may get up to three chances.
            // The luck draw stands before the primary test, so a follow-up strike uses up a number
            // although luck cannot stop it.
            if (damaging && (tres & RES_TINY) && (flags & wf_physical) && primary && !(flags & wf_nomindless) &&
                GFARAND(100) < 50)
                why = "tiny negated attack";
            else if ((tres & RES_ETHEREAL) && (flags & wf_physical) && primary && GFARAND(100) < 75)
                why = "etherealness negated attack";
            else if (damaging && ((tben & BEN_LUCK) || (tres & RES_LUCK)) && GFARAND(100) < 50 && primary)
                why = "luck negated attack";
            if (why) {
                BATTLETEXT(2, "%s", why);
                roll = 0;
            } else if (dt == dt_swallow && (tres & RES_UNSWALLOWABLE)) {
                roll = 0;
            } else {
                bool stop = false;
                // Percentage resistance, with the part taken off rounded toward zero: roll 5 at 50
                // loses 2 and keeps 3. A negative resistance raises the roll, 10 at -50 becoming
                // 15. Reaching 0 sets stop and skips the saving tests.
                auto resist = [&](i32 res) {
                    roll = roll - (res * roll) / 100;
                    if (roll < 0) roll = 0;
                    if (roll == 0) stop = true;
                };
                if (dt == dt_fire)
                    resist(getfireres(t));
                else if (dt == dt_cold)
                    resist(getcoldres(t));
                else if (dt == dt_shock)
                    resist(getshockres(t));
                // Separate from the elemental chain, so a fire weapon with wf2_poisonres is
                // reduced by both resistances in turn.
                if (!stop && (dt == dt_poison || (flags2 & wf2_poisonres))) resist(getpoisonres(t));
                if (!stop) {
                    const char* neg = nullptr;
                    // The first test that succeeds ends the chain. The target's value must beat
                    // the dice; a tie lets the strike through.
                    if ((flags & wf_nowaterbreather) && iswaterbreather(t)) {
                        roll = 0;
                    } else if ((flags & wf_strneg) && halfdice(4, 2) < getstr(t)) {
                        // The debug message rolls the dice twice more in its arguments only once,
                        // so the quiet branch rolls and discards the same number of dice. Without
                        // it the random sequence would depend on dbglevel.
                        if (dbglevel >= 2)
                            Dbg_printf2("e.g. %d vs %d\n", halfdice(4, 2), getstr(t));
                        else
                            halfdice(4, 2);
                        neg = "strength negates";
                    } else if ((flags & wf_morale) && halfdice(5, 2) < getmorale(t)) {
                        neg = "morale negates";
                    } else if ((flags & wf_moralehard) && halfdice(8, 2) < getmorale(t)) {
                        neg = "morale negates";
                    } else if ((flags & wf_mr) && halfdice(4, 2) < getmr(t)) {
                        neg = "magic resistance negates";
                    } else if ((flags & wf_mreasy) && halfdie(5) < getmr(t)) {
                        neg = "magic resistance negates";
                    } else if ((flags & wf_mrhard) && halfdice(6, 2) < getmr(t)) {
                        neg = "magic resistance negates";
                    } else {
                        // Reached only when no saving test stopped the strike. The attacker's
                        // magic resistance must fall short for the damage to turn; then the
                        // attacker takes it all and roll becomes 0, sparing the target.
                        i32 v = getunitfx(t, fx_bloodvengeance, 0);
                        if (v > 0 && att >= 0 && getmr(att) < v + halfdice(4, 2) - 1) {
                            BATTLETEXT(2, "blood vengeance turned damage back");
                            BATTLETEXT(2, "%s takes %d points of damage", unitname(att), roll);
                            damagetext(att, 0.8f, 0.4f, 0.8f, "%d", roll);
                            i32 old = roll;
                            roll = 0;
                            hit(att, old);
                        }
                    }
                    if (neg) {
                        BATTLETEXT(2, "%s", neg);
                        roll = 0;
                    }
                }
            }
        }
    }
    if (dbglevel >= 2) Dbg_printf2("weaponhit %s (%s, dmg%d, dt%d) = %d\n", unitname(t), wr.name, dmg, dt, roll);

    // Effects of the damage type.
    i32 dealt = 0;
    switch (dt) {
        case dt_aff:
        case dt_ben:
        case dt_poly:
        case dt_sleep:
        case dt_paralyze:
        case dt_fear:
        case dt_charm:
        case dt_enslave:
        case dt_corrupt:
        case dt_swallow:
        case dt_poison:
        case dt_summon:
        case dt_release:
        case dt_mirror:
        case dt_banish:
            // Called even when roll is 0 or less, so a failed strike arrives there too. dealt
            // stays 0 for these types.
            weaponhiteffect(att, t, w, bonus, roll, count);
            break;
        default: {
            BATTLETEXT(2, "%s takes %d points of damage", unitname(t), roll < 0 ? 0 : roll);
            if (roll > 0) {
                if (output_bool) {
                    if (flags & wf_yellow)
                        damagetext(t, 1, 1, 0, "%d", roll);
                    else if (flags & wf_blue)
                        damagetext(t, 0.4f, 0.4f, 1, "%d", roll);
                    else
                        damagetext(t, 1, 0, 0, "%d", roll);
                }
                // Hit points are read before hit lowers them. Roll 12 against 8 hit points gives
                // dealt 8 and leftover 4; an exact kill leaves 0.
                i32 hp = unit[t].hp;
                dealt = roll < hp ? roll : hp;
                if (leftover) *leftover = roll >= hp ? roll - hp : 0;
                hit(t, roll);
                if (dt == dt_fire && GFARAND(100) < 25) receiveaff(t, 0, static_cast<u32>(AFF_BURNING));
                if (unit[t].hp < 1 && att >= 0) unit[att].kills++;
                if (dbglevel >= 2)
                    Dbg_printf2("dmg %d, d %d, dmgdeal %d, overflow %d\n", roll, d, dealt, leftover ? *leftover : 0);
                // Only a survivor of real damage wakes; a strike reduced to 0 leaves it asleep.
                if (unit[t].hp > 0 && (unit[t].aff & AFF_SLEEP)) {
                    BATTLETEXT(2, "%s awakens", unitname(t));
                    unit[t].aff &= ~AFF_SLEEP;
                }
            }
            break;
        }
    }
    if (att >= 0) fateoftheslain(att, t, w, dealt, start);
    // The roll is not capped at the target's hit points and can be negative after armour or
    // parries.
    return roll;
}
