// Battlefield movement: where a unit steps each round (fleeing, staggering, leaping, waiting,
// holding walls, zones of control, closing in, walking a path), moving it on the grid with the
// units it pushes aside, and the breadth-first path finding around walls and rock.
#pragma once

#include "base/short.h"

// One movement decision and step of unr; 1 if it moved. hold: the siege defenders hold their walls.
i32 advanceunit(i32 unr, i32 hold);
i32 advanceunit_teleport(i32 unr);  // next to a random enemy; 1 if done
i32 advanceunit_flying(i32 unr);    // up to three columns forward; 1 if done
// Moves unr's top-left cell to (x, y) with squeeze mode `mode`, pushing aside whoever is there
// (tramplers strike them); slide sets the slide offsets. 1 moved, 0 it does not fit.
i32 fightmove(i32 unr, i32 x, i32 y, i32 mode, i32 slide);
i32 insidezoc(i32 unr);                          // 1 an enemy's zone of control touches unr, 0 none, -1 off the field
i32 fightkillermove(i32 unr, i32* dx, i32* dy);  // 1 and a step to a free cell beside an enemy
i32 noftroops(i32 team, i32* ranged);            // units anchored on the grid of team's side
i32 countrankunits(i32 team, i32 minrank, i32 maxrank);
void doallaftermoveeffects(i32 any);  // acts 0 for every unit on the grid, then Pause(0)
void fightinitunits();                // the battle fields of every unit reset

// Path finding: steps from unr's cell to (tx, ty) around walls and rock (other units ignored),
// -1 no way; (dx, dy) the first step. Draws one GFARAND(100) per equally short first step.
i32 fightfindpath2(i32 unr, i32 tx, i32 ty, i32* dx, i32* dy);
i32 fightfindpath(i32 unr, i32 target, i32* dx, i32* dy);  // towards target's anchor cell
// The round loop tells the path search when the battlefield's rock and walls stay as laid (true as
// the rounds begin, false when they end), so that it need not compare the cells before each search.
void floorfixed(bool fixed);
extern i16 fightpathcost[512 * 20];  // step counts of the last search, -1 unreached
