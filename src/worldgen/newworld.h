// The whole making of a new random world, in the order the new-game set-up runs it: the seeds, the
// society's chances, the planes, the bridges, the special terrain of the main world, its rare sites
// and then the sites of the other planes.
#pragma once

#include "base/short.h"

// Places the main world's rare sites between its special terrain and the other planes' sites.
using newworldsites = void (*)();
// Moments at which makenewworld lets its caller look at the world as it stands.
enum class newworldstage {
    planesmade,  // createrandommap has made every plane
    bridged,     // makebridges has laid the bridges
};
using newworldwatch = void (*)(newworldstage stage);

// The world maker's own rare sites: six tries at a rare place on random land squares of the main
// world and a Coral Towers on one of its Deep Sea squares, so that the Void and the realms always
// have sites to join.
void placeworldmakersites();

// Empties the grid, the units, the army cache and the mark map; seeds the table generator with
// tableseed and the system generator with systemseed; sets up the society soc (1 to 6) and makes a
// world of w x h squares (before its border rings). The terrain table must be loaded. sites (the
// new-game set-up passes its own) runs after the main world's special terrain; watch, when given,
// is called at each stage.
void makenewworld(i32 w, i32 h, i32 soc, u32 tableseed, u32 systemseed, newworldsites sites = placeworldmakersites,
                  newworldwatch watch = nullptr);
