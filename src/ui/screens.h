// Screens the map screen opens that later work builds: each does the least its caller needs and
// fakes no result.
#pragma once

#include "base/short.h"
#include "ui/messages.h"
#include "ui/popup.h"
#include "ui/transfer.h"

void showshopscreen(i32 p, i32 x, i32 y);  // the recruitment screen of a citadel (-1: all)
void filemenu();                         // settings, save, quit
void tradeadminscreen(i32 p);            // the trade orders of p's towns
void miscmenu(i32 p);                    // the misc menu
void playeroverview(i32 p);
void unitoverview(i32 p);
void showclassdescr(i32 cls);
void showincomedetails(i32 p, i32 kind);
// The treasury of the command panel: one cell a resource kind p holds, each a button 50 + kind;
// perrow cells to a line. Returns the number of cells.
i32 printincomeicons(i32 p, i32 perrow);
