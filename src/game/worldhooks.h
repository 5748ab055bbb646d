// Registers the services of the higher layers that the world rules call.
#pragma once

// Fills worldhook (world/rulehooks.h) with the magic, battle, network, world-creation and game
// functions that exist; start-up calls it once, tests that need the services call it too.
void registerworldhooks();
