// Moving the map view to a square or a commander, the two map screens that show the world with only
// a title box over it (picking a square, looking at the map), and the tablet interface's spacing.
#pragma once

#include "base/short.h"

extern f32 tabletspace;  // extra vertical space between buttons of the tablet interface; 0 off

// Adds a vertical space of tabletspace to the box being built when it is positive.
void TabletSpace();
// The kind of the left press going on over the map: 2 a hold of 500 ms (information), 1 a short
// click (acting), 0 none, a drag of the map (more than 24 pixels of travel) or a press held from
// before the screen opened (buttonup 0).
i32 mappresskind(i32 buttonup);
// Shows the map with a box titled title and "Exit" until Exit; a long left press or a right press
// on a square opens the army view of everything there.
void viewmap(const char* title);
