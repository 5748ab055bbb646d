// The world events of the month's end.
#include <cstdio>

#include "base/dbg.h"
#include "base/random.h"
#include "battle/weaponhit.h"
#include "game/eventtexts.h"
#include "game/turnrules.h"
#include "magic/independents.h"
#include "magic/scry.h"
#include "worldgen/populate.h"
#include "worldgen/society.h"
#include "worldgen/society.h"
#include "world/terrreq.h"
#include "mapview/seams.h"
#include "mapview/shownunit.h"
#include "world/army.h"
#include "world/deadgems.h"
#include "world/names.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/fires.h"
#include "world/seasons.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/state.h"
#include "world/temperature.h"
#include "world/terrain.h"
#include "world/terrainchange.h"
#include "world/terrainnumbers.h"
#include "world/unit.h"
#include "world/unitbits.h"
#include "world/unitfx.h"
#include "world/unithooks.h"
#include "world/worldevents.h"
#include "world/worldrec.h"
#include "worldgen/goldmine.h"
#include "worldgen/plane.h"
#include "worldgen/planeshift.h"
#include "worldgen/populate.h"
#include "worldgen/randloc.h"
#include "worldgen/sea.h"

namespace tn = terrainnumber;

namespace {

// Rolls the random happenings of the month's end and carries them out on the map, mostly through
// GFARAND draws gated by gameturn and season. worldevents1to14 runs its helpers in a fixed order,
// while goldmineevents, travellingmerchant and sealedchambers are entry points of their own.
// Lasting events keep their state in event_ counters and flags shared between calls, and a
// foretelling keeps its due turn on the unit itself. Reordering calls or conditions changes which
// draw decides what, and so the events that follow from the same seed.
inline constexpr i32 fx_foretellrank = 179;
// Holds the turn in which a unit's foretelling is due: one begun in turn 40 stores 52, and
// foretellingend puts 1 there when it is over. Both are above 0, so the same unit can't begin a
// second one.
inline constexpr i32 fx_foretellmonth = 180;
// Marks an academy whose foretelling unravelled: foretellingend writes it into the square's
// portal, and voidspreads looks for it there.
inline constexpr i32 PORTAL_VOIDANCHOR = -4;

// Using data() as a C string works because the views are made from whole string literals, which
// end in a zero; a view of part of a string would not.
const char* text(eventtext e) { return eventtexts[e].data(); }

void news(eventtext e) { worldnews(text(e)); }

// A message to every player with its own title and place.
void announce(const char* title, i32 x, i32 y, const char* t) { hook_newmessage(-1, -2, x, y, 0, 0, title, t); }

// Every square of the main plane, rows outer and columns inner.
template <class F>
void eachmainsquare(F f) {
    if (!planeinuse(PLANE_ORVANDE)) return;
    const planerec& pl = plane[PLANE_ORVANDE];
    // The callbacks draw random numbers per square, so this walking order decides which square
    // gets which draw.
    for (i32 y = pl.y; y < pl.y + pl.h; y++)
        for (i32 x = pl.x; x < pl.x + pl.w; x++)
            if (onmap(x, y)) f(x, y);
}

void deathrealm() {
    // The countdown comes before the start test, so a newly drawn length isn't shortened in the
    // same call. With 3 left, spirits cross in three calls, and the third also gives the end news.
    if (event_deathrealm > 0) {
        event_deathrealm--;
        planeshiftmonsters(PLANE_HADES, PLANE_ORVANDE, 20, 40, "Dispossessed Spirit");
        if (event_deathrealm <= 0) news(EV_DEATHREALM_END);
    }
    if (gameturn > 36 && GFARAND(1000) < 2 && season == 1 && event_deathrealm <= 0) {
        news(EV_DEATHREALM_START);
        event_deathrealm = halfdie(10) + 1;
    }
}

void monument() {
    if (gameturn <= 22 || GFARAND(1000) >= 9) return;
    i32 x, y;
    randloc(PLANE_ORVANDE, tn::OLDCASTLERUIN, &x, &y);
    if (x < 0 || getsquareowner(x, y) != PLAYER_INDEPENDENTS) return;
    // Stays -1 if no leader is found; the event then ends before anything has changed, as its text
    // needs a name.
    i32 c = -1;
    mostimportantunit(-1, x, y, -1, -1, &c);
    if (c < 0) return;
    changeloyalty(x, y, PLAYER_INDEPENDENTS, PLAYER_HADES);
    setholdit(x, y, 1);
    char t[512];
    std::snprintf(t, sizeof t, text(EV_MONUMENT), fullcomname(c));
    worldnews(t);
    popstring(PLAYER_HADES, x, y, "Unfinished Monument");
}

void foretellingstart() {
    if (gameturn <= 36 || GFARAND(1000) >= 5) return;
    i32 x, y;
    randloc(PLANE_ORVANDE, tn::ACADEMYOFHIGHERMAGIC, &x, &y);
    if (x < 0 || getsquareowner(x, y) != PLAYER_INDEPENDENTS) return;
    // Looks for an independent at the academy with a rank of 3 to 100. If the one found has
    // fx_foretellmonth set already, no other is tried this month.
    const i32 u = getunitwithfx(PLAYER_INDEPENDENTS, x, y, fx_foretellrank, 3, 100);
    if (u < 0 || getufx(u, fx_foretellmonth) > 0) return;
    char t[512];
    std::snprintf(t, sizeof t, text(EV_FORETELLING_START), fullunitname(u));
    announce("Announcement", -1, -1, t);
    setufx(u, fx_foretellmonth, gameturn + 12);
}

void voidspreads() {
    if (GFARAND(100) >= 10) return;
    i32 x, y;
    randloc(PLANE_ORVANDE, tn::ACADEMYOFHIGHERMAGIC, &x, &y);
    // Only an academy anchored earlier by foretellingend goes on unravelling, with die(4) here
    // against the 10 of the first time.
    if (x >= 0 && onmap(x, y) && square[x][y].portal == PORTAL_VOIDANCHOR) alterterrains(x, y, tn::VOID, die(4), -53);
}

void foretellingend() {
    // Both bounds are gameturn, so a foretelling is found only in exactly the turn it is due.
    const i32 u = getunitwithfx(PLAYER_INDEPENDENTS, -1, -1, fx_foretellmonth, gameturn, gameturn);
    if (u < 0) return;
    setufx(u, fx_foretellmonth, 1);
    const i32 x = unit[u].x, y = unit[u].y;
    char t[1024];
    if (GFARAND(100) < 50) {
        const char* name = fullunitname(u);
        std::snprintf(t, sizeof t, text(EV_FORETELLING_VOIDED), name, name);
        announce("Announcement", -1, -1, t);
        if (planeinuse(PLANE_VOID)) {
            const planerec& v = plane[PLANE_VOID];
            // The draw is an offset within the plane: with v.x 100 and v.w 30, vx runs from 100 to
            // 129.
            const i32 vx = v.x + GFARAND(v.w);
            const i32 vy = v.y + GFARAND(v.h);
            if (unithook.teleportunit) unithook.teleportunit(u, vx, vy);
        }
    } else {
        std::snprintf(t, sizeof t, text(EV_FORETELLING_UNRAVEL), fullunitname(u));
        announce("Announcement", -1, -1, t);
        if (onmap(x, y)) {
            square[x][y].portal = PORTAL_VOIDANCHOR;
            alterterrains(x, y, tn::VOID, 10, -53);
        }
    }
}

void taint() {
    if (event_taint > 0) {
        event_taint--;
        if (event_taint <= 0) news(EV_TAINT_END);
        // Runs in the taint's last month too, since the test around it was made before the
        // countdown.
        pophorrors(25);
    }
    if (gameturn > 24 && GFARAND(600) == 0 && season == 2 && event_taint <= 0) {
        news(EV_TAINT_START);
        event_taint = halfdie(10) + 1;
    }
}

void harvests() {
    bool heatwave = false;
    if (gameturn > 12 && season == 0 && GFARAND(600) < 5) {
        heatwave = true;
        news(EV_HEATWAVE);
        eachmainsquare([](i32 x, i32 y) {
            // The hotter the square, the likelier the fire: temperature 20 gives 25 / 10 = 2
            // chances in 100, 25 and above give 3, and 4 or less give none.
            const i32 t5 = gettemperature(x, y) + 5;
            const i32 c = t5 > 29 ? 3 : t5 / 10;
            if (GFARAND(100) < c) burnsquare(x, y);
        });
    }
    // A heat wave takes the place of a bumper harvest in the same month.
    if (!heatwave) {
        // A bumper harvest and a draught shut each other out: this test wants no draught left, and
        // draught(), called later in the same month, wants no bumper harvest.
        if (season == 0 && seasondelay == 3 && GFARAND(600) < 30 && event_bumperharvest <= 0 && event_draught <= 0) {
            news(EV_BUMPERHARVEST);
            event_bumperharvest = 1;
        } else if (season == 1 && gameturn > 12 && seasondelay == 3 && GFARAND(600) < 10 && event_fungusyear <= 0) {
            news(EV_FUNGUSYEAR);
            event_fungusyear = 1;
        }
    }
    // These two are flags, not countdowns: they hold until the season changes.
    if (season != 0) event_bumperharvest = 0;
    if (season != 1) event_fungusyear = 0;
}

void meteor() {
    if (gameturn <= 6 || GFARAND(1000) >= 4) return;
    i32 x, y;
    randomlocation(1, 0, -1, -1, &x, &y);
    if (!validterrain(getterrain(x, y))) return;
    char t[256];
    // Filled in before the square is altered, as getterrname would otherwise name the crater
    // instead of the place that was struck.
    std::snprintf(t, sizeof t, text(EV_METEOR), getterrname(x, y));
    announce("World News", x, y, t);
    hitsquare(x, y, funnydie(50) + 75);
    alterterrain(x, y, tn::CRATER);
    initgems(x, y);
    revealsquares(-1, x, y, 0, 1, 0.5f);
}

void draught() {
    if (event_draught > 0) {
        event_draught--;
        if (event_draught <= 0) news(EV_DRAUGHT_END);
    }
    if (gameturn > 5 && GFARAND(600) < 30 && season == 0 && seasondelay == 3 && event_bumperharvest <= 0) {
        news(EV_DRAUGHT_START);
        event_draught = 3;
    }
}

void eviltimes() {
    if (event_eviltimes > 0) {
        event_eviltimes--;
        if (event_eviltimes <= 0) news(EV_EVILTIMES_END);
    }
    if (gameturn > 25 && GFARAND(600) < 4 && season == 1) {
        news(EV_EVILTIMES_START);
        event_eviltimes = funnydie(3) + 3;
    }
}

void infernogateway() {
    // The last test makes a gateway likelier as the game goes on: in turn 37 the draw must be
    // below 21, and from turn 116 on it can't fail.
    if (gameturn <= 36 || GFARAND(1500) >= 2 || GFARAND(100) >= gameturn - 16) return;
    i32 x, y;
    randomlocation(1, 0, tn::VILLAGE, tn::HAMLET, &x, &y);
    if (x < 0) return;
    announce("World News", x, y, text(EV_INFERNOGATE));
    alterterrain(x, y, tn::GATEWAYTOINFERNO);
    // One number goes into the portal field of both gateways and so pairs them. It lies between
    // 1000 and 10999, which fits an i16 and can't be mistaken for the negative PORTAL_VOIDANCHOR.
    const i32 n = 1000 + GFARAND(10000);
    square[x][y].portal = static_cast<i16>(n);
    revealsquares(-1, x, y, 0, 1, 0.5f);
    populate(x, y, "Cultist", 1, PLAYER_INFERNO);
    populate(x, y, "Devil", halfdie(4), PLAYER_INFERNO);
    populate(x, y, "Fiend of Darkness", halfdie(4), PLAYER_INFERNO);
    setholdit(x, y, 1);
    i32 ix, iy;
    randomlocation2(PLANE_INFERNO, 1, 0, 1, 54, 55, &ix, &iy);
    if (ix >= 0 && onmap(ix, iy)) {
        alterterrain(ix, iy, tn::GATEWAYTOORVANDE);
        square[ix][iy].portal = static_cast<i16>(n);
    }
}

// A rider commander for the special monsters; the news only when it came.
void rider(const char* type, const char* name, eventtext e) {
    i32 x, y;
    randomlocation(1, 1, -1, -1, &x, &y);
    const i32 c = popcom(type, PLAYER_SPECIALMONSTERS, x, y, name);
    if (c < 0) return;
    if (e == EV_WAR) {
        popfollowers(-2, "Spearman", funnydie(20));
        popfollowers(-2, "Swordsman", funnydie(20));
        popfollowers(-2, "Archer", funnydie(20));
    } else if (e == EV_DEATH) {
        popfollowers(-2, "Soulless", funnydice(20, 6));
    }
    announce("Apocalypse", -1, -1, text(e));
}

void apocalypse() {
    i32 x, y;
    randomlocation(1, 1, -1, -1, &x, &y);
    // The pit needs a place, but the fires, swarms and disease below follow even if none was
    // found.
    if (x >= 0) alterterrain(x, y, tn::BOTTOMLESSPIT);
    eachmainsquare([](i32 sx, i32 sy) {
        // A fifth of the squares burn. Of the other 80 in 100 a tenth may bring forth a swarm, so
        // about 8 in 100 where the ground is solid and empty. Half of those are locusts, an eighth
        // disease demons and three eighths scorpions.
        if (GFARAND(100) < 20) {
            burnsquare(sx, sy);
        } else if (GFARAND(100) < 10 && armyhere[sx][sy] == 0 && issolidground(sx, sy)) {
            if (GFARAND(2) == 0) {
                populate(sx, sy, "Demonic Locust", funnydie(4), PLAYER_HORRORS);
            } else if (GFARAND(4) == 0) {
                populate(sx, sy, "Disease Demon", funnydie(6), PLAYER_HORRORS);
            } else {
                populate(sx, sy, "Scorpion", funnydie(12), PLAYER_HORRORS);
                populate(sx, sy, "Giant Scorpion", funnydie(6) - 1, PLAYER_HORRORS);
            }
        }
    });
    // Comes after the swarms are placed, so the new creatures are hit as well. The hp and x tests
    // leave out the dead and units without a place on the map.
    for (i32 u = 0; u <= lastunit(); u++)
        if (unit[u].hp > 0 && unit[u].x >= 0 && unit2plane(u) == PLANE_ORVANDE) {
            i32 none = 0;
            weaponhit(-1, u, 15, AFF_DISEASE, 0, 0, &none, 0);
        }
    announce("Apocalypse", -1, -1, text(EV_APOCALYPSE));
}

void riders() {
    // The count follows world.seals by one step a call, so a jump in seals is worked off over
    // several months: with riders 2 and seals 5, three calls bring Plague, War and Famine.
    if (world.riders >= world.seals) return;
    // Raised before the rider is placed, so one that finds no place isn't tried again.
    world.riders++;
    switch (world.riders) {
        case 3:
            rider("1:Apocalyptic Rider", "Plague", EV_PLAGUE);
            break;
        case 4:
            rider("0:Apocalyptic Rider", "War", EV_WAR);
            break;
        case 5:
            rider("2:Apocalyptic Rider", "Famine", EV_FAMINE);
            break;
        case 6:
            rider("3:Apocalyptic Rider", "Death", EV_DEATH);
            break;
        case 7:
            apocalypse();
            break;
        // Counts 1 and 2 pass without an event.
        default:
            break;
    }
}

}  // namespace

