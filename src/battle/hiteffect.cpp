// Weapon hit effects by damage type, and the fate of the slain.
#include "battle/hiteffect.h"

#include <cstring>

#include "base/dbg.h"
#include "base/random.h"
#include "base/soundcues.h"
#include "base/switches.h"
#include "battle/afflict.h"
#include "battle/battlefield.h"
#include "battle/damage.h"
#include "battle/deploy.h"
#include "battle/show.h"
#include "battle/sides.h"
#include "world/followers.h"
#include "world/weapon.h"
#include "world/afterlife.h"
#include "world/attributes.h"
#include "world/creation.h"
#include "world/equip.h"
#include "world/fx.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/names.h"
#include "world/predicates.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"

// The monster name after a fixed prefix of the weapon's name; fatal tag when the prefix is missing.
static const char* after(const char* name, const char* prefix, const char* tag) {
    size_t n = strlen(prefix);
    bug2(strncmp(name, prefix, n) != 0, tag);
    return name + n;
}

// A new temporary unit of type m for att's side, put into the fight at (cx, cy). The placement call
// is made also when no unit record was free.
static void maketemp(i32 att, i32 m, i32 cx, i32 cy) {
    i32 s = newunit(unit[att].x, unit[att].y, unit[att].owner, -1, m);
    // Both steps hang on a valid record: with a negative s nothing is flagged or placed, as s
    // would index outside the unit table.
    if (s >= 0) unit[s].aff |= AFF_TEMPORARY;
    if (s >= 0) putintofight(s, cx, cy, 3);
}

// Summoning; (cx, cy) the cell the summons appear at.
static void summon(i32 att, i32 w, i32 roll, i32 count, i32 cx, i32 cy) {
    const char* rest = after(weapon[w].name, "Summon ", "bad summon");
    i32 m = monname2nbr(rest, 0);
    if (m < 0) {
        Dbg_printf0("***** Bad summon: %s\n", weapon[w].name);
        BATTLETEXT(2, "Bad summon: %s\n", weapon[w].name);
        return;
    }
    // A limit of 0 means 25. Once the counter has reached the limit, a draw below 50 fails the
    // summon and sets the counter to -1, and while it stays negative further summons of this
    // monster fail too. One call may overshoot the limit: 24 plus 5 gives 29.
    i32 cap = getmonfx(m, fx_summonmax);
    if (cap == 0) cap = 25;
    if (summonedmons[m] < 0 || (summonedmons[m] >= cap && GFARAND(100) < 50)) {
        BATTLETEXT(2, "Summon %s failed\n", weapon[w].name);
        summonedmons[m] = -1;
        return;
    }
    // The counter is raised before roll is tested, so a call with roll 0 still adds count. The sum
    // is held at 32767 because it is stored as an i16.
    summonedmons[m] = static_cast<i16>(summonedmons[m] + count > 32767 ? 32767 : summonedmons[m] + count);
    Dbg_printf2("summoned %s = %d\n", mondata[m].name, summonedmons[m]);
    if (roll <= 0 || att < 0) return;
    BATTLETEXT(2, "%s summons %d %s", unitname(att), count < 0 ? 0 : count, mondata[m].name);
    for (i32 i = 0; i < count; i++) {
        i32 k = monname2nbr(rest, 1);
        if (k >= 0) maketemp(att, k, cx, cy);
    }
}

// Release of stored phantasms; (cx, cy) the cell they appear at.
static void release(i32 att, i32 w, i32 roll, i32 count, i32 cx, i32 cy) {
    after(weapon[w].name, "Release ", "bad release");
    i32 k = att >= 0 ? getunitfx(att, fx_mirrorillusions, 0) : 0;
    if (getrandommon(0, 0, fx_illusionkind, k, k) < 0) {
        Dbg_printf0("***** Bad release: %s\n", weapon[w].name);
        BATTLETEXT(2, "Bad release: %s\n", weapon[w].name);
        return;
    }
    if (roll <= 0 || att < 0) return;
    i32 stored = getufx(att, fx_images);
    // The count plus the attacker's effect 89 is limited by the stored images: 3 plus 2 with 4
    // stored releases 4 and leaves 0.
    i32 n = count + getunitfx(att, 89, 1);
    if (stored < n) n = stored;
    if (n <= 0) return;
    BATTLETEXT(2, "%s releases %d phantasm", unitname(att), n);
    for (i32 i = 0; i < n; i++) {
        i32 m = getrandommon(0, 0, fx_illusionkind, k, k);
        if (m >= 0) maketemp(att, m, cx, cy);
    }
    setufx(att, fx_images, stored - n);
    soundfx(sfx_echo);
}

