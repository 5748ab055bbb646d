// Small unit rules other rules ask by name: battlefield size, weapon ranges, walls, and whether a
// unit stands on or near a square.
#pragma once

#include "base/short.h"

// Attack kinds of spells (3, 6, 14, 15, 19) and of ranged weapons (2, 5, 7, 11, 18, 21).
inline i32 weapontypeisspell(i32 kind) { return kind == 3 || kind == 6 || kind == 14 || kind == 15 || kind == 19; }
inline i32 weapontypeisranged(i32 kind) {
    return kind == 2 || kind == 5 || kind == 7 || kind == 11 || kind == 18 || kind == 21;
}
// Battlefield cells across and down (1..3): from the type's size abilities, its giant movement type
// or the width (height) of its figure: above 150 pixels 3, above 100 pixels 2.
i32 unitwidth(i32 unr);
i32 unitheight(i32 unr);
i32 unitsize(i32 unr);  // width x height
// Range of weapon wnr used with attack kind; a ranged or spell attack (range 2 or more) from a
// battlement cell of a siege gains fight_battlementrange. 0 for unr < 0 or wnr < 0.
i32 getweaponrange(i32 unr, i32 kind, i32 wnr);
// Largest range of the unit's ranged and spell attacks (items included), 0 if none; stop "umr".
i32 unitmaxrange(i32 unr);
// 1 if a unit not of the front row has a ranged or spell attack (items included); stop "iru".
i32 israngedunit(i32 unr);
// The same on a monster type's own attack slots.
i32 israngedmon(i32 mnr);
// 1 if one of the type's own attacks is of a spell kind or of kind 2 or 5 (no row test).
i32 hasrangedattack(i32 unr);
// 1 if the unit may stand on a wall cell: climbs or passes walls, giant, flying or ethereal.
i32 canenterwall(i32 unr);
// 1 if the unit is alive and stands on (x, y); 0 for unr < 0 or x < 0.
i32 unitishere(i32 unr, i32 x, i32 y);
// 1 if the unit is alive, on the map and within dist of (x, y) along x and along y; 0 for unr < 0
// or x < 0.
i32 unitisnearby(i32 unr, i32 x, i32 y, i32 dist);