// The order carries rules. voidspreads runs before foretellingend, so a new anchor doesn't spread
// in the month it is made, and harvests runs before draught, so a bumper harvest just begun
// already keeps a draught away.
void worldevents1to14() {
    deathrealm();
    monument();
    foretellingstart();
    voidspreads();
    foretellingend();
    taint();
    harvests();
    meteor();
    draught();
    eviltimes();
    infernogateway();
    riders();
}

void goldmineevents() {
    eachmainsquare([](i32 x, i32 y) {
        squarerec& s = square[x][y];
        // SPEC_USED lets a mine be attacked this way only once.
        if (s.tnr == tn::GOLDMINE && gameturn > 29 && !(s.spec & SPEC_USED) && GFARAND(1000) < 10) {
            s.spec |= SPEC_USED;
            attackgoldmine(PLAYER_SPECIALMONSTERS, x, y);
        }
        // The draw stands before the unit counts, so armies are counted on few squares. The three
        // zero counts keep a second Young Dvala from joining one already there, and keep her away
        // from a Dvala or a Beholder.
        if (validterrain(s.tnr) && gameturn > 11 && terrreqok(-12, x, y) && GFARAND(1000) < 5 &&
            s.owner == PLAYER_INDEPENDENTS && countmonsters(x, y, "Dwarf") >= 1 &&
            countmonsters(x, y, "Dwarf Commander") >= 1 && countmonsters(x, y, "Young Dvala") == 0 &&
            countmonsters(x, y, "Dvala") == 0 && countmonsters(x, y, "Beholder") == 0)
            populate(x, y, "Young Dvala", 1, PLAYER_INDEPENDENTS);
    });
}

