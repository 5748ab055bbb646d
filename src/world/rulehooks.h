// Services of the higher layers that the world rules call: enchantments, item finds, player
// messages, the network's square changes, the flooding and plane caches of world creation and the
// battle's state. Each higher layer registers its functions at start-up (registerworldhooks in
// game/worldhooks.cpp); an unregistered hook has the quiet answer stated beside it.
#pragma once

#include "base/short.h"

struct worldhooks {
    // Terrain requirement met on the square; unset: 0.
    i32 (*terrreqok)(i32 treq, i32 x, i32 y) = nullptr;
    // Enchantments of kind (-1 any) and owner (-1 any) on the square; unset: 0.
    i32 (*countsquareench)(i32 owner, i32 kind, i32 x, i32 y) = nullptr;
    // Destroys the square's enchantments of players outside player's team; unset: nothing.
    void (*checkenchconq)(i32 player, i32 x, i32 y) = nullptr;
    // Gives an item lying on the square to a commander or unit there; unset: the item stays on
    // the square (finditems keeps the list).
    void (*founditem)(i32 x, i32 y, i32 item, i32 report) = nullptr;
    // Posts a message (newmessage of the player screens); unset: the text goes to the debug log.
    void (*newmessage)(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title,
                       const char* text) = nullptr;
    // Network-aware terrain and ground changes; unset: the local change (alterterrain, the ground
    // field) with the same checks.
    i32 (*alterterrainonserver)(i32 player, i32 x, i32 y, i32 from, i32 from2, i32 to) = nullptr;
    i32 (*altergroundonserver)(i32 player, i32 x, i32 y, i32 ground) = nullptr;
    // A network client sends the altered square; unset: nothing (no network).
    void (*sendalteredsquaretoserver)(i32 player, i32 x, i32 y) = nullptr;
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
    // Removes enchantments on squares now owned by other teams, the number removed; unset: 0.
    i32 (*checkallench)() = nullptr;
    // Teaches the unit a random battle spell of the path and level it does not know; unset:
    // nothing is learnt.
    void (*learnnewspell)(i32 unr, i32 path, i32 level) = nullptr;
};

extern worldhooks worldhook;

// The calls through the hooks, with the unset answers above.
i32 hook_terrreqok(i32 treq, i32 x, i32 y);
i32 hook_countsquareench(i32 owner, i32 kind, i32 x, i32 y);
void hook_checkenchconq(i32 player, i32 x, i32 y);
// 1 when the item was handed over (a founditem service is registered).
i32 hook_founditem(i32 x, i32 y, i32 item, i32 report);
void hook_newmessage(i32 from, i32 to, i32 x, i32 y, i32 kind, i32 link, const char* title, const char* text);
i32 hook_alterterrainonserver(i32 player, i32 x, i32 y, i32 from, i32 from2, i32 to);
i32 hook_altergroundonserver(i32 player, i32 x, i32 y, i32 ground);
void hook_sendalteredsquaretoserver(i32 player, i32 x, i32 y);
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
i32 hook_checkallench();
void hook_learnnewspell(i32 unr, i32 path, i32 level);
