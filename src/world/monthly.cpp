// The monthly unit effects.
#include "world/monthly.h"

#include <cstdio>
#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/creation.h"
#include "world/deadgems.h"
#include "world/followers.h"
#include "world/fx.h"
#include "world/income.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/players.h"
#include "world/predicates.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/team.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/terrainchange.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitslots.h"
#include "world/planes.h"
#include "world/terrainquery.h"
#include "world/terrreq.h"
#include "world/conditions.h"

// Adds n to a commander's insanity and keeps the stored value within 0 to 100. The return value is
// the change after resistance but before that clamp: insanity 95 with n = 10 and a resistance of 3
// stores 100 and returns 7. Units that are not commanders, or are mindless, return 0 and are left
// alone.
i32 gaininsanity(i32 unr, i32 n) {
    if (unr < 0 || !unitinuse(unr)) return 0;
    i32 c = unit2com(unr);
    if (c < 0 || unit[unr].mnr < 0 || ismindless(unr)) return 0;
    i32 ins = com[c].insanity;
    // -9998 is a command, not an amount: it halves the insanity, rounding down (7 becomes 3),
    // skips resistance and comes back unchanged as the result.
    if (n == -9998) {
        com[c].insanity = static_cast<i16>(ins / 2);
        return -9998;
    }
    // Resistance weakens gains only. One larger than the gain makes it zero, never a loss, and
    // negative n passes through in full.
    if (n > 0) {
        n -= getunitfx(unr, fx_insanityresistance, 1);
        if (n < 0) n = 0;
    }
    ins += n;
    com[c].insanity = static_cast<i16>(ins < 0 ? 0 : ins > 100 ? 100 : ins);
    return n;
}

// Needed after each change of type, since the old hit points may exceed the new maximum. It only
// lowers them.
static void capatmax(i32 unr) {
    i32 m = getmaxhp(unr);
    if (unit[unr].hp > m) unit[unr].hp = static_cast<i16>(m);
    unitslotmaybefree(unr);  // a record without type has no hit points
}

// Changes form by moving the type number itself: a temporary form steps back one record, then the
// land or water shape adds its signed offset. The shape codes are asked after the step back, so
// the order of the two matters. Forms of one creature must therefore keep their distances in the
// type table.
void shapeshiftunit(i32 unr) {
    if (!unitinuse(unr) || unit[unr].hp <= 0) return;
    unitrec& u = unit[unr];
    if (getunitfx(unr, fx_tempform, 0) > 0) {
        u.mnr--;
        capatmax(unr);
    }
    bool atsea = issea(u.x, u.y);
    if (!atsea) {
        i32 v = getunitfx(unr, fx_landshape, 0);
        if (v != 0) {
            bug2(v < -100 || v > 100, "bad landshape");
            u.mnr = static_cast<i16>(u.mnr + v);
            capatmax(unr);
        }
    } else {
        i32 v = getunitfx(unr, fx_watershape, 0);
        if (v != 0) {
            bug2(v < -100 || v > 100, "bad watershape");
            u.mnr = static_cast<i16>(u.mnr + v);
            capatmax(unr);
        }
    }
}

// n new units of type mnr join the unit's commander (the one whose body it is, else the one it
// follows) on its square.
static void joinarmy(i32 unr, i32 mnr, i32 n) {
    if (mnr < 0 || n < 1) return;
    i32 c = unit2com(unr);
    if (c < 0) c = unit[unr].following;
    i32 x = unit[unr].x, y = unit[unr].y;
    i32 made = 0;
    // The break skips the increment of made, so made counts only the units that were really
    // created.
    for (i32 i = 0; i < n; i++, made++)
        if (newunit(x, y, unit[unr].owner, c, mnr) < 0) break;
    if (made > 0) calcarmyhere(x, y);
}
static void joinarmy(i32 unr, const char* name, i32 n) {
    if (n < 1) return;
    joinarmy(unr, name2mnr(name), n);
}

static const char* typenameof(i32 unr) { return monname(unit[unr].mnr); }

// Offspring and grown forms sit at the record offset; 0 means the next record.
static i32 offsettype(i32 mnr, i32 offset) { return mnr + (offset == 0 ? 1 : offset); }

