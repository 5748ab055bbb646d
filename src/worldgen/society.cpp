// The society table and the site chances it sets.
#include "worldgen/society.h"

#include "world/classes.h"
#include "worldgen/worldswitches.h"

#include <algorithm>

#include "base/dbg.h"
#include "base/random.h"
#include "gui/dialogs.h"
#include "world/army.h"
#include "world/conquest.h"
#include "world/creation.h"
#include "world/deadgems.h"
#include "world/fx.h"
#include "world/monster.h"
#include "world/players.h"
#include "world/rulehooks.h"
#include "world/square.h"
#include "world/squares.h"
#include "world/orders.h"

// clang-format off
const std::array<socrec, MAXSOCIETIES> socdata = {{
//     name                        fx pairs
    {"Random",                 {}},
    {"Dark Ages",              {{fx_goldminechance, 100}, {fx_monsterpct, 50}, {fx_banditpct, -50}}},
    {"Agricultural",           {{fx_goldminechance, 25}, {fx_banditpct, 200}}},
    {"Empire",                 {{fx_capitoliumchance, 100}, {fx_monsterpct, -50}, {fx_banditpct, -75}}},
    {"Fallen Empire",          {{fx_hauntedcapitoliumchance, 100}, {fx_banditpct, 50}}},
    {"Monarchy",               {{fx_kingscastlechance, 100}, {fx_monsterpct, 25}}},
    {"Dawn of a New Empire",   {{fx_capitalchance, 100}, {fx_monsterpct, -25}, {fx_banditpct, -50}}},
}};
// clang-format on

i16 society;

// The site chances of each society; row 0 ("Random") holds the defaults that the other eras vary.
// clang-format off
constexpr std::array<sitechances, MAXSOCIETIES> socchances = {{
//         tower grave marsh battle deadf ancient village mine oldie town temple special hill library
    /* 0 */ {15,   7,    60,   250,   20,   25,     100,    140,  2,   200,   400,   300,   350,   750},  // Random
    /* 1 */ { 7,   7,   120,   250,   40,   50,      75,    140,  8,    50,   400,   600,   350,   187},  // Dark Ages
    /* 2 */ {15,   7,    60,   250,   20,   25,     150,    140,  4,    40,   400,   300,   350,   375},  // Agricultural
    /* 3 */ { 7,  10,    30,   250,   20,   12,     100,    140,  2,   300,   400,   300,   350,   750},  // Empire
    /* 4 */ { 7,  21,    60,   800,   60,   37,      50,    105,  6,   200,   800,   600,   350,   750},  // Fallen Empire
    /* 5 */ {30,   7,    60,   250,   20,   25,     100,    210,  2,   200,   400,   300,   350,  1125},  // Monarchy
    /* 6 */ {15,   7,    60,   250,   20,   12,     100,    140,  2,   250,   400,   300,   350,   937},  // Dawn of a New Empire
}};
// clang-format on

inline constexpr i32 DEFAULTNORTHPART = 25;  // percent of the main world that is arctic
inline constexpr i32 DEFAULTSOUTHPART = 35;  // percent that is hot

i16 towerchance = socchances[0].tower;
i16 graveyardchance = socchances[0].graveyard;
i16 marshchance = socchances[0].marsh;
i16 battlefieldpart = socchances[0].battlefield;
i16 deadforestchance = socchances[0].deadforest;
i16 ancientforestchance = socchances[0].ancientforest;
i16 villagechance = socchances[0].village;
i16 minechance = socchances[0].mine;
i16 oldiechance = socchances[0].oldie;
i16 townpart = socchances[0].town;
i16 templeruinpart = socchances[0].templeruin;
i16 specialchance = socchances[0].special;
i16 hillpart = socchances[0].hill;
i16 librarychance = socchances[0].library;

// Copies one row of socchances into the globals above and settles the north and south parts. It
// does not set society itself, so getsocfx goes on answering for the old society until that is set
// too.
void setupsociety(i32 soc) {
    // A map file names the society too, so a number outside the table must stop here rather than
    // read past it.
    bug2(soc < 0 || soc >= MAXSOCIETIES, "ss: bad socnr");
    const sitechances& c = socchances[soc];
    towerchance = c.tower;
    graveyardchance = c.graveyard;
    marshchance = c.marsh;
    battlefieldpart = c.battlefield;
    deadforestchance = c.deadforest;
    ancientforestchance = c.ancientforest;
    villagechance = c.village;
    minechance = c.mine;
    oldiechance = c.oldie;
    townpart = c.town;
    templeruinpart = c.templeruin;
    specialchance = c.special;
    hillpart = c.hill;
    librarychance = c.library;
    worldnorthpart = switch_northpart >= 0 ? switch_northpart : DEFAULTNORTHPART;
    worldsouthpart = switch_southpart >= 0 ? switch_southpart : DEFAULTSOUTHPART;
}

