// Target choice: sight and range on the battlefield, the searches for enemies, the scored choice of
// a target for a weapon's targeting mode, the cell to aim at and whether a strike would do anything.
#pragma once

#include "base/short.h"

i32 lineofsight(i32 x1, i32 y1, i32 x2, i32 y2);  // 1 if the cells see each other
i32 inlineofsight(i32 a, i32 b);                  // between the units' top-left cells
// 0 out of range r (squared distance above r x (r + 1)) or out of sight without wf2_nosight in
// sightflags; 1 in range and out of sight with wf2_nosight; 2 in range and in sight.
i32 targetinrange(i32 a, i32 b, i32 r, u32 sightflags);
void getenemyteampos(i32 owner, i32* minx, i32* maxx);  // 9999 and -1 when there is no enemy
// A random unit within range r; teammode 0 both sides, 1 enemies, 2 enemies but not temporary
// men; mode 8 only the enemy's rearmost column, range not tested. One draw; -1 none.
i32 getrandtarget(i32 unr, i32 r, i32 mode, i32 teammode, u32 sightflags);
i32 getrandgoodtarget(i32 unr, i32 any);
// The best-scored unit for targeting mode `mode`, range r and area code aoe; one draw per unit in
// range. -1 none.
i32 randomtarget(i32 unr, i32 mode, i32 r, i32 aoe);
// The cell to aim at with spell `spell` (or, when it is negative, weapon `weapon`) used as attack
// kind `kind`; the usefulness (above 0: worth doing) and the cell, (-1, -1) none.
i32 gettargetsquare(i32 unr, i32 spell, i32 weapon, i32 kind, i64 bonus, i32* x, i32* y);
// 1 useful; -1 no weapon; -10 no target; -11 target dead; -2 immune or already affected; -3 a kind
// the weapon never affects; -4 the summoned type is blocked in this battle.
i32 weaponisuseful(i32 unr, i32 kind, i32 weapon, i64 bonus, i32 target);
i32 closestenemy(i32 unr, i32* dist);  // dist 999,999 when none; -1 none
i32 adjacentenemies(i32 owner, i32 x, i32 y);
i32 gettarget(i32 unr, i32 r, u32 sightflags);
