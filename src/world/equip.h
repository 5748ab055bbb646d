// Items on units: which item type each of the eight slots takes (decided by the body bits of the
// ability set), giving, removing and stripping items, handing an item over, random magic
// items and the start equipment of a new unit. Random draws come from the table generator.
#pragma once

#include <array>

#include "base/short.h"
#include "world/item.h"

inline constexpr i32 ITEMSLOTS = 8;

// The n-th (from 0) item in slot order among the filled slots whose slot type is type (-1 any);
// -1 for a bad unit, n < 0 or too few.
i32 getitem(i32 unr, i32 type, i32 n);
// Slot type (an item type, 0 none) of slot 0..7: by the unit's current ability set when mnr < 0,
// else by the own set of type mnr (a form the unit is about to take). 0 for a bad unit or slot.
i32 equipslottype(i32 unr, i32 mnr, i32 slot);
// Puts the item into the first empty slot of its type; with force, failing that, over the first
// slot of its type (the old item is gone). The slot, or -1.
i32 giveitem2(i32 unr, i32 it, i32 force);
// giveitem2 without force, then enforceitems. The slot, or -1.
i32 giveitem(i32 unr, i32 it);
// giveitem of the item of that name (case ignored); -1 for an unknown name.
i32 giveitembyname(i32 unr, const char* name);
// Empties the first slot holding the item; the slot, or -1.
i32 removeitem(i32 unr, i32 it);
// Empties the first filled slot whose item's ability set covers both masks; the slot, or -1.
i32 removeitemwithres(i32 unr, u32 maskhi, u32 masklo);
// 1 when a slot holds the item.
i32 unithasitem(i32 unr, i32 it);
// Empties every slot whose slot type no longer takes its item (after a change of body); the count.
i32 enforceitems(i32 unr);
// The give-item order's check: nullptr when unr may give the item of its slot to target (a unit
// of the same owner; -1 checks the giver's side only), else the sentence shown. Cursed items stay.
const char* giveitemcheck(i32 unr, i32 slot, i32 target);
// The give-item order: target takes the item of unr's slot when giveitemcheck allows it and target
// has a free fitting slot; 1 when given.
i32 giveitemto(i32 unr, i32 slot, i32 target);

// A random item of type (-1 any): one rarity draw (rare and unique items when it falls below
// rarechance), then up to 10,000 item draws; a unique item carried by a living unit is skipped.
// -1 when none was accepted.
i32 randomitem(i32 type, i32 rarechance);
// With pct percent (one draw, always made for a valid unit) gives the unit randomitem(type,
// rarechance); the item drawn (given or not), or -1.
i32 giverandomitem(i32 unr, i32 type, i32 pct, i32 rarechance);
// Start equipment of a unit just made: its type's item chances, the named artefacts of a few types
// and the items its fx codes name.
void equipnewunit(i32 unr);

// The start equipment of a few named monster types: a row per group of type names, its artefacts
// given by name first, then its random steps (item type, percent chance, rare chance).
struct randomstep {
    i16 type;  // ITEM_ type, 0 ends the list
    i16 chance;
    i16 rare;
};

struct namedequipment {
    std::array<const char*, 3> names;  // type names (case counts), null-padded
    std::array<const char*, 2> items;  // given by name, null-padded
    std::array<randomstep, 3> random;
};

constexpr randomstep miscstep(i16 c, i16 r) { return {ITEM_MISC, c, r}; }
constexpr randomstep weaponstep(i16 c, i16 r) { return {ITEM_WEAPON, c, r}; }

constexpr std::array<namedequipment, 16> namedtypes = {{
    // type names, artefacts, random steps
    {{"Heliophagus"}, {"Demon Whip"}, {miscstep(25, 0)}},
    {{"Greater Devil"}, {"Fire Brand"}, {miscstep(25, 0)}},
    {{"Ice Devil"}, {"Frost Brand"}, {miscstep(25, 0)}},
    {{"Erinye"}, {"Flail of Pain"}, {miscstep(25, 0)}},
    {{"Goblin King"}, {"Scepter of the Goblin King"}, {}},
    {{"Demon Lord"}, {}, {weaponstep(100, 10), miscstep(100, 10), miscstep(50, 0)}},
    {{"Arch Devil"}, {}, {weaponstep(100, 25), miscstep(100, 10), miscstep(50, 10)}},
    {{"Duke of Hell"}, {"Oblivion", "Hell's Reign"}, {miscstep(100, 10)}},
    {{"Prince of Death"}, {"Death"}, {miscstep(100, 10), miscstep(50, 0)}},
    {{"Goat Sun"}, {}, {miscstep(100, 10), miscstep(100, 10)}},
    {{"Monster of Fraud"}, {}, {miscstep(100, 10), miscstep(100, 10)}},
    {{"Arch Angel"}, {"Fire Brand"}, {miscstep(20, 0)}},
    {{"King of Fire", "King of Magma", "King of Flames"}, {"Orb of Fire"}, {}},
    {{"Queen of the Sea", "Queen of the Lake", "Queen of the Deeps"}, {"Orb of Water"}, {}},
    {{"Queen of Storms", "Queen of Thunder", "Queen of Clouds"}, {"Orb of Air"}, {}},
    {{"King of Mountains", "King of Earth", "King of Deeper Earth"}, {"Orb of Earth"}, {}},
}};