// A code the society does not list gives 0, as does a number outside the table, so callers need no
// test of their own. Dark Ages with fx_banditpct gives -50; Random gives 0 for any code.
i32 getsocfx2(i32 soc, i32 code) {
    if (soc < 0 || soc >= MAXSOCIETIES) return 0;
    for (const socfxrec& f : socdata[soc].fx)
        if (f.code == code) return f.value;
    return 0;
}

i32 getsocfx(i32 code) { return getsocfx2(society, code); }

namespace {

// One row of the blessing table: what a draw gains.
struct blessgain {
    i32 code, step, cap;
    const char* announcement;
};
// Rows are drawn evenly, so the doubled 112 row takes two common draws in five. As this table is
// used for 90 draws in 100, that is 36 percent of all draws.
constexpr blessgain commongains[5] = {
    {40, 1, 99999, "Blessed units will now receive increased Morale"},
    {112, 1, 9, "Blessed units will now receive more Hit Points"},
    {112, 1, 9, "Blessed units will now receive more Hit Points"},
    {18, 1, 3, "Blessed units will now receive increased Magic Resistance"},
    {42, 1, 1, "Blessed units will now receive increased Strength"},
};
// Code 42 stands here with cap 2 and above with cap 1, so a value of 2 is reached only through
// this table; the common row then counts as full.
constexpr blessgain raregains[5] = {
    {42, 1, 2, "Blessed units will now receive increased Strength"},
    {19, 1, 2, "Blessed units will now receive increased Armor"},
    {fx_awe, 1, 3, "Blessed units will now receive Awe"},
    {fx_fireshield, 2, 3, "Blessed units will now receive a Fire Shield"},
    {114, 1, 1, "Blessed units will now receive Pierce Resistance"},
};

// n units of the named type for owner on (x, y), following nobody.
void popunits(i32 n, const char* name, i32 owner, i32 x, i32 y) {
    const i32 mnr = monname2nbr(name, 0);
    if (mnr < 0 || n <= 0 || x < 0 || y < 0) return;
    for (i32 k = 0; k < n; k++) newunit(x, y, owner, -1, mnr);
    calcarmyhere(x, y);
}

// Gives -1 for a square off the map or an owner outside 0..15; the callers stop on it before using
// the owner as an index or handing it to popunits.
i32 squareowner(i32 x, i32 y) {
    const i32 o = onmap(x, y) ? square[x][y].owner : -1;
    return o >= 0 && o < 16 ? o : -1;
}

}  // namespace

// Draws a gain and looks for its code in the player's pairs, which lie packed from the front up to
// the first code 0. A new code takes that free pair, a known one is raised, and one already at its
// cap leads to another draw.
void gainblessfx(i32 player, i32 announce) {
    if (player < 0 || player >= MAXPLAYERS) return;
    cultrec& c = cult[player];
    playerfxchanged();  // the blessed units' totals change with the player's blessings
    for (;;) {
        const bool common = GFARAND(100) > 9;
        const blessgain& g = common ? commongains[GFARAND(5)] : raregains[GFARAND(5)];
        if (announce) bulletin2(2000, "%s", g.announcement);
        c.blesscount++;
        bool again = false;
        for (i32 i = 0; i < 8; i++) {
            fxpair& f = c.bless[i];
            if (f.code == 0) {
                f.code = g.code;
                f.value = g.step;
                // The pair after the new one may hold an old code, so it is closed here to keep
                // the end mark; the eighth pair has none after it.
                if (i + 1 < 8) c.bless[i + 1].code = 0;
                return;
            }
            if (f.code == g.code) {
                if (f.value < g.cap) {
                    // The step may pass the cap: a Fire Shield at 2 would go by its step of 2 to
                    // 4, and is cut to 3.
                    f.value = std::min(f.value + g.step, g.cap);
                    Dbg_printf("old blessfx %d incr to %d\n", g.code, f.value);
                    return;
                }
                again = true;
                break;
            }
        }
        if (!again) return;  // every pair holds another code
    }
}

