// The unit information screen: a unit's picture, statistics, items, abilities, attacks, known
// spells and description as a viewing player may know them; a disguised unit shows foreign
// viewers the type it pretends to be. Its owner gives items away, memorises spells and renames
// commanders from it; everyone opens the item, weapon, spell and ability boxes.
#pragma once

#include "base/short.h"

// What a viewer sees of a unit, field by field (the disguise rules).
struct unitview {
    i32 shown;      // the monster type shown
    i32 disguised;  // 1 when the shown type is another than the unit's own
    i32 hp, maxhp;  // "Hit Points"
    i32 mr;         // "Magic Resistance"
    i32 str;        // "Strength"
    i32 armor;      // "Armor": always the real value
    i32 morale;     // "Morale"
    i32 xp, kills;  // always the real values
    u64 res;        // the ability set the icons show
    i32 spells;     // 1: the known spells are listed
    i32 owner;      // 1: the viewer may give items, memorise spells and rename
    char title[160];
};

// The view of unit unr by player viewer (-1 none: the real values, no owner actions). 0 when unr is
// no unit with a type; a shown type below 0 is fatal ("ss dop").
i32 getunitview(i32 unr, i32 viewer, unitview* v);

// The screen of unit unr seen by viewer (-1 none). once 0 runs it until closed and returns -1;
// otherwise one frame is built and run and 0 returned (for a screen that embeds it in its own
// loop, which sees -1 when it closed). transfermode goes to transferitem. -1 at once for no unit.
i32 showstats2(i32 unr, i32 viewer, i32 once, i32 transfermode);
void showstats(i32 unr, i32 viewer);
// The screen of a monster type: a temporary unit of the active player, killed afterwards.
void showmonstats(i32 mnr);
// "front", "mid+", "back-" ...: the rank word of a monster type; "no rank" for none.
const char* getrankstr(i32 mnr);
