// The society table and the site chances it sets.
#include "worldgen/society.h"

#include "worldgen/worldswitches.h"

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

i32 getsocfx2(i32 soc, i32 code) {
    if (soc < 0 || soc >= MAXSOCIETIES) return 0;
    for (const socfxrec& f : socdata[soc].fx)
        if (f.code == code) return f.value;
    return 0;
}

i32 getsocfx(i32 code) { return getsocfx2(society, code); }
