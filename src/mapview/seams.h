// Map-view services the game driver calls that later work builds; each does the least its service
// asks.
#pragma once

#include "base/short.h"

void initbackground();    // resets the ground-picture state; nothing to reset yet
void clearbackground();   // frees the ground pictures; none are made yet
void loadbgdata();        // loads the ground textures; none yet
void initsprinkles();     // the map decorations' point sets; none yet
void updateground();      // the ground types follow the season; nothing yet
void updatestatistics();  // records the month's statistics; none are kept yet
// The unit the map shows on the square (-1 none), its commander in *cnr; -1 until the map view's
// cache is built.
i32 mostimportantunit(i32 player, i32 x, i32 y, i32 a, i32 b, i32* cnr);
void clearmiucache();  // forgets the shown units; none are cached yet
