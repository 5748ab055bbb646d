// Magic services the game driver and the rituals call that later work builds; each does the
// least its service asks and fakes no result.
#pragma once

#include "base/short.h"

struct caststate;


// The ritual codes of summoning, of the caster and units and of the world (performed in list
// order by executeritual). 1 performed, 0 not performed (a parameter), below 0 the cast aborts.
// None is performed yet: every code answers 0.
i32 performritualcode(caststate& s, i32 code, i64 value);
// Summoning at the caster with a control value, and at a square for an owner; count -1 makes one
// commander. Nothing is created yet.
void summoning2(i32 unit, const char* name, i32 control, i32 count, i32 failowner);
void farsummoning(i32 unit, const char* name, i32 count, i32 owner, i32 x, i32 y);
// Bookkeeping after any performed power; nothing yet.
void performedritual(i32 cnr);
// The slave hunt of a commander; does nothing yet.
void sum_slavehunt(i32 cnr);
// Interactive targeting of a human's cast: a cancelled pick gives (-1, -1) / -1, as now always.
void ritualchooselocation(const char* prompt, i32* x, i32* y);
i32 ritualchooseunit(const char* prompt, i32 x, i32 y);
void ritualcenterview(i32 x, i32 y);
void ritualcentercom(i32 cnr);
// A network server learns the changed caster; nothing without a network game.
void ritualsendcaster(i32 p, i32 unr);


// The spell books of units in battle: the path boost of a unit (0 yet), a spell drawn from its
// memorised spells of that path (none yet: -1, so casters cast no spell) and whether a spell would
// do anything against a target (0 yet).
i32 getpathboost(i32 unr, i32 path);
i32 getrandomactivespell(i32 unr, i32 path);
i32 spellisuseful(i32 unr, i32 spell, i32 target);

// Services of the turn rules that later work builds; each does nothing (or answers 0) until then.
i32 destroyterr(i32 player, i32 x, i32 y);                  // 0: no terrain is destroyed yet
void doconscription(i32 p);                                 // a Baron's yearly conscription; none yet
void gettithes();                                           // the yearly tithes; none paid yet
i32 checkallench();                                         // 0: no enchantment is removed yet
i32 comcanburnforest(i32 cnr);                              // 0: no army can burn forests yet
void sum_burn(i32 player, i32 cnr);                         // nothing is set alight yet
void priest_freespawn(i32 p);                               // the priests' free arrivals; none yet
void learnnewspell(i32 unr, i32 path, i32 level);           // no spell is learnt yet
// Sets the knowledge level of every square within radius of (x, y) for player's team, or every
// player for player -1; a has no effect.
void revealsquares(i32 player, i32 x, i32 y, i32 a, i32 level, f32 radius);
