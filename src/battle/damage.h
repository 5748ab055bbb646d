// Damage to units outside the round loop and the corpses the slain leave.
#pragma once

#include "base/short.h"
#include "world/conditions.h"  // growshrink

// Takes dmg hit points (negative heals). A unit that dies leaves a corpse, a commander's body frees
// its followers, stops being a main commander and, unless its type is unique, frees its record;
// outside a battle the unit's square is recounted.
void hit(i32 unr, i32 dmg);
// Damage outside battle: a unit that dies leaves a corpse unless dmg is exactly 9999, a commander's
// record is freed and stops being a main commander, followers of dead commanders follow nobody;
// the unit's square is recounted in every case. Nothing for unr < 0.
void hit2(i32 unr, i32 dmg);
// One corpse of the unit's kind on its world square: small or normal humanoid, small or large animal.
void leavecorpse(i32 unr);
// Cuts the hit points to twice the maximum unless the unit's fx_nohpcap is at least 1.
void caphp(i32 unr);
// Frees (swallower gone or dead, onto (x, y)) or kills the units swallowed by s (-1 any).
void unswallow(i32 s, i32 x, i32 y);
// Kills the mirror images of unr.
void removemirrorimages(i32 unr);
// hit(u, dmg) for every unit anchored on the grid whose summed fx code is at least min, columns
// outer; the number hit.
i32 hitunits(i32 dmg, i32 code, i32 min);
// The dead of a battle rise in Hades: one GFARAND(2) draw; the spirits are not placed yet.
void peoplehavedied(i32 x, i32 y, i32 n);
