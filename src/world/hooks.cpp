// The world's hooks into the subsystems above it, set at start-up.
#include "world/hooks.h"

worldhookrec worldhooks;
