// Random squares for the generators and the month's events, the test whether a generator may
// overwrite a square, terrain blobs grown by random walks, and clearing an area to open land.
// Every draw comes from the table generator, so world creation and events repeat with one seed.
#pragma once

#include "base/short.h"
#include "world/terrreq.h"  // randloc, randlocnear: random squares meeting a terrain requirement

// 1 when the square has a terrain, neither is nor looks like sea, and its terrain is not marked
// unchangeable: the squares a generator may overwrite.
i32 changeablesquare(i32 x, i32 y);

// A random square away from the outermost rows and columns meeting the tests: land (1 dry land,
// 2 or more any passable square but the Void), noarmy (no unit there), the plane (-1 any), the
// terrains t1 or t2 (t1 = -1 any), changeable (above 0 the square, above 3 its 2 x 2 block).
// 100,000 tries; on failure 0 and (-1, -1). A square without terrain is fatal ("rl2, bad t").
i32 randomlocation2(i32 pl, i32 land, i32 noarmy, i32 changeable, i32 t1, i32 t2, i32* x, i32* y);
i32 randomlocation(i32 land, i32 noarmy, i32 t1, i32 t2, i32* x, i32* y);  // plane 0, any square
// An inner square of the plane of terrain t with at least min squares of t in its 3 x 3 block.
// 100,000 tries; on failure 0 and (-1, -1).
i32 randomclusterloc(i32 pl, i32 t, i32 min, i32* x, i32* y);
// An inner square of plane 0 that is neither Void nor sea: kind 1 below 50 degrees, kind 2 above
// 49, else any. 100,000 tries; on failure 0 and (-1, -1), and the caller places nothing.
i32 randommaploc(i32 kind, i32* x, i32* y);
// Moves (x, y) by (dx, dy) while it stands on Shallow Sea; the terrain where it stopped (-1 off
// the map). A zero step does not move.
i32 findland(i32* x, i32* y, i32 dx, i32 dy);

// Grows up to size squares of terrain t1 or t2 (picked 50/50) by random walks from (x, y): each
// walk steps until it reaches a changeable square of another terrain. xch 999 steps along one axis
// chosen 50/50; otherwise xch and ych are the percent chances of moving along x and along y. bits
// are ORed into the special bits of each new square, whose corpses and gems are seeded again. warmonly
// leaves squares below 50 degrees alone (they still count). 50,000 steps in all; extra is unused.
void specblob2(i32 x, i32 y, i32 xch, i32 ych, i32 size, i32 t1, i32 t2, u32 bits, i32 extra, i32 warmonly);
void blob(i32 x, i32 y, i32 xch, i32 ych, i32 size, i32 t1, i32 t2);
void specblob(i32 x, i32 y, i32 xch, i32 ych, i32 size, i32 t1, i32 t2, u32 bits);
// Treats n squares reached by random walks from (x, y) twice each: forest-like terrain becomes
// Forest, mountain-like Mountains and the rest the open land of its ground; Forest and Mountains
// become open land too when clearforest or clearmount is set. 50,000 steps in all.
void cleararea(i32 x, i32 y, i32 n, i32 clearforest, i32 clearmount);
// n times copies the terrain of (x, y) onto a random neighbour (clamped into the map) whose
// terrain is onlyon (-1 any); returns the number of copies.
i32 spreadterrain(i32 x, i32 y, i32 n, i32 onlyon);
