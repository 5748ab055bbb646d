// The wiring of the layers: the hooks by which the engine base, the GUI, the world and the world
// generator reach the subsystems above them.
#pragma once

// Sets every hook of the lower layers to the functions of the higher ones. Start-up calls it first,
// and every test and benchmark program runs with it, so that all of them see one program.
void connectlayers();
