// Magic services the game driver calls that later work builds; each does the least its service
// asks and fakes no result.
#pragma once

#include "base/short.h"

void performrepeatrituals(i32 p);  // the standing rituals of p's commanders; none are cast yet
void runinfernoplayer(i32 p);      // the Inferno's turn; does nothing yet
void runhadesplayer(i32 p);        // the turn of Hades; does nothing yet
void moveallindependents(i32 p);   // the independents of a special slot move; none move yet
const char* ritualname(i32 r);     // the ritual's name; "" until the ritual table exists

// Services of the turn rules that later work builds; each does nothing (or answers 0) until then.
void executesquarespec(i32 x, i32 y);                       // the monthly specials of one square; none yet
i32 reducetown(i32 player, i32 x, i32 y, i32 doit);         // 0: no settlement is reduced yet
i32 destroyterr(i32 player, i32 x, i32 y);                  // 0: no terrain is destroyed yet
void doconscription(i32 p);                                 // a Baron's yearly conscription; none yet
void gettithes();                                           // the yearly tithes; none paid yet
void independentgeneration();                               // new independent armies; none yet
i32 checkallench();                                         // 0: no enchantment is removed yet
i32 popstring(i32 player, i32 x, i32 y, const char* text);  // 0: summon strings place nothing yet
void changeloyalty(i32 x, i32 y, i32 from, i32 to);         // nothing changes sides yet
void onerandommove(i32 unr);                                // random movers stay put yet
void independentmove(i32 x, i32 y, i32 a, u32 mtmask);      // independents stay put yet
i32 comcanburnforest(i32 cnr);                              // 0: no army can burn forests yet
void sum_burn(i32 player, i32 cnr);                         // nothing is set alight yet
void priest_freespawn(i32 p);                               // the priests' free arrivals; none yet
void learnnewspell(i32 unr, i32 path, i32 level);           // no spell is learnt yet
// Sets the knowledge level of every square within radius of (x, y) for player's team, or every
// player for player -1; a has no effect.
void revealsquares(i32 player, i32 x, i32 y, i32 a, i32 level, f32 radius);
