// The computer player's armies and guards.
#include "game/ai/aiarmy.h"

#include <vector>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/strength.h"
#include "game/ai/aiturn.h"
#include "magic/ritualpower.h"
#include "world/armymove.h"
#include "world/army.h"
#include "world/attributes.h"
#include "world/battlesize.h"
#include "world/classes.h"
#include "world/cleanup.h"
#include "world/commanders.h"
#include "world/followers.h"
#include "world/fortify.h"
#include "world/fx.h"
#include "world/names.h"
#include "world/planes.h"
#include "world/predicates.h"
#include "world/squares.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unitplaces.h"

// Decides which units a computer player's commander takes along and which stay behind to hold a
// square. airallymen balances one commander's army against the local defence, using aipickupunit
// to judge who may join and aiunitcanguard and dedicateddefender to judge who stays. createaiguard
// posts guards directly, pickuploners merges lone commanders into another's army, and
// worldsstrongestarmy estimates the strongest rival. A nonzero airallymen_plain makes airallymen
// walk all unit records instead of its short list.
i32 airallymen_plain = 0;

namespace {

bool onsquare(i32 u, i32 x, i32 y) { return unit[u].hp > 0 && unit[u].x == x && unit[u].y == y; }

// Invalid terrain counts as no gold, so callers can compare the result without checking the
// terrain first.
i32 goldof(i32 x, i32 y) {
    const i32 t = square[x][y].tnr;
    return validterrain(t) ? terrdata[t].gold : 0;
}

}  // namespace

// A siege defender is bound to a siegeable square even without the guard flag. Other units are
// bound only while flagged as guards on their owner's citadel or a gold square; a guard anywhere
// else is free to be taken.
i32 dedicateddefender(i32 unr) {
    if (unr < 0 || !unitinuse(unr)) return 0;
    const i32 x = unit[unr].x, y = unit[unr].y;
    if (!onmap(x, y)) return 0;
    if (getunitfx(unr, fx_siegedefender, 0) == 1 && issiegeable(x, y)) return 1;
    if (!validterrain(square[x][y].tnr)) return 0;
    if ((unit[unr].aff & AFF_GUARD) == 0) return 0;
    return isacitadel(unit[unr].owner, x, y) || goldof(x, y) > 0 ? 1 : 0;
}

// Returns 0 for a unit that must not join, 1 for an ordinary one and 2 for one that needs a
// special leader this commander can be. Only the first need found counts: a level 2 need gives 2
// if the commander's effect for that code is 2 or more, otherwise 0.
i32 aipickupunit(i32 cnr, i32 unr) {
    const i32 c = com2unit(cnr);
    if (c < 0 || !unitinuse(unr) || unit[unr].owner != unit[c].owner) return 0;
    if (isstationary(unr) || dedicateddefender(unr) || isstupid(unr)) return 0;
    static constexpr i32 needs[3] = {fx_needleader1, fx_needleader2, fx_needleader3};
    for (i32 level = 1; level <= 3; level++) {
        const i32 code = getunitfx(unr, needs[level - 1], 0);
        if (code > 0) return getcomfx(cnr, code, 1) >= level ? 2 : 0;
    }
    return 1;
}

// Units that need a leader are refused, since staying behind would part them from their commander.
i32 aiunitcanguard(i32 unr) {
    if (!unitinuse(unr) || unit2com(unr) >= 0 || !israngedunit(unr)) return 0;
    if (getunitfx(unr, fx_needleader1, 0) || getunitfx(unr, fx_needleader2, 1) || getunitfx(unr, fx_needleader3, 0))
        return 0;
    return 1;
}

i32 worldsstrongestarmy(i32 p) {
    unitplacescope places;  // strengths of the crowded squares; nothing moves
    const planerec& P = plane[PLANE_ORVANDE];
    // t is the smallest army worth measuring: it starts at 5 and rises to a tenth of the largest
    // army met so far. After one of 200 units, armies below 20 are skipped. The result therefore
    // depends on scan order and is an estimate.
    i32 best = 0, most = 0, t = 5;
    for (i32 x = P.x; x < P.x + P.w; x++)
        for (i32 y = 0; y < P.h; y++) {
            if (!onmap(x, y)) continue;
            const i32 d = square[x][y].defender;
            if (d < 0 || d > 15 || d == p) continue;
            const i32 n = getarmyhere(x, y);
            if (n > most) {
                most = n;
                if (most / 10 > t) t = most / 10;
            }
            if (n < t) continue;
            const i32 s = armystrength2(-1, x, y, 0);
            if (s > best) best = s;
        }
    return best;
}

