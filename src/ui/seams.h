// Human-player screens the game driver calls that later work builds; each does the least its
// service asks and fakes no result.
#pragma once

#include "base/short.h"
#include "ui/unitinfo.h"  // showstats, the unit information screen

void runhumanplayer(i32 p);      // the human turn on the map screen; ends at once for now
void deletemessages(i32 p);      // deletes p's read messages; there are none yet
// The notice "<name>'s turn" before a human player's turn, over the menu backdrop.
void draw_nextcharacter();
// The end of the game for winner (a slot, or 999 when everyone was defeated): the "Game Over" box,
// or a message to every reader on a dedicated server. Returns the last tune change's result.
i32 draw_victory(i32 winner);
i32 getmondescr(i32 mnr);        // description index of a monster type by its name; below 1 none
i32 getritdescr(i32 r);          // description index of a ritual; 0 until the ritual table exists
// The map-picking screen: 1 with the square the human clicked on the map under a box titled
// prompt; 0 with (-1, -1) when he cancelled.
i32 chooselocation(const char* prompt, i32* x, i32* y);
// Centres the view on the commander only when he stands on another plane than the one shown.
void maybecenterview(i32 cnr);
// The army view of square (x, y) as viewer sees it (-1: every unit); shows nothing for now.
i32 viewarmy(i32 viewer, i32 x, i32 y, i32 mode);
// The player's treasury as box lines (one per resource kind held): the income screen's summary.
void printincome(i32 p);
// Joins the later messages of player with that title to the first one; there are no messages to
// join until the player messages are built.
void mergemessages(i32 player, const char* title);
// Centres the map view on the square (clamped to 1 .. size - 1), showing its plane; the 2-D
// particles are emptied when the view moved a whole square or changed plane.
void centerview(i32 x, i32 y);
// Commander com uses the power of the special location at (x, y); nothing until the location
// powers are built.
void usesquare(i32 x, i32 y, i32 com);
