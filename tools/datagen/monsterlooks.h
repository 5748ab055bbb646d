// What each monster type of the table looks like: its look and its size class, chosen from the
// type's name, family and values (movement, abilities, hit points, weapons).
#pragma once

#include "creatures.h"
#include "world/monstertable.h"

// Size class of a type: 1 man-sized (sprite at most 100 pixels wide and high, one battlefield
// cell), 2 large (101 to 150, two cells), 3 huge (above 150, three cells). Giants (the giant
// movement type) are 3; otherwise 200 or more hit points, or 100 or more for a creature that is
// not humanoid, make a type huge, 30 or more large. An illusion takes the class of the creature
// it copies.
int creatureclass(const monsrc& row);
// The look of a type; family is its index in monfamilies.
look lookof(const monsrc& row, int family);
// The family index of a type number, -1 outside the table.
int familyof(int nr);
// The shipped row of a type number, nullptr outside the table.
const monsrc* monsterrow(int nr);
// The sprite number in "monster.trs" of a shipped sprite value: a label form L * 1000 + k is
// sprite 200 * L + k (label L is the L-th tag, which the generator puts at 200 * L).
int monster_sprite_number(int spr);
