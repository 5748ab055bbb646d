// Stand-in for the registration of the world rules' hooks, which is being built beside start-up:
// there are no hooks to register yet. This file goes when worldhooks.cpp lands.
#include "game/worldhooks.h"

void registerworldhooks() {}
