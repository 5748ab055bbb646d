// A fixed-seed game of computer players on a generated world, for the computer player's tests and
// benchmark: each player gets a citadel of its class, its leader, a small start army from its own
// offers, two guards and the rituals of its school, the world is populated, and months are played
// slot by slot in the turn driver's order.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/random.h"
#include "base/switches.h"
#include "battle/driver.h"
#include "battle/figures.h"
#include "game/ai/aiarmy.h"
#include "game/ai/airecruit.h"
#include "game/ai/airituals.h"
#include "game/ai/aiturn.h"
#include "game/ai/plans.h"
#include "game/shop.h"
#include "game/turnrules.h"
#include "magic/castcheck.h"
#include "magic/independents.h"
#include "magic/ritual.h"
#include "magic/ritualpower.h"
#include "world/army.h"
#include "world/battlesize.h"
#include "world/bugcheck.h"
#include "world/classes.h"
#include "world/elimination.h"
#include "world/followers.h"
#include "world/friendlyloc.h"
#include "world/fx.h"
#include "world/immortals.h"
#include "world/item.h"
#include "world/monster.h"
#include "world/planes.h"
#include "world/players.h"
#include "world/resources.h"
#include "world/seasons.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/terrain.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/worldevents.h"
#include "world/worldrec.h"
#include "worldgen/newworld.h"
#include "worldgen/populate.h"
#include "worldgen/randloc.h"

namespace aigame {

inline void tables() {
    static bool done = false;
    if (done) return;
    switch_textonly = 1;
    initterrain();
    restoremonsters();
    initmonsters();
    inititems();
    initclasses();
    initshops();
    initrituals();
    done = true;
}

struct seat {
    i32 cls;
    i32 ailevel;
};

// The first always-offered troop of the class that is (or is not) ranged; the basic troop else.
inline const char* starttroop(i32 cls, bool ranged) {
    for (i32 k = 0; k < SHOPROWS && shopdata[cls][k].name[0]; k++) {
        const shoprec& r = shopdata[cls][k];
        const i32 mnr = monname2nbr(r.name, 0);
        if (r.chance >= 100 && r.nbr > 0 && r.limiters[0][0] == 0 && mnr >= 0 && (israngedmon(mnr) != 0) == ranged &&
            getmonfx(mnr, fx_needleader1) == 0)
            return r.name;
    }
    return ranged ? "Archer" : "Spearman";
}

// Teaches the commander rituals of its school at each level it holds (table generator).
inline void teachrituals(i32 cnr) {
    i32 level = 0;
    const i32 school = getritpow(cnr, &level);
    if (school <= 0) return;
    i32 n = 0;
    while (n < 32 && com[cnr].rituals[n]) n++;
    for (i32 l = 1; l <= level; l++)
        for (i32 k = 0; k < 6 && n < 31; k++) {
            const i32 r = getrandomrit(school, l);
            if (r <= 0 || knowsrit(cnr, r)) continue;
            com[cnr].rituals[n++] = static_cast<i16>(r);
            com[cnr].rituals[n] = 0;
        }
}

// A new game: the world of seed, the seats' players in slots 0.., the special players, the world
// populated. The table generator then continues from the seed.
inline void setup(u32 seed, i32 w, i32 h, const std::vector<seat>& seats) {
    tables();
    makenewworld(w, h, 1, seed, seed);
    resetunits();
    flushcomunitcache(-1);
    resetmonsprdim();  // every game measures the figures afresh
    initrituals();     // no enchantments
    for (i16& v : c_plan) v = 0;
    for (i16& v : c_destx) v = -1;
    for (i16& v : c_desty) v = -1;
    for (i32& v : airitualscast) v = 0;
    for (i32& v : aiunitsbought) v = 0;
    gameturn = 0;
    checkturn = 0;
    season = 0;
    seasondelay = 3;
    world.seals = world.riders = world.tithes = 0;
    event_deathrealm = event_taint = event_draught = event_eviltimes = event_bumperharvest = event_fungusyear = 0;
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        controller[p] = p >= PLAYER_INDEPENDENTS ? CONTROLLER_SPECIAL : CONTROLLER_EMPTY;
        playerclass[p] = -1;
        citadelx[p] = citadely[p] = -1;
        cultrec& c = cult[p];
        c.team = -1;
        c.ailevel = 2;
        c.trade = 0;
        c.maincom = -1;
        c.shophigh = -1;
        c.blesscount = c.favor = 0;
        for (i32& r : c.res) r = 0;
        for (i32& r : c.inccache) r = -1;
        snprintf(c.name, sizeof c.name, "Player %d", p);
    }
    RANDOMIZE(seed);
    for (i32 p = 0; p < static_cast<i32>(seats.size()); p++) {
        const seat& s = seats[p];
        controller[p] = CONTROLLER_COMPUTER;
        playerclass[p] = static_cast<i16>(s.cls);
        cult[p].ailevel = static_cast<i16>(s.ailevel);
        const i32 startpct = std::max(10, 2 * s.ailevel + 6);
        // The treasury of a realm some months on, so that each class buys and casts from its first
        // month; iron short, so that it trades for more.
        for (i32 k = RES_HERBS; k < RES_TRADE; k++) cult[p].res[k] = 4 * startpct;
        cult[p].res[RES_GOLD] = 30 * startpct;
        cult[p].res[RES_IRON] = 2 * startpct;
        cult[p].res[RES_RELICS] = startpct;
        // A land square well away from the other citadels.
        i32 x = -1, y = -1;
        for (i32 tries = 0; tries < 400; tries++) {
            randomlocation(1, 1, -1, -1, &x, &y);
            bool apart = true;
            for (i32 q = 0; q < p; q++)
                if (std::max(std::abs(citadelx[q] - x), std::abs(citadely[q] - y)) < 7) apart = false;
            if (apart && x > 1 && y > 1 && x < plane[0].w - 2 && y < plane[0].h - 2) break;
        }
        const i32 t = classdata[s.cls].citterr[0] >= 1 ? classdata[s.cls].citterr[0] : 20;
        square[x][y].tnr = static_cast<i16>(t);
        putsquareowner(x, y, p);
        citadelx[p] = static_cast<i16>(x);
        citadely[p] = static_cast<i16>(y);
        for (i32 k = 1; k < 5 && classdata[s.cls].citterr[k] >= 0; k++)
            bonusterrain(x, y, classdata[s.cls].citterr[k], p);
        cult[p].maincom = popcom(classdata[s.cls].leader, p, x, y, cult[p].name);
        popfollowers(-2, starttroop(s.cls, false), std::max(1, 10 * startpct / 10));
        popfollowers(-2, starttroop(s.cls, true), std::max(1, 6 * startpct / 10));
        createaiguard(p, 2);
    }
    for (i32 c = 0; c <= lastcom(); c++)
        if (com2unit(c) >= 0) teachrituals(c);
    populateworld();
    recalcarmyhere();
    realrandomizeseed(seed);  // battle seeds and names follow the seed too
}