// Charm, enslavement and corruption: t joins att's side and comes back onto the field.
static void changeside(i32 att, i32 t, i32 enslave) {
    // If switchowner refuses, t stays where it stands. Otherwise it is taken off the field before
    // being placed again, so that it does not keep its old place as well.
    if (switchowner(t, att, -1, enslave)) {
        removefrombg(t);
        putintofight(t, -1, -1, 0);
    }
}

// Applies the effect of the weapon's damage type. Summoning and release come first because they
// deal with a roll of 0 themselves; the rest needs a positive roll. The meaning of bonus depends
// on the type: two halves passed on separately for dt_aff and dt_ben, a factor for mirror images.
void weaponhiteffect(i32 att, i32 t, i32 w, i64 bonus, i32 roll, i32 count) {
    if (t < 0 || w < 0 || w >= maxweapons) return;
    unitrec& u = unit[t];
    i32 dt = weapon[w].dt;
    bool created = false;
    if (dt == dt_swallow) Dbg_printf2("  swallow %d dmg%d\n", t, roll);
    if (dt == dt_summon) {
        i32 bx = -1, by = -1;
        if (att >= 0) getbatpos(att, &bx, &by);
        summon(att, w, roll, count, bx, by);
    }
    if (dt == dt_release) {
        Dbg_printf2("weaponhit release d%d unr%d\n", roll, att);
        i32 bx = -1, by = -1;
        if (att >= 0) getbatpos(att, &bx, &by);
        release(att, w, roll, count, bx, by);
    }
    if (roll <= 0) return;
    switch (dt) {
        case dt_aff:
            BATTLETEXT(2, "%s is affected", unitname(t));
            receiveaff(t, hiword(static_cast<u64>(bonus)), loword(static_cast<u64>(bonus)));
            break;
        case dt_ben:
            BATTLETEXT(2, "%s is affected", unitname(t));
            receiveben(t, hiword(static_cast<u64>(bonus)), loword(static_cast<u64>(bonus)));
            break;
        case dt_poly: {
            const char* rest = after(weapon[w].name, "Polymorph into ", "bad polymorph");
            i32 m = name2mnr(rest);
            if (m < 0) {
                Dbg_printf("***** Bad polymorph: %s\n", weapon[w].name);
                BATTLETEXT(2, "Bad polymorph: %s", weapon[w].name);
                break;
            }
            BATTLETEXT(2, "%s is polymorphed", unitname(t));
            // The unit keeps its record, owner and items. Hit points are cut to the new maximum
            // but not raised: 40 become 10 under a maximum of 10, while 5 stay 5.
            u.mnr = static_cast<i16>(m);
            bgchanged();
            i32 mx = getmaxhp(t);
            if (u.hp > mx) u.hp = static_cast<i16>(mx);
            break;
        }
        case dt_sleep:
            BATTLETEXT(2, "%s falls asleep", unitname(t));
            u.aff |= AFF_SLEEP;
            break;
        case dt_paralyze:
            BATTLETEXT(2, "%s is paralyzed", unitname(t));
            u.aff |= AFF_PARALYSIS;
            break;
        case dt_fear: {
            if (u.aff & AFF_SLEEP) {
                BATTLETEXT(2, "%s has a nightmare", unitname(t));
                break;
            }
            i32 m = getmorale(t);
            // With morale 10 a roll of 12 or more brings panic, 9 to 11 fear, and 8 or less
            // nothing.
            if (roll > m + 1) {
                BATTLETEXT(2, "%s runs away in fear", fullunitname(t));
                u.aff |= AFF_PANIC;
            } else if (roll > m - 2) {
                BATTLETEXT(2, "%s is afraid", fullunitname(t));
                u.aff |= AFF_FEAR;
            } else {
                BATTLETEXT(2, "%s resists the fear", unitname(t));
            }
            break;
        }
        case dt_banish:
            if (isbanishable(t) > 1) {
                BATTLETEXT(2, "%s is destroyed", unitname(t));
                hit(t, 999);
            } else {
                BATTLETEXT(2, "%s is banished", unitname(t));
                banishunit(t);
            }
            break;
        case dt_charm:
            BATTLETEXT(2, "%s is charmed", unitname(t));
            changeside(att, t, 0);
            break;
        case dt_enslave:
            BATTLETEXT(2, "%s is enslaved", unitname(t));
            changeside(att, t, 1);
            break;
        case dt_corrupt:
            if (roll >= getmorale(t)) {
                BATTLETEXT(2, "%s is corrupted", unitname(t));
                changeside(att, t, 0);
            } else {
                BATTLETEXT(2, "%s refused corruption attempt", unitname(t));
            }
            break;
        case dt_swallow:
            BATTLETEXT(2, "%s is swallowed", unitname(t));
            removefrombg(t);
            // A swallowed unit has no map square: x holds the marker and y the number of the
            // swallower, so code that reads them as a position must test for the marker first.
            u.x = UNITX_SWALLOWED;
            u.y = att;
            break;
        case dt_poison:
            BATTLETEXT(2, "%s is poisoned for %d points", unitname(t), roll);
            poisonunit(t, roll);
            break;
        case dt_mirror: {
            i32 mi = monname2nbr("Mirror Image", 0);
            if (att < 0 || mi < 0) break;
            i32 n = countimagesof(att);
            // The attacker may have up to twice bonus images, and count limits how many are added
            // now: bonus 3 with 4 images leaves room for 2, and a count of 1 makes 1.
            i64 k = 2 * bonus - n;
            if (count < k) k = count;
            if (k <= 0) break;
            BATTLETEXT(2, "%s creates %d mirror images", unitname(att), static_cast<i32>(k));
            i32 bx, by;
            getbatpos(att, &bx, &by);
            // The image types must follow the "Mirror Image" entry in the monster table in order
            // of rank: rank 0 takes the entry right after it.
            i32 type = mi + mondata[unit[att].mnr].rank + 1;
            for (i64 i = 0; i < k; i++) {
                i32 s = newunit(unit[att].x, unit[att].y, unit[att].owner, -1, type);
                if (s < 0) continue;
                created = true;
                unit[s].imageof = att;
                unit[s].aff |= AFF_TEMPORARY;
                putintofight(s, bx, by, 3);
            }
            break;
        }
        default:
            break;
    }
    (void)created;
    // A sleeper that survives wakes, except from the listed types. dt_sleep has to be among them,
    // or the sleep just given would be taken away at once.
    if (dt != dt_fear && dt != dt_poison && dt != dt_aff && dt != dt_ben && dt != dt_sleep && u.hp > 0 &&
        (u.aff & AFF_SLEEP)) {
        BATTLETEXT(2, "%s awakens", unitname(t));
        u.aff &= ~AFF_SLEEP;
    }
}

