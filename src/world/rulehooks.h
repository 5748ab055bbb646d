// Services of the higher layers that the world rules and the world generator call: damage to units
// and the battle in progress, the battle's attack slots and figure sizes, enchantments and ritual
// power, the computer players' way-finding, the network's square changes and the map view's caches.
// Start-up registers them (registerworldhooks in game/worldhook.cpp); an unregistered hook has the
// quiet answer stated beside it.
#pragma once

#include "base/short.h"

struct worldhooks {
    // Damage outside battle (battle/damage.h): hit as the battle rules strike, hit2 as the world's
    // writers strike; unset: nothing.
    void (*hit)(i32 unr, i32 dmg) = nullptr;
    void (*hit2)(i32 unr, i32 dmg) = nullptr;
    // The morale the unit gains from its side's local leadership on the battlefield; unset: 0.
    i32 (*battleleadership)(i32 unr) = nullptr;
    // The range a ranged or spell attack gains from a battlement cell in a siege; unset: 0.
    i32 (*battlementrange)(i32 unr) = nullptr;
    // The weapon table's range of weapon wnr, 0 for no weapon; unset: 0.
    i32 (*weaponrange)(i32 wnr) = nullptr;
    // Attack slot of the unit (battle/attacks.h getattack): kind, weapon (-1 past the last), bonus;
    // unset: no attack.
    i32 (*getattack)(i32 unr, i32 slot, i32* kind, i32* weapon, i64* bonus) = nullptr;
    // Pixels of the monster sprite's figure; unset: 0 x 0.
    void (*figuresize)(i32 spr, i32* w, i32* h) = nullptr;
    // Battle strength of one unit; unset: 0.
    i32 (*manstrength)(i32 unr) = nullptr;
    // The commander's ritual power (getritpow); unset: 0.
    i32 (*ritualpower)(i32 cnr) = nullptr;
    // Enchantments of kind (-1 any) and owner (-1 any) on the square; unset: 0.
    i32 (*countsquareench)(i32 owner, i32 kind, i32 x, i32 y) = nullptr;
    // The closest second sun within r of (x, y) and where it is; unset: 0.
    i32 (*closestsecondsun)(i32 x, i32 y, i32 r, i32* ex, i32* ey) = nullptr;
    // The map view forgets the monster sizes it measured; unset: nothing.
    void (*resetmonstercaches)() = nullptr;
    // Way-finding of the computer players (game/ai/waytogo.h): cost of the army's way and its
    // first step, negative for none; unset: -4 (no way).
    i32 (*waytogo)(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32 str, i32* dx, i32* dy) = nullptr;
    // Network-aware terrain change (1 when changed) and the altered square a network client sends;
    // unset: no change, nothing sent.
    i32 (*alterterrainonserver)(i32 player, i32 x, i32 y, i32 from, i32 from2, i32 to) = nullptr;
    void (*sendalteredsquaretoserver)(i32 player, i32 x, i32 y) = nullptr;
};

extern worldhooks worldhook;
