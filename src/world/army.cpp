// The army cache.
#include "world/army.h"

u16 armyhere[500][160];