// Rolls for a strike on a cell rather than a unit. Summoning and release act here, placing units
// at the struck cell instead of the attacker's. A dmg below 1 leaves roll at 0, so neither creates
// a unit.
i32 weaponhitsquare(i32 att, i32 x, i32 y, i32 w, i32 dmg) {
    if (w < 0 || w >= maxweapons || x < 0 || y < 0 || x >= bgwidth || y >= bgheight) return 0;
    i32 count = 0, roll = 0;
    if (dmg >= 1) {
        count = die(dmg);
        if (dmg == 1 && GFARAND(100) < 20) dmg = 2;
        roll = funnydie(dmg);
    }
    if (weapon[w].dt == dt_summon) {
        summon(att, w, roll, count, x, y);
    } else if (weapon[w].dt == dt_release) {
        Dbg_printf2("weaponhitsquare release d%d unr%d\n", roll, att);
        release(att, w, roll, count, x, y);
    }
    return roll;
}

// Turns unr into a fresh unit of type mnr serving master, in the same record. A negative number,
// as from a failed name lookup, changes nothing, and fateoftheslain counts on that.
void transformunit(i32 unr, i32 mnr, i32 master) {
    if (unr < 0 || mnr < 0 || master < 0 || unr >= MAXUNITS || master >= MAXUNITS || mnr >= MAXMONSTERS) return;
    unitrec& u = unit[unr];
    // Cleared first so that an immobile or stationary monster follows nobody. Others join the
    // master's leader, or unit2com(master) when that leaves them without one.
    setfollowing(unr, -1);
    u64 mt = getmonmt(mnr);
    if (!(mt & (MT_IMMOBILE | MT_STATIONARY))) {
        setfollowing(unr, unit[master].following);
        if (u.following < 0) setfollowing(unr, unit2com(master));
    }
    u.mnr = static_cast<i16>(mnr);
    bgchanged();
    u.hp = static_cast<i16>(getmaxhp(unr));
    u.x = unit[master].x;
    u.y = unit[master].y;
    u.owner = unit[master].owner;
    u.apused = 0;
    u.poison = 0;
    u.spells[0] = -1;
    u.actspells[0] = -1;
    u.ben &= ~BEN_BERSERK;
}

