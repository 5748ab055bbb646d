// The turn rules: the start and end of a player's turn, the month's end with its world events, the
// wandering commanders, the dead raised and horrors called, and the world switches of a new game.
// They call into every subsystem (battles, rituals, the populators, the computer players'
// way-finding), so they live with the turn driver that runs them.
#pragma once

#include "base/short.h"


// Prepares slot player (0..20, else fatal "bt: bad p") for its turn: enchantment flags, portal
// knowledge, spies, the month's income, class arrivals, fires and the monthly unit effects. show
// keeps the status box alive.
void beforeturn(i32 player, i32 show);
// The Burgmeister's helper of months 6 and 18: a Horticulturist or a Horologist at the citadel, or
// at a friendly Hoburg Village, or where the search for one ended.
void burgmeisterarrival(i32 player);
// Closes slot player's turn: visitors of Hades come back, temporary men go, hasowned counts on.
void afterturn(i32 player);
// The rest of slot player's share of the month once its controller has moved (beforeturn and the
// controller's own moves come first): its read messages go; its wandering commanders, random
// movers and stupid units move; its repeat rituals are cast; the fights are fought before and
// after the immortals return and the beaten players are removed (on a server once for a whole
// team, after its last slot); then afterturn. The turn driver, the tests and the benchmarks all
// play a slot's month through this.
void slotturnend(i32 player);
// The dead immortals return, then the fights are fought again: a round is left out when no
// battle is due and no immortal came back or stayed dead, as it would find and change nothing.
void fightsafterreturns();
// The player's random movers make three random steps each.
void moveplayerloners(i32 player);
// The player's stupid units wander like independents.
void moveplayerstupids(i32 player);
// Closes the month for the whole world.
void aftergameturn();
// Calls horrors to units marked by them: chance percent each (ten times for the strongly marked).
void pophorrors(i32 chance);
// 1 when a wandering commander stands on the square.
i32 wanderarmyhere(i32 x, i32 y);
// Moves the wandering commanders of player towards their targets, picking targets by their rule.
void moveallwanderingmonsters(i32 player);
// Copies the command-line world choices into the world record and globals.
void runworldgenswitches();

// The month's-end world events, in the order the month's end runs them.
void worldevents1to14();    // the realm of the dead to the riders of the apocalypse
void goldmineevents();      // gold-mine attacks and the Young Dvala of the dwarves
void travellingmerchant();  // the merchant from across the sea
void sealedchambers();      // the God Vessels leave the opened chambers
