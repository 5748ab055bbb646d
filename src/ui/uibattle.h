// Services of the battle, the enchantments and the temporary unit file that the army, transfer,
// popup and message screens use. The battle library sits above this one, so the game registers them at start-up
// (src/game/layers.cpp); an unset hook does the quiet thing stated beside it, so the screens run
// alone in tests.
#pragma once

#include "base/short.h"

struct uibattlehooks {
    // Sets up the battlefield of (x, y) for showing: fight_xpos, fight_ypos, fight_defender and
    // fight_attacker as given, calculatefort(x, y, fortmode), calculateranks(viewer, x, y), and
    // with scale 1 setfightscale(1). Unset: nothing.
    void (*setupfield)(i32 x, i32 y, i32 defender, i32 attacker, i32 fortmode, i32 viewer, i32 scale);
    // The square of the field last set up: fight_defender and fight_attacker; unset: -1 each.
    void (*fieldsides)(i32* defender, i32* attacker);
    // The battle grid's rectangle in GUI pixels (y up); unset: zeros.
    void (*fieldrect)(f32* x, f32* y, f32* w, f32* h);
    i32 (*unitat)(f32 sx, f32 sy);     // screencoord2unit; unset: -1
    void (*removetempmen)();           // kills the gates calculatefort made; unset: nothing
    void (*animateclouds)(i32 dt);     // the grid's clouds and wall flames; unset: nothing
    i32 (*countafflictions)(i32 unr);  // battle afflictions; unset: 0
    // Reads a replay file's header: 1 with its seed and square, 0 when it is no replay.
    i32 (*replayheader)(const char* path, i32* seed, i32* x, i32* y);
    // Shows the replay at path with the world kept (saveunits, loadandshowfight, resetunits,
    // loadunits); 1 played, 0 refused (the player was told). Unset: 0.
    i32 (*showreplay)(const char* path);
    // The enchantments on (x, y) in table order: up to max names (the ritual's, or "" for none);
    // the count. Unset: 0.
    i32 (*squareenchs)(i32 x, i32 y, const char** names, i32 max);
};

extern uibattlehooks uibattle;  // all null until registered
