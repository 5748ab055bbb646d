// Magic services the game driver and the rituals call that later work builds; each does the
// least its service asks and fakes no result.
#pragma once

#include "base/short.h"

// The scrying of a player (the scrying powers build it): a disc of radius around (x, y), and n
// squares reached by random walks of len steps. The disc is marked scried (level 3) for the
// player's team; the scattered walks reveal nothing yet.
void doscry(i32 player, i32 x, i32 y, i32 a, i32 level, f32 radius);
void doscatterscry(i32 player, i32 x, i32 y, i32 n, i32 len);
// The spell books (the spell rules build them): a unit's native level in a magic path (0 yet) and
// the spells learnt on reaching a level of a path (none yet).
i32 getnativepathlevel(i32 unr, i32 path);
void levelupspells(i32 unr, i32 path, i32 level);
// The priests' special-powers screen (the priests' rules build it); returns at once yet.
void spec_priest(i32 cnr);
// A network server learns the changed caster; nothing without a network game.
void ritualsendcaster(i32 p, i32 unr);


// The spell books of units in battle: the path boost of a unit (0 yet), a spell drawn from its
// memorised spells of that path (none yet: -1, so casters cast no spell) and whether a spell would
// do anything against a target (0 yet).
i32 getpathboost(i32 unr, i32 path);
i32 getrandomactivespell(i32 unr, i32 path);
i32 spellisuseful(i32 unr, i32 spell, i32 target);

// Services of the turn rules that later work builds; each does nothing (or answers 0) until then.
void doconscription(i32 p);                                 // a Baron's yearly conscription; none yet
void gettithes();                                           // the yearly tithes; none paid yet
void priest_freespawn(i32 p);                               // the priests' free arrivals; none yet
void learnnewspell(i32 unr, i32 path, i32 level);           // no spell is learnt yet
// Sets the knowledge level of every square within radius of (x, y) for player's team, or every
// player for player -1; a has no effect.
void revealsquares(i32 player, i32 x, i32 y, i32 a, i32 level, f32 radius);
