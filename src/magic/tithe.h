// Events of the church without a commander's action: the holy reinforcements of a Voice of El
// player, the yearly tithe and the yearly conscription of the Barons.
#pragma once

#include "base/short.h"

// At the start of each turn of a Voice of El player with broken seals: with a chance that grows
// with the divine favour, flagellants, pilgrims, saints, paladins, angels or lions arrive at a
// friendly converted settlement (or flagellants in every converted settlement it owns).
void priest_freespawn(i32 player);
// Shares the year's tithes among the players of church rank 1 and more (twice the share from rank
// 2 up; a Pontiff's player takes everything), reports to each and empties the collection.
void gettithes();
// A Baron's yearly levy at its own citadel from the farms, hamlets and villages it owns.
void doconscription(i32 player);
