// The society table and the site chances it sets.
#include "magic/society.h"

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

// These starting values repeat the baseline that setupsociety writes, so a changed default has to
// be changed in both places.
i16 towerchance = 15;
i16 graveyardchance = 7;
i16 marshchance = 60;
i16 battlefieldpart = 250;
i16 deadforestchance = 20;
i16 ancientforestchance = 25;
i16 villagechance = 100;
i16 minechance = 140;
i16 oldiechance = 2;
i16 townpart = 200;
i16 templeruinpart = 400;
i16 specialchance = 300;
i16 hillpart = 350;
i16 librarychance = 750;

void setupsociety(i32 soc) {
    // A map file names the society too, so a number outside the table must stop here rather than
    // read past it.
    bug2(soc < 0 || soc >= MAXSOCIETIES, "ss: bad socnr");
    // Every setting goes back to its baseline first, since the cases below list few of them.
    // Without this, a world set up as Monarchy after Fallen Empire would keep battlefieldpart at
    // 800 instead of 250.
    towerchance = 15;
    graveyardchance = 7;
    marshchance = 60;
    battlefieldpart = 250;
    deadforestchance = 20;
    ancientforestchance = 25;
    villagechance = 100;
    minechance = 140;
    oldiechance = 2;
    townpart = 200;
    templeruinpart = 400;
    specialchance = 300;
    hillpart = 350;
    // A negative switch means no choice was made and gives the default of 25; 0 is a real choice
    // and is kept. The south part works the same way with 35, and no society changes either.
    worldnorthpart = switch_northpart >= 0 ? switch_northpart : 25;
    librarychance = 750;
    worldsouthpart = switch_southpart >= 0 ? switch_southpart : 35;
    // Society 0 has no case and keeps the plain baseline.
    switch (soc) {
        case 1:  // Dark Ages
            towerchance = 7;
            villagechance = 75;
            townpart = 50;
            marshchance = 120;
            minechance = 140;
            ancientforestchance = 50;
            oldiechance = 8;
            deadforestchance = 40;
            specialchance = 600;
            // A quarter of the baseline 750, rounded down from 187.5. The other societies scale it
            // too: 375 is half, 1125 one and a half times, 937 one and a quarter.
            librarychance = 187;
            break;
        case 2:  // Agricultural
            villagechance = 150;
            townpart = 40;
            oldiechance = 4;
            librarychance = 375;
            break;
        case 3:  // Empire
            marshchance = 30;
            towerchance = 7;
            townpart = 300;
            graveyardchance = 10;
            ancientforestchance = 12;
            break;
        case 4:  // Fallen Empire
            battlefieldpart = 800;
            towerchance = 7;
            graveyardchance = 21;
            oldiechance = 6;
            // Three quarters of the baseline 140, while graveyardchance above is three times its
            // baseline of 7.
            minechance = 105;
            templeruinpart = 800;
            villagechance = 50;
            deadforestchance = 60;
            specialchance = 600;
            ancientforestchance = 37;
            break;
        case 5:  // Monarchy
            towerchance = 30;
            townpart = 200;
            librarychance = 1125;
            minechance = 210;
            break;
        case 6:  // Dawn of a New Empire
            townpart = 250;
            ancientforestchance = 12;
            librarychance = 937;
            break;
        default:
            break;
    }
}

i32 getsocfx2(i32 soc, i32 code) {
    // Unlike setupsociety, a number outside the table is no error here and simply has no effects.
    if (soc < 0 || soc >= MAXSOCIETIES) return 0;
    // The first pair with the code wins. Dark Ages gives -50 for fx_banditpct; Monarchy does not
    // list it and gives 0, so callers cannot tell a missing effect from a zero one.
    for (const socfxrec& f : socdata[soc].fx)
        if (f.code == code) return f.value;
    return 0;
}

// Reads the global society, which setupsociety does not set: whoever calls that must store the
// number as well.
i32 getsocfx(i32 code) { return getsocfx2(society, code); }
