// Yes/no questions about a unit, a monster type or a player. "Type" predicates read the monster
// type's own sets; the others read the unit with its items (an item may grant a movement bit).
// A negative unit number gives 0; the predicates marked "stop" end the program through bug2 with
// their tag for a unit whose type is negative, which only a corrupt record can hold.
#pragma once

#include "base/short.h"

i32 isundead(i32 unr);          // type: undead
i32 isdemon(i32 unr);           // type: demon
i32 isanimal(i32 unr);          // type: animal
i32 islifeless(i32 unr);        // type: lifeless; stop "isll"
i32 ismindless(i32 unr);        // type morale 99; stop "isml"
i32 ishumanoid(i32 unr);        // type: humanoid and neither beast, demon, undead, lifeless nor ethereal; stop "ishu"
i32 isstupid(i32 unr);          // unit: stupid or random mover; stop "iss"
i32 isimmobile(i32 unr);        // unit: immobile; stop "isim"
i32 isstationary(i32 unr);      // unit: stationary; stop "isst"
i32 iswaterbreather(i32 unr);   // unit: amphibious; stop "iswb"
i32 islandbreather(i32 unr);    // unit: not aquatic; stop "islb"
i32 unitisamphibious(i32 unr);  // unit: amphibious
i32 unitiswateronly(i32 unr);   // unit: aquatic
i32 isflying(i32 unr);          // type: flying (items do not count)
i32 isbattleslow(i32 unr);      // type: slow in battle
i32 isbattlefast(i32 unr);      // type: fast in battle, or fast
i32 unitissacred(i32 unr);      // unit: sacred
i32 iseyeless(i32 unr);         // summed fx_eyes below -1
i32 unitislarge(i32 unr);       // covers more than one battlefield cell
i32 ismon(i32 unr, const char* name);  // the type's name, case ignored
i32 canfight(i32 unr);                 // type: not a non-combatant
// Some living unit of player (-1 any) on (x, y) can fight.
i32 armycanfight(i32 player, i32 x, i32 y);
// 50 for a commander with a ritual school, else 0.
i32 bodyguard(i32 cnr);
// The first slot 0..20 whose main commander's unit is unr; -1 none.
i32 ismaincom(i32 unr);
// 1 for a slot 0..20 played by a human or a computer.
i32 isaplayer(i32 p);
// Slots 0..15 on the team; 0 for team < 0.
i32 teamsize(i32 team);
