// Forest fires: a square's burn field runs 0 (none), 100 (burning), 90 (caught fire this month)
// and 10 (burnt out, smouldering); once a month fires spread, burn out and die down.
#pragma once

#include "base/short.h"

inline constexpr i16 BURN_NONE = 0;
inline constexpr i16 BURN_SMOULDERING = 10;
inline constexpr i16 BURN_CAUGHT = 90;
inline constexpr i16 BURN_BURNING = 100;  // and above: burning for the hazards

// Sets a burnable square on fire (marked altered); 1 if it now burns, else 0.
i32 burnsquare(i32 x, i32 y);
// The monthly pass (rows outer): fires spread to a drawn neighbour (not in winter), burning
// forests wither with 50 percent, smouldering ones go out with 50 percent, new fires catch.
void spreadallfires();
