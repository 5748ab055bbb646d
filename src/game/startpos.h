// Player start positions: the citadel square of each player, its terrain, the leader and the start
// army, and the search for team start locations.
#pragma once

#include "base/short.h"
#include "world/unitplaces.h"

inline constexpr int MAXTEAMS = 200;

struct teamloc {
    i16 x;
    i16 y;
};
extern teamloc teampos[MAXTEAMS];  // chosen location per team; -1 unset
extern teamloc savedtp[MAXTEAMS];  // the best locations the search found so far
extern i16 activeteam[MAXTEAMS];   // 1 for a team holding a player

// Rounds of the team location search (set lower by tests and benchmarks; the game uses these).
extern i32 teamsearchrounds;  // 1,000,000
extern i32 teamtrimrounds;    // 200,000 each for the trimming and the swapping
// 0: the placement rounds draw their squares a block at a time and weigh in full only the
// placings that may pass the best (the fast form); 1: one square at a time, every placing weighed.
// Both draw the same and choose the same; the second is kept to check the first.
extern i32 teamsearch_plain;

// Parses a start-unit string into a monster type and a count (-1 for a commander, 0 for none);
// "1 random totem" (any case) draws a totem type from the table generator.
void string2units(const char* text, i32* mnr, i32* count);
// Sets up slot p of class cls: gold, citadel, leader, start army, guard. startpct in tenths.
void initplayer(i32 p, i32 cls, i32 startpct);
// Chooses and builds p's citadel; writes citadelx[p], citadely[p].
void randomcitadel(i32 p, i32 cls);
// A random citadel square for p alone (system generator).
void getcitadelpos(i32 p, i32 cls, i32* x, i32* y);
// A random citadel square near p's team location (table generator); -1, -1 when none is found.
void getcitadelposteam(i32 p, i32 cls, i32* x, i32* y);
// 1 if no citadel of terrain t (-1 any) may stand on the square.
i32 badstartloc(i32 x, i32 y, i32 t);
// Chooses teampos for every active team.
void setupteamlocations();
// Spread score of teampos; 0 when it beats best but a location cannot reach (cx, cy).
i32 teamposscore(i32 best, i32 cx, i32 cy, i32* mindist);
void trimteamlocs(i32 rounds, i32* best, i32 cx, i32 cy);
void swapteamlocs(i32 rounds, i32* best, i32 cx, i32 cy);
// While one lives, citadelconnected remembers the squares whose floods failed and the floods
// themselves, which holds as long as the map and the units do not change (one search).
struct connectionmemo {
    connectionmemo();
    ~connectionmemo();
    connectionmemo(const connectionmemo&) = delete;
    connectionmemo& operator=(const connectionmemo&) = delete;
    unitplacescope places;  // the floods ask the same squares' units again and again
};
// 1 when a citadel on the square would be connected by land to (cx, cy) or a neighbour of it.
i32 citadelconnected(i32 ax, i32 ay, i32 cx, i32 cy, i32 d);
