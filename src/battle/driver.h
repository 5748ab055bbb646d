// The battle driver: every battle that is due on the world map set up, fought and applied to the
// world, and the aftermath of a battle.
#pragma once

#include "base/short.h"

// Fights every battle that is due, square by square, until no square is contested.
void doallfights();
// Before a battle shown live: the map view follows the one human player (the menu backdrop when
// there is none or several) and the box "%s attacking %s" names the sides.
void announcebattle();
// Puts back or kills the units that left the battle, sends banished units away, settles swallowed
// units.
void charmaftermath(i32 x, i32 y, i32 winner);
// End-of-battle clean-up of the units of (x, y): regenerators, tag-alongs, experience, mirrors.
void fightaftermath(i32 x, i32 y);
// Holds aside every unit that is not on (x, y), so that only the battle's units exist while it is
// fought (the driver calls it before each battle unless in pad mode).
void savenonparticipants(i32 x, i32 y);
// While a battle is fought, the units that take no part are held aside; this puts them back into
// the unit table. The driver calls it after each battle; the fatal exit calls it so that a stop
// during a battle never loses them. Nothing when none are held.
void restorenonparticipants();
// Number of units held aside now (0 outside a battle).
i32 heldnonparticipants();
