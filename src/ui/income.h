// The treasury displays: the grid of stocks and monthly incomes, its titled frame, and the
// breakdown of one kind's income by terrain.
#pragma once

#include "base/short.h"
#include "world/income.h"  // incomename

inline constexpr int INCOMEKINDS = 15;  // 0..12 the resource kinds, 13 corpses, 14 all gems

// The treasury grid of p, perrow cells to a line (0 or 1: one a line): gold, iron and trade, then
// each special kind p uses (a gem only with stock or income); cell id 50 + kind, all gems 64.
// The cells laid out; 0 for a slot outside 0..20.
i32 printincomeicons(i32 p, i32 perrow);
// The grid in a framed enclosure headed "Treasury", as many cells a line as width holds (width 0:
// the recruitment screen's 400 x global_halfzoomfactor).
void printincome(i32 p, f32 width = 0);

// The month's income of kind (0..12) from p's squares by terrain: base[t] whole units, mod[t]
// hundredths and count[t] squares, a look-alike terrain (same name as the row before) counted
// under the lower number. Only owned squares count, so that the lines add up to what the month
// pays. The arrays hold MAXTERRAIN entries and are cleared first.
void incomebreakdown(i32 p, i32 kind, i32* base, i32* mod, i32* count);
// The breakdown screen of kind 0..14 until Exit; a kind above 14 is fatal ("sid").
void showincomedetails(i32 p, i32 kind);
