// Menus of the map screen: the trade administration, the misc menu and the list of players to
// choose one from; and the class and map descriptions.
#pragma once

#include "base/short.h"

// The trade administration of p: the standing trade order (through settrade) and the overprice
// choice; nothing for p < 0.
void tradeadminscreen(i32 p);
// The yearly summary of trade order code (0..24) for the trade income t and the price factor m
// (2 at overprice, else 1) into out; empty for code 0.
void tradesummary(i32 code, i32 t, i32 m, char* out, i32 size);
// The misc menu: overviews, descriptions, score graphs, mods and help lists, until Ok.
void miscmenu(i32 p);
// The chosen player slot, -1 on cancel: every human and computer player (team -1), or those not
// on team's side; cancel non-zero adds a cancel button.
i32 chooseplayer(const char* title, i32 team, i32 cancel);
// The class's description in a box titled with its name; nothing for a negative class.
void showclassdescr(i32 cls);
// The map's description in a box titled "Map Info".
void showmapdescr();
