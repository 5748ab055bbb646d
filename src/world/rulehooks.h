// Services of the higher layers that the world rules and the world generator call: enchantments,
// player messages, damage to units and the battle in progress, the battle's attack slots and
// figure sizes, ritual power, the computer players' way-finding, the network's senders, the
// flooding and plane caches of world creation and the map view's caches. Each higher layer
// registers its functions at start-up (registerworldhooks in game/worldhooks.cpp); an unregistered
// hook has the quiet answer stated beside it.
#pragma once

#include "base/short.h"

struct worldhooks {
    // Enchantments of kind (-1 any) and owner (-1 any) on the square; unset: 0.
    i32 (*countsquareench)(i32 owner, i32 kind, i32 x, i32 y) = nullptr;
    // Destroys the square's enchantments of players outside player's team; unset: nothing.
    void (*checkenchconq)(i32 player, i32 x, i32 y) = nullptr;
    // Lays an enchantment of kind on the square for unit unr (the populators' walls); its slot, or
    // -1; unset: -1, nothing laid.
    i32 (*newench)(i32 unr, i32 kind, i32 x, i32 y, i32 extra, i32 power, i32 rnr) = nullptr;
    // Posts a message (newmessage of the player screens); unset: the text goes to the debug log.
    void (*newmessage)(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title,
                       const char* text) = nullptr;
    // A network client sends a square its order altered (called only by orderscope, world/orders.h);
    // unset: nothing (no network).
    void (*sendalteredsquaretoserver)(i32 player, i32 x, i32 y) = nullptr;
    // A network client asks the server to change the square's terrain for player (from, from2 as
    // alterterrainif) and waits for the answer: 1 granted, 0 refused or no answer, -1 not a
    // network client (the change is local). Called only inside an order of that player; unset: -1.
    i32 (*askserverterrain)(i32 player, i32 x, i32 y, i32 from, i32 from2, i32 to) = nullptr;
    // Floods the plane from its salt-water seas, the number of squares flooded; unset: 0.
    i32 (*floodplane)(i32 pl) = nullptr;
    // Marks the player's plane-knowledge cache stale (-1 all); unset: nothing.
    void (*updateplanesknownby)(i32 player) = nullptr;
    // 1 while a battle is fought; unset: 0.
    i32 (*battlerunning)() = nullptr;
    // The slot that won the last battle, -1 none; unset: -1.
    i32 (*battlewinner)() = nullptr;
    // Forgets the last battle's winner (sets it to -1); unset: nothing.
    void (*clearbattlewinner)() = nullptr;
    // Entry i of the spell table: 1 with its name, path and level, 0 past the end marker; unset:
    // 0 (no table to check).
    i32 (*spellentry)(i32 i, const char** name, i32* path, i32* level) = nullptr;
    // The square box's figures from other layers: east coast, north coast, sea look,
    // coastnearby(x, y, 2) and armystrength; unset: -1 each.
    void (*squareextras)(i32 x, i32 y, i32 out[5]) = nullptr;
    // Moves the commander and its qualifying followers to plane (world creation's plane shifting);
    // unset: nothing moves, and the plane commands refuse.
    void (*planeshiftcom)(i32 cnr, i32 plane, i32 fxreq, u32 mt1, u32 mt2, u32 ben1, u32 ben2) = nullptr;
    // 1 in an unattended game of computer players; unset: 0.
    i32 (*autorun)() = nullptr;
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
    // The closest second sun within r of (x, y) and where it is; unset: 0.
    i32 (*closestsecondsun)(i32 x, i32 y, i32 r, i32* ex, i32* ey) = nullptr;
    // The map view forgets the monster sizes it measured; unset: nothing.
    void (*resetmonstercaches)() = nullptr;
    // Way-finding of the computer players (game/ai/waytogo.h): cost of the army's way and its
    // first step, negative for none; unset: -4 (no way).
    i32 (*waytogo)(i32 cnr, i32 x1, i32 y1, i32 x2, i32 y2, i32 str, i32* dx, i32* dy) = nullptr;

