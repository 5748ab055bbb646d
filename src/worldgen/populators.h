// The populators of the main world's terrains, each called with a square and a rolled strength s
// by populateorvande; each places one random group of the independents (or horrors) there.
#pragma once

#include "base/short.h"

// Open land and mountains: what they place wanders (the hold flags are cleared).
void populateplains(i32 x, i32 y, i32 s);
void populatesavannah(i32 x, i32 y, i32 s);
void populatetundra(i32 x, i32 y, i32 s);
void populatedesert(i32 x, i32 y, i32 s);
void populatemountain(i32 x, i32 y, i32 s);
void populatemountain_rare(i32 x, i32 y, i32 s);

// Woods and wetlands; only the Ancient Forest holds its court in place.
void populateforest(i32 x, i32 y, i32 s);
void populateancientforest(i32 x, i32 y, i32 s);
void populatedeadforest(i32 x, i32 y, i32 s);
void populatejungle(i32 x, i32 y, i32 s);
void populatemarsh(i32 x, i32 y, i32 s);

// Mines, temples, ziggurats, graveyards and haunted cities: garrisons that stay put.
void populatemine(i32 x, i32 y, i32 s);
void populatemine_rare(i32 x, i32 y, i32 s);
void populatetempleruin(i32 x, i32 y, i32 s);
void populateziggurat(i32 x, i32 y, i32 s);
void populategraveyard(i32 x, i32 y, i32 s);
void populatehauntedcity(i32 x, i32 y);  // rolls its own strength
void populatehauntedcity_rare(i32 x, i32 y);

// Waters and the main world's Void.
void populatelake(i32 x, i32 y, i32 s);
void populatesea(i32 x, i32 y, i32 s);
void populatedeepsea(i32 x, i32 y, i32 s);
void populatecoral(i32 x, i32 y, i32 s);
void populateseadeposit(i32 x, i32 y, i32 s);
void populateorvandevoid(i32 x, i32 y, i32 s);

// Settlements; settlement 1 (cities, towns, ports) bars the castle's rare outcomes.
void populatecastle(i32 x, i32 y, i32 s, i32 settlement);
void populatecastle_rare(i32 x, i32 y, i32 s);
void populateoldcastle(i32 x, i32 y, i32 s);
void populatebridge(i32 x, i32 y, i32 s);
void populatevillage(i32 x, i32 y, i32 s);
void populaterarevillage(i32 x, i32 y, i32 s);
void populateoasis(i32 x, i32 y, i32 s);
void populategemdeposit(i32 x, i32 y, i32 s);
// The bandit chance of the current society in percent, (5 v + 500) / 100 with v its code 305.
i32 banditchance();

// The fixed garrison of a landmark terrain of the main world; 1 when the terrain has one.
i32 populategarrison(i32 x, i32 y, i32 terrain);

// A random wandering gang of the independents, no commander.
void funnygang(i32 x, i32 y, i32 s);
