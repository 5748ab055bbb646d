// Strength of a unit from its hit points, armour, defences, auras, stored images and attacks.
#include "battle/strength.h"

#include <initializer_list>

#include "base/dbg.h"
#include "battle/attacks.h"
#include "world/weapon.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "world/fortify.h"
#include "world/terrain.h"
#include "world/team.h"
#include "world/players.h"
#include "world/attributes.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitplaces.h"

// Turns hit points, armour, abilities and attacks into one number per unit and sums it over
// players and map squares. monstrength does the rating; manstrength feeds it a unit's current hit
// points, while perceivedmanstrength2 rates a foreign unit as a bare type, so that its armour and
// true form do not show. The square sums walk their units through eachunithere, add in 64 bits and
// cap the result at 0x7fffffff. The threat counters use the same walk with the team test reversed
// and match attacks against a row of threatkinds.
i32 monstrength(i32 unr, i32 mnr, i32 hp) {
    bool hasunit = unr >= 0 && unr < MAXUNITS;
    i32 m = mnr >= 0 ? mnr : (hasunit ? unit[unr].mnr : -1);
    if (m < 0 || m >= MAXMONSTERS || hp < 1) return 0;
    u64 res = hasunit ? getres(unr) : getmonres(m);
    i32 armor = hasunit ? getarmor(unr) : 0;
    // Each armour point adds 30% of the hit points: 20 hp with armour 3 give 20 * 190 / 100 = 38.
    i64 s = static_cast<i64>(hp) * (armor * 30 + 100) / 100;
    if (res & RES_REGENERATION) s = s * 135 / 100;
    // The three resistances compound, rounding down at each step: 38 becomes 41, then 45, then 49.
    for (u64 bit : {RES_PIERCERES, RES_BLUNTRES, RES_SLASHRES})
        if (res & bit) s = s * 11 / 10;
    // One or both of these bits add the same flat 150, whatever the hit points.
    if (res & (RES_INVULNERABLE | RES_MUNDANEINVULNERABLE)) s += 150;
    if (res & RES_FEAR) s += 50;
    // The auras are read from the type even for a real unit and grow with its hit points: 20 hp
    // with a fire shield of 5 add 10.
    s += static_cast<i64>(hp) * getmonfx(m, fx_fireshield) / 10;
    s += static_cast<i64>(hp) * getmonfx(m, fx_shockshield) / 10;
    s += static_cast<i64>(hp) * getmonfx(m, fx_frostshield) / 10;
    s += static_cast<i64>(hp) * getmonfx(m, fx_poisonspikes) / 20;
    if (hasunit) {
        i32 images = getufx(unr, fx_images);
        if (images > 0) {
            s += 80 * getmonfx(m, fx_mirrorkind);
            // With a maximum of 9 images, a unit down to 3 or fewer has the sum so far halved, hit
            // points included. Attacks are added later and are not halved here.
            if (images <= getunitfx(unr, fx_maximages, 1) / 3) s /= 2;
        }
    }
    for (const monattack& a : mondata[m].att) {
        i32 kind = static_cast<i32>(a.kind);
        i32 w = static_cast<i32>(a.weapon);
        // The first slot without a kind or weapon ends the list; later slots are not read.
        if (kind < 1 || w < 0) break;
        i64 b = a.bonus;
        // In a spell slot w is a magic path, not a weapon number, so the slot must be finished
        // before weapon[w] is read.
        if (weapontypeisspell(kind)) {
            s += b >= 3 ? 80 : b == 2 ? 40 : b == 1 ? 20 : 0;
            continue;
        }
        if (w >= maxweapons) continue;
        const weaponrec& wr = weapon[w];
        // Charm and enslave are tested first for their fixed 50. The next test relies on the order
        // of the dt values: types up to dt_acid use the slot's bonus, at most 50.
        i64 base = (wr.dt == dt_charm || wr.dt == dt_enslave) ? 50 : wr.dt <= dt_acid ? (b < 50 ? b : 50) : 5;
        i64 mult = (wr.aoe >= -9 && wr.aoe <= 9) ? (wr.aoe < 0 ? -wr.aoe : wr.aoe) : 10;
        // A bonus of 4, area -2, damage 6 and a follow-up weapon give 4 + 2 * 6 + 3 = 19. Area 0
        // drops the damage from the sum.
        i64 v = base + mult * static_cast<i32>(wr.dmg) + (wr.next != -1 ? 3 : 0);
        i64 e = 0;
        // Special effects are worth twice the attack up to 20 apiece, so v = 6 gives 12 and v = 10
        // or more gives 20; several flags add up.
        i64 twice = 2 * v < 20 ? 2 * v : 20;
        if (wr.flags & wf_drain) e += twice;
        if (wr.flags & wf_replicate) e += twice;
        if (wr.flags2 & wf2_ghoulify) e += twice;
        if (wr.flags2 & wf2_dispossess) e += twice;
        if (wr.flags & wf_nextform) e += v < 20 ? v : 20;
        // Kind 5 counts a quarter more, without raising e; kind 8 adds nothing at all.
        if (kind == 5)
            s += v * 5 / 4 + e;
        else if (kind != 8)
            s += v + e;
    }
    // These factors come last so that they scale the attacks along with the hit points.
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

i32 perceivedmanstrength2(i32 p, i32 unr) {
    if (unr < 0 || unr > highestunit || unr >= MAXUNITS) return 0;
    const unitrec& u = unit[unr];
    // The test is for the exact owner, not the team: an ally's unit is rated by its appearance
    // too.
    if (u.owner == p) return monstrength(unr, -1, u.hp);
    bug2(u.mnr < 0, "ms bad mnr");
    // fx_disguise is an offset from the true type, not a type number: type 40 with 5 looks like
    // type 45. A result outside the table falls back to the true type.
    i32 m = u.mnr + getunitfx(unr, fx_disguise, 0);
    if (m < 0 || m >= MAXMONSTERS) m = u.mnr;
    // A unit with 60 hp that looks like a type with 10 is rated at 10, while wounds below that
    // base still lower the rating.
    i32 hp = mondata[m].hp < u.hp ? mondata[m].hp : u.hp;
    return monstrength(-1, m, hp);
}


// The living units on (x, y) of p's team (every owner for p = -1), in ascending unit number; inside
// a unitplacescope from the index of units by square, so that a pass over many squares (the
// computer player's memory of strengths) does not scan the unit table for each.
template <typename F>
static void eachunithere(i32 p, i32 x, i32 y, bool team, F f) {
    // The team argument picks the side: true keeps p's team, false keeps the others. With p = -1
    // it has no effect and both sides pass.
    forunitsat(x, y, [&](i32 u) {
        const unitrec& r = unit[u];
        if (r.hp < 1 || !unitishere(u, x, y)) return false;
        if (p != -1 && team != static_cast<bool>(sameteam(r.owner, p))) return false;
        f(u);
        return false;
    });
}

i32 perceivedarmystrength(i32 p, i32 x, i32 y) {
    if (x < 0 || y < 0) return 0;
    i64 s = 0;
    eachunithere(p, x, y, true, [&](i32 u) { s += perceivedmanstrength2(p, u); });
    // Each point of fortification adds half of the sum, so a value of 2 doubles it.
    s = s * (100 + 50 * getfortvalue(x, y)) / 100;
    return static_cast<i32>(s > 0x7fffffff ? 0x7fffffff : s);
}

i32 armystrength2(i32 p, i32 x, i32 y, i32 usefort) {
    // The bounds must be tested before armyhere is indexed; an empty entry there spares the walk.
    if (x < 0 || y < 0 || x >= 500 || y >= 160 || armyhere[x][y] == 0) return 0;
    i64 s = 0;
    i32 r = 0, m = 0;
    eachunithere(p, x, y, true, [&](i32 u) {
        s += monstrength(u, -1, unit[u].hp);
        if (israngedunit(u))
            r++;
        else
            m++;
    });
    if (usefort) {
        u32 f = getfort(x, y);
        // Gates reward ranged units only, each flag up to a cap reached at 5 of them. The later 10
        // per ranged unit has no cap and needs no gate: 6 ranged units behind an iron gate add 100
        // + 60 = 160.
        if (f & FORT_WOODENGATE) s += 10 * r < 50 ? 10 * r : 50;
        if (f & FORT_IRONGATE) s += 20 * r < 100 ? 20 * r : 100;
        if (f & FORT_ENCHANTEDGATE) s += 30 * r < 150 ? 30 * r : 150;
        s += 10 * r;
    }
    // With 3 ranged units, up to 15 melee units keep 80% of the sum, 16 to 30 keep 60% and more
    // keep 40%. Melee units alone get 40%. The fortification bonus is scaled too.
    if (m > 10 * r)
        s = s * 40 / 100;
    else if (m > 5 * r)
        s = s * 60 / 100;
    else
        s = s * 80 / 100;
    return static_cast<i32>(s > 0x7fffffff ? 0x7fffffff : s);
}

i32 armystrength(i32 x, i32 y) { return armystrength2(-1, x, y, 1); }

namespace {

// One row per counter: the shield that counts, the magic paths of spell slots that match, the
// damage type of other slots (-1 none) and whether a follow-up weapon's type counts too.
struct threatkind {
    const char* name;  // in the debug line
    i32 shield;        // fx code, 0 none
    std::initializer_list<i32> paths;
    i32 dt;
    bool followup;
    u32 flags;  // weapon flags that match, 0 none
};

// Paths: 1 Infernal, 2 Elemental, 3 Pyromancy, 5 Storm, 7 Hedge, 8 Unlife, 12 Crystal Sorcery,
// 13 Garnet Sorcery, 16 White, 19 Solar, 21 Serpent, 22 Golden, 24 Kuro Do, 27 Frost,
// 28 Dark Prayers, 29 Wizardry, 38 Necromancy, 40 Witchery, 45 Dwarf Magic.
const threatkind threatkinds[] = {
    {"fire", fx_fireshield, {1, 2, 3, 7, 13, 16, 19, 22, 28, 29, 45}, dt_fire, true, 0},
    {"cold", fx_frostshield, {8, 27, 38}, dt_cold, false, 0},
    {"poison", 0, {21, 40}, dt_poison, true, 0},
    {"shock", 0, {5, 12, 24, 29}, dt_shock, false, 0},
    {"arrow", 0, {}, -1, false, wf_airshield},
};

bool matchesthreat(const threatkind& k, i32 kind, i32 w) {
    if (weapontypeisspell(kind)) {
        for (i32 path : k.paths)
            if (path == w) return true;
        return false;
    }
    if (w < 0 || w >= maxweapons) return false;
    const weaponrec& r = weapon[w];
    // The flags are tested before dt because the arrow row has no damage type and would be turned
    // away by the next test.
    if (k.flags && (r.flags & k.flags)) return true;
    if (k.dt < 0) return false;
    if (r.dt == k.dt) return true;
    // The sign of next only says when the follow-up is made, so it is dropped to get the weapon
    // number. -1 means no follow-up and must not be read as weapon 1. Only one link of the chain
    // is examined.
    const i32 next = r.next < 0 ? -r.next : r.next;
    return k.followup && r.next != -1 && next > 0 && next < maxweapons && weapon[next].dt == k.dt;
}

i32 countthreat(const threatkind& k, i32 p, i32 x, i32 y) {
    i32 n = 0;
    if (x >= 0 && y >= 0)
        eachunithere(p, x, y, false, [&](i32 u) {
            // A unit with a fire shield and two fire attacks counts 2: one for the shield, and one
            // for the attacks because the slot loop stops at its first match.
            if (k.shield && getunitfx(u, k.shield, 0) > 0) n++;
            for (i32 slot = 0; slot < 10; slot++) {
                i32 kind, w;
                getattack(u, slot, &kind, &w, nullptr);
                if (kind < 1) break;  // the list has ended
                if (matchesthreat(k, kind, w)) {
                    n++;
                    break;
                }
            }
        });
    Dbg_printf("Has %s attacks  notplayer %d = %d\n", k.name, p, n);
    return n;
}

}  // namespace

// The index is the row's position in threatkinds, so these five functions must change together
// with the order of that table.
i32 hasfireattacks(i32 p, i32 x, i32 y) { return countthreat(threatkinds[0], p, x, y); }
i32 hascoldattacks(i32 p, i32 x, i32 y) { return countthreat(threatkinds[1], p, x, y); }
i32 haspoisonattacks(i32 p, i32 x, i32 y) { return countthreat(threatkinds[2], p, x, y); }
i32 hasshockattacks(i32 p, i32 x, i32 y) { return countthreat(threatkinds[3], p, x, y); }
i32 hasarrowattacks(i32 p, i32 x, i32 y) { return countthreat(threatkinds[4], p, x, y); }
