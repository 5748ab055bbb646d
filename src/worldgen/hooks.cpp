// The world generator's hooks into the subsystems above it, set at start-up.
#include "worldgen/hooks.h"

worldgenhookrec worldgenhooks;
