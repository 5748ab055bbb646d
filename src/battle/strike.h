// A strike on an area: every blow, missile, spell effect, death explosion and follow-up weapon
// comes here, is spread over the weapon's area and struck on each unit (or empty cell) there, with
// sweeps to new targets and the defences that strike back at a melee attacker.
#pragma once

#include "base/short.h"

inline constexpr int STRIKENESTMAX = 7;  // strikes nested inside strikes (follow-ups, explosions)

// Weapon w struck by unr at cell (x, y) ((999, 999): target choice picks the cell) with the bonus,
// attack kind, an area code replacing the weapon's when not 0, and the chain depth. The largest
// weaponhit result of the strike and its follow-ups; 0 when nothing was struck. A strike nested more
// than STRIKENESTMAX deep is not made (logged), so chains and explosions always end.
i32 doweaponattack(i32 unr, i32 w, i64 bonus, i32 kind, i32 x, i32 y, i32 forcearea, i32 depth);
