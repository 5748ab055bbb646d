// The round loop and initiative.
#include "battle/rounds.h"

#include <algorithm>
#include <utility>
#include "battle/park.h"
#include "battle/screen/battlescreen.h"

#include "base/dbg.h"
#include "base/random.h"
#include "base/switches.h"
#include "battle/afflict.h"
#include "battle/attacks.h"
#include "battle/battlefield.h"
#include "battle/damage.h"
#include "battle/deploy.h"
#include "battle/driver.h"
#include "battle/execute.h"
#include "battle/morale.h"
#include "battle/movement.h"
#include "battle/roundfx.h"
#include "battle/show.h"
#include "battle/strength.h"
#include "battle/target.h"
#include "world/weapon.h"
#include "battle/spelluse.h"
#include "magic/spell.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/checksum.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/team.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// Runs one battle from set-up to clean-up and decides who acts when. fightthefight counts warturn
// up from -15; a round ages the clouds, moves the units (from round 0 on), has setinitiative fill
// their init slots, strikes from initiative 10 down to 0, applies the lasting effects and asks
// fightwinner whether to go on. Unit order comes from one shared list, filled by createbatlist and
// emptied by getbatlist, so a new createbatlist call ends a walk still under way. The generator is
// seeded once per battle, so adding, dropping or reordering a draw changes the rest of a replay.
static i32 batlistentry[10240];
// Sort key of the entry at the same index: its column, or its size in mode 4. Both arrays must be
// swapped and shifted together.
static i32 batlistx[10240];
// Index of the last entry, so the list length is one more.
static i32 highestble = -1;

// A number outside the unit range gives 0, so a 0 does not prove that the unit exists. A column of
// -1 does not count as off the field here, only -2 and below.
i32 isincapacitated(i32 unr) {
    if (unr < 0 || unr > lastunit()) return 0;
    const unitrec& u = unit[unr];
    if (u.hp < 1 || u.x < -1) return 1;
    constexpr u64 held = AFF_SLEEP | AFF_STUN | AFF_PARALYSIS | AFF_ICEPRISON | AFF_TREE | AFF_GOLD | AFF_EARTHGRIP |
                         AFF_ENTANGLED | AFF_NET;
    return (u.aff & held) ? 1 : 0;
}

// Refills the shared list and returns its length. As getbatlist takes from the end, sorted lists
// are used up in reverse: columns 3, 7, 5 in mode 2 are stored as 3, 5, 7 and handed out as 7, 5,
// 3. Units with equal keys come out in reverse grid order. Health is not tested here, so callers
// that need living units check hp themselves.
i32 createbatlist(i32 team, i32 mode) {
    highestble = -1;
    const i32 *ordered, *orderedx;
    i32 m = gridunitsinorder(&ordered, &orderedx, nullptr);
    // A negative count means that no ready-made order is available, and the grid itself is scanned
    // row by row instead.
    if (m >= 0) {
        for (i32 i = 0; i < m; i++) {
            i32 u = ordered[i];
            if (team >= 0 && !sameteam(unitowner(u), team)) continue;
            highestble++;
            batlistentry[highestble] = u;
            batlistx[highestble] = mode == 4 ? unitsize(u) : orderedx[i];
        }
    } else {
        for (i32 y = 0; y < bgheight; y++)
            for (i32 x = 0; x < bgwidth; x++) {
                i32 u = bgsquare[x * BGMAXHEIGHT + y].unit;
                if (u < 0) continue;
                if (team >= 0 && !sameteam(unitowner(u), team)) continue;
                bug2(highestble >= 10239, "cbl");
                highestble++;
                batlistentry[highestble] = u;
                batlistx[highestble] = mode == 4 ? unitsize(u) : x;
            }
    }
    i32 n = highestble + 1;
    if (mode == 1) {
        for (i32 i = 0; i < n; i++) {
            // One draw per entry, over the whole list and not just the part still unshuffled.
            // Changing this would alter both the order and the random stream of a replay.
            i32 j = GFARAND(n);
            std::swap(batlistentry[i], batlistentry[j]);
            std::swap(batlistx[i], batlistx[j]);
        }
    } else if (mode >= 2 && mode <= 4) {
        // Stable insertion sort: equal keys keep grid order.
        for (i32 i = 1; i < n; i++) {
            i32 e = batlistentry[i], k = batlistx[i], j = i - 1;
            // The comparison must stay strict: with <= or >= equal keys would change places and
            // the sort would no longer be stable.
            auto before = [&](i32 a, i32 b) { return mode == 2 ? a < b : a > b; };
            while (j >= 0 && before(k, batlistx[j])) {
                batlistentry[j + 1] = batlistentry[j];
                batlistx[j + 1] = batlistx[j];
                j--;
            }
            batlistentry[j + 1] = e;
            batlistx[j + 1] = k;
        }
    }
    Dbg_printf3("cbl %d %d = %d\n", team, mode, n);
    return n;
}

