// Knowledge of squares per player slot: what a team sees now from its squares and armies, what it
// knows from before, the sharing among team-mates, revealing the map, whether a player sees a
// unit or an army, and the highlight laid over scried squares.
#pragma once

#include "base/short.h"

// Knownby levels.
inline constexpr u8 KNOWN_NONE = 0;
inline constexpr u8 KNOWN_BEFORE = 1;
inline constexpr u8 KNOWN_SEEN = 2;
inline constexpr u8 KNOWN_SCRIED = 3;  // stealthy units here are visible too

// Level 2 on (x, y); nothing for player > 20 or off the world.
void setknownby1(i32 x, i32 y, i32 player);
// Level 2 on the 3 x 3 block around (x, y) on its plane; nothing for player > 20 or no plane.
void setknownby2(i32 x, i32 y, i32 player);
// Level 2 on the (2r + 1) square block around (x, y) on its plane; nothing for player < 0 or no plane.
void setknownbyR(i32 x, i32 y, i32 player, i32 r);
// Levels 2 and 3 of player become 1 on every square.
void fadeknownby(i32 player);
// Player's levels become the largest of its own and its human or computer team-mates' (0..15).
void spreadknownby(i32 player);
// Marks what player's team sees now, for every member; -1 every slot. Scans the whole world.
void updateknownby(i32 player);
// The same, but only from the vision sources on the (2r + 1) square block around (x, y): after a
// step only the army's new square can show anything new (vision is never taken away here), so the
// mover asks for that square alone (r = 0), after the step's conquest of it. Levels are raised
// exactly as updateknownby raises them from those sources; scried squares elsewhere stay at 3.
void updateknownbynear(i32 player, i32 x, i32 y, i32 r);
// The turn-start update: spread, fade, update.
void setknownby(i32 player);
// Level 2 and hasowned 255 on every square of the plane (the whole world for -1, no square below
// -1), then the plane knowledge goes stale; nothing for player < 0.
void revealmap(i32 player, i32 plane);
// Whether player sees unit unr when it stands on (x, y); -1 for player asks for anybody's scout.
i32 canseeunitat(i32 player, i32 unr, i32 x, i32 y);
// canseeunitat at the unit's own square; 0 off the map.
i32 canseeunit(i32 player, i32 unr);
// 1 when player sees at least one living unit on (x, y).
i32 canseearmy(i32 player, i32 x, i32 y);
// highlight = alpha on the (2r + 1) square block around (x, y) on the world.
void highlightsquares(i32 x, i32 y, i32 r, f32 alpha);
// highlight = 0 on every square.
void resethighlightedsquares();