void travellingmerchant() {
    if (gameturn <= 12) return;
    // With society 2 a second draw about doubles the chance, from 2 in 350 to nearly 4 in 350.
    // That draw is made in other societies too, since society is tested after it.
    if (!(GFARAND(350) < 2 || (GFARAND(350) < 2 && society == 2))) return;
    if (!planeinuse(PLANE_ORVANDE)) return;
    const planerec& pl = plane[PLANE_ORVANDE];
    // Keeps both draw ranges below at 1 or more, as pl.w / 3 and pl.h - 2 would otherwise reach 0.
    if (pl.w < 3 || pl.h < 3) return;
    // A coast facing west in the western third; the merchant comes only where one passed the tests.
    i32 x = -1, y = -1;
    bool found = false;
    for (i32 tries = 0; tries < 50000 && !found; tries++) {
        // Starting at offset 1 leaves room for the western neighbour within the plane. With a
        // width of 40 and a height of 30, x offsets run from 1 to 13 and y offsets from 1 to 28.
        x = pl.x + 1 + GFARAND(pl.w / 3);
        y = pl.y + 1 + GFARAND(pl.h - 2);
        if (!onmap(x, y) || armyhere[x][y] != 0 || !validterrain(square[x][y].tnr)) continue;
        if (terrdata[static_cast<size_t>(square[x][y].tnr)].flags & TF_WATER) continue;
        const i32 w = x - 1;
        // The edge of the map and squares without valid terrain count as sea too.
        found = !onmap(w, y) || !validterrain(square[w][y].tnr) ||
                (terrdata[static_cast<size_t>(square[w][y].tnr)].flags & TF_WATER);
    }
    // After 50000 failed tries x and y still hold the last square tried, so only found tells
    // whether it is a coast.
    if (!found) return;
    if (popcom("Merchant", PLAYER_SPECIALMONSTERS, x, y, "") < 0) return;
    news(EV_MERCHANT);
    if (GFARAND(100) < 25) popfollowers(-2, "Golden Wizard", 1);
    if (GFARAND(100) < 25) popfollowers(-2, "White Wizard", 1);
    if (GFARAND(100) < 10) popfollowers(-2, "Ogre", 1);
    if (GFARAND(100) < 10) popfollowers(-2, "Knight", 1);
    popfollowers(-2, "Caravan Guard", funnydice(5, 2));
    popfollowers(-2, "Crossbowman", funnydice(5, 2));
}

void sealedchambers() {
    for (i32 y = 0; y < worldysize && y < MAXWORLDY; y++)
        for (i32 x = 0; x < worldxsize && x < MAXWORLDX; x++) {
            squarerec& s = square[x][y];
            // Searches the whole world, not just the main plane; SPEC_USED, set below, makes each
            // chamber open once.
            if (s.tnr != tn::UNSEALEDCHAMBER || (s.spec & SPEC_USED)) continue;
            popcom("0:God Vessel", PLAYER_HORRORS, x, y, "Serenity");
            popcom("1:God Vessel", PLAYER_HORRORS, x, y, "Harmony");
            popcom("2:God Vessel", PLAYER_HORRORS, x, y, "Tranquility");
            s.spec |= SPEC_USED;
            Dbg_printf("sealed chamber opened at %d,%d\n", x, y);
        }
}
