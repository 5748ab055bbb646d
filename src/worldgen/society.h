// Societies (eras) of a world: the society in force, its fx pairs, and the site chances that world
// creation reads, set from the society before a world is made.
#pragma once

#include <array>

#include "base/short.h"
#include "worldgen/worldparts.h"

inline constexpr int MAXSOCIETIES = 7;  // 0 "Random", 1..6 the eras
inline constexpr int SOCFXPAIRS = 3;

// Society fx codes, numbered apart from the unit fx codes.
inline constexpr i32 fx_goldminechance = 300;
inline constexpr i32 fx_capitoliumchance = 301;
inline constexpr i32 fx_hauntedcapitoliumchance = 302;
inline constexpr i32 fx_kingscastlechance = 303;
inline constexpr i32 fx_monsterpct = 304;  // percent more (or fewer) wild monsters
inline constexpr i32 fx_banditpct = 305;   // percent more (or fewer) bandits
inline constexpr i32 fx_capitalchance = 306;

struct socfxrec {
    i32 code;  // 300..306; 0 an empty pair
    i32 value;
};

struct socrec {
    char name[32];
    socfxrec fx[SOCFXPAIRS];
};

extern const std::array<socrec, MAXSOCIETIES> socdata;

extern i16 society;  // the society in force, 0..6 (0 "Random" until a world is set up)

// The site chances one society sets (see the globals below for their meaning).
struct sitechances {
    i16 tower, graveyard, marsh, battlefield, deadforest, ancientforest, village, mine, oldie, town, templeruin,
        special, hill, library;
};
// Row s: the chances of society s; row 0 ("Random") holds the defaults.
extern const std::array<sitechances, MAXSOCIETIES> socchances;

// Site chances of world creation, set by setupsociety. Each is compared with a uniform draw
// (per mille unless the placing rule says otherwise): a larger value, a more frequent site.
extern i16 towerchance;
extern i16 graveyardchance;
extern i16 marshchance;
extern i16 battlefieldpart;
extern i16 deadforestchance;
extern i16 ancientforestchance;  // per 15,000 squares
extern i16 villagechance;
extern i16 minechance;
extern i16 oldiechance;
extern i16 townpart;
extern i16 templeruinpart;
extern i16 specialchance;
extern i16 hillpart;
extern i16 librarychance;
// worldnorthpart and worldsouthpart (the cold and hot shares of the main world) are set here too.

// The chances of society soc's row (0..6; any other value is fatal, "ss: bad socnr").
// The two world parts follow switch_northpart and switch_southpart when those are 0 or more.
void setupsociety(i32 soc);
// The value of a society code in the society in force; 0 when it has none or society is out of range.
i32 getsocfx(i32 code);
// The same for a given society.
i32 getsocfx2(i32 soc, i32 code);

// One blessing gain of player's god (nothing for player < 0): a new or raised fx pair of the
// player's blessed units, announced when announce is set. Draws from the table generator.
void gainblessfx(i32 player, i32 announce);
// doit 0: 1 when the square's settlement can shrink. doit 1: shrinks it through the server and
// returns whether it did. 0 off the map or for a terrain that cannot shrink.
i32 reducetown(i32 player, i32 x, i32 y, i32 doit);
// The monthly specials of one square: the enchantments' newcomers and the troll forests.
void executesquarespec(i32 x, i32 y);
void populatetrollforest(i32 x, i32 y);
void populaterevel(i32 x, i32 y);
void populateshepherds(i32 x, i32 y);
void populatelordwild(i32 x, i32 y);
// Conquers up to 3 unheld forests near (x, y) for player (the Heart of the Forest).
void ssforestheart(i32 player, i32 x, i32 y);
// A random monster type whose value of code is non-zero and within min..max; -1 none.
i32 getrandmonwithfx(i32 code, i32 min, i32 max);
i32 randomtotem();  // getrandmonwithfx(fx_totem, 1, 1000)
