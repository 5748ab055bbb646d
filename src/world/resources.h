// Player resource stocks, the monthly trade, and the checks made before a recruitment offer is
// bought; the recruitment locations and two small queries around recruiting and start positions.
#pragma once

#include "base/short.h"

// Resource kinds.
inline constexpr i32 RES_GOLD = 0;
inline constexpr i32 RES_IRON = 1;
inline constexpr i32 RES_HERBS = 2;
inline constexpr i32 RES_FUNGUS = 3;
inline constexpr i32 RES_SACRIFICES = 4;
inline constexpr i32 RES_HANDS = 5;
inline constexpr i32 RES_WEED = 6;
inline constexpr i32 RES_RUBIES = 7;  // the four gems are 7..10
inline constexpr i32 RES_TRADE = 11;  // the month's trade points
inline constexpr i32 RES_RELICS = 12;
inline constexpr i32 RES_KINDS = 13;
inline constexpr i32 RES_ANYGEMS = 14;

extern const char* const resourcename[RES_KINDS];
extern const char* const gemname[4];

// Stock of kind 0..12, the four gems together for 14, else 0. p must be 0..20.
i32 getresources(i32 p, i32 kind);
// 1 when the stock (kind 14 the gems together; other kinds above 12 count 0) is at least n.
i32 hasresources(i32 p, i32 kind, i32 n);
// Changes a stock by n, never below 0; the new stock for kind 0..12, else 0. Kind 14 spreads the
// change over the gem kinds, one draw (table generator) per gem; a loss gives up after 5,000
// draws. Nothing for a slot outside 0..20.
i32 addresources(i32 p, i32 kind, i32 n);
// The month's trade of player p by its standing order; draws GFARAND(price) for prices above 1.
void usetrade(i32 p);
// The trade order's check: nullptr when player p (0..20) may stand by order t (0 none, 1..24 the
// buy and sell orders of usetrade), else the sentence shown.
const char* tradecheck(i32 p, i32 t);
// The trade order: p's standing order becomes t when tradecheck allows it; 1 when set.
i32 settrade(i32 p, i32 t);

// Purchase check results.
inline constexpr i32 BUY_OK = 1;
inline constexpr i32 BUY_CANTPAY = -1;
inline constexpr i32 BUY_SOLDOUT = -3;
inline constexpr i32 BUY_BADARGS = -4;
inline constexpr i32 BUY_WRONGTERRAIN = -5;
inline constexpr i32 BUY_NOTMAINPLANE = -6;
inline constexpr i32 BUY_NOCONVERT = -7;

// Whether player p can buy offer k at (x, y); x < 0 skips the square tests. A BUY_ code.
i32 canbuythis(i32 p, i32 k, i32 x, i32 y);

// The recruitment order's checks at (x, y), in the order a player meets them: the square's
// recruitment this month (unless the offer is free of it), gold, iron, canbuythis, the square.
// Units of the source type a conversion offer k of p takes: its count, 1 for a commander offer
// (one commander takes one body), 0 for an offer that converts nothing.
i32 convertsneeded(i32 p, i32 k);
// A conversion offer is refused when fewer units of its source type stand on the square than
// it converts ("There are only %d %s that can be converted here.").
// nullptr when the offer may be bought, else the sentence shown (kept until the next call).
const char* recruitcheck(i32 p, i32 k, i32 x, i32 y);
// The plural of a monster name for a count, for the sentences of recruitcheck (80 bytes out);
// set by the player screens, unset the name stands as it is.
extern char* (*recruitplural)(i32 n, const char* name, char* out);
// Called for each unit a recruitment makes new (not a converted one): the i-th of n (from 1).
using recruitmade = void (*)(i32 p, i32 x, i32 y, i32 i, i32 n, i32 unr);
// The recruitment order: player p buys offer k at (x, y) when recruitcheck allows it. Each of the
// offer's units converts a unit of the source type on the square when the offer names one or is
// made new; a commander offer makes one named commander, who takes over a converted unit as his
// body. A converted unit follows nobody and keeps the damage it had taken. Then the costs are paid (nothing is
// paid, marked or sold when no unit or commander could be made), the square is marked for the month unless the offer is
// free of it, a one-time offer is sold, and the changed square and units are noted for the server. The units made or
// converted; -1 when refused.
i32 recruit(i32 p, i32 k, i32 x, i32 y, recruitmade made = nullptr);

inline constexpr int MAXRECLOC = 64;
extern i32 recloc_x[MAXRECLOC];
extern i32 recloc_y[MAXRECLOC];
extern i32 highestrecloc;  // last entry in use, -1 none
// Lists the citadels p owns, row by row, at most 64; returns how many.
i32 getrecruitlocations(i32 p);
// Squares owned by p whose terrain is named name, case ignored.
i32 terrainsowned(i32 p, const char* name);
// Smallest |dx| + |dy| to the citadel of a player 0..15 in the game other than skip; at most 999.
i32 nearestcitadel(i32 x, i32 y, i32 skip);