i32 getbatlist() {
    if (highestble < 0) return -1;
    return batlistentry[highestble--];
}

// Collects at most 999 candidates in grid order, then makes one draw. With no candidate nothing is
// drawn, so the generator does not advance. Allies of owner do not count, unlike in createbatlist,
// which compares teams.
i32 randbatunit(i32 owner) {
    i32 cand[999], n = 0;
    for (i32 y = 0; y < bgheight && n < 999; y++)
        for (i32 x = 0; x < bgwidth && n < 999; x++) {
            i32 u = bgsquare[x * BGMAXHEIGHT + y].unit;
            if (u >= 0 && (owner == -1 || unitowner(u) == owner)) cand[n++] = u;
        }
    return n ? cand[GFARAND(n)] : -1;
}

// Scans from the last cell backwards and returns the owner of the first unit met, provided that
// the others are on its team. That owner may therefore be an ally of a fighting party and not the
// party itself, which is why fightthefight maps the result with sameteam.
i32 fightwinner() {
    i32 cand = -1;
    bool any = false;
    for (i32 i = bgwidth * BGMAXHEIGHT - 1; i >= 0; i--) {
        i32 u = bgsquare[i].unit;
        // Columns are stored BGMAXHEIGHT cells apart, so the remainder is the row; rows from
        // bgheight on are outside the current field.
        if (u < 0 || (i % BGMAXHEIGHT) >= bgheight) continue;
        if (getres(u) & RES_GATE) continue;
        i32 o = unitowner(u);
        if (!any) {
            cand = o;
            any = true;
        } else if (!sameteam(o, cand)) {
            Dbg_printf3("No fightwinner %d %d\n", cand, o);
            return -1;
        }
    }
    if (!any) cand = -2;
    Dbg_printf3("Fightwinner: %d\n", cand);
    return cand;
}

