// The command-line choices that shape a new world.
#include "base/switches.h"
#include "game/turnrules.h"
#include "worldgen/society.h"
#include "world/worldrec.h"
#include "worldgen/worldswitches.h"

// Turns start-up switches into world settings; only society is held to a range, 0..6, so -1
// becomes 0 and 9 becomes 6.
void runworldgenswitches() {
    world.commoncause = switch_commoncause;
    world.scoregraphs = switch_graphs;
    worldplayerloc = switch_clusterstart;
    society = static_cast<i16>(switch_society < 0 ? 0 : switch_society > 6 ? 6 : switch_society);
}
