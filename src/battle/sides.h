// Changes of side and leaving the battlefield: charm, enslavement and corruption, flight,
// banishment and swallowing; awe and the count of a unit's mirror images.
#pragma once

#include "base/short.h"

// unr joins master's side (master >= 0) or player owner's (master < 0); 1 done, 0 refused (charm
// immune, no side given).
i32 switchowner(i32 unr, i32 master, i32 owner, i32 enslave);
void charmunit(i32 unr, i32 master, i32 enslave);  // leaves the battle for master's side
void fearunit(i32 unr);                            // flees the battle (x -2); temporary units die
void banishunit(i32 unr);                          // banished (x -6); temporary units die
void swallowunit(i32 swallower, i32 victim);       // inside the swallower (x -4, y the swallower)
i32 countimagesof(i32 unr);                        // living units whose image-of field is unr
i32 getawe(i32 unr);                               // 1 for the awe benefit plus the summed fx_awe
