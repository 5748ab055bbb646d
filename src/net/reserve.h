// Unit and commander records kept in stock for each played slot, so that the records different
// players create during a network turn (reported to the server by number) never collide: the
// record allocators hand out a player's own stock first (world/creation.h).
#pragma once

#include "base/short.h"

inline constexpr i32 RESERVE_UNITS = 300;  // dead unit records kept for each played slot
inline constexpr i32 RESERVE_COMS = 20;    // free commander records kept for each played slot

// Unit records 0..highestunit reserved for p: dead, owned by p, not of a unique type.
i32 countreservedunits(i32 p);
// Commander records 0..highestcommander reserved for p: free, with p in their reserved field.
i32 countreservedcoms(i32 p);
// Tops p's (0..20) reserved unit records up to n, making dead records of p. A full unit table
// leaves the stock short (logged); at debug level 1 or more a short stock is a fatal error.
void reserveunits(i32 p, i32 n);
// Tops p's (0..20) reserved commander records up to n with free records reserved for nobody
// (the table grows past highestcommander when needed); the same failure rules.
void reservecoms(i32 p, i32 n);
// Tops up the stocks of every human and computer slot. The turn driver calls it at the start of
// a game and after every month.
void reserveunitsforall();
