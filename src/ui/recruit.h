// The recruitment screen: the month's offers at one of the player's citadels, bought through the
// recruitment order.
#pragma once

#include "base/short.h"

// Runs the screen until Exit. x -1 selects the player's citadel when it is a recruit location,
// else the first; otherwise the location at (x, y), none when it is not one. Nothing for a
// negative player or one without recruit locations.
void showshopscreen(i32 player, i32 x, i32 y);
// One offer line of the box being built: the monster's sprite (mnr >= 0), the count, the name as
// a button id in colour mode colour (0 dimmed, 1 plain, 2 green, 3 blue) with the tooltip popup,
// and up to three cost pairs (kind -1 or cost 0: none) in columns from the right of width.
void printshopitem(i32 id, f32 width, i32 columns, i32 count, i32 mnr, const char* name, i32 kind1, i32 cost1,
                   i32 kind2, i32 cost2, i32 kind3, i32 cost3, const char* popup, i32 colour);
// The recruitment screen's purchase: offer k at (x, y) through the recruitment order, its refusal
// shown for a second. The units made or converted, -1 when refused.
i32 buyshopitem(i32 player, i32 k, i32 x, i32 y);