// Finds the terrain one stage down and, unless doit is 0, puts it there; with doit 0 a result of 1
// just says that the square can be reduced. Repeated calls walk down the cases: 9 goes to 17, 18,
// 7, 5 and then 0, or 117 on ground 3.
i32 reducetown(i32 player, i32 x, i32 y, i32 doit) {
    (void)player;  // the order under way sends the change for its player
    if (!onmap(x, y)) return 0;
    const i32 t = getterrain(x, y);
    i32 to = -1;
    bool alwaysone = false;
    switch (t) {
        case 5:
        case 6:
            to = square[x][y].ground == 3 ? 117 : 0;
            break;
        case 7:
        case 8:
            to = 5;
            break;
        case 9:
            to = 17;
            break;
        case 17:
            to = 18;
            break;
        case 207:
            to = 17;
            break;
        case 18:
        case 199:
        case 206:
            to = 7;
            break;
        case 70:
        case 78:
            // Answered before the draw below, so asking does not move the generator on.
            if (!doit) return 1;
            to = 5 + GFARAND(2);
            alwaysone = true;
            break;
        case 79:
        case 80:
        case 81:
        case 82:
            to = 161 + (t - 79);
            alwaysone = true;
            break;
        case 109:
        case 161:
        case 162:
        case 163:
            to = 0;
            alwaysone = true;
            break;
        default:
            return 0;
    }
    if (!doit) return 1;
    const i32 r = alterterrainif(x, y, t, t, to);
    return alwaysone ? 1 : r;
}

void executesquarespec(i32 x, i32 y) {
    if (x < 0 || y < 0) return;
    // This count gates the three functions that need an enchantment; each then asks for its own
    // kind, 2, 1 and 3 in turn, under the square's owner. The troll forest goes by terrain, so it
    // stands outside the gate.
    if (hook_countsquareench(-1, -1, x, y) > 0) {
        populateshepherds(x, y);
        populaterevel(x, y);
        populatelordwild(x, y);
    }
    populatetrollforest(x, y);
}

void populateshepherds(i32 x, i32 y) {
    const i32 o = squareowner(x, y);
    if (o < 0 || hook_countsquareench(o, 2, x, y) <= 0) return;
    if (GFARAND(100) <= 32) popunits(halfdie(4), "Forest Shepherd", o, x, y);
}

void populaterevel(i32 x, i32 y) {
    const i32 o = squareowner(x, y);
    if (o < 0 || hook_countsquareench(o, 1, x, y) <= 0) return;
    if (GFARAND(100) < 45) {
        if (GFARAND(2) == 0)
            popunits(halfdie(6), "Maenad", o, x, y);
        else
            popunits(halfdie(3), "Satyr", o, x, y);
    }
    if (GFARAND(100) <= 4 && countmonsters(x, y, "Hamadryad") == 0) popunits(1, "Hamadryad", o, x, y);
}

void populatelordwild(i32 x, i32 y) {
    const i32 o = squareowner(x, y);
    if (o < 0 || hook_countsquareench(o, 3, x, y) <= 0) return;
    if (GFARAND(100) < 50) return;
    // Up to ten squares within 3 in each direction are tried; the first of terrain 2 or 4 gets one
    // group and ends the call. A square off the map has terrain -1 and fails by itself.
    for (i32 t = 0; t < 10; t++) {
        const i32 tx = x + GFARAND(7) - 3, ty = y + GFARAND(7) - 3;
        const i32 terr = getterrain(tx, ty);
        if (terr != 2 && terr != 4) continue;
        const i32 r = GFARAND(8);
        if (r <= 1)
            popunits(halfdie(4), "Wolf", o, tx, ty);
        else if (r <= 3)
            popunits(halfdie(4), "Deer", o, tx, ty);
        else if (r == 4)
            popunits(halfdie(4), "Snake", o, tx, ty);
        else if (r == 5)
            popunits(halfdie(2), "Moose", o, tx, ty);
        else if (r == 6)
            popunits(halfdie(2), "Bear", o, tx, ty);
        else
            popunits(halfdie(3), "Boar", o, tx, ty);
        return;
    }
}

