// Moves between planes to the corresponding square (planeshiftcoords): one unit, a commander with
// the followers that qualify, monsters of one kind over a plane by chance, and the Void's monthly
// scattering of the players' armies. The moves themselves go through teleportunit and
// teleportsquare, which keep the army cache, sight and ownership.
#pragma once

#include "base/short.h"

// Moves the unit alone to the corresponding square of plane; nothing for unit < 0 or plane < 0.
void planeshiftunit(i32 unr, i32 plane);
// Moves the commander's unit and its living followers that have every movement bit of mt1 in the
// high word and mt2 in the low word, fx fxreq (when above 0) and every benefit bit of ben1 (high)
// and ben2 (low) (when either is set); the others stop following.
void planeshiftcom(i32 cnr, i32 plane, i32 fxreq, u32 mt1, u32 mt2, u32 ben1, u32 ben2);
// On each square of plane from (one draw each) with sqchance percent, each living unit of the type
// named monname (case counts) goes to plane to with unitchance percent.
void planeshiftmonsters(i32 from, i32 to, i32 sqchance, i32 unitchance, const char* monname);
// The Void's monthly step: its squares are forgotten by everyone, and armies of the players 0..15
// jump with 25 percent to a random empty inner square of the Void.
void updatethevoid();
