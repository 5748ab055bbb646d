// The army cache and the counting family. A unit is on a square when its x and y say so, and every
// question about a square walks the square's units in ascending unit number: a scan over the unit
// array, or inside a unitplacescope the unit index (world/unitplaces.h). The cache answers the
// commonest one, how many living units stand on a square, without a walk; 65535 marks a square
// where hostile fighters met and a battle is due.
#pragma once

#include "base/short.h"

inline constexpr u16 ARMYHERE_BATTLE = 65535;  // hostile sides met here: a battle is due

// Living units with an owner per square, indexed [x][y], or ARMYHERE_BATTLE.
extern u16 armyhere[500][160];

// Recounts one square: its count, its defender (kept while it has a fighter there, else the side
// with the most maximum hit points of fighters) and its attacker (the owner of the first fighter
// not on the defender's team, which marks the battle). A square whose fighters all stand on one
// side is never marked, whoever else stands there. Nothing off the world.
void calcarmyhere(i32 x, i32 y);
// calcarmyhere(x0, y0) then calcarmyhere(x1, y1), with one pass over the units for both (a step's
// two squares).
void calcarmyhere2(i32 x0, i32 y0, i32 x1, i32 y1);
// Rebuilds the cache, defender and attacker of every square of the world in one pass over the units.
void recalcarmyhere();
// Chooses the square's attacker again without touching the count (the world only).
void calcattacker(i32 x, i32 y);
// The cache value as a signed number (-1: a battle is due); 0 off the world.
i32 getarmyhere(i32 x, i32 y);
// 1 when some square of the world is marked for a battle.
i32 anybattledue();
// The slot 0..20 whose fighters on the square have the most maximum hit points (ties to the lowest
// slot); -1 when no fighter stands there.
i32 mosthphere(i32 x, i32 y);
// Maximum hit points of the player's fighters on the square; 0 for player < 0.
i32 counthphere(i32 player, i32 x, i32 y);

// Where a count of monsters found its first unit: owner (-1 when nothing was counted), x and y
// (left as they were when nothing was counted). Written by countmonsters, countmonsters2,
// countplayermonsters and countplayermonsters2.
extern i32 countmonsters_aplayer;
extern i32 countmonsters_x;
extern i32 countmonsters_y;

// Living units of player on (x, y).
i32 countunits(i32 player, i32 x, i32 y);
// Living units on (x, y) of any owner, or -1 as soon as two of them are not allies.
i32 countmen(i32 x, i32 y);
// Living units whose type is named name (case counts), on (x, y) or, with x = y = -1, anywhere.
i32 countmonsters(i32 x, i32 y, const char* name);
// Living units of type mnr (-1 any) on (x, y) or anywhere (x = y = -1), of player (-1 any owner,
// -2 the players 0..15).
i32 countmonsters2(i32 x, i32 y, i32 mnr, i32 player);
// Living units in the world whose type is named name (case counts), of player (-1 any owner).
i32 countplayermonsters(i32 player, const char* name);
// Living units in the world of type mnr owned by player.
i32 countplayermonsters2(i32 player, i32 mnr);
// Living units matching each argument that is not -1 (owner, x, y, type) and having every movement
// bit of mtmask (widened with its sign; 0 asks nothing).
i32 countarmy(i32 player, i32 x, i32 y, i32 mnr, i32 mtmask);
// The same with the type given by name, case ignored; an empty name asks nothing.
i32 countarmy2(i32 player, i32 x, i32 y, const char* name, i32 mtmask);
// Owner of a living unit on the square (probing every fifth unit first); -1 none.
i32 calculatearmyowner(i32 x, i32 y);
// Owner of a living unit on the square that is not its defender (probing every eighth unit
// first); -1 none or when the cache says the square is empty.
i32 get2ndarmyowner(i32 x, i32 y);
// First living unit on (x, y) of player (-1 any); -1 none.
i32 getunithere(i32 player, i32 x, i32 y);
// First living unit on (x, y) on player's team; -1 none.
i32 getteamunithere(i32 player, i32 x, i32 y);
// 1 when a living unit of player (-1 any) on (x, y) has a bit of every given mask group (ability,
// benefit, affliction; a group whose two words are 0 is not asked). A player whose team does not
// hold a square without battle finds nothing there.
i32 hasspecialunithere(i32 player, i32 x, i32 y, u32 abilityhigh, u32 abilitylow, u32 benefithigh, u32 benefitlow,
                       u32 afflictionhigh, u32 afflictionlow);
// First living unit on (x, y) of player (-1 any) whose type is named name, case ignored; -1 none.
i32 getplayermon(i32 player, i32 x, i32 y, const char* name);
// Type of the first unit record on (x, y) owned by a slot above 15, alive or not; -1 none.
i32 independenttype(i32 x, i32 y);
// 1 when a living siege engine of player stands on (x, y).
i32 anysiegeengines(i32 x, i32 y, i32 player);
// The first living unit of type mnr on (x, y) takes 999 damage; 1 if there was one.
i32 removemonster(i32 x, i32 y, i32 mnr);
// Every living unit on (x, y) takes dmg damage (dmg > 0); the square is recounted.
void hitsquare(i32 x, i32 y, i32 dmg);
// Every living unit on (x, y) is struck dead.
void killsquare(i32 x, i32 y);