// Chooses which of the ten attack slots the unit uses this round. A slot left at 255 does not
// strike, so each early return below means a round without attacks. A slot must pass all the tests
// in the loop; the first accepted melee, ranged, spell or lance slot then fixes the class that
// later slots are checked against.
void setinitiative(i32 unr) {
    if (unr < 0) return;
    unitrec& u = unit[unr];
    u.zap = 0;
    for (u8& i : u.init) i = 255;
    if (u.aff & (AFF_NOACTION | AFF_PANIC)) return;
    if (u.hp < 1) {
        BATTLETEXT(1, "%s is dead", unitname(unr));
        return;
    }
    i32 d;
    i32 enemy = closestenemy(unr, &d);
    i32 dclass = d <= 2 ? 0 : d <= 4 ? 1 : 2;  // close, near, far
    u64 res = getres(unr);
    bool caster = res & RES_COMBATCASTER;
    bool meleeroll = false;
    if (dclass == 0) {
        // Rolled only at distance 2 or less; success bars the ordinary spell slots in close
        // combat. With draws of 0 to 99 that is 45 in 100 for a combat caster and 75 in 100 for
        // others.
        meleeroll = GFARAND(100) <= (caster ? 44 : 74);
    } else if (warturn >= -14) {
        i32 s = getunititemspell(unr);
        // The draw comes last, so it is made only for a ranged unit whose item spell is useful;
        // such a unit zaps half the time, a unit that is not ranged whenever the spell is useful.
        if (s >= 0 && spellisuseful(unr, s, -1) > 0 && (!israngedunit(unr) || GFARAND(100) <= 49)) u.zap = 1;
    }
    itemautoeffects(unr);
    // The mirror codes as kept with the grid unit (read afresh for a unit not known there).
    i32 mirrors = gridmirrors(unr);
    if (mirrors < 0)
        mirrors =
            (getunitfx(unr, fx_chargedmirror, 0) > 0 ? 1 : 0) | (getunitfx(unr, fx_mirrorillusions, 0) > 0 ? 2 : 0);
    // Bit 1 is the charged mirror, which needs a charge and the closest enemy within range; bit 2,
    // the illusions, needs only a charge.
    if (mirrors & 1) {
        if (getufx(unr, fx_images) <= 0) {
            BATTLETEXT(1, "%s has no charges left", unitname(unr));
            return;
        }
        if (!targetinrange(unr, enemy, unitmaxrange(unr), wf2_nosight)) {
            BATTLETEXT(1, "%s is out of range", unitname(unr));
            return;
        }
    }
    if ((mirrors & 2) && getufx(unr, fx_images) <= 0) {
        BATTLETEXT(1, "%s has no charges left", unitname(unr));
        return;
    }
    enum { CL_NONE, CL_MELEE, CL_RANGED, CL_SPELL, CL_LANCE };
    i32 cls = CL_NONE;
    bool had15 = false, refusenext = false, usedmirror = false;
    bool close = dclass == 0, far = dclass == 2;
    for (i32 s = 0; s < 10; s++) {
        i32 kind, w;
        i64 bonus;
        getattack(unr, s, &kind, &w, &bonus);
        if (kind < 1) break;
        bool ok = true;
        // Set by an accepted either-kind slot, this refuses exactly the next slot and is then
        // cleared. If the first of such a pair was refused, the second still gets its chance.
        if (refusenext) {
            ok = false;
            refusenext = false;
        }
        if (attackkindclose(kind) && !close) ok = false;
        if (kind == ak_long && far) ok = false;
        if (cls != CL_NONE) {
            if (kind == ak_melee && (cls == CL_RANGED || cls == CL_SPELL || cls == CL_LANCE)) ok = false;
            if (kind == ak_lance && cls != CL_LANCE) ok = false;
            if ((kind == ak_ranged || kind == ak_rangedclose26 || kind == ak_rangedclose51) && cls != CL_RANGED)
                ok = false;
            if (kind == ak_spell && cls != CL_SPELL) ok = false;
        }
        if (kind == ak_ranged && (close || (u.ben & BEN_BERSERK))) ok = false;
        if (kind == ak_rangedclose26 && close && !(GFARAND(100) <= 25)) ok = false;
        if (kind == ak_rangedclose51 && close && !(GFARAND(100) <= 50)) ok = false;
        if ((kind == ak_spell || kind == ak_spellhalf || kind == ak_spellfirsthalf) && close && meleeroll) ok = false;
        if ((kind == ak_prebattle || kind == ak_assassination) && warturn != -15) ok = false;
        if (kind == ak_siege && !(warturn >= -14 && warturn <= -1 && fight_siege)) ok = false;
        if ((kind == ak_spellhalf || kind == ak_meleeeither || kind == ak_rangedeitherhalf) && GFARAND(100) <= 49)
            ok = false;
        // The draw stands before the test of close, so it is used up at any distance. Swapping the
        // two would shift the random stream.
        if ((kind == ak_rangedeither || kind == ak_spelleither) && GFARAND(100) <= 49 && close) ok = false;
        if (kind == ak_spellfirsthalf) {
            if (s == 0 && GFARAND(100) <= 49) ok = false;
            if (had15) ok = false;
        }
        if (warturn >= -14 && warturn <= -1 && kind != ak_siege) ok = false;
        // The opening round overrides the verdict reached so far: pre-battle attacks are allowed
        // outright, and assassination only outdoors, for the defender's team in an ambush and for
        // the attacker's otherwise.
        if (warturn == -15) {
            if (kind == ak_prebattle) {
                ok = true;
            } else if (kind == ak_assassination) {
                bool side = fight_ambush ? sameteam(u.owner, fight_defender) : sameteam(u.owner, fight_attacker);
                ok = side && !fight_indoors;
            } else {
                ok = false;
            }
        }
        if (u.zap && !(kind == ak_meleeextra || kind == ak_spellany || w == 5)) ok = false;
        if (!ok || w < 0) continue;
        // A wf_once weapon is passed over while its slot's reload count is above zero. Spell kinds
        // are exempt, as their w is not looked up in the weapon table.
        if (!weapontypeisspell(kind) && w < maxweapons && (weapon[w].flags & wf_once) && u.reload[s] > 0) continue;
        if (kind == ak_meleeeither || kind == ak_rangedeither || kind == ak_spelleither || kind == ak_rangedeitherhalf)
            refusenext = true;
        if (cls == CL_NONE) {
            if (kind == ak_melee || kind == ak_long)
                cls = CL_MELEE;
            else if (kind == ak_ranged || kind == ak_rangedclose26 || kind == ak_rangedclose51)
                cls = CL_RANGED;
            else if (kind == ak_spell || kind == ak_spellhalf || kind == ak_spellfirsthalf)
                cls = CL_SPELL;
            else if (kind == ak_lance)
                cls = CL_LANCE;
        }
        i32 init;
        if (weapontypeisspell(kind)) {
            init = caster ? 8 : 1;
            if (kind == ak_spellfirsthalf) had15 = true;
        } else {
            init = w < maxweapons ? weapon[w].init : 0;
        }
        // The strike loop visits only 10 down to 0, so a value outside that range would never get
        // its turn.
        init = init < 0 ? 0 : init > 10 ? 10 : init;
        // 11 lies above the strike loop's range, so a zapping unit's slots do not strike there;
        // its action is the item spell in the zap pass.
        u.init[s] = static_cast<u8>(u.zap ? 11 : init);
        // The charged mirror pays one charge for the round, on the first accepted slot, however
        // many slots follow. A round with no accepted slot costs nothing.
        if (!usedmirror && (mirrors & 1)) {
            setufx(unr, fx_images, getufx(unr, fx_images) - 1);
            usedmirror = true;
        }
    }
}

