// What units, commanders and players are called, the name lists of commanders, and the sprite a
// unit is drawn with. The texts of unitname, comname, fullcomname and fullplayername live in five
// rotating buffers per function: a result stays valid until that function has run five more times.
#pragma once

#include "base/short.h"

inline constexpr int NAMEBUFFERS = 5;
inline constexpr int NAMELEN = 100;       // size of each name buffer
inline constexpr int RANDOMNAMELEN = 48;  // size of the buffer randomname fills

// The unit's type name; "No one" outside 0..highestunit or for a negative type.
const char* unitname(i32 unr);
// The commander's name; "John Doe" outside 0..highestcommander.
const char* comname(i32 cnr);
// "<name> the <type>"; "John Doe" outside 0..highestcommander.
const char* fullcomname(i32 cnr);
// fullcomname of the commander whose body the unit is, else unitname.
const char* fullunitname(i32 unr);
// The name field of the player record; "No Player" outside 0..20.
const char* playername(i32 p);
// "<name> the <class>" for the players 0..15 ("<name> the ???" without a class), the name alone for
// the special slots 16..20; "John the Doe" outside 0..20.
const char* fullplayername(i32 p);
// Copies a random name of list 0..52 into out (RANDOMNAMELEN bytes); empty for another list. A list
// without names gives its closing "end". Names are drawn from the system generator.
void randomname(i32 list, char* out);
// The name list of commanders of type mnr; 0 for mnr < 0; fatal "m2nt mnr %d" at 2,500 or more.
i32 mon2nametype(i32 mnr);
// Gives the commander the fixed name of its unique divine type, if the type has one.
void setuniquename(i32 cnr);
// Sprite of "monster.trs" the unit is drawn with: a mirror image looks like the unit it copies, and
// drawn disguised a type with fx_disguise shows its disguise form (except on its undisguised plane).
// 0 for a bad unit or type.
i32 unit2spr(i32 unr, i32 disguised);
