// Conquest of squares: whether the army standing alone on a square takes it, the change of hands
// with its consequences, the items found there, and digging through a Cave Wall.
#pragma once

#include "base/short.h"
#include "world/players.h"

// 1 while the battle driver lets the army left on a battle's square take it: the elimination text
// tells a citadel taken in battle from one walked into.
extern i32 conquestinbattle;
// Per player slot, its citadel taken most recently: by whom (-1 nobody) and whether in a battle.
// Read and cleared by the elimination text.
struct citadelloss {
    i32 taker = -1;
    i32 inbattle = 0;
};
extern citadelloss lastcitadelloss[MAXPLAYERS];

// 1 if the army on (x, y) took the square, else 0.
i32 maybeconqsquare(i32 x, i32 y);
// Hands (x, y) to player, or to nobody for -1: defender, owner, enchantments, items, knowledge,
// the income caches; may eliminate players (removedeadplayers).
void conqueredsquare(i32 x, i32 y, i32 player);
// Gives an item to a commander, else to a unit, on (x, y) (each tried at random, 100 times at most);
// lost when none can take it. report announces the find to a human owner (a box when battle reports
// are off, else a message).
void founditem(i32 x, i32 y, i32 it, i32 report);
// Gives the items lying on (x, y) to player's units there (players 0..15 only).
void finditems(i32 player, i32 x, i32 y);
// 1 if a Cave Wall at (x, y) was dug out into Rock Ground (flooding Agartha from its seas).
i32 digsquare(i32 player, i32 x, i32 y);