void populatetrollforest(i32 x, i32 y) {
    const i32 t = getterrain(x, y);
    if (t != 130 && t != 131) return;
    const i32 o = squareowner(x, y);
    if (o < 0) return;
    if (playerclass[o] != 14) {
        // Under an owner of another class the forest fades: 10 chances in 100 per call to become 2
        // (from 130) or 4 (from 131), and nothing grows meanwhile.
        if (GFARAND(100) <= 9) putterrain(x, y, t == 130 ? 2 : 4);
        return;
    }
    i16* dead = square[x][y].dead;
    // Half the calls go through the units made from corpses, a quarter (half of the rest) through
    // the plants and fungi, and the last quarter do nothing.
    if (GFARAND(100) < 50) {
        // Ten percent per corpse of the kind: 3 give 30 percent, 10 or more are certain. The roll
        // comes before removedead, so a corpse is spent only on a success, and no unit comes
        // without one.
        if (GFARAND(100) < dead[1] * 10 && removedead(x, y, 1, 1)) popunits(1, "Carrion Manikin", o, x, y);
        if (GFARAND(100) < dead[3] * 10 && removedead(x, y, 3, 1)) popunits(1, "Carrion Stalker", o, x, y);
        if (GFARAND(100) < 7 && removedead(x, y, 3, 1)) popunits(1, "Carrion Stalker", o, x, y);
        if (GFARAND(100) < dead[4] * 10 && removedead(x, y, 4, 1)) popunits(1, "Carrion Beast", o, x, y);
    } else if (GFARAND(100) <= 49) {
        if (GFARAND(100) < 15 && countmonsters(x, y, "Shadow Tree") == 0) popunits(1, "Shadow Tree", o, x, y);
        if (GFARAND(100) < 2) popunits(1, "Shadow Tree", o, x, y);
        if (GFARAND(100) < 5) popunits(die(3), "Venus Trap", o, x, y);
        // The chance starts above three corpses: 3 give 0 percent, 4 give 3 and 13 give 30.
        if (GFARAND(100) < 3 * getdead(x, y, -1) - 9 && removedead(x, y, -1, 1)) popunits(1, "Death Fungus", o, x, y);
        if (GFARAND(100) < 7) popunits(die(2), innorth(x, y) ? "Snow Fungus" : "Devil Fungus", o, x, y);
        if (GFARAND(100) < (countmonsters(x, y, "Blood Fungus") == 0 ? 20 : 5)) popunits(1, "Blood Fungus", o, x, y);
    }
}

void ssforestheart(i32 player, i32 x, i32 y) {
    if (x < 0 || y < 0) return;
    i32 conquered = 0;
    const auto tryat = [&](i32 tx, i32 ty) {
        // The terrain test comes first since it also rejects squares off the map (-1), which must
        // not index square or armyhere.
        if (getterrain(tx, ty) != 2 || square[tx][ty].owner == player || armyhere[tx][ty] != 0) return;
        conqueredsquare(tx, ty, player);
        conquered++;
    };
    tryat(x + GFARAND(3) - 1, y + GFARAND(3) - 1);
    for (i32 i = 1; i <= 24 && conquered < 3; i++) {
        // The reach widens with the tries: i of 1 and 2 gives 1, 3 to 5 gives 2, 6 to 8 gives 3,
        // and from 9 on it stays at 4.
        const i32 r = std::min(4, i / 3 + 1);
        const i32 tx = x + GFARAND(2 * r + 1) - r;
        tryat(tx, y + GFARAND(2 * r + 1) - r);
    }
}

// Goes over the monsters twice, first to count those that fit and then to find the one drawn, so
// all of them are equally likely for a single draw. When none fits it returns -1 and draws
// nothing.
i32 getrandmonwithfx(i32 code, i32 min, i32 max) {
    const auto fits = [&](i32 m) {
        // 0 stands for a monster without the effect, so it is refused even when min to max
        // includes 0.
        const i32 v = getmonfx(m, code);
        return v != 0 && v >= min && v <= max;
    };
    i32 count = 0;
    for (i32 m = 0; m <= highestmonster; m++) count += fits(m);
    if (count == 0) return -1;
    i32 k = GFARAND(count);
    for (i32 m = 0; m <= highestmonster; m++) {
        // k goes down only on a fitting monster, as && skips it otherwise: with k = 2 the third
        // one is returned.
        if (fits(m) && k-- == 0) return m;
    }
    bug("grmwf");
    return -1;
}

i32 randomtotem() { return getrandmonwithfx(fx_totem, 1, 1000); }
