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
// The map-picking screen: a square the human picks on the map with the prompt; (-1, -1) when
// cancelled, and always while the map screen does not exist (as in text-only play).
void chooselocation(const char* prompt, i32* x, i32* y);
// The map view moves to (x, y), or to the commander when it stands on another plane than the one
// in view; nothing while the map view does not exist.
void centerview(i32 x, i32 y);
void maybecenterview(i32 cnr);
// The player's treasury as box lines (one per resource kind held): the income screen's summary.
void printincome(i32 p);