// What each slot did beside its purchases and rituals (counted by the computer player): months
// with a trade order and the most guards seen at the end of a turn.
struct tally {
    i32 trading[MAXPLAYERS] = {};
    i32 guards[MAXPLAYERS] = {};
};

inline i32 countguards(i32 p) {
    i32 n = 0;
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].owner == p && unit[u].hp > 0 && (unit[u].aff & AFF_GUARD) && dedicateddefender(u)) n++;
    return n;
}

// One slot as the turn driver plays it (no display, no network).
inline void playslot(i32 p, tally* t) {
    const i32 c = controller[p];
    if (c < 0) return;
    beforeturn(p, 0);
    if (c == CONTROLLER_COMPUTER) {
        runaiplayer(p);
        if (t) {
            if (cult[p].trade != 0) t->trading[p]++;
            t->guards[p] = std::max(t->guards[p], countguards(p));
        }
    } else if (c == CONTROLLER_SPECIAL) {
        if (p == PLAYER_INFERNO)
            runinfernoplayer(p);
        else if (p == PLAYER_HADES)
            runhadesplayer(p);
        else
            moveallindependents(p);
    }
    moveallwanderingmonsters(p);
    moveplayerloners(p);
    moveplayerstupids(p);
    performrepeatrituals(p);
    doallfights();
    returnimmortals();
    doallfights();
    doallfights();
    removedeadplayers();
    afterturn(p);
}

// One month over the slots 0..20, then the month's end.
inline void playmonth(tally* t) {
    for (i32 p = 0; p < MAXPLAYERS; p++) {
        activeplayer = p;
        playslot(p, t);
    }
    gameturn++;
    aftergameturn();
    activeplayer = 0;
}

}  // namespace aigame
