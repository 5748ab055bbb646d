// Start values of the settings.
#include "game/switches.h"

std::int32_t global_musicvolume = 100;
std::int32_t global_fxvolume = 60;
