// The item information box and the browser of all magic items, with the lines the box shows for an
// item's spell, its summons and its bonuses.
#pragma once

#include "base/short.h"

// The line for the item's spell or summons, into out (size bytes); 0 when there is none.
i32 itemspellline(i32 it, char* out, i32 size);
i32 itemsummonline(i32 it, char* out, i32 size);
// Add those lines to the box being built.
void printitemspells(i32 it);
void printitemsummons(i32 it);

// The bonus lines of an item (strength, magic resistance, boosts, hit points, armour, income,
// farsight, the druids' rebate and "Cursed Item" last); nothing for item < 0.
void printitemfx(i32 it);
// The modal information box of an item: its weapon, spells, summons, bonuses, ability icons and
// description, until "Ok"; nothing outside 0..highestitem.
void iteminfobox(i32 it);
// The modal list of every magic item: the item clicked, or -1 for "Cancel"; a right click on a
// line shows that item's box and the list again.
i32 browseitems();
