// A new random world: the main world "Orvande" shaped from the height board, given its terrain,
// ringed by Deep Sea and Void, and followed by the five other planes.
#pragma once

#include "base/short.h"

// Builds the world for the size in worldxsize x worldysize (set by the caller, the site chances
// too): plane 0 ends (w + 8) x (h + 8) squares large, planes 1 to 5 follow, and every square has
// its terrain and ground. Shapes are tried until one has a fair share of sea and land in its
// middle; the world globals grow with the planes.
void createrandommap();
// Shaping attempts the last createrandommap made, the accepted one included.
extern i32 mainplaneattempts;
// Threads that build the height boards of the attempts after a rejected first one, this one
// included: the others build the next attempts' boards ahead while this one checks them in order,
// and the world is the same whatever the count. 1 (or less) builds each board when its attempt
// comes. From the number of processors the process may run on, at most 4.
extern i32 worldgenthreads;
// The terrain passes over the shaped main world while it is still worldxsize x worldysize squares:
// temperature, forests, deserts, mountain chains and their forest fringes, hot and cold terrain,
// rivers, and the deeper seas away from the coasts.
void makemainterrain();

// One shaping attempt on a height field of 8w x 8h cells: the land's box in the field, widened by
// four map squares, is stretched over the w x h map, and squares whose sample lies below the sea
// level become Shallow Sea. 0 when the field has no land ("Map has no land, recreating").
i32 samplemainplane(i32 w, i32 h, const float* heights, float sealevel);
// Rings the sampled map with two squares of Shallow Sea, fills single enclosed sea squares, and
// checks the sea share (0.4 to 0.65) and the dry middle; 0 with the reason logged when it fails.
i32 acceptmainplane(i32 w, i32 h);
