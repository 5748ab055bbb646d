// Screens the map screen opens that later work builds: each does the least its caller needs and
// fakes no result.
#pragma once

#include "base/short.h"

i32 countmessages(i32 p);                // p's unread messages; none are kept yet
void showmessages(i32 p);                // the message list; nothing to show yet
void changefollowers(i32 cnr);           // the transfer screen
// The square popup of the map screen for (x, y) as p knows it: its terrain and name for now.
void createterrainpopup(i32 p, i32 x, i32 y);