// Units of the team in the order of the list (taken from the end) that pass the test move.
static void movepass(i32 team, i32 mode, bool fastonly, i32 hold) {
    createbatlist(team, mode);
    for (i32 u; (u = getbatlist()) >= 0;) {
        if (unit[u].hp < 1) continue;
        // Slow units join the first pass only in every fourth round: 3, 7, 11 and so on. A unit
        // that is fast and not slow moves in both passes.
        bool moves = fastonly ? isbattlefast(u) : (!isbattleslow(u) || (warturn & 3) == 3);
        if (!moves) continue;
        advanceunit(u, hold);
        // The aura is laid after the move, so that it surrounds the cell the unit ends on.
        makeclouds(u);
    }
}

void fightthefight(i32 x, i32 y) {
    Dbg_printf("--- fight the fight %d,%d. so%d (output %d)---\n", x, y, fight_seed, output_bool);
    if (!onmap(x, y) || fight_attacker < 0 || fight_defender < 0) return;
    fight_disguise = 0;
    fightinitunits();
    i32 attackerstr = 0, defenderstr = 0;
    if (switch_dumpfights) {
        attackerstr = playerstrength(fight_attacker);
        defenderstr = playerstrength(fight_defender);
        printf("--- Attacker str %d\n", attackerstr);
        printf("--- Defender str %d\n", defenderstr);
    }
    bug2(sameteam(square[x][y].attacker, square[x][y].defender) && square[x][y].attacker >= 0,
         "ftf: attacking own team");
    fight_active = 1;
    floorfixed(true);
    fight_winner = -1;
    // Must come before the first round's draws, since the same seed has to give the same battle
    // again.
    RANDOMIZE(static_cast<std::uint32_t>(fight_seed));
    // Put back at the end, so that a change of speed during the battle does not outlast it.
    i32 saveddelay = delay;
    resetftexts();
    setfightscale(1);
    clearbattletext();
    battlepaused = 0;
    mainevent_freezeparticles = 0;
    PauseRelease();
    BATTLETEXT(0, "A battle is commencing");
    Pause(2 * delay);

    // Round -15 is for pre-battle attacks and assassination, -14 to -1 for siege weapons; movement
    // and the other attacks start at 0.
    warturn = -15;
    createbatlist(-1, 0);
    for (i32 u; (u = getbatlist()) >= 0;)
        if (unit[u].hp > 0 && (getres(u) & RES_REGENERATION) && unit[u].hp < getmaxhp(u))
            unit[u].hp = static_cast<i16>(getmaxhp(u));
    fightbugcheck();

    i32 w = -1;
    bool stopped = false;
    do {
        // Drawn whether or not the log is written, so that the debug level cannot change the
        // course of the battle.
        i32 rnd = GFARAND(1000);
        // The square's checksum in every round, so that a replay's log can be laid beside the
        // battle's line by line; worked out only when the log is written.
        if (dbglevel >= 1) Dbg_printf("warturn %d (crc %d, rand %d)\n", warturn, armychecksum(x, y), rnd);
        BATTLETEXT(0, "Battle Round %d", warturn);
        if (warturn > fight_starvation) {
            BATTLETEXT(0, "Starvation stikes all units");
            createbatlist(-1, 0);
            // The damage grows by one each round: with a limit of 30, round 31 passes 1 to hit and
            // round 32 passes 2.
            for (i32 u; (u = getbatlist()) >= 0;) hit(u, warturn - fight_starvation);
        }
        // Old clouds age before new auras are laid, so a fresh cloud is still whole when
        // executeclouds runs in the same round.
        removeclouds();
        if (warturn < 0) {
            for (i32 k = 0, u; (u = battleslot(k)) >= 0; k++)
                if (unit[u].hp > 0 && unit[u].x == x && unit[u].y == y) makeclouds(u);
        } else {
            i32 hold = 0;
            if (fight_siege) {
                i32 a = 0, d = 0;
                noftroops(fight_attacker, &a);
                const i32 n = noftroops(fight_defender, &d);
                // hold stays 0 only if d is 0, or if d is below three times a while n exceeds five
                // times d. With a = 10 and n = 150, d = 20 gives 0 (20 < 30, 150 > 100), but d =
                // 30 gives 1.
                if (d > 0 && !(d < 3 * a && n > 5 * d)) hold = 1;
                if (hold == 0) hitunits(999, fx_gate, 1);
            }
            // Mode 2 hands out the attacker's highest columns first, mode 3 the defender's lowest.
            // Both sides finish the ordinary pass before the fast units of either move.
            movepass(fight_attacker, 2, false, hold);
            SlideTokens(100);
            movepass(fight_defender, 3, false, hold);
            SlideTokens(100);
            movepass(fight_attacker, 2, true, hold);
            SlideTokens(100);
            movepass(fight_defender, 3, true, hold);
            SlideTokens(-1);
            Pause(delay);
        }
        // Fear and the effects after movement come before setinitiative, which gives no attacks to
        // units in panic or unable to act.
        fearallunits();
        doallaftermoveeffects(0);
        if (battleskipped) {
            stopped = true;
            break;
        }
        createbatlist(-1, 0);
        {
            // Grid order: the list is taken from the end, so walk it from the front.
            i32 n = highestble + 1;
            for (i32 i = 0; i < n; i++) setinitiative(batlistentry[i]);
            highestble = -1;
        }
        // A parked record comes back whole after the battle: only the open slots are cleared.
        for (i32 k = 0, u; (u = battleslot(k)) >= 0; k++) unit[u].acts = 0;
        // Item spells go off before any ordinary strike of the round, in shuffled order.
        if (warturn >= 0) {
            createbatlist(-1, 1);
            for (i32 u; (u = getbatlist()) >= 0;) {
                if (!unit[u].zap) continue;
                if (unit[u].acts == 0) doprestrikeeffects(u);
                i32 s = getunititemspell(u);
                if (s < 0) {
                    BATTLETEXT(1, "%s forgot to zap magic item", unitname(u));
                } else {
                    BATTLETEXT(1, "%s zaps magic item", unitname(u));
                    doattack(u, -1, s);
                }
                // acts counts the unit's actions this round, so the effects before and after a
                // strike run only around its first one; it must be raised after both tests.
                if (unit[u].acts == 0) dopoststrikeeffects(u);
                unit[u].acts++;
                unit[u].zap = 0;
            }
        }
        static i32 order[10240];
        for (i32 i = 10; i >= 0; i--) {
            // The list is built afresh for each initiative step, so units gone from the grid drop
            // out and ties are shuffled anew. It is copied to order first, so the walk no longer
            // depends on the shared list.
            i32 n = createbatlist(-1, 1);
            for (i32 k = 0; k < n; k++) order[k] = getbatlist();
            for (i32 k = 0; k < n; k++) {
                i32 u = order[k];
                for (i32 s = 0; s < 10; s++) {
                    // Slots of equal initiative are used one after the other before the next unit
                    // gets its turn.
                    if (unit[u].init[s] != i) continue;
                    if (unit[u].acts == 0) doprestrikeeffects(u);
                    doattack(u, s, -1);
                    if (unit[u].acts == 0) dopoststrikeeffects(u);
                    unit[u].acts++;
                }
                // A unit that has not acted by the last step still gets its strike effects once.
                if (i == 0 && unit[u].acts == 0) {
                    doprestrikeeffects(u);
                    dopoststrikeeffects(u);
                    unit[u].acts++;
                }
            }
        }
        doallturneffects(0);
        executeclouds(0);
        // Asked after the round's effects and clouds, so that units they remove no longer count.
        w = fightwinner();
        Pause(warturn < 0 ? delay / 20 : delay);
        fightbugcheck();
        warturn++;
        if (battleskipped) {
            stopped = true;
            break;
        }
    } while (w == -1);

    // A skipped battle bypasses the aftermath, and fight_winner keeps the -1 set at the start; the
    // clean-up below runs either way.
    if (!stopped) {
        if (dbglevel >= 1) Dbg_printf("  preeof turn effects (crc %d)\n", armychecksum(x, y));
        BATTLETEXT(0, "Battle Aftermath");
        // Turns an allied survivor into the party it fought for; -2, or an owner on neither team,
        // is passed on as it is.
        fight_winner = w >= 0 && sameteam(w, fight_attacker)   ? fight_attacker
                       : w >= 0 && sameteam(w, fight_defender) ? fight_defender
                                                               : w;
        // Effects and clouds run on for 75 rounds in aftermath mode, without movement or attacks;
        // warturn stands still.
        for (i32 k = 0; k < 75; k++) {
            removeclouds();
            executeclouds(1);
            createbatlist(-1, 1);
            for (i32 u; (u = getbatlist()) >= 0;) {
                doprestrikeeffects(u);
                dopoststrikeeffects(u);
            }
            doallaftermoveeffects(1);
            doallturneffects(1);
            Pause(delay / 15);
        }
        if (dbglevel >= 1) Dbg_printf("  preeof (crc %d)\n", armychecksum(x, y));
        fightaftermath(x, y);
        if (switch_dumpfights && fight_winner == fight_defender && fight_attacker < 16 &&
            attackerstr >= 2 * defenderstr)
            printf("misguessed battle  %d vs %d\n", attackerstr, defenderstr);
    }
    delay = saveddelay;
    clearclouds();
    square[x][y].spec &= ~SPEC_INDOORS;
    fight_active = 0;
    floorfixed(false);
    removetempmen();
    clearbattlefield();
    resetftexts();
    if (battleskipped) {
        battleskipped = 0;
        output_bool = 1;
    }
    if (dbglevel >= 1) Dbg_printf("--- eof fight fight (crc %d) winner %d ---\n", armychecksum(x, y), fight_winner);
}