    // The turn rules' strike of the battle rules (battle/weaponhit.h): one strike of a weapon with
    // no attacker and the bonus as its extra damage (the terrain's fire and poison); unset: nothing.
    void (*weaponhit)(i32 attacker, i32 target, i32 weapon, i64 bonus) = nullptr;
    // Rituals: a settlement reduced to a lesser terrain (1 when it could), the forests a forest heart
    // takes; unset: 0, nothing.
    i32 (*reducetown)(i32 player, i32 x, i32 y, i32 doit) = nullptr;
    void (*ssforestheart)(i32 player, i32 x, i32 y) = nullptr;
    // World creation: a random square of the plane (randomlocation2); unset: 0 and (-1, -1).
    i32 (*randomlocation2)(i32 pl, i32 land, i32 noarmy, i32 changeable, i32 t1, i32 t2, i32* x, i32* y) = nullptr;
    // Network client: an army's step (called only by orderscope); unset: nothing (no network).
    void (*sendmovetoserver)(i32 player, i32 x, i32 y) = nullptr;
    // A network client asks the server to do what the church starts (3 a seal broken, 4 a crusade
    // against player value, 5 an inquisition); unset: nothing.
    void (*startsomethingonserver)(i32 player, i32 what, i32 value) = nullptr;
    // The server sends the units its own rules placed on a square to the clients; unset: nothing.
    void (*serversendunitsinsquare)(i32 x, i32 y, i32 owner) = nullptr;
    // Game driver: the move shown on the map; unset: nothing shown.
    void (*startviewmove)(i32 unr, i32 x, i32 y, i32 delay) = nullptr;
    void (*endviewmove)(i32 result, i32 pause) = nullptr;
    // Map view: the per-square cache of the unit shown goes stale; unset: nothing.
    void (*clearmiucache)() = nullptr;
    // Player screens: a sound effect; unset: nothing.
    void (*soundfx)(i32 sfx) = nullptr;
    // Removes enchantments on squares now owned by other teams, the number removed; unset: 0.
    i32 (*checkallench)() = nullptr;
    // Teaches the unit a random battle spell of the path and level it does not know; unset:
    // nothing is learnt.
    void (*learnnewspell)(i32 unr, i32 path, i32 level) = nullptr;
    // Battle screen: a summoning scene on square (x, y)'s battlefield (indoors 1 forces an indoor
    // field) drawn for viewer, with a log line (null none), held for us microseconds; 1 when the
    // viewer skipped it. The caller keeps the table generator's state around it. Unset: nothing.
    i32 (*summonscene)(i32 x, i32 y, i32 indoors, i32 viewer, const char* line, i32 us) = nullptr;
    // Rituals' summoning at a unit: the groups of a summon string (summonstr), and n units of a
    // named type whose failures go to the independents (summoning); unset: nothing is summoned.
    void (*summonstr)(i32 unr, i32 pct, const char* text, i32 chance, i32 scale, i32 add, i32 failowner) = nullptr;
    void (*summoning)(i32 unr, const char* name, i32 chance, i32 n) = nullptr;
};

extern worldhooks worldhook;

// The calls through the hooks, with the unset answers above.
i32 hook_countsquareench(i32 owner, i32 kind, i32 x, i32 y);
void hook_checkenchconq(i32 player, i32 x, i32 y);
i32 hook_newench(i32 unr, i32 kind, i32 x, i32 y, i32 extra, i32 power, i32 rnr);
void hook_newmessage(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* text);
i32 hook_floodplane(i32 pl);
void hook_updateplanesknownby(i32 player);
i32 hook_battlerunning();
i32 hook_battlewinner();
void hook_clearbattlewinner();
i32 hook_autorun();
// 1 when a plane-shifting service is registered and was called.
i32 hook_planeshiftcom(i32 cnr, i32 plane, i32 fxreq, u32 mt1, u32 mt2, u32 ben1, u32 ben2);
void hook_squareextras(i32 x, i32 y, i32 out[5]);
i32 hook_spellentry(i32 i, const char** name, i32* path, i32* level);
// hit through its hook; unset: nothing.
void hook_hit(i32 unr, i32 dmg);
void hook_weaponhit(i32 attacker, i32 target, i32 weapon, i64 bonus);
i32 hook_reducetown(i32 player, i32 x, i32 y, i32 doit);
void hook_ssforestheart(i32 player, i32 x, i32 y);
i32 hook_randomlocation2(i32 pl, i32 land, i32 noarmy, i32 changeable, i32 t1, i32 t2, i32* x, i32* y);
void hook_startviewmove(i32 unr, i32 x, i32 y, i32 delay);
void hook_endviewmove(i32 result, i32 pause);
void hook_clearmiucache();
void hook_soundfx(i32 sfx);
i32 hook_checkallench();
void hook_learnnewspell(i32 unr, i32 path, i32 level);
void hook_summonstr(i32 unr, i32 pct, const char* text, i32 chance, i32 scale, i32 add, i32 failowner);
void hook_summoning(i32 unr, const char* name, i32 chance, i32 n);
