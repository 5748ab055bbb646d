// The human player's screens the game driver calls: the turn on the map screen, the notices and
// the end of the game, the map pickers, the army view, the messages and the unit screen.
#pragma once

#include "base/short.h"
#include "ui/armyview.h"
#include "ui/messages.h"
#include "ui/unitinfo.h"  // showstats, the unit information screen

void runhumanplayer(i32 p);  // the human turn on the map screen
// The notice "<name>'s turn" before a human player's turn, over the menu backdrop.
void draw_nextcharacter();
// The end of the game for winner (a slot, or 999 when everyone was defeated): the "Game Over" box,
// or a message to every reader on a dedicated server. Returns the last tune change's result.
i32 draw_victory(i32 winner);
// The map-picking screen: 1 with the square the human clicked on the map under a box titled
// prompt; 0 with (-1, -1) when he cancelled.
i32 chooselocation(const char* prompt, i32* x, i32* y);
// Centres the view on the commander only when he stands on another plane than the one shown.
void maybecenterview(i32 cnr);
// Centres the map view on the square (clamped to 1 .. size - 1), showing its plane; the 2-D
// particles are emptied when the view moved a whole square or changed plane.
void centerview(i32 x, i32 y);
