// Scripted map events: the triggers of the world record's event list tested once at the start of a
// new game and once at each month's end, the effects they apply, the position codes they use and
// the ritual events tested after a cast. Every chance is drawn from the table generator.
#pragma once

#include "base/short.h"

// Trigger codes of the event list (worldrec trigger; 0 ends the list, 65535 is spent).
enum eventtrigger : u16 {
    TRIG_START = 1,         // start of a new game, with a chance
    TRIG_RECURRING = 2,     // every period months
    TRIG_TURN = 3,          // in one month
    TRIG_ITEMLOC = 4,       // a unit on a square carries an item
    TRIG_OWNSLOC = 5,       // a square is owned by a player
    TRIG_OWNSTERR = 6,      // a player owns min..max squares of a terrain
    TRIG_HASMON = 7,        // a player has min..max units of a type
    TRIG_ONFLAG = 8,        // a player's unit stands on a flagged square
    TRIG_COMLOC = 9,        // a (named) commander is near a square
    TRIG_OWNSLOCTERR = 10,  // as TRIG_OWNSLOC, and the square has a terrain
    TRIG_CHAIN = 11,        // when the event before it fired in the same pass
    TRIG_CHANCE = 12,       // a chance every pass until it fires
    TRIG_ONECHANCE = 13,    // a chance in the first pass only
    TRIG_CLASSTERR = 14,    // every square of a terrain owned by a class, each with a chance
    TRIG_RITUAL = 15,       // a ritual was cast (runritualevents)
};

// Effect codes (worldrec effect).
enum eventeffect : i16 {
    EFF_KILLSQUARE = 1,
    EFF_NEWCOM = 2,
    EFF_RENAMECOM = 3,
    EFF_EQUIP = 4,
    EFF_NEWUNITS = 5,
    EFF_KILLPLAYERUNITS = 6,
    EFF_MESSAGE = 7,
    EFF_TERRAIN = 8,
    EFF_FOUNDITEM = 9,
    EFF_GOLD = 10,  // 10..20 add a resource (see eventresourcekind)
    EFF_LASTRESOURCE = 20,
    EFF_TAKESQUARE = 21,
    EFF_UNITOWNER = 22,
    EFF_NEWSPELLS = 23,
};

// Who and where set off the event being applied: a player slot (16 nobody) and a square (-1, -1
// none); reset at the start of each pass, set by the triggers that name them.
extern i32 triggerplayer, triggerx, triggery;
// The last position fixeventpos resolved ((-1, -1) at start); lives for the whole run, not saved.
extern i32 ev_lastx, ev_lasty;

// Tests every event once (the start pass when gameturn is -1, else a month's pass), applies the
// effects of those that fire at once, in list order, then removes dead players. Called by the turn
// driver once when a new game starts and at the end of every month.
void runallevents();
// Applies event e's effect for the current trigger player and square.
void executeevent(i32 e);
// Resolves a position pair in place: (-1, -1) the last one, (-2, -2) a random square (x, then y
// drawn), (-3, -3) a random land square (up to 50,000 tries; (-1, -1) when none), (-4, p) the
// citadel of p (-1 the trigger player), (-5, -5) the trigger square; anything else unchanged. The
// result becomes the last position.
void fixeventpos(i32* x, i32* y);
// Marks event e spent; a negative or out-of-range e does nothing.
void removeevent(i32 e);
// Tests the ritual events (and their chains) for ritual rnr cast by unit unr; never spends them.
void runritualevents(i32 unr, i32 rnr);
// The resource kind an effect of 10..20 adds to, -1 for other codes.
i32 eventresourcekind(i32 effect);
