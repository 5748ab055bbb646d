// Small unit rules other rules ask by name: battlefield size, weapon ranges, walls, and whether a
// unit stands on or near a square.
#pragma once

#include "base/short.h"

// Attack kinds: the kind of a monster's attack slot decides when the round loop lets it act, how
// targets are chosen for it, whether it is cast as a spell and how much cover counts. 0 ends a
// type's list of slots.
enum : i32 {
    ak_none = 0,
    ak_melee = 1,              // only with an enemy adjacent, not after another mode this round
    ak_ranged = 2,             // not with an enemy adjacent, not while berserk
    ak_spell = 3,              // cast from the spell book
    ak_meleeextra = 4,         // with an enemy adjacent; beside other modes and an item spell
    ak_rangedany = 5,          // at any distance
    ak_spellany = 6,           // at any distance, also beside an item spell
    ak_rangedclose26 = 7,      // with an enemy adjacent in 26 rounds of 100
    ak_lance = 8,              // with an enemy adjacent, only as the first mode
    ak_long = 9,               // the closest enemy at squared distance 4 or less
    ak_prebattle = 10,         // only in the first round (round -15)
    ak_rangedclose51 = 11,     // with an enemy adjacent in 51 rounds of 100
    ak_assassination = 12,     // round -15, the attacking side only, never indoors
    ak_siege = 13,             // rounds -14 to -1 of a siege
    ak_spellhalf = 14,         // skipped in half of the rounds
    ak_spellfirsthalf = 15,    // as the first slot skipped in half of the rounds; one a round
    ak_special = 16,           // auras, explosions and the rules' own strikes; unlimited range
    ak_meleeeither = 17,       // this slot or the next, skipped in half of the rounds
    ak_rangedeither = 18,      // this or the next; with an enemy adjacent skipped half the time
    ak_spelleither = 19,       // this or the next; with an enemy adjacent skipped half the time
    ak_plain = 20,             // no rule of its own
    ak_rangedeitherhalf = 21,  // this or the next, skipped in half of the rounds
};
// Attack kinds of spells (3, 6, 14, 15, 19) and of ranged weapons (2, 5, 7, 11, 18, 21).
inline i32 weapontypeisspell(i32 kind) {
    return kind == ak_spell || kind == ak_spellany || kind == ak_spellhalf || kind == ak_spellfirsthalf ||
           kind == ak_spelleither;
}
inline i32 weapontypeisranged(i32 kind) {
    return kind == ak_ranged || kind == ak_rangedany || kind == ak_rangedclose26 || kind == ak_rangedclose51 ||
           kind == ak_rangedeither || kind == ak_rangedeitherhalf;
}
// The kinds that cover treats as melee (a third of the battlement's cover).
inline bool attackkindcovermelee(i32 kind) {
    return kind == ak_melee || kind == ak_meleeextra || kind == ak_lance || kind == ak_long || kind == ak_meleeeither;
}
// The kinds a strike treats as close combat: shields and auras strike back, and the round loop
// holds them back without an enemy adjacent.
inline bool attackkindclose(i32 kind) { return kind == ak_melee || kind == ak_meleeextra || kind == ak_lance; }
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
