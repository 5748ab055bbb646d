// World rules that the followers, unit-lifecycle, location and plane-shifting rules own, declared
// with their own names so that income, action points, conquest, elimination and the consistency
// check can call them. pendingrules.cpp holds small stand-ins until those rules land; it goes then.
#pragma once

#include "base/short.h"

// Over the living units on (x, y) of owner (-1 any): the sum of their non-zero getunitfx values
// (sum non-zero), else the largest, at least 0; 0 for negative x or y.
i32 getsquarefx(i32 owner, i32 x, i32 y, i32 fx, i32 sum);
// 1 if the commander's unit or a living follower tunnels (movement high 10).
i32 armycantunnel(i32 cnr);
// 1 if the commander's army may tunnel up (1) or down (-1) from its square; 1 for another dir
// when the army can tunnel at all.
i32 cantunnel(i32 cnr, i32 dir);
// Kills the unit: hp -9999, off the map, following nobody; a commander body frees its record and
// its followers. The caller recounts the square.
void killunit(i32 unr);
// Moves commander cnr and its followers that meet the requirements to the same offset on plane;
// the others stop following. Plane shifting belongs to world creation: the world rules reach it
// through worldhook.planeshiftcom, which start-up registers.
void planeshiftcom(i32 cnr, i32 plane, i32 fxreq, u32 mt1, u32 mt2, u32 ben1, u32 ben2);
// Debug-log dumps of one unit, or of every unit record on (x, y).
void dumpunit(i32 unr);
void dumparmy(i32 x, i32 y);