void airallymen(i32 cnr) {
    const i32 c = com2unit(cnr);
    if (c < 0 || unit[c].hp <= 0 || isstationary(c)) return;
    const i32 p = unit[c].owner;
    if (p < 0 || isnocom(cnr)) return;
    const i32 x = unit[c].x, y = unit[c].y;
    if (!onmap(x, y) || !validterrain(square[x][y].tnr)) {
        Dbg_printf("rm: bad t\n");
        return;
    }
    const bool citadel = isacitadel(p, x, y) != 0;
    // keep is the percentage of strength meant to stay: 60 on the only citadel, 30 when there are
    // others, at least 10 on a square with more than 3 gold, otherwise 0.
    i32 keep = 0;
    if (citadel) keep = countcitadelsupto(p, 2) > 1 ? 30 : 60;
    if (goldof(x, y) > 3 && keep < 10) keep = 10;
    // The bodyguard's and the commander's own strength together, the floor used below when
    // followers are left as guards.
    const i32 bg = bodyguard(cnr) + manstrength(c);
    const i32 def = defenderstrength(x, y);
    const i32 cs = comstrength(cnr);
    // Every unit the passes below may take or leave: the living ones on the square and the
    // commander's followers, in unit order. Taking and leaving change only whom a unit follows, and
    // only units of this list, so each pass over it meets the units a pass over every record would.
    static std::vector<i32> near, led;
    near.clear();
    if (airallymen_plain) {
        for (i32 u = 0; u <= lastunit(); u++) near.push_back(u);
    } else {
        // The living units on the square and the living followers, merged in unit order.
        led.clear();
        forfollowers(cnr, [&](i32 u) {
            if (unit[u].hp > 0) led.push_back(u);
            return false;
        });
        // Merges two lists in ascending unit order and enters a follower standing on the square
        // once: followers 3, 8 and square units 5, 8, 9 give 3, 5, 8, 9. The passes below depend
        // on that order for whom they pick first.
        size_t i = 0;
        forunitsat(x, y, [&](i32 u) {
            if (unit[u].hp <= 0) return false;
            for (; i < led.size() && led[i] < u; i++) near.push_back(led[i]);
            if (i < led.size() && led[i] == u) i++;
            near.push_back(u);
            return false;
        });
        for (; i < led.size(); i++) near.push_back(led[i]);
    }
    Dbg_printf2("rallymen %d. sc %d, nbrof %d, def %d, bodygrd %d\n", cnr, cs, nbrofdefenders, def, bg);
    i32 joined = 0, left = 0;
    if (def > keep && nbrofdefenders > 1) {
        // The share above keep may be taken: defence 200 with keep 30 gives 140.
        i32 want = def * (100 - keep) / 100;
        if (want >= 1) {
            // Units that need this commander as leader go first and are all taken, even when that
            // drives want below 0.
            for (i32 u : near) {
                if (!onsquare(u, x, y) || unit[u].following >= 0 || unit[u].owner != p || unit2com(u) >= 0) continue;
                if (aipickupunit(cnr, u) != 2) continue;
                joinarmy(cnr, u);
                nbrofdefenders--;
                want -= manstrength(u);
                joined++;
            }
            // With nothing to keep, even the last defender may go; otherwise taking stops while
            // one still remains.
            const i32 least = keep == 0 ? 1 : 2;
            // Each sweep takes every fourth unit number (0, 4, 8, then 1, 5, 9), spreading the
            // choice over the records instead of emptying the lowest numbers first.
            for (i32 sweep = 0; sweep < 4; sweep++)
                for (i32 u : near) {
                    if (want < 1) break;
                    if (u % 4 != sweep || !onsquare(u, x, y) || unit[u].following >= 0 || unit[u].owner != p || unit2com(u) >= 0)
                        continue;
                    if (aipickupunit(cnr, u) <= 0 || nbrofdefenders < least) continue;
                    joinarmy(cnr, u);
                    nbrofdefenders--;
                    want -= manstrength(u);
                    joined++;
                }
            // The army has changed, so its cached units are dropped before comstrength is read
            // again below.
            flushcomunitcache(cnr);
        }
    } else if (nbrofdefenders == 0 && bg < cs && keep > 0) {
        // An undefended square gets guards from the followers, even unit numbers before odd.
        // target shrinks with each one and may not fall below bg: strength 200 with keep 30 gives
        // 60, so with bg 20 up to 40 is left behind, and a unit of 50 is passed over.
        i32 target = keep * cs / 100;
        for (i32 parity = 0; parity < 2 && target > bg; parity++)
            for (i32 u : near) {
                if (target <= bg) break;
                if (u % 2 != parity || unit[u].following != cnr || unit[u].hp <= 0 || !aiunitcanguard(u)) continue;
                const i32 s = manstrength(u);
                if (target - s < bg) continue;
                leavearmy(u);
                target -= s;
                left++;
            }
    }
    // Siege engines on a siegeable square, and guards on a citadel or a gold square, stay there
    // even when they follow the commander (the start guards do).
    for (i32 u : near)
        if (unit[u].following == cnr && unit[u].hp > 0 && dedicateddefender(u)) {
            leavearmy(u);
            left++;
        }
    if (goldof(x, y) >= 2 || citadel) {
        const u64 mt = getmt(c);
        // Read once, before any shedding, so all three tests below compare with the same total.
        const i32 all = comstrength(cnr);
        // Leaves the guards among the followers outside (or, with inside, inside) the movement mask.
        auto leaveby = [&](u64 mask, bool inside) {
            for (i32 u : near) {
                if (unit[u].following != cnr || unit[u].hp <= 0 || !aiunitcanguard(u)) continue;
                if (((getmt(u) & mask) != 0) != inside) continue;
                leavearmy(u);
                left++;
            }
        };
        // Followers that do not match the commander's movement are dropped only when they are a
        // minor part. With 100 in all and 60 of it fast, the other 40 is under half, so its
        // possible guards stay; at 50 or more nobody is left. Giants and slow units use a third.
        if ((mt & MT_FAST) && all - comstrength2(cnr, static_cast<i32>(MT_FAST)) < all / 2) leaveby(MT_FAST, false);
        if ((mt & MT_GIANT) && all - comstrength2(cnr, static_cast<i32>(MT_GIANT)) < all / 3) leaveby(MT_GIANT, false);
        if (!(mt & MT_SLOW) && comstrength2(cnr, static_cast<i32>(MT_SLOW)) < all / 3) leaveby(MT_SLOW, true);
    }
    if (joined - left != 0)
        Dbg_printf("ailog: %s picked up %d units at %s\n", fullcomname(cnr), joined - left,
                   terrdata[square[x][y].tnr].name);
}

