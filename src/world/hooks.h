// What the world rules ask of the subsystems above them: damage to units and the battle in
// progress (the battle rules), the attack slots and figure sizes (the battle's tables), the
// enchantments and ritual power (the magic), and the map view's caches.
// The game's start-up sets them (connectlayers); a hook left null does nothing and answers 0.
#pragma once

#include "base/short.h"

struct worldhookrec {
    // Damage outside battle: hit as the round loop's rules, hit2 as the world's writers (battle/damage.h).
    void (*hit)(i32 unr, i32 dmg);
    void (*hit2)(i32 unr, i32 dmg);
    // The morale the unit gains from its side's local leadership on the battlefield; 0 outside a
    // battle or off the grid.
    i32 (*battleleadership)(i32 unr);
    // The range a ranged or spell attack gains from a battlement cell in a siege; 0 elsewhere.
    i32 (*battlementrange)(i32 unr);
    i32 (*weaponrange)(i32 wnr);  // the weapon table's range, 0 for no weapon
    // Attack slot of the unit (battle/attacks.h getattack): kind, weapon (-1 past the last), bonus.
    i32 (*getattack)(i32 unr, i32 slot, i32* kind, i32* weapon, i64* bonus);
    void (*figuresize)(i32 spr, i32* w, i32* h);  // pixels of the monster sprite's figure
    i32 (*manstrength)(i32 unr);                  // battle strength of one unit
    // Magic: the commander's ritual power (getritpow), enchantments of a square, the closest
    // second sun within r of (x, y).
    i32 (*ritualpower)(i32 cnr);
    i32 (*squareenchantments)(i32 owner, i32 x, i32 y);
    i32 (*closestsecondsun)(i32 x, i32 y, i32 r, i32* ex, i32* ey);
    // The map view forgets the monster sizes it measured (the monster table was prepared again).
    void (*resetmonstercaches)();
};

extern worldhookrec worldhooks;
