// Registers the services of the higher layers that the world rules call.
#pragma once

// Fills worldhook (world/rulehooks.h) with the battle, magic, way-finding, network, world-creation
// and map view functions; connectlayers calls it at start-up and in every test and benchmark program.
void registerworldhooks();
