// Human-player screens the game driver calls that later work builds; each does the least its
// service asks and fakes no result.
#pragma once

#include "base/short.h"

void runhumanplayer(i32 p);      // the human turn on the map screen; ends at once for now
void deletemessages(i32 p);      // deletes p's read messages; there are none yet
void draw_nextcharacter();       // the hand-over box; logs the player's name for now
void draw_victory(i32 winner);   // the "Game Over" box; prints its result line for now
i32 getmondescr(i32 mnr);        // description index of a monster type by its name; below 1 none
i32 getritdescr(i32 r);          // description index of a ritual; 0 until the ritual table exists
void showstats(i32 unr, i32 p);  // the unit's information screen; returns at once for now
