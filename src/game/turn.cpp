// State of the turn driver.
#include "game/turn.h"

std::int32_t output_bool = 0;
