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