i32 givenewloot(i32 unr, i32 from) {
    i32 failed = 0;
    if (from < 0) from = 0;
    // Items handed over leave -1 behind, refused ones stay. With from 3, highestbattleloot 5 and
    // item 4 refused, slots 3 and 5 are emptied, highestbattleloot drops to 4 and the result is 1.
    for (i32 i = from; i <= highestbattleloot && i < 100; i++) {
        i32 it = battleloot[i];
        if (it < 0) continue;
        Dbg_printf2("givenewloot: %s to %s\n", itemvalid(it) ? item[it].name : "?", unitname(unr));
        if (giveitem(unr, it) < 0)
            failed++;
        else
            battleloot[i] = -1;
    }
    while (highestbattleloot >= 0 && battleloot[highestbattleloot] < 0) highestbattleloot--;
    return failed;
}

// The rising steps: the dropped items back, onto the old cell, no fear left.
static void rise(i32 t, const hitstart& s) {
    givenewloot(t, s.hbl + 1);
    putintofight(t, s.cellx, s.celly, 0);
    unit[t].aff &= ~(AFF_PANIC | AFF_FEAR);
}

static void becomes(i32 att, i32 t, i32 m, const hitstart& s) {
    // The text is written first, while t still has its old identity.
    BATTLETEXT(2, "%s becomes a %s", unitname(t), mondata[m].name);
    transformunit(t, m, att);
    rise(t, s);
}

// The rising effects are tested in turn, each on hit points below 1. transformunit restores the
// hit points, so one that succeeds shuts out those after it, and their order is their priority. s
// holds the state of t from the start of the hit, for tests that must not see later changes.
void fateoftheslain(i32 att, i32 t, i32 w, i32 dealt, const hitstart& s) {
    if (att < 0 || t < 0 || w < 0 || w >= maxweapons) return;
    const weaponrec& wr = weapon[w];
    if ((wr.flags & wf_drain) && dealt > 0) {
        BATTLETEXT(2, "%s heals %d hit points", unitname(att), dealt);
        unit[att].hp = static_cast<i16>(unit[att].hp + dealt > 32767 ? 32767 : unit[att].hp + dealt);
        caphp(att);
        damagetext(att, 1, 1, 1, "+%d", dealt);
    }
    if ((wr.flags & wf_reanimate) && unit[t].hp < 1 && !(s.res & (RES_ETHEREAL | RES_UNDEAD | RES_LIFELESS))) {
        BATTLETEXT(2, "%s is reanimated", unitname(t));
        i32 m = monname2nbr("Soulless", 1);
        transformunit(t, m, att);
        // With no such monster transformunit has done nothing and t stays dead, open to the
        // effects below.
        if (m >= 0) rise(t, s);
    }
    if ((wr.flags & wf_replicate) && unit[t].hp < 1 && ishumanoid(t)) becomes(att, t, unit[att].mnr, s);
    if ((wr.flags2 & wf2_ghoulify) && unit[t].hp < 1 && ishumanoid(t) && s.mnr >= 0 && !(getmonres(s.mnr) & RES_TINY) &&
        !(getmonmt(s.mnr) & MT_GIANT)) {
        i32 m = monname2nbr((getmonres(s.mnr) & RES_SMALL) ? "Little Ghoul" : "Ghoul", 1);
        if (m >= 0) becomes(att, t, m, s);
    }
    if ((wr.flags2 & wf2_dispossess) && unit[t].hp < 1 && ishumanoid(t) && !ismindless(t)) {
        i32 m = monname2nbr("Dispossessed Spirit", 1);
        if (m >= 0) becomes(att, t, m, s);
    }
    // The next form is the entry after the attacker's own, so the monster table must keep the two
    // adjacent; the bound keeps the index inside the table.
    if ((wr.flags & wf_nextform) && unit[att].mnr >= 0 && unit[att].mnr + 1 < MAXMONSTERS && unit[t].hp < 1 &&
        !islifeless(t) && !(s.res & RES_ETHEREAL))
        becomes(att, t, unit[att].mnr + 1, s);
}