void createaiguard(i32 p, i32 n) {
    comunitscope coms;  // guards are set; no commander changes
    // Ranged units that can guard are preferred, highest unit number first. If they run out, the
    // second pass fills the rest of n with other units not yet on guard: with n = 5 and three
    // found here, two more come from there.
    for (i32 u = lastunit(); u >= 0 && n > 0; u--)
        if (unit[u].owner == p && unit[u].hp > 0 && unit2com(u) < 0 && aiunitcanguard(u)) {
            setguard(u, 1);
            Dbg_printf("createaiguard: %s\n", unitname(u));
            n--;
        }
    for (i32 u = lastunit(); u >= 0 && n > 0; u--)
        if (unit[u].owner == p && unit[u].hp > 0 && unit2com(u) < 0 && (unit[u].aff & AFF_GUARD) == 0) {
            setguard(u, 1);
            Dbg_printf("createaiguard (bad): %s\n", unitname(u));
            n--;
        }
}

void pickuploners(i32 cnr) {
    const i32 c = com2unit(cnr);
    if (c < 0 || unit[c].following >= 0 || unit[c].hp <= 0) return;
    const i32 p = unit[c].owner;
    const i32 x = unit[c].x, y = unit[c].y;
    if (p < 0 || !onmap(x, y) || isstationary(c)) return;
    // Two leaders or fewer are never merged. With three or four the attempt goes on about 60% of
    // the time (75% of 80%), with five or more 80%.
    const i32 leaders = nbrofcommanders2(p, 1);
    if (leaders <= 2) return;
    Dbg_printf2("pickuploners %s\n", fullcomname(cnr));
    if (leaders < 5 && GFARAND(100) < 25) return;
    if (GFARAND(100) <= 19) return;
    i32 level = 0;
    const i32 school = getritpow(cnr, &level);
    const i32 strong = ai_strongestarmy * 3 / 4;
    for (i32 o = 0; o <= lastcom(); o++) {
        if (o == cnr) continue;
        const i32 u = com2unit(o);
        if (u < 0 || unit[u].hp <= 0 || unit[u].owner != p || unit[u].x != x || unit[u].y != y ||
            unit[u].following >= 0)
            continue;
        // The cache is dropped first so that the count and strength below reflect the army as it
        // is now.
        flushcomunitcache(o);
        const i32 followers = countcomunits(o);
        const i32 s = comstrength(o);
        // An army of three quarters of ai_strongestarmy or more, on either side, is not merged
        // with another that has followers. A commander without followers may join whatever the
        // strengths.
        if (followers > 0 && (s >= strong || comstrength(cnr) >= strong)) continue;
        if (s < 20 && !hasrangedattack(u)) continue;
        if (com[o].insanity > 0 || getunitfx(u, fx_nopickup, 0) > 0 || (getres(u) & RES_IMMORTAL) || isstationary(u))
            continue;
        i32 olevel = 0;
        const i32 oschool = getritpow(o, &olevel);
        // A commander with ritual power never comes under one without, nor under one of lower
        // level. Equal levels pass, and the two schools need not match.
        if (oschool > 0 && school == 0) continue;
        if (olevel > level) continue;
        Dbg_printf("ailog: %s picked up lonely %s with %d followers\n", fullcomname(cnr), fullcomname(o), followers);
        pickupunit(cnr, u);
    }
}
