// The lines the item information box shows for an item's spell and its summons.
#pragma once

#include "base/short.h"

// The line for the item's spell or summons, into out (size bytes); 0 when there is none.
i32 itemspellline(i32 it, char* out, i32 size);
i32 itemsummonline(i32 it, char* out, i32 size);
// Add those lines to the box being built.
void printitemspells(i32 it);
void printitemsummons(i32 it);
