// The squares whose hasowned a slot's turn end may change: those the slot owns and those it owned
// within the last 100 turns. Every other square of the grid already holds 100 or 255 there and is
// owned by someone else, so the turn end leaves it as it is. A list per slot, kept by every write
// of a square's owner, lets the turn end visit those squares alone instead of the whole grid.
#pragma once

#include "base/short.h"

// Square (x, y)'s owner was written: the square goes on its new owner's list.
void squareownerwritten(i32 x, i32 y);
// Square records were written whole (a load): every list is made again at its slot's next turn
// end, from the whole grid.
void hasownedforget();
// One more turn of player's hasowned over the grid: a count below 100 goes up by one, and the
// squares player owns go to 0. Nothing for a player outside 0..20.
void hasownedturn(i32 player);