// Moves sinners in stages for a commander that follows nobody. On plane 0 it delivers them to a
// destroyed gateway, or, while it leads fewer than v, collects more from a settlement. On the
// inferno plane it gives them up at a citadel.
static void gathersinners(i32 player, i32 u, i32 c, i32 v, i32 pl, i32 x, i32 y, i32 t) {
    if (c < 0 || unit[u].following != -1) return;
    i32 s = countfollowers(c, "Sinner");
    if (pl == 0) {
        if (s >= 1 && t == TERR_DESTROYEDGATEWAY) {
            removefollowers(c, "Sinner", s);
            Dbg_printf("infernal %s putting %d sinners on destroyed gateway\n", unitname(u), s);
            // The threshold counts Sinners on the whole square, not just the s this commander
            // brought, so several deliveries can add up to the 99 that are spent.
            if (countmonsters(x, y, "Sinner") >= 99) {
                killunits(PLAYER_INFERNO, x, y, "Sinner", 99);
                calcarmyhere(x, y);
                Dbg_printf("infernal %s restored gateway\n", unitname(u));
                alterterrain(x, y, TERR_GATEWAYTOINFERNO);
                // The same number goes into the portal field of both gateway squares. Its range,
                // 1000 to 10999, fits the 16-bit field.
                i32 n = 1000 + GFARAND(10000);
                square[x][y].portal = static_cast<i16>(n);
                i32 gx = -1, gy = -1;
                // The far end is preferably another destroyed gateway, and waste terrain is the
                // fallback. The coordinates start at -1, so the far gateway is placed only when a
                // search has supplied a square on the map.
                if (!hook_randomlocation2(2, 1, 0, 1, TERR_DESTROYEDGATEWAY, -1, &gx, &gy))
                    hook_randomlocation2(2, 1, 0, 1, TERR_FROZENWASTE, TERR_INFERNALWASTE, &gx, &gy);
                if (onmap(gx, gy)) {
                    alterterrain(gx, gy, TERR_GATEWAYTOORVANDE);
                    square[gx][gy].portal = static_cast<i16>(n);
                }
                hook_newmessage(-1, -2, x, y, 0, 0, "World News",
                                "Infernal forces has managed to restore the gateway to Inferno by sacrificing a huge "
                                "number of sinners there. Orvande risks getting overrun by devils and demons if this "
                                "gateway isn't closed once again.");
            }
        } else if (v > s && validterrain(t) && (terrdata[t].flags2 & TF2_SETTLEMENT)) {
            // Read before the town is reduced, so the yield reflects the settlement as it stood.
            i32 k = terr_sacr(PLAYER_INFERNO, x, y);
            hook_reducetown(PLAYER_INFERNO, x, y, 1);
            // The divisor runs from 5 to 15, so k = 60 yields between 12 and 4.
            i32 q = k / (GFARAND(11) + 5);
            if (v >= q) {
                i32 q2 = k / (GFARAND(11) + 5);
                if (q2 > 0) joinarmy(u, "Sinner", q2);
            } else {
                joinarmy(u, "Sinner", v);
            }
            Dbg_printf("infernal %s trying to get sinners: sacr %d, sinners %d\n", unitname(u), k, s);
        }
    } else if (pl == PLANE_INFERNO) {
        if (validterrain(t) && (terrdata[t].flags & TF_CITADEL) && s >= 1) {
            removefollowers(c, "Sinner", s);
            Dbg_printf("infernal %s returning %d sinners\n", unitname(u), s);
        }
    }
    (void)player;
}

