// Damage to units outside the round loop and the corpses the slain leave.
#pragma once

#include "base/short.h"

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
