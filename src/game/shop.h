// The month's recruitment offers of every player: the static offer tables of the classes and of
// the special locations, the class heroes, and the rules that roll the month's list and the
// monthly hero.
#pragma once

#include "base/short.h"
#include "world/players.h"

inline constexpr int SHOPCLASSES = 100;   // classes the offer table has room for
inline constexpr int SHOPROWS = MAXSHOP;  // offers per class
inline constexpr int LOCSHOPROWS = 100;   // location offers
inline constexpr int SHOPLIMITERS = 5;    // conditions per offer
inline constexpr int SHOPXCOST = 5;       // further-cost entries: (kind, amount) pairs, kind -1 ends
inline constexpr i32 LOCSHOP_END = -999;  // loc of the record that ends the location table
inline constexpr int HEROESPERCLASS = 4;

// Class effects the offers read.
inline constexpr i32 fx_shopbasic = 222;
inline constexpr i32 fx_shopextra = 223;
inline constexpr i32 fx_shophero = 224;
inline constexpr i32 fx_shopassassin = 225;

// One offer of a static table.
struct shoprec {
    char name[48];                    // monster type; empty ends a class's list
    i32 chance;                       // percent per month; 100 and more: always
    i32 nbr;                          // units per purchase; -1 one commander with a personal name
    i32 price;                        // gold
    i32 prand;                        // funnydie(prand) is added to the price
    i32 iron;                         // iron
    i32 flags;                        // SHOP_ bits
    i16 xcost[SHOPXCOST];             // (resource kind, amount) pairs, kind -1 ends
    char limiters[SHOPLIMITERS][48];  // "+type", "-type" or "=type"; empty ends
};

// An offer tied to a kind of location: a terrain number or a negative terrain requirement.
struct locshoprec {
    i32 loc;  // LOCSHOP_END ends the table
    shoprec offer;
};

// A possible hero of a class.
struct herorec {
    char name[48];  // empty in all data
    char mon[48];   // monster type; empty: no hero
    i32 terr[4];    // arrival terrains, -1 ends; a first -1 means any terrain
    i32 unused;
    i32 flags;  // 1 only on a kind-1 roll, 2 only on a kind-3 roll
};

extern shoprec shopdata[SHOPCLASSES][SHOPROWS];  // [class][offer]
extern locshoprec locshop[LOCSHOPROWS];
extern herorec herodata[SHOPCLASSES][HEROESPERCLASS];

// The built-in tables as rows (shoptable.cpp), for initshops and the table test.
struct shoprow {
    i32 cls;  // class, or the location of a location offer
    const char* name;
    i32 chance, nbr, price, prand, iron, flags;
    i16 xcost[SHOPXCOST];
    const char* limiters[SHOPLIMITERS];
};
struct herorow {
    i32 cls;
    const char* mon;
    i32 terr[4];
    i32 flags;
};
extern const shoprow classshoprows[];
extern const int classshoprowcount;
extern const shoprow locshoprows[];
extern const int locshoprowcount;
extern const herorow heroesrows[];
extern const int heroesrowcount;

// Fills the three tables with the built-in offers and heroes (every earlier content is dropped).
void initshops();

// Appends an offer to class cls's static list (no further costs, no conditions) and ends the list
// after it; its index, or -1 for a bad class, an empty name or a full list (127 offers and the
// empty record that ends them).
i32 addshopdata(i32 cls, const char* name, i32 chance, i32 nbr, i32 price, i32 prand, i32 iron, i32 flags);
// Appends an offer to p's month's list; its index, or -1 (a full list, an unknown type: a line on
// standard error). xcost may be null; loc is the location offer's location, 0 for none; from the
// converted-from type, null or "" for none.
i32 addshopitem(i32 nbr, const char* name, i32 price, i32 iron, i32 named, i32 flags, i32 p, i32 sign, const i16* xcost,
                i32 loc, const char* from);
// Posts the "Recruitment Offer" message of p's last offer; -1 for p < 0 or an empty list.
i32 newshopmsg(i32 p);
// Rolls one table offer for p (table generator) and adds it when it comes up.
void processshopdata(i32 p, const shoprec& rec, i32 temples, i32 libraries, i32 loc);
// Rebuilds p's offers for the month and merges the month's offer messages.
void createshoplist(i32 p);
// Index 0..3 of a random hero of p's class eligible for a roll of kind (table generator); -1 none.
i32 getclasshero(i32 p, i32 kind);
// The monthly hero roll of p (table generator); 1 when a hero arrived.
i32 herocreation(i32 p);
