// Terrain changes during play: the monthly freeze, thaw and drought pass, the one change that keeps
// gems, owner and the network's altered mark right, the random spreading of a terrain from a point,
// the withering and healing of forests, and the map view's count of known neighbours.
#pragma once

#include "base/short.h"

// Steps one walk of alterterrains takes at most before it gives up on placing its change.
inline constexpr i32 ALTERWALK_MAXSTEPS = 10000;

// Lakes and rivers freeze below 1 degree and thaw above; hot land turns to savanna and desert (table
// generator: one draw per square from 66 to 100 degrees, one or two above); then every square's
// temperature modifier decays by a third. The number of terrain and ground changes.
i32 tempchangeterrain();
// Gives the square terrain t (ignored off the map or for a bad terrain) and marks it altered, so
// that it travels in the next turn-result file.
void alterterrain(i32 x, i32 y, i32 t);
// n random walks from (x, y), each putting t on the first square it reaches that is neither t nor
// meets treq (treq 0 asks nothing); a walk that leaves the plane, or takes ALTERWALK_MAXSTEPS steps
// without finding such a square, ends without a change. Returns the squares changed.
i32 alterterrains(i32 x, i32 y, i32 t, i32 n, i32 treq);
// Forests, brigand lairs and troll forests become Dead Forest, Ancient Forest Shadow Wood, Jungle
// Destroyed Jungle (through alterterrain); anything else stays.
void witherwood(i32 x, i32 y);
// witherwood on every square within radius of (x, y) (rows outer).
void witherwoodlarge(i32 x, i32 y, f32 radius);
// Dead Forest and Shadow Wood grow back (a plain store of the terrain).
void healforest(i32 x, i32 y);
// Squares of the 3 x 3 block around (x, y) on the map that player p knows (0..9); 0 for p < 0.
i32 knownnbors(i32 p, i32 x, i32 y);