// One unit's month; false once it has died (the rest is skipped).
static void unitmonth(i32 player, i32 u) {
    // A reference to the record itself, so dead() sees damage done through hook_hit. It has to be
    // asked after each hit, before later steps act for the unit.
    unitrec& r = unit[u];
    auto dead = [&] { return r.hp <= 0; };
    shapeshiftunit(u);
    // Affliction and ability bits are snapshots taken after the change of shape. Later steps test
    // these copies, so cures or growth further down do not alter this month's decisions.
    const u64 a = getaff(u);
    const u64 res = getres(u);
    const i32 x = r.x, y = r.y;
    const i32 t = getterrain(x, y);
    const i32 pl = coord2plane(x, y);
    const i32 c = unit2com(u);
    unitfxmemo fx(u);  // most units hold few of the many codes asked below

    gainxp(u, 1);
    if (c >= 0) com[c].done = 0;

    // Madness.
    r.aff &= ~AFF_INSANEFIT;
    // The insanity value works as a percentage: 30 gives a fit in 30 of 100 months, 0 never and
    // 100 always.
    if (c >= 0 && com[c].insanity > GFARAND(100)) r.aff |= AFF_INSANEFIT;
    // The affliction has a 25% chance to pass each month and otherwise forces a fit. When it
    // passes, a fit already rolled above still stands.
    if (a & AFF_INSANITY) {
        if (GFARAND(100) < 25)
            r.aff &= ~AFF_INSANITY;
        else
            r.aff |= AFF_INSANEFIT;
    }

    // Melting, and the snow that restores.
    i32 v = fx.get(fx_melts, 1);
    if (v > 0 && !issnowy(x, y)) {
        hook_hit(u, t == TERR_DESERT ? 2 * v : v);
        if (dead()) {
            Dbg_printf("  unit %d died from melting\n", u);
            return;
        }
    }
    v = fx.get(fx_snowregeneration, 1);
    if (v > 0 && issnowy(x, y)) {
        i32 m = getmaxhp(u);
        if (r.hp < m) r.hp = static_cast<i16>(r.hp + v > m ? m : r.hp + v);
    }
    playerfxchanged();  // a blessed unit adds its player's blessings
    if (pl != PLANE_HADES) removeben(u, hiword(BEN_VISITINGHADES), loword(BEN_VISITINGHADES));

    if (a & AFF_DISEASE) {
        if (GFARAND(100) < 50 && !(res & (RES_UNDEAD | RES_REGENERATION))) {
            hook_hit(u, 1);
            if (dead()) {
                Dbg_printf("  unit %d died from disease\n", u);
                return;
            }
        }
    }
    v = fx.get(fx_solitary, 1);
    // The count includes the unit itself, so more than 1 means that another of its type is
    // present.
    if (v > 0 && r.x >= 0 && r.hp > 0 && countmonsters2(x, y, r.mnr, -1) > 1) {
        hook_hit(u, v);
        if (dead()) return;
    }

    // Only insanity above 85 plus a die roll drifts down by itself.
    if (c >= 0 && r.hp > 0 && com[c].insanity > die(5) + 85) gaininsanity(u, -1);
    v = fx.get(fx_regainsanity, 1);
    // The sign is turned round: a positive value restores sanity, while a negative one becomes a
    // gain and so meets resistance.
    if (v != 0 && c >= 0 && r.hp > 0) gaininsanity(u, -v);

    v = fx.get(fx_raiselongdead, 1);
    if (v > 0 && pl >= 0) {
        // Human and small corpses are rolled separately, and each roll is capped by the dead lying
        // there: a roll of 4 over 3 corpses raises 3.
        i32 big = getdead(x, y, DEAD_HUMAN), h = halfdie(v);
        i32 na = big < h ? big : h;
        i32 small = getdead(x, y, DEAD_SMALL), h2 = halfdie(v);
        i32 nb = small < h2 ? small : h2;
        if (na + nb > 0) {
            joinarmy(u, "Longdead", na);
            joinarmy(u, "Little Longdead", nb);
            if (na > 0) removedead(x, y, DEAD_HUMAN, na);
            if (nb > 0) removedead(x, y, DEAD_SMALL, nb);
        }
    }

    // Healing.
    i32 m = getmaxhp(u);
    if (res & RES_REGENERATION) {
        r.hp = static_cast<i16>(m);
    } else if (r.hp > 0 && pl == PLANE_HADES && !(res & (RES_UNDEAD | RES_DEMON | RES_LIFELESS))) {
        if (GFARAND(100) < 50) {
            hook_hit(u, 1);
            if (dead()) return;
        }
    } else {
        i32 hp = r.hp;
        // Both rates round up: with a maximum of 25, normal healing gives 3 and fast healing 13.
        if (!(res & RES_NEVERHEALS) && !(a & AFF_DISEASE)) hp += (res & RES_FASTHEAL) ? (m + 1) / 2 : (m + 9) / 10;
        r.hp = static_cast<i16>(hp > m ? m : hp);
    }
    unitslotmaybefree(u);
    growshrink(u);
    if (res & RES_REGENERATION) cureoneaff(u);
    if ((res & (RES_IMMORTAL | RES_FASTHEAL)) && GFARAND(100) < 50) cureoneaff(u);

    v = fx.get(fx_armytrainer, 1);
    if (v > 0) {
        // The trainer skips itself but not other trainers, so two on one square train each other
        // and their lessons add up.
        for (i32 w = 0; w <= lastunit(); w++)
            if (unit[w].x == x && unit[w].y == y && w != u && unit[w].owner == player && unit[w].hp > 0) gainxp(w, v);
    }

    if (fx.get(fx_castleguards, 1) > 0 && r.owner >= 0 && r.owner < NOFWARLORDS) {
        static constexpr const char* guards[5] = {"Halberdier", "Archer", "Pikeneer", "Crossbowman", "Tower Guard"};
        if (t == TERR_KINGSCASTLE) {
            // Rolls 0 to 3 pick one of the first four types; 4 and 5 both mean Tower Guard, which
            // thus comes a third of the time.
            i32 k = GFARAND(6);
            if (k < 4)
                joinarmy(u, guards[k], die(2));
            else
                joinarmy(u, guards[4], die(3));
        } else if (terrreqok(-9, x, y)) {
            joinarmy(u, guards[GFARAND(5)], 1);
        }
    }
    if (fx.get(fx_spawnmonsters, 0) == 1) {
        static constexpr const char* spawn[4] = {"Hydra Hatchling", "Marsh Worm", "Doppel Spawn", "Swamp Monster"};
        joinarmy(u, spawn[GFARAND(4)], 1);
    }
    v = fx.get(fx_spawnpercent, 0);
    if (v > 0) {
        // Turns a percentage into a whole count that is right on average: 150 gives 1 for rolls 0
        // to 49 and 2 for 50 to 99.
        i32 n = (v + GFARAND(100)) / 100;
        joinarmy(u, offsettype(r.mnr, fx.get(fx_spawnoffset, 0)), n);
    }
    v = fx.get(fx_spawnawayfromhome, 0);
    if (v > 0 && pl != fx.get(fx_planeimmortal, 0)) {
        i32 n = (v + GFARAND(100)) / 100;
        joinarmy(u, offsettype(r.mnr, fx.get(fx_spawnoffset, 0)), n);
    }

    // Growth with age, kept in the unit's own fx_age.
    i32 g = fx.get(fx_growthage, 1);
    if (g >= 1) {
        i32 age = getufx(u, fx_age) + 1;
        // The limit is rolled anew each month between g - 1 and g + 1. With g = 12, growth is
        // possible at age 11 and certain at 13.
        if (g + GFARAND(3) - 1 <= age) {
            // Worked out before the conversion, because the offset counts from the present type.
            i32 type = offsettype(r.mnr, fx.get(fx_growthoffset, 0));
            convertunit2(player, u, type, 0);
            age = 0;
            if (c >= 0) {
                char text[200];
                snprintf(text, sizeof text, "%s has grown into a %s", comname(c), monname(type));
                hook_newmessage(-1, player, x, y, 1, c, "Growth", text);
            }
        }
        setufx(u, fx_age, age);
    }

    if (fx.get(fx_corpseeater, 1) > GFARAND(100) && getdead(x, y, -1) > 0) {
        joinarmy(u, static_cast<i32>(r.mnr), 1);
        removedead(x, y, -1, 1);
    }
    v = fx.get(fx_absorbdead, 1);
    if (v > 0) {
        i32 d = getdead(x, y, -1);
        i32 n = v < d ? v : d;
        if (n > 0 && r.hp > 0) {
            // No cap applies here, so hit points may pass the maximum until a later healing step
            // trims them.
            r.hp = static_cast<i16>(r.hp + 3 * n);
            removedead(x, y, -1, n);
        }
    }
    if (fx.get(fx_tithecollector, 1) > 0 && terrisblessable(t)) addsquarespec(x, y, SPEC_BLESSED);
    if (fx.get(fx_gathersacred, 1) > 0 && c >= 0 && r.x >= 0 && r.following == -1) {
        for (i32 w = 0; w <= lastunit(); w++) {
            unitrec& o = unit[w];
            // Only living units of the same player on this square that follow nobody are taken
            // along; commanders are left out below.
            if (w == u || o.owner != player || o.hp <= 0 || o.x != r.x || o.y != r.y || o.following != -1) continue;
            if (unitissacred(w) && unit2com(w) < 0) setfollowing(w, c);
        }
    }
    if (fx.get(fx_ruinsettlement, 1) > GFARAND(100) && validterrain(t) && ruinshape(t) >= 0)
        putterrain(x, y, ruinshape(t));

    if (player == PLAYER_INFERNO) {
        v = fx.get(fx_sinnergatherer, 1);
        if (v >= 1) gathersinners(player, u, c, v, pl, x, y, t);
    }
    if (fx.get(fx_forestheart, 1) > 0) hook_ssforestheart(player, x, y);

    // Hatred within the team.
    v = fx.get(fx_hates, 1);
    if (v != 0 && r.hp > 0 && r.x >= 0 && GFARAND(100) < 10) {
        i32 w = getunitwithfx(-1, x, y, fx_kind, v, v);
        // A hater of its own kind may draw itself: it never kills itself.
        if (w >= 0 && w != u && sameteam(player, unit[w].owner)) {
            char text[200];
            snprintf(text, sizeof text, "A %s got angry at a %s and killed it.", typenameof(u), typenameof(w));
            // Sent before the blow, while the victim's record still holds its type and owner.
            hook_newmessage(-1, unit[w].owner, x, y, 4, 0, "Internal Strife", text);
            hook_hit(w, 5000);
        }
    }
    playerfxchanged();
    // Comes last, so temporary effects still count in all the steps above.
    removetempeffects(u);
}

void monthlyuniteffects(i32 player) {
    if (player < 0) return;
    bugcheck("mue", dbglevel);
    unitslotscope slots;  // spawning units
    temperaturecachescope temperatures;  // melting and snow ask the squares' temperatures
    // lastunit() is asked again on each pass, so a unit spawned into a slot beyond u still gets
    // its own month in this same loop.
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].owner == player && unit[u].hp > 0) unitmonth(player, u);
    // Waits until the loop is over, when all of this month's deaths are known.
    dontfollowdeadones();
    playerfxchanged();  // growth, healing and changes of form
    bugcheck("exit mue", dbglevel);
}
